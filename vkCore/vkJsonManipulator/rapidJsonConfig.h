#pragma once

// The one place rapidjson is included. Its internal consistency checks (a value written in
// an object without a key, an element closed that was never opened, an index past the end)
// raise a Velkor::CException instead of ending the process.

#include <cstdlib>

namespace Velkor
{
namespace Json
{
[[noreturn]] void RaiseRapidJsonCheck(const char* condition, const char* file, int line);
}
} // namespace Velkor

#ifdef RAPIDJSON_ASSERT
#error "rapidjson is configured in vkCore/vkJsonManipulator/rapidJsonConfig.h only"
#endif
#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : ::Velkor::Json::RaiseRapidJsonCheck(#x, __FILE__, __LINE__))
// Checks inside noexcept functions keep the library's own assertion.
#define RAPIDJSON_NOEXCEPT_ASSERT(x) assert(x)

#include <cassert>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
