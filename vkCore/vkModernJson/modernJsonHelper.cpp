/*
 * Parses, edits, searches and writes JSON. Text forms go through Parse, which scans the nesting
 * before the library sees the text, then work on the value and return through Write; file forms
 * put a load and a save around the text forms. Removal is a Walk with stJsonDeleter as the
 * visitor, while path lookups share Find. The nesting limit is checked on text, not on values
 * passed in.
 */
#include "vkCore/vkModernJson/modernJsonHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"

#include <string>

namespace Velkor
{

namespace
{
// The library's writer and the walks here recurse once a level: deeper text is refused.
const size_t g_maxNesting = 10000;

// True when arrays and objects (outside strings) nest no deeper than g_maxNesting.
bool NestingWithinLimit(const XString& text)
{
    // A single scan that counts brackets without matching their kinds; malformed text is left for
    // the parser to report.
    const char* p = text.GetString();
    const char* const end = p + text.GetLength();
    // Unsigned, so closing brackets are ignored at 0 instead of wrapping the count: "]]" stays at
    // 0.
    size_t depth = 0;
    bool quoted = false;
    for (; p < end; ++p)
    {
        const char c = *p;
        if (quoted)
        {
            // A backslash hides the character after it, so the quote in \" does not end the string
            // and brackets behind it stay uncounted.
            if (c == '\\')
                ++p;
            else if (c == '"')
                quoted = false;
        }
        else if (c == '"')
            quoted = true;
        else if (c == '[' || c == '{')
        {
            // The limit itself is allowed: 10000 open brackets pass, the 10001st is refused.
            if (++depth > g_maxNesting)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

vkJson Parse(const XString& text)
{
    if (!NestingWithinLimit(text))
        VK_THROW_EXCEPTION_MSG("JSON nests deeper than %d levels", static_cast<int>(g_maxNesting));
    const char* begin = text.GetString();
    // Passed as a range, so the length ends the text and not a zero byte.
    return vkJson::parse(begin, begin + text.GetLength());
}

XString Write(const vkJson& value, int indent)
{
    // The strict handler makes dump throw on invalid UTF-8 instead of replacing or dropping bytes.
    // The false leaves non-ASCII characters unescaped, and an indent of -1 puts everything on one
    // line.
    return XString(value.dump(indent, ' ', false, vkJson::error_handler_t::strict));
}

// The visit of a value comes before the walk of what remains in it.
void Walk(vkJson& value, const XString& key, stVkJsonVisitor& visitor)
{
    // Visiting first lets the deleter erase members before the loop below holds an iterator into
    // the object. An erased subtree is not walked any more.
    visitor.Visit(value, key);
    if (value.is_object())
    {
        for (auto it = value.begin(); it != value.end(); ++it)
            Walk(it.value(), XString(it.key()), visitor);
    }
    else if (value.is_array())
    {
        for (vkJson& item : value)
            Walk(item, XString(""), visitor);
    }
}

// One body for both lookups: TJson is vkJson or const vkJson, and the returned pointer keeps that
// constness.
template <class TJson>
TJson* Find(TJson& value, const XString& path)
{
    CStringTokenizer tokenizer(path.GetString(), "/", nullptr, true);
    TJson* current = &value;
    for (const XString& part : tokenizer.GetAsListString(true))
    {
        // Arrays are not indexed. For "list/0" with an array under "list", the part "0" ends here
        // with null.
        if (!current->is_object())
            return nullptr;
        auto found = current->find(vkJson::string_t(part));
        if (found == current->end())
            return nullptr;
        // Points into the caller's document, so the result is good only while that member stays in
        // place.
        current = &*found;
    }
    return current;
}
} // namespace

// Works on the members of the visited object, not on the key it was found under, so the starting
// value itself is not removed. Erasing a name that is absent does nothing.
void stJsonDeleter::Visit(vkJson& value, const XString& key)
{
    if (value.is_object())
        value.erase(vkJson::string_t(m_name));
}

void CModernJsonHelper::ParseAndHandleExceptions(vkJson& value, const XString& text, const CFilePath& path)
{
    // Tested here although Parse tests it too, because this message can name the resource and the
    // one from Parse cannot.
    if (!NestingWithinLimit(text))
        VK_THROW_EXCEPTION_MSG("Error parsing json resource [%s].\nError: JSON nests deeper than %d levels",
                               path.GetAsString().GetString(), static_cast<int>(g_maxNesting));
    try
    {
        // The assignment takes place after a complete parse, so a failure leaves the old value
        // untouched.
        value = Parse(text);
    }
    catch (const vkJson::exception& e)
    {
        // "[kind] description": the bracketed part is the type, the rest the text.
        const std::string message = e.what();
        std::string type;
        std::string description = message;
        const size_t open = message.find('[');
        const size_t close = message.find(']');
        // "[json.exception.parse_error.101] parse error at ..." gives the type
        // "json.exception.parse_error.101". Without such brackets the type stays empty.
        if (open != std::string::npos && close != std::string::npos && open < close)
            type = message.substr(open + 1, close - open - 1);
        const size_t rest = message.find("] ");
        // Skips the two characters "] "; if they are missing, the whole message serves as the
        // description.
        if (rest != std::string::npos)
            description = message.substr(rest + 2);
        VK_THROW_EXCEPTION_MSG("Error parsing json resource [%s].\nError: %s\nError type: %s",
                               path.GetAsString().GetString(), description.c_str(), type.c_str());
    }
}

bool CModernJsonHelper::RemoveItemsByName(vkJson& value, XString name)
{
    stJsonDeleter deleter(name);
    Walk(value, XString(""), deleter);
    return true;
}

XString CModernJsonHelper::RemoveItemsByName(XString text, XString name)
{
    vkJson value = Parse(text);
    RemoveItemsByName(value, name);
    return Write(value, 2);
}

bool CModernJsonHelper::RemoveItemsByName(CFilePath path, XString name)
{
    const XString text = CFileHelper::LoadStringFromFileUTF8(path);
    // The cleaned text is complete before the save is called, so a parse error leaves the file as
    // it was.
    return CFileHelper::SaveStringToFileUTF8(path, RemoveItemsByName(text, name));
}

bool CModernJsonHelper::RemoveUuidFromAllElements(vkJson& value, XString name)
{
    return RemoveItemsByName(value, name);
}

XString CModernJsonHelper::RemoveUuidFromAllElements(const XString& text, XString name)
{
    // Empty text is not valid JSON, so Parse would throw on it.
    if (text.IsNullOrEmpty())
        return XString("{}");
    return RemoveItemsByName(text, name);
}

bool CModernJsonHelper::RemoveUuidFromAllElements(CFilePath& path, XString name)
{
    const XString text = CFileHelper::LoadStringFromFileUTF8(path);
    return CFileHelper::SaveStringToFileUTF8(path, RemoveUuidFromAllElements(text, name));
}

XString CModernJsonHelper::GetAsOneLine(const vkJson& value)
{
    return Write(value, -1);
}

XString CModernJsonHelper::GetAsOneLine(const XString& text)
{
    return GetAsOneLine(Parse(text));
}

XString CModernJsonHelper::GetAsOneLineForCppTest(const vkJson& value)
{
    XString text = GetAsOneLine(value);
    // Also hits the escaped quotes inside strings, where \" becomes \'. Text changed this way is
    // no longer JSON.
    text.Replace("\"", "'");
    return text;
}

XString CModernJsonHelper::GetAsOneLineForCppTest(const XString& text)
{
    return GetAsOneLineForCppTest(Parse(text));
}

XString CModernJsonHelper::ConvertPathToJsonPointer(XString path)
{
    XString pointer("/");
    // A null path skips the replacement and gives "/", the same as an empty one.
    if (!path.IsNull())
    {
        path.Replace(".", "/");
        pointer += path;
    }
    return pointer;
}

vkJson* CModernJsonHelper::FindJsonPath(vkJson& value, XString path)
{
    return Find(value, path);
}

const vkJson* CModernJsonHelper::FindJsonPath(const vkJson& value, XString path)
{
    return Find(value, path);
}

} // namespace Velkor
