#include "Logic/ormAttributes/ormAttributeOwnerObject.h"

#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "Logic/modelLogic/rootTypesHelper.h"
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "vkCore/vkString/nullInteger.h"

namespace Logic
{
namespace
{
const long kNull = Velkor::kNullInteger;
}

COrmAttributeOwnerObject::COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em)
    : m_em(em), m_ownerObjectType(nullptr), m_rootTypeName(String::NullString()), m_ownerObjectId(kNull),
      m_rootAttributeId(kNull), m_rootAttributeTypeId(kNull)
{
}

COrmAttributeOwnerObject::COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em, long rootAttributeId)
    : COrmAttributeOwnerObject(em)
{
    m_rootAttributeId = rootAttributeId;
}

COrmAttributeOwnerObject::COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em, XString rootTypeName,
                                                   long ownerObjectId, bool create)
    : COrmAttributeOwnerObject(em)
{
    m_ownerObjectType = CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(rootTypeName);
    m_rootTypeName = CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(m_ownerObjectType);
    m_ownerObjectId = ownerObjectId;
    ValidateAndComputeObject(create);
}

COrmAttributeOwnerObject::COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em, const char* ownerObjectType,
                                                   long ownerObjectId, bool create)
    : COrmAttributeOwnerObject(em)
{
    m_ownerObjectType = ownerObjectType;
    m_rootTypeName = CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(m_ownerObjectType);
    m_ownerObjectId = ownerObjectId;
    ValidateAndComputeObject(create);
}

COrmAttributeOwnerObject& COrmAttributeOwnerObject::operator=(const COrmAttributeOwnerObject& other)
{
    m_ownerObjectType = other.m_ownerObjectType;
    m_rootTypeName = other.m_rootTypeName;
    m_ownerObjectId = other.m_ownerObjectId;
    m_rootAttributeId = other.m_rootAttributeId;
    m_rootAttributeTypeId = other.m_rootAttributeTypeId;
    return *this;
}

void COrmAttributeOwnerObject::ValidateAndComputeObject(bool create)
{
    Velkor::Orm::XOrmObjectBase owner = GetOwnerObject();
    if (owner.IsEmpty())
    {
        m_ownerObjectId = kNull;
        m_rootTypeName = String::NullString();
        m_ownerObjectType = nullptr;
        return;
    }
    OrmModel::XAttribute root = GetRootAttribute(create);
    m_rootAttributeId = root.IsEmpty() ? kNull : root->GetId();
    if (m_rootAttributeId == kNull)
        m_rootAttributeTypeId = COrmAttributeManipulator::GetRootAttributeType(m_em, owner.GetPtr())->GetId();
}

Velkor::Orm::XOrmObjectBase COrmAttributeOwnerObject::GetOwnerObject() const
{
    if (!m_ownerObjectType || m_ownerObjectId == kNull)
        return Velkor::Orm::XOrmObjectBase();
    OrmModel::CProjectRepository& projects = m_em.GetRepositoriesMap().GetRepository<OrmModel::CProjectRepository>();
    projects.SetEntityManager(&m_em);
    return projects.GetModelObjectByTypeAndId(m_ownerObjectType, m_ownerObjectId);
}

OrmModel::XAttribute COrmAttributeOwnerObject::GetRootAttribute(bool create) const
{
    Velkor::Orm::XOrmObjectBase owner = GetOwnerObject();
    if (owner.IsEmpty())
        return OrmModel::XAttribute();
    if (create)
        return COrmAttributeManipulator::GetOrCreateObjectRootAttribute(m_em, owner.GetPtr());
    return COrmAttributeManipulator::GetObjectRootAttribute(m_em, owner.GetPtr());
}

OrmModel::XAttributeType COrmAttributeOwnerObject::GetRootAttributeType() const
{
    Velkor::Orm::XOrmObjectBase owner = GetOwnerObject();
    if (owner.IsEmpty())
        return OrmModel::XAttributeType();
    return COrmAttributeManipulator::GetRootAttributeType(m_em, owner.GetPtr());
}

long COrmAttributeOwnerObject::GetRootAttributeTypeId() const
{
    if (m_rootAttributeTypeId != kNull)
        return m_rootAttributeTypeId;
    if (m_rootAttributeId == kNull || m_rootTypeName.IsNull() || m_ownerObjectId == kNull)
        return kNull;
    OrmModel::XAttribute root = GetRootAttribute(false);
    if (root.IsEmpty())
        return kNull;
    m_rootAttributeTypeId = root->GetAttributeType(false)->GetId();
    return m_rootAttributeTypeId;
}

bool COrmAttributeOwnerObject::IsEmpty() const
{
    return m_rootTypeName.IsNullOrEmpty() && m_ownerObjectId == kNull && m_rootAttributeId == kNull;
}

bool COrmAttributeOwnerObject::IsObjectEmpty() const
{
    return m_rootTypeName.IsNullOrEmpty() && m_ownerObjectId == kNull;
}
} // namespace Logic
