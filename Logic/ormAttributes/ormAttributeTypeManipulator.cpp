#include "Logic/ormAttributes/ormAttributeTypeManipulator.h"

#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "vkCore/vkExceptions/exception.h"

namespace Logic
{
namespace
{
OrmModel::CAttributeTypeRepository& ChildTypeRepository(Velkor::Orm::IOrmEntityManager& manager)
{
    OrmModel::CAttributeTypeRepository& repository =
        manager.GetRepositoriesMap().GetRepository<OrmModel::CAttributeTypeRepository>();
    repository.SetEntityManager(&manager);
    return repository;
}
} // namespace

OrmModel::XAttributeTypeArray COrmAttributeTypeManipulator::GetAvailableChilds(Velkor::Orm::IOrmEntityManager& manager,
                                                                               OrmModel::XAttributeType type)
{
    OrmModel::CAttributeTypeRepository& repository = ChildTypeRepository(manager);
    const COrmAttributeDataType dataType = type->GetAttributeTypeTranslated();
    if (!dataType.IsContainerClass())
        return OrmModel::XAttributeTypeArray();
    if (!dataType.IsReferenceToAnotherElement())
        return repository.GetOrderedChildAttributeTypes(type);
    OrmModel::XAttributeType referred = type->GetReferredAttributeType(false);
    const COrmAttributeDataType referredType = referred->GetAttributeTypeTranslated();
    if (referredType.IsGroupClass())
        return repository.GetOrderedChildAttributeTypes(referred);
    if (referredType.IsStructClass())
    {
        OrmModel::XAttributeTypeArray result;
        result->Add(referred.GetPtr());
        return result;
    }
    VK_THROW_EXCEPTION_MSG("Unknown attribute type for enumerating child [%ts]", referredType.GetTypeAsString());
}

OrmModel::XAttributeTypeArray COrmAttributeTypeManipulator::GetAvailableChilds(Velkor::Orm::IOrmEntityManager& manager,
                                                                               long attributeTypeId)
{
    OrmModel::XAttributeType type = ChildTypeRepository(manager).GetById(static_cast<int>(attributeTypeId));
    return GetAvailableChilds(manager, type);
}
} // namespace Logic
