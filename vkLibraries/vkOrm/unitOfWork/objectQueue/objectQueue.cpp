/*
 * Decides what is to be inserted, updated or deleted. An object's state is derived from two
 * places, the identity map and the queue container; Attach and Remove read that state and change
 * the container's entry to match. Remove then follows the object's associations and calls Remove
 * or Attach on the related objects, which may cascade further. The object's own state is changed
 * before its links are walked, and this order is what ends the walk on circular links.
 */
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectAssociationList.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Orm
{
namespace UnitOfWork
{
using SmartObject3::CMemoryManagerGraphImpl;

namespace
{
// Keeps an object alive while the queue forgets it and then walks its links.
class CObjectLifeGuard
{
public:
    // Takes a reference with no owner named; the destructor gives the same one back.
    explicit CObjectLifeGuard(IOrmObject* object) : m_object(object)
    {
        CMemoryManagerGraphImpl::Instance().AttachObject(m_object, nullptr, nullptr);
    }
    ~CObjectLifeGuard()
    {
        VK_DESTRUCTOR_SCOPE();
        CMemoryManagerGraphImpl::Instance().DetachObject(m_object, nullptr, nullptr, true, false);
    }
    // A copy would give back a reference it had not taken, so copying is ruled out.
    CObjectLifeGuard(const CObjectLifeGuard&) = delete;
    CObjectLifeGuard& operator=(const CObjectLifeGuard&) = delete;

private:
    IOrmObject* m_object;
};

// Associations without a cascade are passed over here, before their links are looked at or loaded.
bool HasCascade(const ModelMap::CAssociationAliasMap& alias)
{
    return alias.IsCascadeRemove() || alias.IsCascadeSetNull();
}
} // namespace

CObjectQueue::CObjectQueue(const ModelMap::IModelStaticMap& staticMap,
                           const ModelMap::CModelEntityPriorityLevel& levels, COrmIdentityMap& identityMap)
    : m_identityMap(identityMap), m_container(new CObjectQueueContainer(staticMap, levels))
{
}

CObjectQueue::~CObjectQueue() {}

void CObjectQueue::TestObjectCorrectness(const IOrmObject* object) const
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("NULL ptr can't be handled by UOW QUEUE]");
}

// Outside the identity map an object is New, or Insert once it is queued, whatever state the
// container reports. Inside the map it is Managed while not queued, and otherwise has the
// container's state. An object that is in the map and queued for insert therefore still reads as
// Insert.
TenmObjectState CObjectQueue::GetObjectState(const IOrmObject* object) const
{
    const bool inMap = m_identityMap.ExistsObject(object);
    const bool queued = m_container->ExistsObject(object);
    const int state = m_container->GetObjectState(object);
    if (!inMap)
        return queued ? ObjectStateInsert : ObjectStateNew;
    if (!queued)
        return ObjectStateManaged;
    // The cast keeps the number, so the container's insert, update and delete constants must equal
    // their counterparts in TenmObjectState.
    if (state == UOWObjectStateInsert || state == UOWObjectStateUpdate || state == UOWObjectStateDelete)
        return static_cast<TenmObjectState>(state);
    VK_THROW_EXCEPTION_MSG("Unknown UOW object state [idmap:%d, uow:%d, state: %d]", inMap ? 1 : 0, queued ? 1 : 0,
                           state);
}

// A pending insert stays an insert, since the row doesn't exist yet and an update would find
// nothing. An object queued for delete is turned into an update, which takes the deletion back.
void CObjectQueue::Attach(IOrmObject* object)
{
    TestObjectCorrectness(object);
    const TenmObjectState state = GetObjectState(object);
    switch (state)
    {
    case ObjectStateInsert:
    case ObjectStateUpdate: return;
    case ObjectStateNew: m_container->AddObject(object, UOWObjectStateInsert); return;
    case ObjectStateDelete:
    case ObjectStateManaged: m_container->AddObject(object, UOWObjectStateUpdate); return;
    }
    // All five states return above, so just a value outside them gets here.
    VK_THROW_EXCEPTION_MSG("UOWC container returns unknown object state [%d]", static_cast<int>(state));
}

// A new object has nothing to delete and its links are not followed. A pending insert is dropped,
// and an object in any other state is queued for delete; both then cascade.
void CObjectQueue::Remove(IOrmObject* object)
{
    TestObjectCorrectness(object);
    const TenmObjectState state = GetObjectState(object);
    if (state == ObjectStateNew)
        return;
    if (state == ObjectStateInsert)
    {
        // Never written: forgotten, also by the identity map that `Persist` entered it in, so
        // that persisting it again queues it for insert. The guard keeps it whole for its own
        // cascade.
        CObjectLifeGuard guard(object);
        // With both entries gone the object reads as New, so a cascade that leads back to it
        // returns at once.
        m_container->RemoveObject(object);
        if (m_identityMap.ExistsObject(object))
            m_identityMap.RemoveObject(object);
        TestAssociationCascade(object);
        return;
    }
    // Queued before the walk: a cascade that comes back finds the Delete state and skips the
    // object. In the other order, two objects that remove each other would recurse without end.
    m_container->AddObject(object, UOWObjectStateDelete);
    TestAssociationCascade(object);
}

// Drops just the queue entry, with no cascade and no change to the identity map. An object still
// in that map reads as Managed afterwards, one outside it as New.
void CObjectQueue::Detach(IOrmObject* object)
{
    TestObjectCorrectness(object);
    m_container->RemoveObject(object);
}

// The object's entity can stand on either side of an association, and the alias taken is the one
// that leads to the far side. An entity linked to itself is handled in both loops.
void CObjectQueue::TestAssociationCascade(IOrmObject* object)
{
    const ModelMap::CEntityMap& entity = m_container->GetEntityMap(object);
    for (const ModelMap::CAssociationMap* association : entity.GetOwnedAssociations())
        if (association->HasInverseAlias() && HasCascade(association->GetInverseAlias()))
            ProceedCascadeOnAssociationAlias(object, association->GetInverseAlias());
    for (const ModelMap::CAssociationMap* association : entity.GetTargetingAssociations())
        if (association->HasOwningAlias() && HasCascade(association->GetOwningAlias()))
            ProceedCascadeOnAssociationAlias(object, association->GetOwningAlias());
}

// Applies one alias's cascade to what the object holds through it: a list is walked item by item,
// a single link is handled at the end. Where an alias has both kinds of cascade, removal wins.
void CObjectQueue::ProceedCascadeOnAssociationAlias(IOrmObject* object, const ModelMap::CAssociationAliasMap& alias)
{
    IOrmObjectAssociation& holder =
        object->GetDataHolder().GetAssociationList().GetAssociationHolder(alias.GetStaticObjectType());
    // Only a stored object has related rows in the store that are not in memory yet.
    const bool stored = !object->GetPrimaryKeyInterface()->IsNull();
    // A holder that isn't to-many can still offer a list of objects, so both forms are tested.
    if (holder.IsToMany() || dynamic_cast<IOrmObjectAssociationList*>(&holder))
    {
        // The related objects are read (loaded when the list is not loaded yet) into a list of
        // their own, which keeps them alive while the walk changes the holder's list.
        XOrmObjectBaseArray array;
        std::vector<IOrmObject*> related;
        if (holder.IsToMany())
        {
            // The vector has plain pointers, so this handle has to last until the walk is over. A
            // null list counts as empty.
            array = holder.GetAssociatedBaseObjectsArray(false);
            if (COrmObjectBaseArray* list = array.GetPtr())
                for (IOrmObject* element : *list)
                    related.push_back(element);
        }
        else
            related = dynamic_cast<IOrmObjectAssociationList&>(holder).GetAssociatedObjectList(false);
        for (IOrmObject* other : related)
        {
            // Removing an earlier item may already have reached this one, so its state is read
            // anew on each turn.
            if (!other || GetObjectState(other) == ObjectStateDelete)
                continue;
            if (alias.IsCascadeRemove())
                Remove(other);
            else if (alias.IsCascadeSetNull())
            {
                // The link is cleared from the related object's side. The reverse alias depends on
                // the association and not on the item, so when there is none, the walk ends for
                // all items.
                const ModelMap::CAssociationAliasMap* reverse = alias.GetAssociation().GetReverseAlias(alias);
                if (!reverse)
                    return;
                other->GetDataHolder()
                    .GetAssociationList()
                    .GetAssociationHolder(reverse->GetStaticObjectType())
                    .AttachAssociatedObject(nullptr);
                Attach(other);
            }
        }
        return;
    }
    // A link not loaded yet is loaded; the handle keeps the related object alive.
    XOrmObjectBase loaded;
    if (stored && holder.IsNotLoaded())
        loaded = holder.GetAssociatedBaseObject(false, false);
    // Read after the load, so an object fetched just now is found as well.
    IOrmObject* other = holder.GetAssociatedObject();
    if (!other || GetObjectState(other) == ObjectStateDelete)
        return;
    if (alias.IsCascadeRemove())
        Remove(other);
    else if (alias.IsCascadeSetNull())
    {
        // The related object was taken out of the holder before this line, as the cleared link no
        // longer leads to it.
        holder.AttachAssociatedObject(nullptr);
        Attach(other);
    }
}
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
