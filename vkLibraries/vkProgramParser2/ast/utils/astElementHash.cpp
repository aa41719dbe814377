/*
 * Gives elements a readable hash, indexes a tree's elements by it and measures the code they
 * produce. The calculator picks the hash by the method each element asks for; the map walks the
 * tree once in its constructor and files every child under its parent, so lookups are made per
 * parent and equal hashes under different parents do not mix. The length counter works separately,
 * with a cache of its own.
 */
#include "vkLibraries/vkProgramParser2/ast/utils/astElementHash.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{
namespace
{
// Appends a piece with "#" between pieces, never doubling a "#" already at the seam.
void AppendWithHashDelimiter(XString& text, const XString& piece)
{
    // "name" and "A" become "name#A"; "name#" and "A" give the same.
    if (!text.IsEmpty() && !text.EndsWith('#') && !piece.StartsWith('#'))
        text += "#";
    text += piece;
}

// Lists the properties as name#value pairs in introspection order. Null and empty values are left
// out together with their names.
XString PropertyListing(CAstElement& element)
{
    XString listing("");
    for (const auto& entry : element.GetIntrospection().GetPropertiesList())
    {
        const XString value = entry.m_property->GetValueAsString();
        if (value.IsNullOrEmpty())
            continue;
        AppendWithHashDelimiter(listing, entry.m_name);
        AppendWithHashDelimiter(listing, value);
    }
    return listing;
}
} // namespace

XString CAstHashCalculator::CalculateHash(CAstElement& element) const
{
    const XString kind = element.GetElementType();
    switch (element.GetHashCalculateMethod())
    {
    case 0:
    {
        // The most specific identity wins: full name, then name, then the property listing, which
        // is returned without the kind in front. The bare kind remains for an element with no
        // values.
        if (!element.GetFullName().IsNullOrEmpty())
            return kind + "#" + element.GetFullName();
        if (!element.GetName().IsNullOrEmpty())
            return kind + "#" + element.GetName();
        const XString listing = PropertyListing(element);
        return listing.IsEmpty() ? kind : listing;
    }
    case 1: return element.GetCustomElementHash(true);
    case 2: return kind;
    case 3: return kind + "#" + CodeText(element.GetContent());
    case 4:
    {
        const XString fullName = element.GetFullName();
        // Names in the set get the deep form of the custom hash. The set is held by reference and
        // must outlive the calculator.
        const bool deep = !fullName.IsNullOrEmpty() && m_deepHashNames.count(fullName) > 0;
        return element.GetCustomElementHash(deep);
    }
    case 5: return kind + "#" + CodeText(element.GetName());
    default: VK_THROW_EXCEPTION_MSG("Unknown hash calculate method");
    }
}

CAstElementsHashMap::CAstElementsHashMap(CAbstractSyntaxTree& tree, IHashCalculator& calculator)
    : m_tree(tree), m_calculator(calculator)
{
    CalculateHashForAst();
}

bool CAstElementsHashMap::CalculateHashForAst()
{
    return CalculateHashesForHierarchyElementChilds(m_tree.GetRootHierarchyElement());
}

bool CAstElementsHashMap::CalculateHashesForHierarchyElementChilds(CAstHierachyElement& parent)
{
    for (auto& child : parent.GetElementsList())
    {
        AddNewItemToHashMap(parent, *child);
        if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(child.get()))
            CalculateHashesForHierarchyElementChilds(*hierarchy);
    }
    return true;
}

bool CAstElementsHashMap::AddNewItemToHashMap(CAstHierachyElement& parent, CAstElement& child)
{
    // A multimap, because siblings may share a hash; emplace puts an equal key after those already
    // there, which keeps tree order.
    m_parents[&parent].emplace(m_calculator.CalculateHash(child), &child);
    return true;
}

bool CAstElementsHashMap::ExistsHashInParent(CAstHierachyElement& parent, const XString& hash) const
{
    return FindAstElementFromHashMap(parent, hash) != nullptr;
}

CAstElement* CAstElementsHashMap::FindAstElementFromHashMap(CAstHierachyElement& parent, const XString& hash) const
{
    // A parent without children never got an entry, so this is an ordinary miss and not an error.
    auto entry = m_parents.find(&parent);
    if (entry == m_parents.end())
        return nullptr;
    // Equal hashes stand in the order they were added; lower_bound gives the first.
    auto found = entry->second.lower_bound(hash);
    return found == entry->second.end() || found->first != hash ? nullptr : found->second;
}

// For callers that know the element exists: a miss throws here, where the Find variant returns
// null.
CAstElement& CAstElementsHashMap::GetAstElementFromHashMap(CAstHierachyElement& parent, const XString& hash) const
{
    CAstElement* found = FindAstElementFromHashMap(parent, hash);
    if (!found)
        VK_THROW_EXCEPTION_MSG("Can't find hash element [%ts] for passed HierarchyElement", hash);
    return *found;
}

std::vector<CAstElement*> CAstElementsHashMap::FindAllAstElementsFromHashMap(CAstHierachyElement& parent,
                                                                             const XString& hash) const
{
    std::vector<CAstElement*> found;
    auto entry = m_parents.find(&parent);
    if (entry == m_parents.end())
        return found;
    auto range = entry->second.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        found.push_back(it->second);
    return found;
}

// The first result for an element is kept under its address, so a counter must not be used further
// once the tree has changed. With 10 before, children of 5 and 7, and 1 after, the length is 23.
long long CAstContentLengthCounter::GetOrCalculateContentLength(CAstElement& element)
{
    auto cached = m_lengths.find(&element);
    if (cached != m_lengths.end())
        return cached->second;
    long long body = 0;
    if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element))
    {
        for (auto& child : hierarchy->GetElementsList())
            body += GetOrCalculateContentLength(*child);
    }
    else
        body = (long long)element.ConvertToCode().GetLength();
    const long long length = (long long)element.ConvertToCodeBefore().GetLength() + body +
                             (long long)element.ConvertToCodeAfter().GetLength();
    m_lengths[&element] = length;
    return length;
}

} // namespace ProgramParser2
