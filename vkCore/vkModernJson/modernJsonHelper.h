#pragma once

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkModernJson/modernJson.h"

namespace Velkor
{

// Visits one value with the key under which it was found (empty for array items and for the
// starting value).
struct stVkJsonVisitor
{
    virtual ~stVkJsonVisitor() = default;
    virtual void Visit(vkJson& value, const XString& key) = 0;
};

// Erases the member of the given name from every object it visits.
struct stJsonDeleter : public stVkJsonVisitor
{
    explicit stJsonDeleter(XString name) : m_name(std::move(name)) {}
    void Visit(vkJson& value, const XString& key) override;

    XString m_name;
};

// Parsing with a readable error, removal of members by name, one-line forms, "/" path lookups.
// The parsing forms other than ParseAndHandleExceptions let the library's exceptions pass.
class CModernJsonHelper
{
public:
    CModernJsonHelper() = delete;

    // A parse failure raises "Error parsing json resource [path]..."; on success the parsed
    // value replaces the target.
    static void ParseAndHandleExceptions(vkJson& value, const XString& text, const CFilePath& path);

    // Removes every object member of that name, at every depth; true.
    static bool RemoveItemsByName(vkJson& value, XString name);
    // The text parsed, cleaned and written with an indent of 2.
    static XString RemoveItemsByName(XString text, XString name);
    // The file read as UTF-8, cleaned and written back; true.
    static bool RemoveItemsByName(CFilePath path, XString name);

    static bool RemoveUuidFromAllElements(vkJson& value, XString name);
    // A null or empty text gives "{}".
    static XString RemoveUuidFromAllElements(const XString& text, XString name);
    static bool RemoveUuidFromAllElements(CFilePath& path, XString name);

    // Compact text, no white space between tokens.
    static XString GetAsOneLine(const vkJson& value);
    static XString GetAsOneLine(const XString& text);
    // The compact text with every double quote replaced by a single quote.
    static XString GetAsOneLineForCppTest(const vkJson& value);
    static XString GetAsOneLineForCppTest(const XString& text);

    // "a.b.c" gives "/a/b/c"; the empty path gives "/".
    static XString ConvertPathToJsonPointer(XString path);

    // The member reached through object members named by the "/"-separated parts (empty parts
    // ignored), or null; the empty path gives the value itself.
    static vkJson* FindJsonPath(vkJson& value, XString path);
    static const vkJson* FindJsonPath(const vkJson& value, XString path);
};

} // namespace Velkor
