#pragma once

// A list of callbacks called in the order they were appended; it stands in for eventpp's
// CallbackList. The policy's mutex guards the links; callbacks run outside the lock, and one
// removed while the list is being called is not called afterwards.

#include "vkCore/vkDebug/noCopy.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace Velkor
{
namespace Events
{
struct MultipleThreadsPolicy
{
    typedef std::mutex Mutex;
};
} // namespace Events
} // namespace Velkor

namespace eventpp
{

template <typename Prototype, typename Policies = Velkor::Events::MultipleThreadsPolicy>
class CallbackList;

template <typename Policies, typename... Args>
class CallbackList<void(Args...), Policies>
{
public:
    typedef std::function<void(Args...)> Callback;

private:
    struct stNode
    {
        explicit stNode(Callback c) : callback(std::move(c)) {}
        Callback callback;
        std::atomic<bool> active{true};
    };

public:
    // Refers to one appended callback; empty when default-constructed.
    class Handle
    {
    public:
        Handle() = default;
        explicit operator bool() const { return !m_node.expired(); }

    private:
        friend class CallbackList;
        explicit Handle(const std::shared_ptr<stNode>& node) : m_node(node) {}
        std::weak_ptr<stNode> m_node;
    };

    CallbackList() = default;
    VK_NO_COPY(CallbackList);

    Handle append(Callback callback)
    {
        std::shared_ptr<stNode> node = std::make_shared<stNode>(std::move(callback));
        std::lock_guard<typename Policies::Mutex> lock(m_mutex);
        m_nodes.push_back(node);
        return Handle(node);
    }

    // False when the handle's callback is no longer in the list.
    bool remove(const Handle& handle)
    {
        std::shared_ptr<stNode> node = handle.m_node.lock();
        if (!node)
            return false;
        std::lock_guard<typename Policies::Mutex> lock(m_mutex);
        for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it)
        {
            if (*it == node)
            {
                node->active = false;
                m_nodes.erase(it);
                return true;
            }
        }
        return false;
    }

    bool empty() const
    {
        std::lock_guard<typename Policies::Mutex> lock(m_mutex);
        return m_nodes.empty();
    }

    void operator()(Args... args) const
    {
        std::vector<std::shared_ptr<stNode>> nodes;
        {
            std::lock_guard<typename Policies::Mutex> lock(m_mutex);
            nodes.assign(m_nodes.begin(), m_nodes.end());
        }
        for (const std::shared_ptr<stNode>& node : nodes)
        {
            if (node->active && node->callback)
                node->callback(args...);
        }
    }

private:
    mutable typename Policies::Mutex m_mutex;
    std::list<std::shared_ptr<stNode>> m_nodes;
};

} // namespace eventpp
