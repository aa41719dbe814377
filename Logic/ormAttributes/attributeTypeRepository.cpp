/*
 * Finds, creates and lists attribute types, which form a tree within a project configuration: a
 * type without a parent is top-level, the others hang under their parent. Path look-ups go step by
 * step through WalkPath, either with the plain child search or with the one that follows
 * references. The plain search is FindUnder, for one name under one parent. The other goes through
 * FindCorrectChildHelper, which ends in FindUnder too unless a referred structure is itself the
 * answer. New types are registered with Persist; a flush happens here just for a newly made root
 * type, when the caller asks for it.
 */
#include "EditorBase/OrmModel/ormAttribute/AttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorBase/OrmModel/Behaviors/iOwnerProject.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "Logic/modelLogic/rootTypesHelper.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "Logic/ormAttributes/ormAttributeTypedLists.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <cstring>
#include <vector>

namespace OrmModel
{
namespace
{
const char* const s_sectionRoot = "root";
const char* const s_sectionOrm = "orm";

bool IsRootSection(const XString& section)
{
    // A null section counts as not root. The null test must come first, because strcmp on a null
    // pointer is undefined.
    return !section.IsNull() && std::strcmp(section.GetString(), s_sectionRoot) == 0;
}

// The path's steps in order, empty steps left out.
std::vector<XString> PathSteps(const XString& path)
{
    std::vector<XString> steps;
    if (path.IsNull())
        return steps;
    const char* text = path.GetString();
    const char* start = text;
    // For "/a//b" the leading slash finds at equal to start and adds nothing, "a" is cut at the
    // second slash, the third adds nothing, and "b" is cut at the terminating zero.
    for (const char* at = text;; ++at)
    {
        if (*at == '/' || *at == '\0')
        {
            if (at > start)
                steps.emplace_back(start, static_cast<size_t>(at - start));
            // The end of the text closes a step just as a slash does, so this test stands after
            // the cut; leaving the loop earlier would lose the last step.
            if (*at == '\0')
                break;
            start = at + 1;
        }
    }
    return steps;
}

// The attribute types "at" whose column holds the id, the query refined by refine.
template <class Manager, class Column, class Refine>
XAttributeTypeArray TypesWhere(Manager& manager, Column column, long id, Refine refine)
{
    typedef OrmAttribute::AttributeType Table;
    Velkor::Orm::CQueryBuilder builder(manager);
    builder.SelectEntity("at");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "at");
    builder.GetConditions().AddFieldCondition(column, "at", XString::FromInt(id), Velkor::Orm::enmOperatorEqual);
    // Runs before the query is made from the builder, so what refine adds becomes part of the
    // query. It has to use the same alias, "at".
    refine(builder);
    Velkor::Orm::CQuery query(builder);
    return Logic::Detail::ToTypedList<XAttributeTypeArray>(query.GetResult());
}

// Walks the path's steps from start: ".." goes to the parent, any other step to the child that
// findChild finds; an empty type as soon as a step finds nothing.
template <class FindChild>
XAttributeType WalkPath(XAttributeType start, const XString& path, FindChild findChild)
{
    XAttributeType current = start;
    // A path without steps returns start itself. A top-level type has an empty parent, so with an
    // empty start the path "a/../b" finds "a", reaches nothing at ".." and ends empty without
    // looking for "b".
    for (const XString& step : PathSteps(path))
    {
        current = step == ".." ? (current.IsEmpty() ? XAttributeType() : current->GetParentAttributeType(false))
                               : findChild(current, step);
        if (current.IsEmpty())
            return XAttributeType();
    }
    return current;
}

// The child named name under parent (the top level when parent is empty). The base look-up
// asks the store nothing for an empty parent, so stored top-level types are read here by
// "parentAttributeType_id IS NULL".
XAttributeType FindUnder(CAttributeTypeRepository& repository, XProjectCfg cfg, XAttributeType parent, XString name)
{
    XAttributeType found = repository.GetByProjectCfgAndParentAttributeAndName(cfg, parent, name);
    // The store is asked again just when the first search failed for a top-level name. A
    // configuration that has no id yet gives nothing to compare the owner column with, so the
    // search ends here for it.
    if (!found.IsEmpty() || !parent.IsEmpty() || cfg.IsEmpty() || cfg->GetId() == Velkor::kNullInteger)
        return found;
    typedef OrmAttribute::AttributeType Table;
    Velkor::Orm::CQueryBuilder builder(repository.GetEntityManager());
    builder.SelectEntity("at");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "at");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition(Table::OwnerProjectCfgId::Get().GetStaticObjectType(), "at",
                                 XString::FromInt(cfg->GetId()), Velkor::Orm::enmOperatorEqual);
    // In SQL an equality with NULL holds for no row, so a missing parent has to be asked for with
    // the IS NULL operator.
    conditions.AddFieldCondition(Table::ParentAttributeTypeId::Get().GetStaticObjectType(), "at", String::NullString(),
                                 Velkor::Orm::enmOperatorIsNull);
    conditions.AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "at", name, Velkor::Orm::enmOperatorEqual);
    // The caller wants a single type, so one row is enough; no order is set, so among several rows
    // with the same name the choice is open.
    builder.SetLimit(1);
    Velkor::Orm::CQuery query(builder);
    Velkor::Orm::XOrmObjectBase row = query.GetSingleResult(false);
    // Without a row, found stays empty, which the callers read as "no such type".
    if (row.GetPtr())
        found.Attach(row.GetPtr());
    return found;
}
} // namespace

Logic::COrmAttributeDataType CAttributeType::GetAttributeTypeTranslated() const
{
    // Built from the class and type as they are at the call, so a caller that changes either one
    // has to ask again.
    return Logic::COrmAttributeDataType(GetClass(), GetType());
}

// Class and data type are not set here; a caller that needs them sets them on the returned object.
// The object is registered with Persist but not flushed.
XAttributeType CAttributeTypeRepository::CreateAttributeType(XProjectCfg cfg, XAttributeType parent, XString name)
{
    XString section(s_sectionRoot);
    if (!parent.IsEmpty())
    {
        // A parent in "root", or one without a section, puts the child into "orm"; deeper types
        // copy their parent's section. So a child of a "root" type gets "orm", and its own child
        // gets "orm" by copying.
        section = parent->GetSection();
        if (section.IsNull() || IsRootSection(section))
            section = s_sectionOrm;
    }
    XAttributeType created(new CAttributeType());
    created->SetName(name);
    created->SetSection(section);
    created->SetOwnerProjectCfg(cfg);
    created->SetParentAttributeType(parent);
    GetEntityManager().Persist(created.GetPtr());
    return created;
}

// Creates through CreateAttributeType, so unlike GetOrCreateChildWithoutRefEvaluating it gives the
// new type no class or data type and leaves the parent as it is. The name is searched directly
// under the given parent, even if that parent refers to another type.
XAttributeType CAttributeTypeRepository::GetOrCreateWithoutRefEvaluating(XProjectCfg cfg, XAttributeType parent,
                                                                         XString name)
{
    XAttributeType found = FindUnder(*this, cfg, parent, name);
    if (!found.IsEmpty())
        return found;
    return CreateAttributeType(cfg, parent, name);
}

// The parent must not be empty, since its configuration becomes the owner of a newly made type; a
// parent without a configuration ends in an exception.
XAttributeType CAttributeTypeRepository::GetOrCreateWithoutRefEvaluating(XAttributeType parent, XString name)
{
    XProjectCfg cfg = parent->GetOwnerProjectCfg(false);
    if (cfg.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't get ProjectCFG");
    return GetOrCreateWithoutRefEvaluating(cfg, parent, name);
}

// Throws for an unknown name where FindUnder returns an empty type, so callers needn't test the
// result.
XAttributeType CAttributeTypeRepository::GetChildWithoutRefEvaluating(XAttributeType parent, XString name)
{
    XAttributeType found = FindUnder(*this, parent->GetOwnerProjectCfg(false), parent, name);
    if (found.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown attribute type [%ts/%ts]", parent->GetAttributeFullPath(), name);
    return found;
}

// The call can change two types: the missing child is made as a string attribute, and a scalar
// parent is turned into a structure to hold it.
XAttributeType CAttributeTypeRepository::GetOrCreateChildWithoutRefEvaluating(XAttributeType parent, XString name)
{
    XAttributeType found = FindUnder(*this, parent->GetOwnerProjectCfg(false), parent, name);
    if (!found.IsEmpty())
        return found;
    return CreateAutomaticallyChildAttributeType(parent, name);
}

XAttributeType CAttributeTypeRepository::CreateAutomaticallyChildAttributeType(XAttributeType parent, XString name)
{
    // Taken on entry, so the checks below judge the class the parent had before this method alters
    // it.
    const Logic::COrmAttributeDataType parentType = parent->GetAttributeTypeTranslated();
    // Tested before the new object is made, so a refused parent leaves nothing created or changed.
    if (!parentType.IsStructClass() && !parentType.IsGroupClass() && !parentType.IsScalarClass())
        VK_THROW_EXCEPTION_MSG(
            "Unsupported parent type. Can't create new child for unknow parent type [%ts,%ts]. FullPath[%ts]",
            parent->GetClass(), parent->GetType(), parent->GetAttributeFullPath());
    XString section = parent->GetSection();
    if (IsRootSection(section))
        section = s_sectionOrm;

    XAttributeType created(new CAttributeType());
    created->SetParentAttributeType(parent);
    created->SetName(name);
    created->SetSection(section);
    if (parentType.IsScalarClass())
    {
        // A single value that gets a child becomes a structure.
        parent->SetClass("struct");
        // The data type described the former single value, so it is cleared together with the
        // class change, and Persist hands the changed parent to the entity manager.
        parent->SetType(String::NullString());
        GetEntityManager().Persist(parent.GetPtr());
    }
    created->SetClass("attribute");
    created->SetType("string");
    GetEntityManager().Persist(created.GetPtr());
    return created;
}

XAttributeType CAttributeTypeRepository::GetByPathWithoutRefEvaluating(XProjectCfg cfg, XString path)
{
    // With an empty start the first step is looked up as a top-level name.
    return GetByPathWithoutRefEvaluating(cfg, path, XAttributeType());
}

// References are not followed: a step below a referring type is searched among that type's own
// children.
XAttributeType CAttributeTypeRepository::GetByPathWithoutRefEvaluating(XProjectCfg cfg, XString path,
                                                                       XAttributeType start)
{
    return WalkPath(start, path,
                    [&](XAttributeType parent, const XString& step) { return FindUnder(*this, cfg, parent, step); });
}

XAttributeType CAttributeTypeRepository::FindByPath(XProjectCfg cfg, XString path)
{
    return FindByPath(cfg, path, XAttributeType());
}

// Follows references. A step that isn't found ends differently by depth: at the top level the
// result is empty, below a parent GetChildWithoutRefEvaluating throws. The configuration matters
// just for steps taken without a parent.
XAttributeType CAttributeTypeRepository::FindByPath(XProjectCfg cfg, XString path, XAttributeType start)
{
    return WalkPath(start, path,
                    [&](XAttributeType parent, const XString& step) { return FindCorrectChild(parent, step, cfg); });
}

// No configuration is passed on, so an empty parent makes the helper throw.
XAttributeType CAttributeTypeRepository::FindCorrectChild(XAttributeType parent, XString name)
{
    return FindCorrectChildHelper(parent, name, false, XProjectCfg());
}

XAttributeType CAttributeTypeRepository::FindCorrectChild(XAttributeType parent, XString name, XProjectCfg cfg)
{
    return FindCorrectChildHelper(parent, name, false, cfg);
}

XAttributeType CAttributeTypeRepository::FindOrCreateCorrectChild(XAttributeType parent, XString name)
{
    return FindCorrectChildHelper(parent, name, true, XProjectCfg());
}

XAttributeType CAttributeTypeRepository::FindOrCreateCorrectChild(XAttributeType parent, XString name, XProjectCfg cfg)
{
    return FindCorrectChildHelper(parent, name, true, cfg);
}

// The parent picks the branch. With one, the child is searched there and cfg plays no part;
// without one, name is a top-level type of cfg, and having neither is an error. The create flag
// decides whether a missing type is made.
XAttributeType CAttributeTypeRepository::FindCorrectChildHelper(XAttributeType parent, XString name, bool create,
                                                                XProjectCfg cfg)
{
    if (!parent.IsEmpty())
    {
        // For a referring parent the name is resolved through the type it refers to; the parent's
        // own children are not searched.
        if (parent->GetAttributeTypeTranslated().IsReferenceToAnotherElement())
        {
            XAttributeType referred = parent->GetReferredAttributeType(false);
            if (referred.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Invalid referred flag. Attribute [%ts] refer to external attribute, but "
                                       "referred object is NULL. ChildName[%ts]",
                                       parent->GetType(), name);
            const XString referredClass = parent->GetReferredAttributeTypeClass();
            // A group stands for its content, so the search goes on among the group's children,
            // through further references if the group itself refers on. With create set, a missing
            // child is added to the group and so is shared by the types that refer to it.
            if (referredClass == "group")
                return FindCorrectChildHelper(referred, name, create, cfg);
            if (referredClass == "struct")
            {
                // A referred structure is itself the child being asked for: a parent that refers
                // to a structure named "address" accepts the name "address" and returns that
                // structure, while another name throws.
                if (referred->GetName() != name)
                    VK_THROW_EXCEPTION_MSG("Invalid attribute in loader. Attribute type refer to [%ts] but loading "
                                           "type is [%ts]. Probable <struct> element is missing. Didn't you want to "
                                           "use <group>?",
                                           referred->GetName(), name);
                return referred;
            }
            VK_THROW_EXCEPTION_MSG("Unknown refered class type [%ts]", referredClass);
        }
        return create ? GetOrCreateChildWithoutRefEvaluating(parent, name) : GetChildWithoutRefEvaluating(parent, name);
    }
    if (cfg.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't get or create child attribute when Parent and ProjectCFG is missing");
    if (create)
        return GetOrCreateWithoutRefEvaluating(cfg, XAttributeType(), name);
    // An unknown top-level name comes back as an empty type, unlike an unknown child of a parent,
    // which throws.
    return FindUnder(*this, cfg, XAttributeType(), name);
}

XAttributeType
CAttributeTypeRepository::GetRootAttributeTypeForSpecifiedEntity(XProjectCfg cfg,
                                                                 Velkor::Orm::StaticObjectType objectType, bool flush)
{
    return GetRootAttributeTypeForSpecifiedEntity(
        cfg, Logic::CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(objectType), flush);
}

// The flush belongs to the creation: when the root type already exists, the method returns without
// flushing even if flush is set.
XAttributeType CAttributeTypeRepository::GetRootAttributeTypeForSpecifiedEntity(XProjectCfg cfg, XString rootName,
                                                                                bool flush)
{
    Velkor::Orm::IOrmEntityManager& entityManager = GetEntityManager();
    CAttributeTypeRepository& repository = RepositoryList(entityManager).GetAttributeTypeRepository();
    XAttributeType found = FindUnder(repository, cfg, XAttributeType(), rootName);
    if (!found.IsEmpty())
        return found;
    XAttributeType created = repository.CreateAttributeType(cfg, XAttributeType(), rootName);
    created->SetClass("struct");
    // CreateAttributeType persisted the object before it had a class, so it is handed over again
    // with "struct" set, ahead of the flush.
    entityManager.Persist(created.GetPtr());
    if (flush)
        entityManager.Flush();
    return created;
}

// Reaches the configuration by way of the object: object, owning project, project configuration. A
// break in that chain throws, so nothing is created for an object without a configuration.
XAttributeType
CAttributeTypeRepository::GetRootAttributeTypeForSpecifiedEntity(Velkor::Orm::StaticObjectType objectType,
                                                                 long objectId, bool flush)
{
    Velkor::Orm::XOrmObjectBase object =
        RepositoryList(GetEntityManager()).GetProjectRepository().GetModelObjectByTypeAndId(objectType, objectId);
    if (object.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid object [%s] with id [%d]", objectType, objectId);
    // The cast gives null for an object that doesn't implement the interface, hence the test
    // before use.
    Logic::IOwnerProject* owned = dynamic_cast<Logic::IOwnerProject*>(object.GetPtr());
    if (!owned)
        VK_THROW_EXCEPTION_MSG("Missing interface IOwnerProject in passed object");
    // Without a project or configuration the root type would belong to no configuration.
    XProject project = owned->GetVirtualOwnerProject();
    if (project.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid project");
    XProjectCfg cfg = project->GetProjectCfg(false);
    if (cfg.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid projectCfg");
    return GetRootAttributeTypeForSpecifiedEntity(cfg, objectType, flush);
}

// The configuration must be set, as its id is the search value. No order is requested for the
// result.
XAttributeTypeArray CAttributeTypeRepository::GetAllAttributeTypes(XProjectCfg cfg)
{
    typedef OrmAttribute::AttributeType Table;
    return TypesWhere(GetEntityManager(), Table::OwnerProjectCfgId::Get().GetStaticObjectType(), cfg->GetId(),
                      [](Velkor::Orm::CQueryBuilder&) {});
}

// Returns the direct children and not deeper ones, sorted by name. The parent must be set, since
// its id is the search value.
XAttributeTypeArray CAttributeTypeRepository::GetOrderedChildAttributeTypes(XAttributeType parent)
{
    typedef OrmAttribute::AttributeType Table;
    return TypesWhere(GetEntityManager(), Table::ParentAttributeTypeId::Get().GetStaticObjectType(), parent->GetId(),
                      [](Velkor::Orm::CQueryBuilder& builder) {
                          builder.AddOrderBy(Table::Name::Get().GetStaticObjectType(), "at", true,
                                             Velkor::Orm::DataTypes::enmDataTypeNone);
                      });
}
} // namespace OrmModel
