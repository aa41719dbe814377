#pragma once

// Pieces shared by the services of objects placed in a module or one of its regions (regions,
// comments, universal objects, entities, collections): the placement a new object is made in,
// the module marks of their templates, parent namespaces, the name columns of their datapacks and
// the check of those names; their template runs under a parent are serviceModelObjectTemplate.h's.

#include "Services/ModelObjects/serviceModelObjectHelpers.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

#include <map>

namespace Services
{
namespace ModelObjectHelpers
{
// The module and region a new object is made in: the module named, else the named region's.
struct stPlacement
{
    OrmModel::XModule module;
    OrmModel::XRegion region;

    // Whether there is a module, and a region too when the region id names one.
    bool Found(long regionId) const;
    // The region when there is one, else the module.
    Velkor::Orm::XOrmObjectBase Parent() const;
};

stPlacement PlacementOf(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId, long regionId);

// The "module" and "module-full" marks: the module's local and full names, null texts without one.
std::map<XString, XString> ModuleMarks(OrmModel::XModule module);

// The namespace without the local namespace at its end; the namespace itself without one.
XString ParentNamespace(const XString& name, const XString& localName);

// The object's name, namespace, local name and local namespace, its parent namespace and its
// description as the row's initial values.
template <class THandle>
void ReadNames(THandle object, Velkor::CDatapackRow& row)
{
    row.SetInitialValueString(XString("name"), object->GetName());
    row.SetInitialValueString(XString("namespace"), object->GetNamespace());
    row.SetInitialValueString(XString("local-name"), object->GetLocalName());
    row.SetInitialValueString(XString("local-namespace"), object->GetLocalNamespace());
    row.SetInitialValueString(XString("parent-namespace"),
                              ParentNamespace(object->GetNamespace(), object->GetLocalNamespace()));
    row.SetInitialValueString(XString("description"), object->GetDescription());
}

// The row's name, local name, namespace, local namespace and description on the object.
template <class THandle>
void WriteNames(THandle object, Velkor::CDatapackRow& row)
{
    object->SetName(row.GetValue(XString("name")));
    object->SetLocalName(row.GetValue(XString("local-name")));
    object->SetNamespace(row.GetValue(XString("namespace")));
    object->SetLocalNamespace(row.GetValue(XString("local-namespace")));
    object->SetDescription(row.GetValue(XString("description")));
}

// The checks of a row naming an object of the repository: a local name (else `unnamed` at
// "local-name"), and a full name (the object's parent namespace, the row's local namespace and
// local name) that no other object of the project of the row's module bears (else `taken`
// filled with that name, at `takenColumn`). The `missing` message with the row's id is raised
// when the repository has no object of that id.
template <class THandle, class TRepository>
Velkor::XValidatorResult ValidateNames(Velkor::Orm::IOrmEntityManager& entityManager, TRepository& repository,
                                       Velkor::CDatapackRow& row, const char* missing, const XString& unnamed,
                                       const char* takenColumn, const XString& taken)
{
    const long id = IdOf(row.GetValue(XString("id")));
    OrmModel::CModuleRepository& modules = OrmModel::RepositoryList(entityManager).GetModuleRepository();
    modules.SetEntityManager(&entityManager);
    const long projectId = modules.GetProjectId(IdOf(row.GetValue(XString("moduleId"))));
    THandle object = Existing(Load<THandle>(entityManager, repository, id), missing, id);
    Velkor::XValidatorResult result;
    const XString localName = row.GetValue(XString("local-name"));
    if (localName.IsNullOrEmpty())
        AddError(result, "local-name", unnamed);
    const XString fullName = Logic::CNamespaceHelper::ConcatNamespaces(
        object->GetParentNamespace(), row.GetValue(XString("local-namespace")), localName);
    repository.SetEntityManager(&entityManager);
    if (!repository.CheckNameUniqueness(projectId, id, fullName))
        AddError(result, takenColumn, Formatted(taken, fullName));
    return result;
}

// The project's objects of the table by name (hidden id and project id, read-only name), after
// an empty row when asked; the datapack is cleared first.
template <class TTable>
bool ListProjectObjects(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId,
                        bool withEmptyRow)
{
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), Velkor::DatapackDataType::Integer, Velkor::DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("projectId"), Velkor::DatapackDataType::Integer, Velkor::DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), Velkor::DatapackDataType::String, Velkor::DatapackColumnType::ReadOnly);
    if (withEmptyRow)
        datapack.AddRow();
    Velkor::Orm::CQueryBuilder builder(entityManager);
    SelectProjectRowsByName<TTable>(builder, projectId, true);
    AppendQueryRows(builder, datapack);
    return true;
}
} // namespace ModelObjectHelpers
} // namespace Services
