#pragma once

// The namespace URIs of the framework's XSLT extension namespaces: one constant per path,
// used by the code that registers a namespace and by the stylesheets that bind a prefix to it.

#define VK_XSLT_EXTENSION_URI_BASE "http://xslt.velkor.dev/extensions"

namespace Velkor
{
namespace Xml
{
constexpr const char* XSLT_URI_STRINGS = VK_XSLT_EXTENSION_URI_BASE "/strings";
constexpr const char* XSLT_URI_SYSTEM = VK_XSLT_EXTENSION_URI_BASE "/system";
constexpr const char* XSLT_URI_YAML2XML = VK_XSLT_EXTENSION_URI_BASE "/yaml2xml";
constexpr const char* XSLT_URI_ORM_ATTRIBUTES = VK_XSLT_EXTENSION_URI_BASE "/orm-attributes";
constexpr const char* XSLT_URI_ANNOTATIONS = VK_XSLT_EXTENSION_URI_BASE "/annotations";
constexpr const char* XSLT_URI_EXTENSIONS_SUPPORT = VK_XSLT_EXTENSION_URI_BASE "/extensions-support";
} // namespace Xml
} // namespace Velkor
