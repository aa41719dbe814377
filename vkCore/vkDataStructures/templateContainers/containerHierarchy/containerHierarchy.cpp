/*
 * Walks a tree depth-first, calling the visitor's hooks around each node and between its children.
 * TraverseTree recurses once per filled slot, keeping depth and parent in the visitor for hooks to
 * read. The failed-cast and missing-child paths raise exceptions instead of returning.
 */
#include "vkCore/vkDataStructures/templateContainers/containerHierarchy/containerHierarchy.h"

namespace Velkor
{
namespace Containers
{
void ITreeObject::RaiseBadCast(const ITreeObject* object, const std::type_info& target)
{
    // typeid on a dereferenced null pointer would itself throw std::bad_typeid, so a null node is
    // reported under the base type's name.
    const char* sourceName = object ? typeid(*object).name() : typeid(ITreeObject).name();
    VK_THROW_EXCEPTION_MSG("Convert from ITreeObject failed, can't reinterpret cast object of type [%s] to type [%s].",
                           sourceName, target.name());
}

const ITreeObject* ITreeContainer::GetChildObject(size_t index) const
{
    VK_THROW_EXCEPTION_MSG("Object of type %ts has no children.  Required was [%d]", XString(typeid(*this).name()),
                           index);
}

bool TreeHierarchyVisitor::TraverseTree(const ITreeObject* object)
{
    if (!object->IsStateValid())
        VK_THROW_EXCEPTION_MSG("TraverseTree - Can't proceed object of type %s - invalid state",
                               typeid(*object).name());
    if (!onObjectBegin(object))
        return false;
    const ITreeContainer* container = CachedDynamicCast<const ITreeContainer>(object);
    const size_t count = container ? container->GetChildObjectsCount() : 0;
    for (size_t i = 0; i < count; ++i)
    {
        // A refusal here skips the children and the after-last hook, yet onObjectEnd still runs
        // and decides the result.
        if (i == 0 && !onObjectBeforeFirstChild(object))
            break;
        // Stays true for an empty slot: with slots A, empty, C the separator is skipped after A
        // and issued at the empty slot, so once in total. A child returning false loses its
        // separator, but its siblings are still walked.
        bool written = true;
        const ITreeObject* child = container->HasChildObject(i) ? container->GetChildObject(i) : nullptr;
        if (child)
        {
            const ITreeObject* parent = m_parent;
            ++m_depth;
            m_parent = object;
            try
            {
                written = TraverseTree(child);
            }
            catch (...)
            {
                // Restored before rethrowing, so the visitor's depth and parent stay right for
                // whoever catches.
                m_parent = parent;
                --m_depth;
                throw;
            }
            m_parent = parent;
            --m_depth;
        }
        else if (!container->IsChildObjectOptional(i))
            VK_THROW_EXCEPTION_MSG("TraverseTree - Parent object of type %ts returns invalid NULL object (childno:%d)",
                                   XString(typeid(*object).name()), i);
        if (i + 1 < count)
        {
            const bool nextPresent = !container->IsChildObjectOptional(i + 1) || container->HasChildObject(i + 1);
            if (written && nextPresent && !onObjectBetweenChild(object))
                return false;
        }
        else if (!onObjectAfterLastChild(object))
            return false;
    }
    return onObjectEnd(object);
}
} // namespace Containers
} // namespace Velkor
