/*
 * Builds, edits, reorders and prunes the attribute trees that belong to model objects. The
 * overloads that take ids look up the rows and hand over to the overloads that take objects, where
 * the work is done. A tree starts at a root whose type comes from the project's configuration, and
 * children are added beneath it by attribute type. Changes are registered with the entity manager
 * and written by Flush; a caller that passes false for a flush parameter has to flush later.
 * Removal climbs the tree and takes emptied struct and container attributes with it, as judged by
 * COrmAttributeDataType.
 */
#include "Logic/ormAttributes/ormAttributeManipulator.h"

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeRepository.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/Behaviors/iOrmAttributable.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"

#include <typeinfo>

#include <vector>

namespace Logic
{
namespace
{
// The id of a row that is not stored yet.
const long s_nullId = Velkor::kNullInteger;

OrmModel::CAttributeRepository& AttributeRepository(Velkor::Orm::IOrmEntityManager& manager)
{
    return OrmModel::RepositoryList(manager).GetAttributeRepository();
}

OrmModel::CAttributeTypeRepository& TypeRepository(Velkor::Orm::IOrmEntityManager& manager)
{
    return OrmModel::RepositoryList(manager).GetAttributeTypeRepository();
}

// The stored attribute of that id; an id that names no row is refused.
OrmModel::XAttribute StoredAttribute(Velkor::Orm::IOrmEntityManager& manager, long id)
{
    // An empty result is turned into an exception here, so callers can use the attribute without a
    // check of their own.
    OrmModel::XAttribute attribute = AttributeRepository(manager).GetById(static_cast<int>(id));
    if (attribute.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown attribute [%d]", id);
    return attribute;
}

// Refuses the missing attribute of the editing service's operation, naming the id given.
[[noreturn]] void RefuseNullAttribute(const char* operation, long id)
{
    VK_THROW_EXCEPTION_MSG("Invalid input params for CPropertyEditorService::%s. attributes is null: AttrId: %d",
                           XString(operation), id);
}

// The stored attribute the operation names by id; a null id is refused as missing.
OrmModel::XAttribute OperationAttribute(Velkor::Orm::IOrmEntityManager& manager, long id, const char* operation)
{
    // Tested before the lookup, so a null id is reported under the operation's name and not as an
    // unknown row.
    if (id == s_nullId)
        RefuseNullAttribute(operation, id);
    return StoredAttribute(manager, id);
}

void RequireAttribute(const OrmModel::XAttribute& attribute, const char* operation)
{
    if (attribute.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Missing attribute for %s", XString(operation));
}

Logic::IOrmAttributable& Attributable(Velkor::Orm::IOrmObject* object)
{
    // The cast goes sideways from the ORM interface to the attribute interface and gives null both
    // for an unsupported object and for a null one, so both are refused below.
    Logic::IOrmAttributable* attributable = dynamic_cast<Logic::IOrmAttributable*>(object);
    // The null test inside the message matters: typeid on a dereferenced null pointer would raise
    // std::bad_typeid in place of this message.
    if (!attributable)
        VK_THROW_EXCEPTION_MSG("Invalid object type [%s]. This type doesn't support IOrmAttributable.",
                               object ? typeid(*object).name() : typeid(Velkor::Orm::IOrmObject).name());
    return *attributable;
}

Velkor::Orm::StaticObjectType ProjectType()
{
    return OrmModel::ProjectModel::Project::Get().GetStaticObjectType();
}

// The model object's project: the object itself when it is one, else the project it links to.
OrmModel::XProject ProjectOf(Velkor::Orm::IOrmEntityManager& manager, Velkor::Orm::IOrmObject* object)
{
    OrmModel::XProject project;
    // The object is dereferenced without a test, so callers must refuse null first, as
    // GetOrCreateObjectRootAttribute and GetRootAttributeType do.
    if (object->GetStaticObjectType() == ProjectType())
        project.Attach(object);
    else
    {
        OrmModel::CProjectRepository& projects = OrmModel::RepositoryList(manager).GetProjectRepository();
        project.Attach(projects.GetRefferedModelObject(object, ProjectType()).GetPtr());
    }
    if (project.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid project");
    return project;
}

// Raises when the project has no configuration, so the root type lookup gets a usable one.
OrmModel::XProjectCfg ConfigurationOf(OrmModel::XProject& project)
{
    OrmModel::XProjectCfg cfg = project->GetProjectCfg(false);
    if (cfg.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid projectCfg");
    return cfg;
}
} // namespace

// Returns the existing root untouched, so repeated calls for one object do not add a second root.
// Otherwise it finds the project, its configuration and the root type, and each of these steps can
// raise before anything has been persisted.
OrmModel::XAttribute COrmAttributeManipulator::GetOrCreateObjectRootAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                                              Velkor::Orm::IOrmObject* object)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't create root attribute for NULL object");
    Logic::IOrmAttributable& attributable = Attributable(object);
    OrmModel::XAttribute root = attributable.GetRootOrmAttribute();
    if (!root.IsEmpty())
        return root;

    OrmModel::XProject project = ProjectOf(manager, object);
    OrmModel::XProjectCfg cfg = ConfigurationOf(project);
    OrmModel::XAttributeType rootType = GetRootAttributeType(manager, cfg, object);
    root = OrmModel::XAttribute(new OrmModel::CAttribute());
    root->SetAttributeType(rootType);
    root->SetOwnerProject(project);
    manager.Persist(root.GetPtr());

    // Both flushes lie between here and the commit, so the new root and the object's link to it
    // are committed together.
    std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> transaction = manager.CreateTransaction();
    manager.Flush();
    // Linked only after the flush above has written the root, so that the object refers to a
    // stored row. The second Persist and Flush then write the link.
    attributable.AttachOrmAttribute(root);
    manager.Persist(object);
    manager.Flush();
    transaction->CommitTransaction();
    return root;
}

OrmModel::XAttribute COrmAttributeManipulator::GetOrCreateObjectRootAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                                              Velkor::Orm::StaticObjectType objectType,
                                                                              long objectId)
{
    // Loads the model object from its type and id, refuses an empty result, and leaves the rest to
    // the overload above.
    Velkor::Orm::XOrmObjectBase object =
        OrmModel::RepositoryList(manager).GetProjectRepository().GetModelObjectByTypeAndId(objectType, objectId);
    if (object.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid object [%s] with id [%d]", objectType, objectId);
    return GetOrCreateObjectRootAttribute(manager, object.GetPtr());
}

// Just reads the link: nothing is created, and the result is empty when the object has no root
// yet. A null object raises in Attributable.
OrmModel::XAttribute COrmAttributeManipulator::GetObjectRootAttribute(Velkor::Orm::IOrmEntityManager&,
                                                                      Velkor::Orm::IOrmObject* object)
{
    return Attributable(object).GetRootOrmAttribute();
}

// Finds the configuration through the object's project. The next two overloads reduce the object
// to its static type, and the last one asks the type repository. Callers that already have the
// configuration can enter further down and save the project lookup.
OrmModel::XAttributeType COrmAttributeManipulator::GetRootAttributeType(Velkor::Orm::IOrmEntityManager& manager,
                                                                        Velkor::Orm::IOrmObject* object)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Invalid ORM Object. Object can't be NULL");
    OrmModel::XProject project = ProjectOf(manager, object);
    return GetRootAttributeType(manager, ConfigurationOf(project), object);
}

OrmModel::XAttributeType COrmAttributeManipulator::GetRootAttributeType(Velkor::Orm::IOrmEntityManager& manager,
                                                                        OrmModel::XProjectCfg cfg,
                                                                        Velkor::Orm::IOrmObject* object)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Invalid ORM Object. Object can't be NULL");
    return GetRootAttributeType(manager, cfg, object->GetStaticObjectType());
}

OrmModel::XAttributeType COrmAttributeManipulator::GetRootAttributeType(Velkor::Orm::IOrmEntityManager& manager,
                                                                        OrmModel::XProjectCfg cfg,
                                                                        Velkor::Orm::StaticObjectType objectType)
{
    if (!objectType)
        VK_THROW_EXCEPTION_MSG("Invalid object type. Object type can't be NULL");
    return TypeRepository(manager).GetRootAttributeTypeForSpecifiedEntity(cfg, objectType, true);
}

// Does not look for a child of the same type first: each call makes a new attribute. With flush
// false the child is registered with the manager but not yet written by this method.
OrmModel::XAttribute COrmAttributeManipulator::AddChildAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                                 OrmModel::XAttribute parent,
                                                                 OrmModel::XAttributeType type, bool flush)
{
    RequireAttribute(parent, "AddChildAttribute");
    if (type.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Missing attribute type for AddChildAttribute");
    OrmModel::XAttribute child(new OrmModel::CAttribute());
    child->SetAttributeType(type);
    child->SetParentAttribute(parent);
    manager.Persist(child.GetPtr());
    if (flush)
        manager.Flush();
    return child;
}

OrmModel::XAttribute COrmAttributeManipulator::AddChildAttribute(Velkor::Orm::IOrmEntityManager& manager, long parentId,
                                                                 long typeId, bool flush)
{
    // Either id being null stops the call before a lookup. The message gives the type id first and
    // the parent id second.
    if (parentId == s_nullId || typeId == s_nullId)
        VK_THROW_EXCEPTION_MSG("Invalid input params for CPropertyEditorService::AddChildAttribute. One of "
                               "attributes is null: AttrTypeId: %d, AttrId: %d",
                               typeId, parentId);
    OrmModel::XAttribute parent = StoredAttribute(manager, parentId);
    OrmModel::XAttributeType type = TypeRepository(manager).GetById(static_cast<int>(typeId));
    if (type.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Integrity error in attribute tree. Unknown attribute type [%d]", typeId);
    return AddChildAttribute(manager, parent, type, flush);
}

// Reads the path as attribute type ids separated by slashes and adds one new level for each. From
// start, "12/15" adds a child of type 12, then a child of type 15 beneath that one, and returns
// the latter. Existing children of the same types are not reused.
OrmModel::XAttribute COrmAttributeManipulator::AddChildAttributePath(Velkor::Orm::IOrmEntityManager& manager,
                                                                     OrmModel::XAttribute start, XString path,
                                                                     bool flush)
{
    // Comes before the check of start, so an empty path hands back start as it is, even when start
    // is empty.
    if (path.IsNull() || path.IsEmpty())
        return start;
    RequireAttribute(start, "AddChildAttributePath");
    OrmModel::CAttributeTypeRepository& types = TypeRepository(manager);
    OrmModel::XAttribute current = start;
    Velkor::CStringTokenizer tokenizer(path.GetString(), "/", nullptr, true);
    for (size_t i = 0; i < tokenizer.GetItemsCount(); ++i)
    {
        const XString item = tokenizer.GetItem(i);
        OrmModel::XAttributeType type = types.GetById(static_cast<int>(item.AsLong(true)));
        // Raised in the middle of the path, when the attributes of the earlier items are already
        // registered with the manager but not flushed by this method.
        if (type.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Integrity error in attribute tree. Unknown attribute type [%ts]", item);
        // Each new attribute becomes the parent of the next. False holds back the write, so one
        // flush after the loop covers the whole chain.
        current = AddChildAttribute(manager, current, type, false);
    }
    if (flush)
        manager.Flush();
    return current;
}

OrmModel::XAttribute COrmAttributeManipulator::AddChildAttributePath(Velkor::Orm::IOrmEntityManager& manager,
                                                                     long attributeId, XString path, bool flush)
{
    // The id is resolved before the path is looked at, so a null or unknown id raises even for an
    // empty path.
    return AddChildAttributePath(manager, OperationAttribute(manager, attributeId, "AddChildAttributePath"), path,
                                 flush);
}

long COrmAttributeManipulator::SetAttributeValue(Velkor::Orm::IOrmEntityManager& manager,
                                                 OrmModel::XAttribute attribute, XString value, bool flush)
{
    if (attribute.IsEmpty())
        RefuseNullAttribute("SetAttributeValue", s_nullId);
    attribute->SetValue(value);
    manager.Persist(attribute.GetPtr());
    if (flush)
        manager.Flush();
    // Read after the optional flush, because an attribute that is not stored yet has the null id.
    // A caller that passes false for a new attribute should not count on a usable id.
    return attribute->GetId();
}

long COrmAttributeManipulator::SetAttributeValue(Velkor::Orm::IOrmEntityManager& manager, long attributeId,
                                                 XString value, bool flush)
{
    return SetAttributeValue(manager, OperationAttribute(manager, attributeId, "SetAttributeValue"), value, flush);
}

// Adds the attributes of the path and sets the value on the last one. An empty path adds nothing,
// and the value goes to start itself.
long COrmAttributeManipulator::SetChildAttributeValuePath(Velkor::Orm::IOrmEntityManager& manager,
                                                          OrmModel::XAttribute start, XString path, XString value,
                                                          bool flush)
{
    // The path is built with flush false so that the new attributes and the value are written by a
    // single flush, if the caller asks for one.
    return SetAttributeValue(manager, AddChildAttributePath(manager, start, path, false), value, flush);
}

long COrmAttributeManipulator::SetChildAttributeValuePath(Velkor::Orm::IOrmEntityManager& manager, long attributeId,
                                                          XString path, XString value, bool flush)
{
    return SetAttributeValue(manager, AddChildAttributePath(manager, attributeId, path, false), value, flush);
}

// Always flushes, unlike SetAttributeValue, and returns true whenever it does not raise.
bool COrmAttributeManipulator::SetAttributeKey(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute,
                                               XString key)
{
    RequireAttribute(attribute, "SetAttributeKey");
    attribute->SetKey(key);
    manager.Persist(attribute.GetPtr());
    manager.Flush();
    return true;
}

bool COrmAttributeManipulator::SetAttributeKey(Velkor::Orm::IOrmEntityManager& manager, long attributeId, XString key)
{
    return SetAttributeKey(manager, StoredAttribute(manager, attributeId), key);
}

// Removes the attribute, then lets TestAndRemoveEmptyParents look at its parent. The two methods
// call each other, one level higher each time, until a parent has to stay. An attribute without a
// parent is removed with no pruning after it.
bool COrmAttributeManipulator::RemoveAttributeValue(Velkor::Orm::IOrmEntityManager& manager,
                                                    OrmModel::XAttribute attribute, bool keepRoot)
{
    RequireAttribute(attribute, "RemoveAttributeValue");
    // Fetched before the removal, while the attribute still gives access to its parent.
    OrmModel::XAttribute parent = attribute->GetParentAttribute(false);
    manager.Remove(attribute.GetPtr());
    // Written out before the pruning step, which asks the repository how many children the parent
    // has left.
    manager.Flush();
    if (!parent.IsEmpty())
        TestAndRemoveEmptyParents(manager, parent, keepRoot);
    return true;
}

bool COrmAttributeManipulator::RemoveAttributeValue(Velkor::Orm::IOrmEntityManager& manager, long attributeId,
                                                    bool keepRoot)
{
    return RemoveAttributeValue(manager, StoredAttribute(manager, attributeId), keepRoot);
}

bool COrmAttributeManipulator::RemoveChildAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                    OrmModel::XAttribute attribute)
{
    return RemoveAttributeValue(manager, attribute, false);
}

// With struct A under a struct root, struct B in A and one value in B, removing the value leaves B
// with 0 children and B goes, then A goes the same way, and the climb ends at the root. The result
// is false only where a container parent stops the climb, and RemoveAttributeValue does not look
// at it.
bool COrmAttributeManipulator::TestAndRemoveEmptyParents(Velkor::Orm::IOrmEntityManager& manager,
                                                         OrmModel::XAttribute attribute, bool keepRoot)
{
    // A root stays in every case: the model object that links to it must not lose its tree
    // under it, so pruning ends at the root also when it is not asked to.
    if (!attribute->HasParentAttribute())
        return true;
    const COrmAttributeDataType dataType = attribute->GetAttributeType(false)->GetAttributeTypeTranslated();
    // Scalars and groups are never pruned, even without children.
    if (!dataType.IsStructClass() && !dataType.IsContainerClass())
        return true;
    OrmModel::XAttribute parent = attribute->GetParentAttribute(false);
    // A direct item of a container stays although it is empty, so clearing the last value inside
    // an item does not make the item vanish from its container.
    if (!parent.IsEmpty() && parent->GetAttributeType(false)->GetAttributeTypeTranslated().IsContainerClass())
        return false;
    if (AttributeRepository(manager).GetAttributeChildCount(attribute) == 0)
        RemoveAttributeValue(manager, attribute, keepRoot);
    return true;
}

// Moves an attribute among its siblings by exchanging keys; the tree itself does not change. The
// repository delivers the siblings that the move passes, and the key of the first one is swapped
// along that row.
bool COrmAttributeManipulator::MoveWithAtribute(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute,
                                                TenmMoveType move)
{
    RequireAttribute(attribute, "MoveWithAtribute");
    bool forward = false;
    long rows = 0;
    switch (move)
    {
    // Two rows are the attribute and its neighbour, which makes a move by one step. For top and
    // bottom, -1 takes the place of a row count.
    case enmMoveUp: forward = false, rows = 2; break;
    case enmMoveDown: forward = true, rows = 2; break;
    case enmMoveBottom: forward = true, rows = -1; break;
    case enmMoveTop: forward = false, rows = -1; break;
    default: forward = false, rows = 0; break;
    }
    OrmModel::CAttributeRepository& repository = AttributeRepository(manager);
    // The move works by trading keys, so an attribute without one has its siblings' keys reordered
    // before the selection is read.
    if (attribute->GetKey().IsNullOrEmpty())
        repository.ReorderAttributeKeysForChild(attribute);

    OrmModel::XAttributeArray selection = repository.GetCorrectlyOrderedSiblingAttributes(attribute, forward, rows);
    if (selection->IsEmpty())
        VK_THROW_EXCEPTION_MSG("Integrity error in attribute key system [returned zero items]");
    // Bare pointers that do not own the attributes, so selection has to stay alive until the
    // flush.
    std::vector<OrmModel::CAttribute*> selected;
    for (OrmModel::CAttribute* sibling : *selection)
        selected.push_back(sibling);
    // The first selected attribute is the one that travels. If it is also the only one, the loop
    // does not run, no key changes and the call still returns true.
    OrmModel::CAttribute* moving = selected.front();
    // Moving A to the bottom of A=1, B=2, C=3 first gives A=2, B=1, then A=3, C=2. The order is
    // now B, C, A: each passed sibling shifts by one place and the set of keys stays the same.
    for (size_t i = 1; i < selected.size(); ++i)
    {
        // Copied first, because the next line overwrites the key that the sibling is to receive.
        const XString key = moving->GetKey();
        moving->SetKey(selected[i]->GetKey());
        selected[i]->SetKey(key);
        manager.Persist(moving);
        manager.Persist(selected[i]);
    }
    manager.Flush();
    return true;
}

bool COrmAttributeManipulator::MoveWithAtribute(Velkor::Orm::IOrmEntityManager& manager, long attributeId,
                                                TenmMoveType move)
{
    return MoveWithAtribute(manager, StoredAttribute(manager, attributeId), move);
}

// Searches the children in memory first, then asks the repository. Returns an empty attribute when
// the parent is not stored and no loaded child fits.
OrmModel::XAttribute COrmAttributeManipulator::FindChildAttributeByTypeCachedVersion(
    Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute parent, OrmModel::XAttributeType type)
{
    // Types are compared by address, so a loaded child matches only if it refers to the same type
    // object as the caller.
    OrmModel::CAttributeType* wanted = type.GetPtr();
    if (parent->IsChildAttributesArrayLoaded())
    {
        OrmModel::XAttributeArray children = parent->GetChildAttributes(false);
        for (OrmModel::CAttribute* child : *children)
            if (child->GetAttributeType(false).GetPtr() == wanted)
            {
                OrmModel::XAttribute found;
                found.Attach(child);
                return found;
            }
    }
    // A parent that is not stored yet has no id by which stored children could refer to it, so the
    // repository is not asked. For a stored parent, a miss among loaded children still goes on to
    // the repository.
    if (parent->GetId() == s_nullId)
        return OrmModel::XAttribute();
    return AttributeRepository(manager).FindChildAttributeByType(parent, type);
}
} // namespace Logic
