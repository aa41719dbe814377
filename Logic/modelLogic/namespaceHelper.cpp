#include "Logic/modelLogic/namespaceHelper.h"

#include "vkCore/vkString/Helpers/StringPathHelper.h"

namespace Logic
{
namespace
{
// The one path-text object of namespaces, made at program start.
const Velkor::CStringPathHelper g_namespacePaths('\\');
} // namespace

XString CNamespaceHelper::ConcatNamespaces(const XString& first, const XString& second)
{
    return g_namespacePaths.MergeTwoPaths(first, second, false);
}

XString CNamespaceHelper::ConcatNamespaces(const XString& first, const XString& second, const XString& third)
{
    return ConcatNamespaces(ConcatNamespaces(first, second), third);
}

XString CNamespaceHelper::SubtractNamespaces(const XString& ns, const XString& part, bool fromStart)
{
    return g_namespacePaths.SubtractTwoPaths(ns, part, fromStart);
}

bool CNamespaceHelper::IsNamespaceString(const XString& text)
{
    return g_namespacePaths.IsPathString(text);
}
} // namespace Logic
