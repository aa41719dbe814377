#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"

#include "vkCore/vkCommon/cachedDynamicCast.h"
#include "vkCore/vkDataStructures/singleton/Singleton.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Velkor
{
namespace SmartObject3
{
// Which thread's graph holds each registered object. Consulted only when an object
// gets or loses its vertex, or when a thread does not know the object.
class CObjectOwnerRegistry
{
public:
    // Records the calling thread as the object's owner; false, with nothing recorded, when
    // another thread's graph holds it.
    bool RegisterUnlessOwnedElsewhere(ISmartObject* object)
    {
        const std::thread::id self = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_owners.find(object);
        if (found == m_owners.end())
            m_owners.emplace(object, self);
        else if (found->second != self)
            return false;
        return true;
    }
    void Unregister(ISmartObject* object)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_owners.erase(object);
    }
    // The vertices' objects, under one lock.
    template <class TVertices>
    void UnregisterAll(const TVertices& vertices)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& vertex : vertices)
            m_owners.erase(vertex.first);
    }
    // True when another thread's graph holds the object.
    bool IsOwnedElsewhere(ISmartObject* object)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_owners.find(object);
        return found != m_owners.end() && found->second != std::this_thread::get_id();
    }

private:
    std::mutex m_mutex;
    SimpleGraph::CPointerHashMap<ISmartObject*, std::thread::id> m_owners;
};

namespace
{
std::atomic<uint64_t> g_lastManagerSerial(0);

// The graph of the manager the thread last asked for its own: the thread-specific pointer costs a
// look-up in the thread's map on every read, and every handle's attach and detach reads it. The
// entry stands for the manager of its number only, which no manager made later (at the same
// address, say) has; a graph that goes, or leaves its manager, clears the entry first.
struct stThreadGraph
{
    uint64_t serial;
    CMemoryManagerGraphInternal* internal;
};
thread_local stThreadGraph t_threadGraph{0, nullptr};

void ForgetThreadGraph(const CMemoryManagerGraphInternal* internal)
{
    if (internal && t_threadGraph.internal == internal)
        t_threadGraph = stThreadGraph{0, nullptr};
}
} // namespace

CMemoryManagerGraphInternal::CMemoryManagerGraphInternal(std::shared_ptr<CObjectOwnerRegistry> registry,
                                                         uint64_t managerSerial)
    : m_collectorRunning(false), m_delayedCollectorRunning(false), m_clearing(false), m_registry(std::move(registry)),
      m_managerSerial(managerSerial)
{
}

// The thread's bookkeeping goes, never its objects.
CMemoryManagerGraphInternal::~CMemoryManagerGraphInternal()
{
    ForgetThreadGraph(this);
    m_registry->UnregisterAll(m_graph.m_vertices);
}

CMemoryManagerGraphImpl::CMemoryManagerGraphImpl()
    : m_registry(std::make_shared<CObjectOwnerRegistry>()), m_serial(++g_lastManagerSerial)
{
}

namespace
{
std::atomic<bool> g_leaveObjectsToProcessEnd(false);

// What a manager left behind, reachable to the end (a leak check sees no leak).
struct stLeftToProcessEnd
{
    std::mutex lock;
    std::vector<CMemoryManagerGraphInternal*> graphs;
    std::vector<std::shared_ptr<CObjectOwnerRegistry>> registries;
};
stLeftToProcessEnd& LeftToProcessEnd()
{
    static stLeftToProcessEnd* left = new stLeftToProcessEnd();
    return *left;
}
} // namespace

void CMemoryManagerGraphImpl::SetLeaveObjectsToProcessEnd(bool leave)
{
    g_leaveObjectsToProcessEnd = leave;
}

CMemoryManagerGraphImpl::~CMemoryManagerGraphImpl()
{
    if (g_leaveObjectsToProcessEnd)
    {
        // Neither the objects nor the graph are freed; nothing runs their destructors.
        stLeftToProcessEnd& left = LeftToProcessEnd();
        std::lock_guard<std::mutex> hold(left.lock);
        ForgetThreadGraph(m_internal.get());
        if (CMemoryManagerGraphInternal* internal = m_internal.release())
            left.graphs.push_back(internal);
        left.registries.push_back(m_registry);
        return;
    }
    try
    {
        Clear();
    }
    catch (...)
    {
        std::terminate();
    }
    m_internal.reset();
}

CMemoryManagerGraphImpl& CMemoryManagerGraphImpl::Instance()
{
    return TPhoenixSingleton<CMemoryManagerGraphImpl>::Instance();
}

CMemoryManagerGraphInternal* CMemoryManagerGraphImpl::Current()
{
    if (t_threadGraph.serial == m_serial)
        return t_threadGraph.internal;
    CMemoryManagerGraphInternal* internal = m_internal.get();
    // The thread's graphs are kept by the address of the manager's slot: one of a manager that
    // stood there before (gone while this thread lived on) is that manager's, and goes now
    // without its objects, as at the thread's end.
    if (internal && internal->m_managerSerial != m_serial)
    {
        m_internal.reset();
        internal = nullptr;
    }
    if (internal)
        t_threadGraph = stThreadGraph{m_serial, internal};
    return internal;
}

CMemoryManagerGraphInternal& CMemoryManagerGraphImpl::Internal()
{
    if (CMemoryManagerGraphInternal* internal = Current())
        return *internal;
    m_internal.reset(new CMemoryManagerGraphInternal(m_registry, m_serial));
    t_threadGraph = stThreadGraph{m_serial, m_internal.get()};
    return *m_internal;
}

namespace
{
[[noreturn]] void RaiseOwnedElsewhere(ISmartObject* object)
{
    VK_THROW_EXCEPTION_MSG("Object of type [%s] is managed by another thread", typeid(*object).name());
}
} // namespace

void CMemoryManagerGraphImpl::RaiseIfOwnedElsewhere(ISmartObject* object)
{
    if (m_registry->IsOwnedElsewhere(object))
        RaiseOwnedElsewhere(object);
}

GraphVertex* CMemoryManagerGraphImpl::NewVertex(CMemoryManagerGraphInternal& internal, ISmartObject* object)
{
    if (!m_registry->RegisterUnlessOwnedElsewhere(object))
        RaiseOwnedElsewhere(object);
    return internal.m_graph.AddVertex(object);
}

namespace
{
// The object's vertex, or null: the hot attach and detach paths test the pointer itself.
GraphVertex* VertexOf(const GraphObject& graph, ISmartObject* object)
{
    auto found = graph.m_vertices.find(object);
    return found == graph.m_vertices.end() ? nullptr : found->second;
}

bool MemoryOnlyCycleFrom(GraphObject& graph, GraphVertex* start);
} // namespace

int64_t CMemoryManagerGraphImpl::AttachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent)
{
    if (!object)
        return 0;
    CMemoryManagerGraphInternal& internal = Internal();
    GraphObject& graph = internal.m_graph;
    GraphVertex* parentVertex = nullptr;
    if (parent)
    {
        if (!VK_CHECK(holder, "CMemoryManagerGraphImpl::AttachObject: a parent comes with a holder"))
            return 0;
        parentVertex = VertexOf(graph, parent);
        if (!parentVertex)
        {
            RaiseIfOwnedElsewhere(parent);
            if (!VK_CHECK(false, "CMemoryManagerGraphImpl::AttachObject: the parent has a vertex"))
                return 0;
            parentVertex = GraphVertex::None();
        }
    }
    GraphVertex* vertex = VertexOf(graph, object);
    if (!vertex)
        vertex = NewVertex(internal, object);
    if (!parent)
        ++vertex->m_data.m_rootReferences;
    else
    {
        graph.AddEdge(holder, parentVertex, vertex);
        ++vertex->m_data.m_parentReferences;
    }
    return int64_t(vertex->m_data.m_rootReferences) + vertex->m_data.m_parentReferences;
}

int64_t CMemoryManagerGraphImpl::DetachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent,
                                              bool deleteObject, bool delayCollection)
{
    if (parent && !VK_CHECK(holder, "CMemoryManagerGraphImpl::DetachObject: a parent comes with a holder"))
        return 0;
    if (!object)
        return 0;
    CMemoryManagerGraphInternal* internal = Current();
    if (!internal)
    {
        // A thread without a graph owns nothing: the object is either another
        // thread's, or not registered at all (a handle that outlived the manager).
        RaiseIfOwnedElsewhere(object);
        return 0;
    }
    GraphObject& graph = internal->m_graph;
    GraphVertex* vertex = VertexOf(graph, object);
    if (!vertex)
    {
        if (internal->m_clearing)
            return 0;
        RaiseIfOwnedElsewhere(object);
        VK_CHECK(false, "CMemoryManagerGraphImpl::DetachObject: the object has a vertex");
        return 0;
    }
    // Only the detaches of the released parent's children keep the walk's marks true.
    const bool reached = internal->m_reachedValid && parent && parent == internal->m_releasedParent &&
                         vertex->m_mark == internal->m_reachedGeneration;
    if (internal->m_reachedValid && (!parent || parent != internal->m_releasedParent))
        internal->m_reachedValid = false;
    stGraphObjectInfo& info = vertex->m_data;
    if (!parent)
    {
        if (!VK_CHECK(info.m_rootReferences > 0, "CMemoryManagerGraphImpl::DetachObject: root references above 0"))
            return int64_t(info.m_rootReferences) + info.m_parentReferences;
        --info.m_rootReferences;
    }
    else
    {
        graph.EraseEdge(holder, vertex);
        if (!VK_CHECK(info.m_parentReferences > 0, "CMemoryManagerGraphImpl::DetachObject: parent references above 0"))
            return int64_t(info.m_rootReferences) + info.m_parentReferences;
        --info.m_parentReferences;
    }
    if (info.m_rootReferences > 0)
        return int64_t(info.m_rootReferences) + info.m_parentReferences;
    if (info.m_parentReferences == 0)
    {
        DeleteObject(object, nullptr, nullptr, deleteObject);
        return 0;
    }
    const int64_t parentReferences = info.m_parentReferences;
    if (reached || !MemoryOnlyCycleFrom(graph, vertex))
        return parentReferences;
    if (!delayCollection && !internal->m_collectorRunning)
        RunGarbageCollector(object);
    else
        internal->m_delayedObjects.insert(object);
    return 0;
}

void CMemoryManagerGraphImpl::BeginChildrenRelease(ISmartObject* parent, size_t count)
{
    CMemoryManagerGraphInternal* internal = Current();
    // A walk costs about as much as a few searches per vertex: it pays for many children only. While
    // the collector runs, the children it collects hold its temporary roots and need no search.
    if (!internal || internal->m_releasedParent || internal->m_collectorRunning || count < 64 ||
        count * 64 < internal->m_graph.m_vertices.size())
        return;
    GraphObject& graph = internal->m_graph;
    GraphVertex* excluded = graph.FindVertex(parent);
    const uint64_t generation = graph.NextGeneration();
    if (excluded != GraphVertex::None())
        excluded->m_mark = generation;
    std::vector<GraphVertex*> pending;
    for (auto& entry : graph.m_vertices)
    {
        GraphVertex* vertex = entry.second;
        if (vertex->m_data.m_rootReferences != 0 && vertex->m_mark != generation)
        {
            vertex->m_mark = generation;
            pending.push_back(vertex);
        }
    }
    while (!pending.empty())
    {
        GraphVertex* vertex = pending.back();
        pending.pop_back();
        for (auto& out : vertex->m_outEdges)
        {
            if (out.second->m_mark != generation)
            {
                out.second->m_mark = generation;
                pending.push_back(out.second);
            }
        }
    }
    // The parent was marked only to be passed over.
    if (excluded != GraphVertex::None())
        excluded->m_mark = 0;
    internal->m_releasedParent = parent;
    internal->m_reachedGeneration = generation;
    internal->m_reachedValid = true;
}

void CMemoryManagerGraphImpl::EndChildrenRelease(ISmartObject* parent)
{
    CMemoryManagerGraphInternal* internal = Current();
    if (!internal || !parent || internal->m_releasedParent != parent)
        return;
    internal->m_releasedParent = nullptr;
    internal->m_reachedValid = false;
}

void CMemoryManagerGraphImpl::DeleteObject(ISmartObject* object, ISmartObjectHolder*, ISmartObject*, bool deleteObject)
{
    if (CMemoryManagerGraphInternal* internal = Current())
    {
        internal->m_reachedValid = false;
        if (internal->m_graph.RemoveVertex(object))
            m_registry->Unregister(object);
        internal->m_delayedObjects.erase(object);
    }
    if (object && deleteObject)
        delete object;
}

// The object is garbage when no owner reached from it (going from held objects to the owners
// of their holders) holds a root reference, and it reaches itself. A rooted owner usually lies a
// few steps up, so the search goes breadth first, tests every owner when it is found, and from
// each owner found first follows the hints that earlier searches left towards a rooted owner;
// a search that finds one leaves hints along its path. Every owner reached, by hint or not, is
// also searched from, so only the graph as it stands decides the answer.
bool CMemoryManagerGraphImpl::DetectMemoryOnlyCycle(ISmartObject* object)
{
    GraphObject& graph = Internal().m_graph;
    GraphVertex* start = graph.FindVertex(object);
    if (!VK_CHECK(start != GraphVertex::None(),
                  "CMemoryManagerGraphImpl::DetectMemoryOnlyCycle: the object has a vertex"))
        return false;
    return MemoryOnlyCycleFrom(graph, start);
}

namespace
{
// DetectMemoryOnlyCycle's search from the object's vertex.
bool MemoryOnlyCycleFrom(GraphObject& graph, GraphVertex* start)
{
    if (start->m_data.m_rootReferences != 0)
        return false;

    // Each step keeps the step it was reached from and the holder of the edge between.
    struct stStep
    {
        GraphVertex* vertex;
        size_t from;
        ISmartObjectHolder* holder;
    };
    std::vector<stStep> steps;
    steps.reserve(32);
    const uint64_t generation = graph.NextGeneration();
    start->m_mark = generation;
    steps.push_back({start, 0, nullptr});
    // Leaves hints from the rooted owner reached over holder from step at back to the start.
    auto rooted = [&steps](size_t at, ISmartObjectHolder* holder) {
        for (;; at = steps[at].from)
        {
            steps[at].vertex->m_data.m_rootwardHolder = holder;
            if (at == 0)
                return false;
            holder = steps[at].holder;
        }
    };
    // Follows the hints from the step's vertex while they lead to owners not reached yet.
    auto followHints = [&](size_t at) {
        for (;;)
        {
            GraphVertex* vertex = steps[at].vertex;
            ISmartObjectHolder* holder = vertex->m_data.m_rootwardHolder;
            if (!holder)
                return false;
            auto in = vertex->m_inEdges.find(holder);
            if (in == vertex->m_inEdges.end())
                return false;
            GraphVertex* owner = in->second;
            if (owner->m_mark == generation)
                return false;
            owner->m_mark = generation;
            if (owner->m_data.m_rootReferences != 0)
                return true;
            steps.push_back({owner, at, holder});
            at = steps.size() - 1;
        }
    };
    if (followHints(0))
        return rooted(steps.size() - 1, steps.back().vertex->m_data.m_rootwardHolder);
    bool foundStart = false;
    for (size_t next = 0; next < steps.size(); ++next)
    {
        for (auto& in : steps[next].vertex->m_inEdges)
        {
            GraphVertex* owner = in.second;
            if (owner->m_mark == generation)
            {
                if (owner == start)
                    foundStart = true;
                continue;
            }
            owner->m_mark = generation;
            if (owner->m_data.m_rootReferences != 0)
                return rooted(next, in.first);
            steps.push_back({owner, next, in.first});
            if (followHints(steps.size() - 1))
                return rooted(steps.size() - 1, steps.back().vertex->m_data.m_rootwardHolder);
        }
    }
    return foundStart;
}
} // namespace

namespace
{
typedef std::vector<std::pair<GraphVertex*, ISmartObjectHolder*>> TVertexHolderPairs;

// The hierarchy of the vertex (it and every owner reached from it), depth first: the vertices of its
// objects that are not holders, and the holders of its edges that are not weak, those that hold a
// holder (a list) apart from those that hold any other object.
void CollectHierarchy(GraphObject& graph, GraphVertex* start, TVertexHolderPairs& plainPairs,
                      TObjectHolderPairs& holderPairs, std::vector<GraphVertex*>& objects)
{
    const uint64_t generation = graph.NextGeneration();
    std::vector<GraphVertex*> pending(1, start);
    start->m_mark = generation;
    while (!pending.empty())
    {
        GraphVertex* vertex = pending.back();
        pending.pop_back();
        const bool isHolder = CachedDynamicCast<ISmartObjectHolder>(vertex->m_key) != nullptr;
        if (!isHolder)
            objects.push_back(vertex);
        for (auto& in : vertex->m_inEdges)
        {
            ISmartObjectHolder* holder = in.first;
            GraphVertex* owner = in.second;
            if (!holder->IsWeakHolder())
            {
                if (isHolder)
                    holderPairs.emplace_back(vertex->m_key, holder);
                else
                    plainPairs.emplace_back(vertex, holder);
            }
            if (owner->m_mark != generation)
            {
                owner->m_mark = generation;
                pending.push_back(owner);
            }
        }
    }
}
} // namespace

bool CMemoryManagerGraphImpl::GetListOfAllObjectHolderInParentHierarchy(ISmartObject* object,
                                                                        TObjectHolderPairs& plainPairs,
                                                                        TObjectHolderPairs& holderPairs,
                                                                        std::vector<ISmartObject*>& objects)
{
    GraphObject& graph = Internal().m_graph;
    GraphVertex* start = graph.FindVertex(object);
    if (!VK_CHECK(start != GraphVertex::None(),
                  "CMemoryManagerGraphImpl::GetListOfAllObjectHolderInParentHierarchy: the object has a vertex"))
        return true;
    TVertexHolderPairs vertexPairs;
    std::vector<GraphVertex*> vertices;
    CollectHierarchy(graph, start, vertexPairs, holderPairs, vertices);
    for (auto& pair : vertexPairs)
        plainPairs.emplace_back(pair.first->m_key, pair.second);
    for (GraphVertex* vertex : vertices)
        objects.push_back(vertex->m_key);
    return true;
}

void CMemoryManagerGraphImpl::RunGarbageCollector(ISmartObject* object)
{
    CMemoryManagerGraphInternal& internal = Internal();
    if (internal.m_collectorRunning)
        return;
    internal.m_collectorRunning = true;
    struct stRunningFlag
    {
        bool& flag;
        ~stRunningFlag() { flag = false; }
    } running{internal.m_collectorRunning};

    GraphObject& graph = internal.m_graph;
    GraphVertex* start = graph.FindVertex(object);
    if (!VK_CHECK(start != GraphVertex::None(),
                  "CMemoryManagerGraphImpl::RunGarbageCollector: the object has a vertex"))
        return;
    // In vectors: a hierarchy may hold hundreds of thousands of objects and more holders.
    TVertexHolderPairs plainPairs;
    TObjectHolderPairs holderPairs;
    std::vector<GraphVertex*> objects;
    CollectHierarchy(graph, start, plainPairs, holderPairs, objects);
    // The objects go in the order of their addresses: the heap then frees neighbouring blocks one after
    // the other and coalesces them while they are in the cache, instead of blocks all over it.
    {
        std::vector<std::pair<ISmartObject*, GraphVertex*>> byAddress;
        byAddress.reserve(objects.size());
        for (GraphVertex* vertex : objects)
            byAddress.emplace_back(vertex->m_key, vertex);
        std::sort(byAddress.begin(), byAddress.end(),
                  [](const std::pair<ISmartObject*, GraphVertex*>& a, const std::pair<ISmartObject*, GraphVertex*>& b) {
                      return std::less<ISmartObject*>()(a.first, b.first);
                  });
        for (size_t i = 0; i < byAddress.size(); ++i)
            objects[i] = byAddress[i].second;
    }

    // Nothing of the hierarchy may go while its holders let go, so the vertices of its objects stay
    // until their temporary roots go; a list's vertex may go with the list, so it is looked up.
    for (GraphVertex* vertex : objects)
        ++vertex->m_data.m_rootReferences;
    if (!internal.m_delayedObjects.empty())
        for (GraphVertex* vertex : objects)
            internal.m_delayedObjects.erase(vertex->m_key);
    // A holder is asked only while its edge exists: a holder that went with its
    // owner (a list deleted by an earlier request) is not touched.
    for (auto& pair : holderPairs)
    {
        if (GraphObject::HasEdge(pair.second, graph.FindVertex(pair.first)))
            pair.second->OnGarbageCollectorDetach(pair.first);
    }
    for (auto& pair : plainPairs)
    {
        if (GraphObject::HasEdge(pair.second, pair.first))
            pair.second->OnGarbageCollectorDetach(pair.first->m_key);
    }
    // Each temporary root goes as a root detach would take it: an object nothing else holds is
    // deleted, one still held stays with its holders, or is queued when they hold it in a cycle.
    for (GraphVertex* vertex : objects)
    {
        ISmartObject* o = vertex->m_key;
        stGraphObjectInfo& info = vertex->m_data;
        internal.m_reachedValid = false;
        if (!VK_CHECK(info.m_rootReferences > 0, "CMemoryManagerGraphImpl::RunGarbageCollector: temporary root"))
            continue;
        if (--info.m_rootReferences > 0)
            continue;
        if (info.m_parentReferences == 0)
        {
            graph.RemoveVertex(vertex);
            m_registry->Unregister(o);
            if (!internal.m_delayedObjects.empty())
                internal.m_delayedObjects.erase(o);
            delete o;
        }
        else if (DetectMemoryOnlyCycle(o))
            internal.m_delayedObjects.insert(o);
    }
    internal.m_collectorRunning = false;
    if (!internal.m_delayedCollectorRunning && !internal.m_delayedObjects.empty())
        RunDelayedGarbageCollector();
}

void CMemoryManagerGraphImpl::RunDelayedGarbageCollector()
{
    CMemoryManagerGraphInternal& internal = Internal();
    if (internal.m_collectorRunning || internal.m_delayedCollectorRunning)
        return;
    internal.m_delayedCollectorRunning = true;
    struct stRunningFlag
    {
        bool& flag;
        ~stRunningFlag() { flag = false; }
    } running{internal.m_delayedCollectorRunning};
    while (!internal.m_delayedObjects.empty())
    {
        ISmartObject* object = *internal.m_delayedObjects.begin();
        if (internal.m_graph.FindVertex(object) != GraphVertex::None())
            RunGarbageCollector(object);
        internal.m_delayedObjects.erase(object);
    }
}

void CMemoryManagerGraphImpl::Clear()
{
    CMemoryManagerGraphInternal* internal = Current();
    if (!internal)
        return;
    GraphObject& graph = internal->m_graph;
    internal->m_clearing = true;
    internal->m_reachedValid = false;
    struct stClearingFlag
    {
        bool& flag;
        ~stClearingFlag() { flag = false; }
    } clearing{internal->m_clearing};
    // Destructors detach other registered objects: take one vertex at a time.
    while (!graph.m_vertices.empty())
    {
        ISmartObject* object = graph.m_vertices.begin()->first;
        graph.RemoveVertex(object);
        m_registry->Unregister(object);
        internal->m_delayedObjects.erase(object);
        delete object;
    }
    graph.Clear();
}

bool CMemoryManagerGraphImpl::IsMemoryManagerEmpty()
{
    GraphObject& graph = Internal().m_graph;
    return graph.m_vertices.empty() && graph.EdgeCount() == 0;
}

void CMemoryManagerGraphImpl::OnAddObject(ISmartObject* object)
{
    CMemoryManagerGraphInternal& internal = Internal();
    if (internal.m_graph.FindVertex(object) == GraphVertex::None())
        NewVertex(internal, object);
}

void CMemoryManagerGraphImpl::OnRegisterObject(ISmartObject* object)
{
    OnAddObject(object);
}

void CMemoryManagerGraphImpl::OnUnRegisterObject(ISmartObject* object)
{
    GraphVertex* vertex = Internal().m_graph.FindVertex(object);
    if (!VK_CHECK(vertex != GraphVertex::None(),
                  "CMemoryManagerGraphImpl::OnUnRegisterObject: the object has a vertex"))
        return;
    if (vertex->m_data.m_rootReferences + vertex->m_data.m_parentReferences == 0)
        DeleteObject(object, nullptr, nullptr, true);
}

void CMemoryManagerGraphImpl::GetListOfAllObjects(std::list<ISmartObject*>& objects)
{
    for (auto& vertex : Internal().m_graph.m_vertices)
        objects.push_back(vertex.first);
}

void CMemoryManagerGraphImpl::GetListOfObjectHolders(ISmartObject* object, std::list<ISmartObjectHolder*>& holders)
{
    GraphVertex* vertex = Internal().m_graph.FindVertex(object);
    if (!VK_CHECK(vertex != GraphVertex::None(),
                  "CMemoryManagerGraphImpl::GetListOfObjectHolders: the object has a vertex"))
        return;
    for (auto& in : vertex->m_inEdges)
        holders.push_back(in.first);
}

size_t CMemoryManagerGraphImpl::TotalObjectsCount()
{
    return Internal().m_graph.m_vertices.size();
}

int64_t CMemoryManagerGraphImpl::ObjectReferencesCount(ISmartObject* object)
{
    GraphVertex* vertex = Internal().m_graph.FindVertex(object);
    if (vertex == GraphVertex::None())
        return 0;
    return int64_t(vertex->m_data.m_rootReferences) + vertex->m_data.m_parentReferences;
}

size_t CMemoryManagerGraphImpl::ObjectsCount(const std::type_info& type)
{
    std::list<ISmartObject*> objects;
    GetListOfAllObjects(objects);
    size_t count = 0;
    for (ISmartObject* object : objects)
        if (typeid(*object) == type)
            ++count;
    return count;
}
} // namespace SmartObject3
} // namespace Velkor
