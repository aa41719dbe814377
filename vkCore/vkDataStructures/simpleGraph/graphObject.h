#pragma once

// A directed graph keyed by vertex and edge keys. The graph owns its vertices and edges;
// each vertex lists the edges that end and start at it, so removing an edge or a vertex
// never scans the graph. Traversals mark vertices with a generation number.

#include "vkCore/vkDataStructures/simpleGraph/pointerHashMap.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/noCopy.h"

#include <cstdint>

namespace Velkor
{
namespace SimpleGraph
{
template <class TVertexKey, class TVertexData, class TEdgeKey, class TEdgeData>
class GraphObject;

template <class TVertexKey, class TVertexData, class TEdgeKey, class TEdgeData>
class GraphEdge;

template <class TVertexKey, class TVertexData, class TEdgeKey, class TEdgeData>
class GraphVertex
{
public:
    typedef GraphObject<TVertexKey, TVertexData, TEdgeKey, TEdgeData> graph_type;
    typedef GraphEdge<TVertexKey, TVertexData, TEdgeKey, TEdgeData> edge_type;
    typedef CPointerHashMap<TEdgeKey, edge_type*> edge_map;

    GraphVertex(TVertexKey key, graph_type* graph) : m_data(), m_key(key), m_graph(graph), m_mark(0) {}

    // The shared "not registered" vertex: all fields zero, of a shared empty graph.
    // Never destroyed, so look-ups stay valid while objects go at process exit.
    static GraphVertex* None()
    {
        static GraphVertex* s_none = new GraphVertex(TVertexKey(), new graph_type());
        return s_none;
    }

    TVertexData m_data;
    TVertexKey m_key;
    graph_type* m_graph;
    uint64_t m_mark;
    edge_map m_inEdges;
    edge_map m_outEdges;
};

template <class TVertexKey, class TVertexData, class TEdgeKey, class TEdgeData>
class GraphEdge
{
public:
    typedef GraphObject<TVertexKey, TVertexData, TEdgeKey, TEdgeData> graph_type;
    typedef GraphVertex<TVertexKey, TVertexData, TEdgeKey, TEdgeData> vertex_type;

    GraphEdge(TEdgeKey key, graph_type* graph, vertex_type* from, vertex_type* to)
        : m_data(), m_key(key), m_graph(graph), m_from(from), m_to(to)
    {
    }

    TEdgeData m_data;
    TEdgeKey m_key;
    graph_type* m_graph;
    vertex_type* m_from;
    vertex_type* m_to;
};

template <class TVertexKey, class TVertexData, class TEdgeKey, class TEdgeData>
class GraphObject
{
public:
    typedef GraphVertex<TVertexKey, TVertexData, TEdgeKey, TEdgeData> vertex_type;
    typedef GraphEdge<TVertexKey, TVertexData, TEdgeKey, TEdgeData> edge_type;
    typedef CPointerHashMap<TVertexKey, vertex_type*> vertex_map;
    typedef CPointerHashMap<TEdgeKey, edge_type*> edge_map;

    GraphObject() : m_generation(0) {}
    VK_NO_COPY(GraphObject);
    ~GraphObject() { Clear(); }

    // The vertex of a key, or vertex_type::None().
    vertex_type* FindVertex(TVertexKey key) const
    {
        auto found = m_vertices.find(key);
        return found == m_vertices.end() ? vertex_type::None() : found->second;
    }
    edge_type* FindEdge(TEdgeKey key) const
    {
        auto found = m_edges.find(key);
        return found == m_edges.end() ? nullptr : found->second;
    }

    vertex_type* AddVertex(TVertexKey key)
    {
        if (!VK_CHECK(m_vertices.find(key) == m_vertices.end(), "AddVertex: the key is new"))
            return m_vertices[key];
        vertex_type* vertex = new vertex_type(key, this);
        const bool inserted = m_vertices.emplace(key, vertex).second;
        if (!VK_CHECK(inserted, "AddVertex: the insertion succeeded"))
        {
            delete vertex;
            return vertex_type::None();
        }
        return vertex;
    }

    edge_type* AddEdge(TEdgeKey key, vertex_type* from, vertex_type* to)
    {
        if (!VK_CHECK(m_edges.find(key) == m_edges.end(), "AddEdge: the key is new"))
            return m_edges[key];
        edge_type* edge = new edge_type(key, this, from, to);
        const bool inserted = m_edges.emplace(key, edge).second;
        if (!VK_CHECK(inserted, "AddEdge: the insertion succeeded"))
        {
            delete edge;
            return nullptr;
        }
        from->m_outEdges[key] = edge;
        to->m_inEdges[key] = edge;
        return edge;
    }

    // Removes the edge from both its vertices and from the graph, and frees it.
    bool EraseEdge(TEdgeKey key)
    {
        auto found = m_edges.find(key);
        if (found == m_edges.end())
            return false;
        edge_type* edge = found->second;
        m_edges.erase(found);
        edge->m_from->m_outEdges.erase(key);
        edge->m_to->m_inEdges.erase(key);
        delete edge;
        return true;
    }

    // Erases the vertex's incoming, then its outgoing edges, then the vertex.
    bool RemoveVertex(TVertexKey key)
    {
        auto found = m_vertices.find(key);
        if (found == m_vertices.end())
            return false;
        vertex_type* vertex = found->second;
        while (!vertex->m_inEdges.empty())
            EraseEdge(vertex->m_inEdges.begin()->first);
        while (!vertex->m_outEdges.empty())
            EraseEdge(vertex->m_outEdges.begin()->first);
        m_vertices.erase(key);
        delete vertex;
        return true;
    }

    // Frees every vertex and edge and resets the generation.
    void Clear()
    {
        for (auto& e : m_edges)
            delete e.second;
        m_edges.clear();
        for (auto& v : m_vertices)
            delete v.second;
        m_vertices.clear();
        m_generation = 0;
    }

    // Starts a traversal: the new generation marks the vertices it visits.
    uint64_t NextGeneration() { return ++m_generation; }

    vertex_map m_vertices;
    edge_map m_edges;
    uint64_t m_generation;
};
} // namespace SimpleGraph
} // namespace Velkor
