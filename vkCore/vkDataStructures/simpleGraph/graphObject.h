#pragma once

// A directed graph keyed by vertex and edge keys. The graph owns its vertices; each vertex
// lists the edges that end and start at it, so removing an edge or a vertex never scans the
// graph. Traversals mark vertices with a generation number. The vertices come from the graph's
// own pool of slabs (a graph has hundreds of thousands).

#include "vkCore/vkDataStructures/simpleGraph/fixedBlockPool.h"
#include "vkCore/vkDataStructures/simpleGraph/pointerHashMap.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/noCopy.h"

#include <cstdint>

namespace Velkor
{
namespace SimpleGraph
{
template <class TVertexKey, class TVertexData, class TEdgeKey>
class GraphObject;

// An edge is no object of its own: it is the entry of its key in the out-list of the vertex it
// starts at (naming the vertex it ends at) and in the in-list of the vertex it ends at (naming
// the vertex it starts at). A key is on at most one edge.
template <class TVertexKey, class TVertexData, class TEdgeKey>
class GraphVertex
{
public:
    typedef GraphObject<TVertexKey, TVertexData, TEdgeKey> graph_type;
    typedef CPointerHashMap<TEdgeKey, GraphVertex*> edge_map;

    explicit GraphVertex(TVertexKey key) : m_data(), m_key(key), m_mark(0) {}
    VK_NO_COPY(GraphVertex);

    // The shared "not registered" vertex: all fields zero, without edges. Never destroyed, so
    // look-ups stay valid while objects go at process exit.
    static GraphVertex* None()
    {
        static GraphVertex* s_none = new GraphVertex(TVertexKey());
        return s_none;
    }

    TVertexData m_data;
    TVertexKey m_key;
    uint64_t m_mark;
    // Edge key -> the vertex the edge starts at.
    edge_map m_inEdges;
    // Edge key -> the vertex the edge ends at.
    edge_map m_outEdges;
};

template <class TVertexKey, class TVertexData, class TEdgeKey>
class GraphObject
{
public:
    typedef GraphVertex<TVertexKey, TVertexData, TEdgeKey> vertex_type;
    typedef CPointerHashMap<TVertexKey, vertex_type*> vertex_map;

    GraphObject() : m_vertexPool(sizeof(vertex_type)), m_edgeCount(0), m_generation(0) {}
    VK_NO_COPY(GraphObject);
    ~GraphObject() { Clear(); }

    // The vertex of a key, or vertex_type::None().
    vertex_type* FindVertex(TVertexKey key) const
    {
        auto found = m_vertices.find(key);
        return found == m_vertices.end() ? vertex_type::None() : found->second;
    }
    // Whether the edge of the key ends at the vertex.
    static bool HasEdge(TEdgeKey key, const vertex_type* to) { return to->m_inEdges.find(key) != to->m_inEdges.end(); }
    size_t EdgeCount() const { return m_edgeCount; }

    vertex_type* AddVertex(TVertexKey key)
    {
        if (!VK_CHECK(m_vertices.find(key) == m_vertices.end(), "AddVertex: the key is new"))
            return m_vertices[key];
        vertex_type* vertex = new (m_vertexPool.Allocate()) vertex_type(key);
        bool inserted = false;
        try
        {
            inserted = m_vertices.emplace(key, vertex).second;
        }
        catch (...)
        {
            DeleteVertex(vertex);
            throw;
        }
        if (!VK_CHECK(inserted, "AddVertex: the insertion succeeded"))
        {
            DeleteVertex(vertex);
            return vertex_type::None();
        }
        return vertex;
    }

    // False, with nothing added, when the key is already on an edge from the vertex.
    bool AddEdge(TEdgeKey key, vertex_type* from, vertex_type* to)
    {
        if (!VK_CHECK(from->m_outEdges.find(key) == from->m_outEdges.end() &&
                          to->m_inEdges.find(key) == to->m_inEdges.end(),
                      "AddEdge: the key is new"))
            return false;
        from->m_outEdges.emplace(key, to);
        to->m_inEdges.emplace(key, from);
        ++m_edgeCount;
        return true;
    }

    // Removes the edge of the key that ends at the vertex from both its vertices.
    bool EraseEdge(TEdgeKey key, vertex_type* to)
    {
        auto found = to->m_inEdges.find(key);
        if (found == to->m_inEdges.end())
            return false;
        vertex_type* from = found->second;
        to->m_inEdges.erase(found);
        from->m_outEdges.erase(key);
        --m_edgeCount;
        return true;
    }

    // Erases the vertex's incoming, then its outgoing edges, then the vertex.
    bool RemoveVertex(TVertexKey key)
    {
        auto found = m_vertices.find(key);
        if (found == m_vertices.end())
            return false;
        RemoveVertex(found->second);
        return true;
    }
    // The same for a vertex of this graph.
    void RemoveVertex(vertex_type* vertex)
    {
        while (!vertex->m_inEdges.empty())
            EraseEdge(vertex->m_inEdges.begin()->first, vertex);
        while (!vertex->m_outEdges.empty())
            EraseEdge(vertex->m_outEdges.begin()->first, vertex->m_outEdges.begin()->second);
        m_vertices.erase(vertex->m_key);
        DeleteVertex(vertex);
    }

    // Frees every vertex with its edges and resets the generation.
    void Clear()
    {
        for (auto& v : m_vertices)
            DeleteVertex(v.second);
        m_vertices.clear();
        m_edgeCount = 0;
        m_generation = 0;
    }

    // Starts a traversal: the new generation marks the vertices it visits.
    uint64_t NextGeneration() { return ++m_generation; }

    // Declared first: the vertices go back to it before it goes.
    CFixedBlockPool m_vertexPool;
    vertex_map m_vertices;

private:
    void DeleteVertex(vertex_type* vertex)
    {
        vertex->~vertex_type();
        m_vertexPool.Free(vertex);
    }

    size_t m_edgeCount;
    uint64_t m_generation;
};
} // namespace SimpleGraph
} // namespace Velkor
