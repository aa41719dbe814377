/*
 * Walks down a syntax tree along a slash-separated path and returns the element at its end. Each
 * step is parsed into an element kind and an optional selector, and the first direct child that
 * fits becomes the parent for the next step. A path that leads nowhere gives a null pointer, which
 * only GetAstElementByPath turns into an exception; a selector that can't be read throws however
 * the search was started.
 */
#include "vkLibraries/vkProgramParser2/ast/utils/astPathAcessor.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkString/Utils/StringRegEx.h"
#include "vkCore/vkString/nullInteger.h"

namespace ProgramParser2
{

CAstElement& CAstPathAcessor::GetAstElementByPath(CAstHierachyElement& start, XString path)
{
    CAstElement* found = FindAstElementByPath(start, path);
    if (!found)
        VK_THROW_EXCEPTION_MSG("Can't find AST element by path [%ts]", path);
    return *found;
}

bool CAstPathAcessor::ExistsAstElementByPath(CAstHierachyElement& start, XString path)
{
    return FindAstElementByPath(start, path) != nullptr;
}

CAstElement* CAstPathAcessor::FindAstElementByPath(CAstElement& start, XString path)
{
    XString rest = path.IsNull() ? XString("") : path;
    // The slash goes first, so that "/ast/class", "ast/class" and "class" all start with the kind
    // "class" below the start element.
    if (rest.StartsWith('/'))
        rest = XString(rest.Mid(1));
    if (rest.StartsWith("ast/"))
        rest = XString(rest.Mid(4));
    Velkor::CStringTokenizer steps(rest.GetString(), "/");
    CAstElement* current = &start;
    for (size_t i = 0; i < steps.GetItemsCount() && current; ++i)
    {
        // Each step needs fresh params: a step without a selector leaves nIndexType as it is, so a
        // reused object would carry over the previous step's selector.
        stAstPathParams params;
        ParsePathElement(steps.GetItem(i), params);
        current = GetChildHolderBySinglePathElement(current, params);
    }
    return current;
}

bool CAstPathAcessor::ParsePathElement(XString step, stAstPathParams& params)
{
    const XString original = step;
    step.Trim();
    const size_t open = step.Find('[');
    XString selector("");
    if (open == size_t(-1))
        params.strElementType = step;
    else
    {
        params.strElementType = XString(step.Left(open));
        params.strElementType.Trim();
        // In "class[@name='User']" the brackets are at 5 and 18, so the selector is the 12
        // characters "@name='User'". Searching for the last bracket lets a value contain one
        // itself. An unclosed bracket leaves a null selector, which ends in the exception below.
        const size_t close = step.ReverseFind("]");
        if (close == size_t(-1) || close < open)
            selector = XString(XString::GetNullString());
        else
        {
            selector = XString(step.Mid(open + 1, close - open - 1));
            selector.Trim();
        }
    }
    params.strIndexText = selector;
    if (!selector.IsNull() && selector.IsEmpty())
        return true;
    if (!selector.IsNull() && selector.StartsWith('@'))
    {
        params.nIndexType = 2;
        String::CRegEx expression("@([a-zA-Z_]*)=(.*)");
        if (expression.MatchAndStore(selector.GetString()))
        {
            params.strPropertyName = expression.GetResult(0);
            params.strPropertyName.Trim();
            XString value = expression.GetResult(1);
            value.Trim();
            // Only a matching pair of quotes is removed: 'User' becomes User, while a value quoted
            // on one side stays as it is.
            if (value.GetLength() >= 2 && value.GetAt(0) == value.GetRevAt(0) &&
                (value.GetAt(0) == '\'' || value.GetAt(0) == '"'))
                value = XString(value.Mid(1, value.GetLength() - 2));
            params.strPropertyValue = value;
        }
        else
        {
            params.strPropertyName = XString(XString::GetNullString());
            params.strPropertyValue = XString(XString::GetNullString());
        }
        return true;
    }
    if (!selector.IsNull() && selector.StartsWith('#'))
    {
        params.nIndexType = 1;
        params.nIndex = XString(selector.Mid(1)).AsLong(true);
        if (params.nIndex == Velkor::kNullInteger)
            params.nIndex = 0;
        return true;
    }
    VK_THROW_EXCEPTION_MSG("Unknow AST path index [%ts]", original);
}

CAstElement* CAstPathAcessor::GetChildHolderBySinglePathElement(CAstElement* element, stAstPathParams& params)
{
    auto* parent = dynamic_cast<CAstHierachyElement*>(element);
    if (!parent)
        return nullptr;
    // Counts from zero and only children of the wanted kind: among class, function, function the
    // step "function[#1]" gives the second function.
    long position = 0;
    for (auto& child : parent->GetElementsList())
    {
        if (child->GetElementType() != params.strElementType)
            continue;
        switch (params.nIndexType)
        {
        case 1:
            if (position++ == params.nIndex)
                return child.get();
            break;
        case 2:
        {
            const XString value = child->GetPropertyValueAsString(params.strPropertyName, false);
            // A null property matches only a null wanted value, so an absent property is not taken
            // for an empty one.
            if (value.IsNull() ? params.strPropertyValue.IsNull() : value == params.strPropertyValue)
                return child.get();
            break;
        }
        default: return child.get();
        }
    }
    return nullptr;
}

} // namespace ProgramParser2
