/*
 * Converts JSON strings to the framework's text, path and time types, writes times back, and
 * merges documents. The reading conversions go through StringOf, whose get_ref throws the
 * library's type error when the value is not a string.
 */
#include "vkCore/vkModernJson/modernJson.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkTime/time/time.h"

namespace
{
// Shared by reading and writing, so that a written time can be read back.
const char* const g_timeFormat = "%Y-%m-%d %H:%M:%S%F";

const vkJson::string_t& StringOf(const vkJson& value)
{
    return value.get_ref<const vkJson::string_t&>();
}
} // namespace

namespace String
{
void from_json(const vkJson& value, XString& text)
{
    text = StringOf(value);
}
} // namespace String

namespace Velkor
{
void from_json(const vkJson& value, CFilePath& path)
{
    path.SetFilePath(static_cast<const XString&>(StringOf(value)), true);
}

void from_json(const vkJson& value, CTime& time)
{
    time = CTime::FromString(StringOf(value).c_str(), g_timeFormat);
}

void to_json(vkJson& value, const CTime& time)
{
    value = vkJson::string_t(time.ToString(g_timeFormat));
}

void jsonAssert(bool condition)
{
    if (!condition)
        VK_THROW_EXCEPTION_MSG("ASSERT in JSON");
}
} // namespace Velkor

namespace nlohmann
{
void merge_patch_without_deletion(vkJson& target, const vkJson& patch)
{
    if (patch.is_null())
        return;
    if (patch.is_array())
    {
        if (!target.is_array())
            target = vkJson::array();
        // Items are appended without a search for duplicates: [1] merged into [1] gives [1,1].
        for (const vkJson& item : patch)
        {
            if (!item.is_null())
                target.push_back(item);
        }
        return;
    }
    if (patch.is_object())
    {
        if (!target.is_object())
            target = vkJson::object();
        for (auto it = patch.begin(); it != patch.end(); ++it)
        {
            // The null test comes first because target[key] inserts a missing member. That new
            // member starts as null and the recursive call fills it: {} patched with
            // {"c":{"d":null}} becomes {"c":{}}.
            if (!it.value().is_null())
                merge_patch_without_deletion(target[it.key()], it.value());
        }
        return;
    }
    target = patch;
}
} // namespace nlohmann
