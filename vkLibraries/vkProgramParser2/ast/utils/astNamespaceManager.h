#pragma once

// Resolves the short class and annotation names of one source file to full namespace paths
// from the file's namespace, its import aliases and configured annotation defaults.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <memory>

namespace ProgramParser2
{

class CAstNamespaceManager
{
public:
    CAstNamespaceManager();
    ~CAstNamespaceManager();
    VK_NO_COPY(CAstNamespaceManager);

    void Clear();
    void SetCurrentNamespace(XString ns);
    XString GetCurrentNamespace() const;
    void RegisterNewAlias(XString fullName, XString alias, XString importKind);
    void RegisterMultipleAliases(XString fullName, XString aliases, XString importKind, const char* separators);
    void RegisterDefaultNamespaceForAnnotations(XString ns, XString annotationNames, const char* separators);
    XString TryToGetPrefixForAnnotationWithoutNamespace(XString annotationName) const;
    XString TranslatePrefixToFullPath(XString prefix) const;
    XString ConvertToFullName(XString name, bool useAnnotationDefaults) const;

    size_t GetAliasesCount() const;
    size_t GetAnnotationDefaultsCount() const;

private:
    struct stData;
    std::unique_ptr<stData> m_data;
};

} // namespace ProgramParser2
