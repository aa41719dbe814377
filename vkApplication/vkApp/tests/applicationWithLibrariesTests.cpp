#include "vkApplication/vkApp/applicationWithLibraries.h"

#include <type_traits>

using Velkor::CApplication;
using Velkor::CApplicationWithLibraries;
using Velkor::CVkLibrariesLoader;

// The layer keeps the base's shape: no fields, no new pure or implemented operations.
static_assert(std::is_base_of<CApplication, CApplicationWithLibraries>::value, "derives from CApplication");
static_assert(std::is_abstract<CApplicationWithLibraries>::value == std::is_abstract<CApplication>::value,
              "abstract like its base");
static_assert(sizeof(CApplicationWithLibraries) == sizeof(CApplication), "no fields of its own");
static_assert(std::is_empty<CVkLibrariesLoader>::value && !std::is_polymorphic<CVkLibrariesLoader>::value,
              "the loader has no content");
