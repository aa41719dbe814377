#pragma once

// The graph manager: counts references like the counting manager and records which object
// owns each holder, as a directed graph (object -> holder's owner edges). An object whose
// last root reference goes while only owner references from an unrooted owner hierarchy
// remain is garbage: the whole hierarchy is collected.
//
// Every thread has a graph of its own and nothing is locked: an object is attached,
// detached and collected on the thread that first attached it. The owning thread of every
// registered object is recorded; attaching or detaching it on another thread raises
// instead of touching a graph that does not know it.

#include "vkCore/vkDataStructures/simpleGraph/graphObject.h"
#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceSmartObject.h"
#include "vkCore/vkDebug/noCopy.h"

#include <boost/thread/tss.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Velkor
{
namespace SmartObject3
{
// The object is the vertex's key.
struct stGraphObjectInfo
{
    int32_t m_rootReferences = 0;
    int32_t m_parentReferences = 0;
    // The holder of the in-edge that led towards a rooted owner in the last cycle search that
    // found one; the next search follows these first. Only a guess, checked at every step.
    ISmartObjectHolder* m_rootwardHolder = nullptr;
};

// An edge's key is the holder; it runs from the holder's owner to the held object.
typedef SimpleGraph::GraphObject<ISmartObject*, stGraphObjectInfo, ISmartObjectHolder*> GraphObject;
typedef GraphObject::vertex_type GraphVertex;

class CObjectOwnerRegistry;

// The state of one thread.
class CMemoryManagerGraphInternal
{
public:
    CMemoryManagerGraphInternal(std::shared_ptr<CObjectOwnerRegistry> registry, uint64_t managerSerial);
    ~CMemoryManagerGraphInternal();
    VK_NO_COPY(CMemoryManagerGraphInternal);

    GraphObject m_graph;
    std::set<ISmartObject*> m_delayedObjects;
    // While a release of many children of one parent runs (BeginChildrenRelease): the parent,
    // the generation that marks what a rooted object reaches without it, and whether the graph
    // is still as marked (any other detach, deletion or collection ends that).
    ISmartObject* m_releasedParent = nullptr;
    uint64_t m_reachedGeneration = 0;
    bool m_reachedValid = false;
    bool m_collectorRunning;
    bool m_delayedCollectorRunning;
    // True while Clear deletes the graph's objects: their handles may name objects
    // already deleted, and those detaches are ignored.
    bool m_clearing;
    std::shared_ptr<CObjectOwnerRegistry> m_registry;
    // The number of the manager whose graph this is.
    const uint64_t m_managerSerial;
};

typedef std::vector<std::pair<ISmartObject*, ISmartObjectHolder*>> TObjectHolderPairs;

class CMemoryManagerGraphImpl : public IMemoryManager
{
public:
    CMemoryManagerGraphImpl();
    ~CMemoryManagerGraphImpl() override;
    VK_NO_COPY(CMemoryManagerGraphImpl);

    // The process-wide instance, made on first use.
    static CMemoryManagerGraphImpl& Instance();

    int64_t AttachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent) override;
    int64_t DetachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent, bool deleteObject,
                         bool delayCollection) override;
    void DeleteObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent, bool deleteObject);

    bool DetectMemoryOnlyCycle(ISmartObject* object);
    void RunGarbageCollector(ISmartObject* object);
    bool GetListOfAllObjectHolderInParentHierarchy(ISmartObject* object, TObjectHolderPairs& plainPairs,
                                                   TObjectHolderPairs& holderPairs,
                                                   std::vector<ISmartObject*>& objects);
    void RunDelayedGarbageCollector();

    // A parent about to release count children one after the other: when they are many, one
    // walk from the rooted objects (never through the parent) finds the children that stay, and
    // their detaches need no search of their own until EndChildrenRelease or any other change.
    void BeginChildrenRelease(ISmartObject* parent, size_t count);
    void EndChildrenRelease(ISmartObject* parent);

    // Deletes every object of the calling thread's graph and empties the graph.
    void Clear();
    // When set, the destruction of a manager (the process-wide one at exit) leaves the objects
    // and the bookkeeping of the destroying thread's graph to the process end.
    static void SetLeaveObjectsToProcessEnd(bool leave);
    bool IsMemoryManagerEmpty();

    void OnAddObject(ISmartObject* object);
    void OnRegisterObject(ISmartObject* object);
    void OnUnRegisterObject(ISmartObject* object);

    void GetListOfAllObjects(std::list<ISmartObject*>& objects);
    void GetListOfObjectHolders(ISmartObject* object, std::list<ISmartObjectHolder*>& holders);
    size_t TotalObjectsCount();
    int64_t ObjectReferencesCount(ISmartObject* object);
    size_t ObjectsCount(const std::type_info& type);
    XString DebugGetData(ISmartObject*) { return XString(); }
    void DebugShowData(ISmartObject*) {}

private:
    CMemoryManagerGraphInternal& Internal();
    // The calling thread's graph, or null when it has none yet.
    CMemoryManagerGraphInternal* Current();
    GraphVertex* NewVertex(CMemoryManagerGraphInternal& internal, ISmartObject* object);
    void RaiseIfOwnedElsewhere(ISmartObject* object);

    boost::thread_specific_ptr<CMemoryManagerGraphInternal> m_internal;
    std::shared_ptr<CObjectOwnerRegistry> m_registry;
    // This manager's number, given to no other in the process.
    const uint64_t m_serial;
};
} // namespace SmartObject3
} // namespace Velkor
