// The children of each element: which objects are written, in which order and under which
// element. Objects in a region are written only inside their region's element; relations go to
// the enclosing module element (or the clipboard root) right after their entity.

#include "Logic/xmlSerialization/projectSaver/projectSaver.h"

#include "Logic/xmlSerialization/projectSaver/projectSaverInternals.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

using Velkor::XmlElement;

namespace XmlSerialization
{
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;
using namespace SaverDetail;

namespace
{
// Sets the entity manager on every access, so the query that follows runs against this saver's
// manager whichever one the repository held before. Callers use the reference within a single
// expression and don't keep it.
template <class TRepository>
TRepository& Repository(Velkor::Orm::IOrmEntityManager& entityManager)
{
    TRepository& repository = entityManager.GetRepositoriesMap().GetRepository<TRepository>();
    repository.SetEntityManager(&entityManager);
    return repository;
}

// Each object of the module's list (or, without a module, the region's) that lies in the
// given region; an empty region matches the objects that lie in none.
template <class THandle, class TList, class TWrite>
void ForEachInScope(TList list, OrmModel::XRegion region, TWrite write)
{
    // Take a module with comment 1 in no region and comment 2 in region R. A call with an empty
    // region writes only comment 1, a call with R only comment 2, so one list serves both levels
    // without writing an object twice.
    for (size_t i = 0; i < list->GetCount(); ++i)
    {
        THandle item = ItemOf<THandle>(list, i);
        // SameObject compares addresses, so this relies on the item returning the very object the
        // caller passed as the region, not an equal copy.
        if (SameObject(item->GetRegion(false), region))
            write(item);
    }
}

// Visits the whole list in its own order, for lists that a query or an owner has already narrowed.
// A callback may still filter, as SaveRegions does.
template <class THandle, class TList, class TWrite>
void ForEachItem(TList list, TWrite write)
{
    for (size_t i = 0; i < list->GetCount(); ++i)
        write(ItemOf<THandle>(list, i));
}
} // namespace

// Scope and order both come from the query, which gets the module and the region as they are, so
// no filter is applied here as there is for comments or collections. Reading the module's list
// directly would lose the load order.
void CProjectSaver::SaveEntities(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    OrmModel::XEntityArray entities =
        Repository<OrmModel::CEntityRepository>(m_entityManager).GetEntitiesOrderedByLoadOrder(module, region);
    ForEachItem<OrmModel::XEntity>(entities, [&](OrmModel::XEntity entity) { SaveEntity(element, entity); });
}

void CProjectSaver::SaveComments(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    // Shared by both branches below. It captures by reference, which is fine because it runs only
    // during this call.
    auto write = [&](OrmModel::XComment comment) { SaveComment(element, comment); };
    // The module, when given, decides which list is read, and the region only filters it. Without
    // a module the region must not be empty, since its own list is read instead.
    if (!module.IsEmpty())
        ForEachInScope<OrmModel::XComment>(module->GetComments(false), region, write);
    else
        ForEachInScope<OrmModel::XComment>(region->GetComments(false), region, write);
}

void CProjectSaver::SaveUniversalObjects(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    // Follows the same rule as SaveComments: at least one of module and region must be set, and
    // the module's list is preferred.
    auto write = [&](OrmModel::XUniversalObject object) { SaveUniversalObject(element, object); };
    if (!module.IsEmpty())
        ForEachInScope<OrmModel::XUniversalObject>(module->GetUniversalObjects(false), region, write);
    else
        ForEachInScope<OrmModel::XUniversalObject>(region->GetUniversalObjects(false), region, write);
}

// An object that lies in a region is skipped when the region argument is empty; it is written by
// the call that passes its region and that region's element.
void CProjectSaver::SaveCollections(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    auto write = [&](OrmModel::XCollection collection) { SaveCollection(element, collection); };
    if (!module.IsEmpty())
        ForEachInScope<OrmModel::XCollection>(module->GetCollections(false), region, write);
    else
        ForEachInScope<OrmModel::XCollection>(region->GetCollections(false), region, write);
}

// The empty owner selects only regions that lie in no other region. Nested ones need a call of the
// other overload with their owner.
void CProjectSaver::SaveRegions(const XmlElement& element, OrmModel::XModule module)
{
    SaveRegions(element, module->GetRegions(false), OrmModel::XRegion());
}

// The owner test works on any list that contains the wanted regions. Suppose R2 lies in R1 and
// both are in the list: an empty owner writes R1 alone, the owner R1 writes R2 alone. Without the
// test R2 would appear at both levels.
void CProjectSaver::SaveRegions(const XmlElement& element, OrmModel::XRegionArray regions, OrmModel::XRegion owner)
{
    ForEachItem<OrmModel::XRegion>(regions, [&](OrmModel::XRegion region) {
        if (SameObject(region->GetOwnerRegion(false), owner))
            SaveRegion(element, region);
    });
}

void CProjectSaver::SaveFields(const XmlElement& element, OrmModel::XEntity entity)
{
    // The query supplies the sort order, so the order of the field elements does not depend on how
    // the entity's own list is arranged.
    OrmModel::XFieldArray fields =
        Repository<OrmModel::CFieldRepository>(m_entityManager).GetFieldsOrderedBySortOrder(entity);
    ForEachItem<OrmModel::XField>(fields, [&](OrmModel::XField field) { SaveField(element, field); });
}

// Indexes keep the order of the entity's list; no sorting takes place, unlike for fields.
void CProjectSaver::SaveIndexes(const XmlElement& element, OrmModel::XEntity entity)
{
    ForEachItem<OrmModel::XIndex>(entity->GetIndexes(false),
                                  [&](OrmModel::XIndex index) { SaveIndex(element, index); });
}

void CProjectSaver::SaveIndexeFields(const XmlElement& element, OrmModel::XIndex index)
{
    // The index's own list order is the order of the elements, and no sorting is applied here.
    ForEachItem<OrmModel::XIndexField>(index->GetIndexFields(false),
                                       [&](OrmModel::XIndexField field) { SaveIndexField(element, field); });
}

void CProjectSaver::SaveCollectionEntities(const XmlElement& element, OrmModel::XCollection collection)
{
    ForEachItem<OrmModel::XCollectionEntity>(
        collection->GetCollectionEntities(false),
        [&](OrmModel::XCollectionEntity item) { SaveCollectionEntity(element, item); });
}

// Finds the enclosing element once and passes it to both writers. They add to whatever element
// they get, so calling them directly with an entity's element would place the relations inside the
// entity.
void CProjectSaver::SaveAssociations(const XmlElement& element, OrmModel::XEntity entity)
{
    const XmlElement module = GetCorrectParentElement(element, Element::kModule);
    SaveAssociationEntities(module, entity);
    SaveAssociationCollections(module, entity);
}

// Walks only the associations in which this entity is the "from" end. Those that merely point to
// it are not reached through this list.
void CProjectSaver::SaveAssociationEntities(const XmlElement& element, OrmModel::XEntity entity)
{
    ForEachItem<OrmModel::XAssociation>(entity->GetFromAssociations(false), [&](OrmModel::XAssociation association) {
        SaveAssociationEntity(element, association);
    });
}

void CProjectSaver::SaveAssociationCollections(const XmlElement& element, OrmModel::XEntity entity)
{
    ForEachItem<OrmModel::XAssociationCollection>(
        entity->GetFromAssociationCollections(false),
        [&](OrmModel::XAssociationCollection association) { SaveAssociationCollection(element, association); });
}

// The enclosing element is looked up before the list is read, so the call throws when there is
// none even if the entity has no such relations.
void CProjectSaver::SaveManyToManyAssociations(const XmlElement& element, OrmModel::XEntity entity)
{
    const XmlElement module = GetCorrectParentElement(element, Element::kModule);
    ForEachItem<OrmModel::XManyToManyAssociation>(
        entity->GetManyToManyAssociations(false),
        [&](OrmModel::XManyToManyAssociation relation) { SaveManyToManyAssociation(module, relation); });
}

// Entities come before collections, both under the element found here rather than under the
// entity's own.
void CProjectSaver::SaveEmbeddeds(const XmlElement& element, OrmModel::XEntity entity)
{
    const XmlElement module = GetCorrectParentElement(element, Element::kModule);
    SaveEmbeddedEntities(module, entity);
    SaveEmbeddedCollections(module, entity);
}

void CProjectSaver::SaveEmbeddedEntities(const XmlElement& element, OrmModel::XEntity entity)
{
    ForEachItem<OrmModel::XEmbedded>(entity->GetFromEmbeddeds(false),
                                     [&](OrmModel::XEmbedded embedded) { SaveEmbeddedEntity(element, embedded); });
}

void CProjectSaver::SaveEmbeddedCollections(const XmlElement& element, OrmModel::XEntity entity)
{
    ForEachItem<OrmModel::XEmbeddedCollection>(
        entity->GetFromEmbeddedCollections(false),
        [&](OrmModel::XEmbeddedCollection embedded) { SaveEmbeddedCollection(element, embedded); });
}

// There is at most one such object, so a handle is tested instead of a list walked. No enclosing
// element is looked up: the given element goes to the writer unchanged, so the caller chooses the
// place.
void CProjectSaver::SaveParentInheritances(const XmlElement& element, OrmModel::XEntity entity)
{
    OrmModel::XInheritanceParent inheritance = entity->GetInheritanceParent(false);
    if (!inheritance.IsEmpty())
        SaveParentInheritance(element, inheritance);
}

void CProjectSaver::SaveChildInheritances(const XmlElement& element, OrmModel::XEntity entity)
{
    // Independent of the parent side: an entity may have either handle, both or neither, and an
    // empty one writes nothing.
    OrmModel::XInheritanceChild inheritance = entity->GetInheritanceChild(false);
    if (!inheritance.IsEmpty())
        SaveChildInheritance(element, inheritance);
}

// Can change the model while saving, because the owning side is settled before any side is
// written.
void CProjectSaver::SaveManyToManyEntities(const XmlElement& element, OrmModel::XManyToManyAssociation relation)
{
    OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
    // The fallback below uses item 0, which an empty list does not have.
    if (sides->GetCount() == 0)
        return;
    bool owned = false;
    // Stops at the first owning side. Flags 0, 0 lead to 1, 0, with the first side chosen; flags
    // 0, 1 stay as they are. Several owning sides are left alone too.
    for (size_t i = 0; i < sides->GetCount() && !owned; ++i)
        owned = sides->GetAt(i)->GetIsOwningSide() != 0;
    // Every saved relation has an owning side, in the model too; the caller flushes.
    if (!owned)
        sides->GetAt(0)->SetIsOwningSide(1);
    // Has to follow the correction above, so that the writer sees the flag just set.
    ForEachItem<OrmModel::XManyToManyAssociationEntity>(
        sides, [&](OrmModel::XManyToManyAssociationEntity side) { SaveManyToManyEntity(element, side); });
}

namespace
{
// The element is created even when a field is missing; NameOf then supplies the null string for
// that end. The saver is passed in because the uuid is written by its member function.
template <class TPair>
void WriteFieldPair(const XmlElement& parent, const char* name, TPair& pair, CProjectSaver& saver)
{
    XmlElement element = parent->AddElement(name);
    ProjectDocument::WriteText(*element, Attribute::kFrom, NameOf(pair->GetFromField(false)));
    ProjectDocument::WriteText(*element, Attribute::kTo, NameOf(pair->GetToField(false)));
    saver.SaveObjectUuid(element, pair.GetPtr());
}

// Shared by associations and many-to-many relations, which differ only in the element's name. An
// empty handle adds no element at all, so a relation without a polymorph leaves no trace in the
// document.
void WritePolymorph(const XmlElement& parent, const char* name, OrmModel::XAssociationPolymorph& polymorph,
                    CProjectSaver& saver)
{
    if (polymorph.IsEmpty())
        return;
    XmlElement element = parent->AddElement(name);
    ProjectDocument::WriteText(*element, Attribute::kIdField, NameOf(polymorph->GetMorphIdField(false)));
    ProjectDocument::WriteText(*element, Attribute::kTypeField, NameOf(polymorph->GetMorphTypeField(false)));
    ProjectDocument::WriteText(*element, Attribute::kId, polymorph->GetMorphIdentification());
    ProjectDocument::WriteText(*element, Attribute::kName, polymorph->GetMorphName());
    saver.SaveObjectUuid(element, polymorph.GetPtr());
}
} // namespace

// The pairs go straight under the given element, in list order, with no search for an enclosing
// one.
void CProjectSaver::SaveAssociationFields(const XmlElement& element, OrmModel::XAssociation association)
{
    ForEachItem<OrmModel::XAssociationField>(
        association->GetAssociationFields(false),
        [&](OrmModel::XAssociationField pair) { WriteFieldPair(element, Element::kAssociationField, pair, *this); });
}

void CProjectSaver::SaveAssociationPolymorph(const XmlElement& element, OrmModel::XAssociation association)
{
    OrmModel::XAssociationPolymorph polymorph = association->GetAssociationPolymorph(false);
    WritePolymorph(element, Element::kAssociationPolymorph, polymorph, *this);
}

void CProjectSaver::SaveManyToManyPolymorph(const XmlElement& element, OrmModel::XManyToManyAssociation relation)
{
    OrmModel::XAssociationPolymorph polymorph = relation->GetAssociationPolymorph(false);
    WritePolymorph(element, Element::kManyToManyPolymorph, polymorph, *this);
}

// Writes the same three parts per pair as WriteFieldPair, with raw pointers in place of handles.
void CProjectSaver::SaveManyToManyFields(const XmlElement& element, OrmModel::XManyToManyAssociationEntity side)
{
    auto pairs = side->GetManyToManyFields(false);
    for (size_t i = 0; i < pairs->GetCount(); ++i)
    {
        // Borrowed from the list and used only within this pass of the loop, while pairs keeps the
        // list in scope.
        OrmModel::CManyToManyAssociationField* pair = pairs->GetAt(i);
        XmlElement child = element->AddElement(Element::kManyToManyField);
        ProjectDocument::WriteText(*child, Attribute::kFrom, NameOf(pair->GetFromField(false)));
        ProjectDocument::WriteText(*child, Attribute::kTo, NameOf(pair->GetToField(false)));
        SaveObjectUuid(child, pair);
    }
}

// The search starts at the element itself and goes upwards. Asked for a module from an entity
// inside a region inside a module, it passes the entity and the region and returns the module;
// called with the module's own element, it returns that at once.
XmlElement CProjectSaver::GetCorrectParentElement(const XmlElement& element, const XString& name)
{
    // Ends when GetParent gives an empty handle, that is, above the topmost element.
    for (XmlElement current = element; current; current = current->GetParent())
    {
        const XString currentName = current->GetName();
        // A clipboard root matches whatever name is asked for, so relations of copied objects find
        // a place even with no module element above them. Whichever of the two is nearer wins.
        if (currentName == name || currentName == Element::kClipboard)
            return current;
    }
    // Throwing here lets the callers use the returned element without testing it.
    VK_THROW_EXCEPTION_MSG("Can't find parent element [%ts] in element [%ts]", name, element->GetName());
}
} // namespace XmlSerialization
