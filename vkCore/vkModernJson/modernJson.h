#pragma once

// vkJson: the mutable JSON value of the nlohmann library over the framework's string type,
// with the conversions of the framework's types and a merge that never deletes.

#include "vkCore/vkString/SmartString/StlString.h"
#include "vkCore/vkString/vkString.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

typedef nlohmann::basic_json<std::map, std::vector, String::CStlString, bool, long long, unsigned long long, double>
    vkJson;

namespace String
{
// The value must be a string (else the library's type error).
void from_json(const vkJson& value, XString& text);
} // namespace String

namespace Velkor
{
class CFilePath;
class CTime;

// The string value as a path, backslashes turned into slashes.
void from_json(const vkJson& value, CFilePath& path);
// The string value read in the format "%Y-%m-%d %H:%M:%S%F".
void from_json(const vkJson& value, CTime& time);
void to_json(vkJson& value, const CTime& time);

// False raises "ASSERT in JSON".
void jsonAssert(bool condition);
} // namespace Velkor

namespace nlohmann
{
// Merges patch into target: null members and items of the patch change nothing, arrays are
// appended to, objects merged member by member, other values replace the target.
void merge_patch_without_deletion(vkJson& target, const vkJson& patch);
} // namespace nlohmann
