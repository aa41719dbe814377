#pragma once

// Shared libraries opened by their soname on first use (dlopen), so that a run that needs none
// of them never loads them; the table of the client libraries of the database servers, HTTP
// and TLS that the tool opens that way.

#include "vkCore/vkDebug/noCopy.h"

#include <atomic>
#include <cstddef>
#include <mutex>

namespace Velkor
{
namespace System
{

// One library, opened once by the first call that needs it and kept open until the process ends
// (the handles that other libraries' static objects release at exit stay valid).
class CSharedLibrary
{
public:
    // The description names the library to the user: "PostgreSQL client library".
    CSharedLibrary(const char* description, const char* soname);
    VK_NO_COPY(CSharedLibrary);

    // The library's handle; raises naming the library and the loader's reason when it can't be
    // loaded (a later call tries again).
    void* Handle();
    // The address of a symbol the library exports; raises when the library can't be loaded or
    // lacks it.
    void* Symbol(const char* name);
    bool IsLoaded() const;
    const char* GetDescription() const { return m_description; }
    const char* GetSoname() const { return m_soname; }

private:
    const char* m_description;
    const char* m_soname;
    std::mutex m_opening;
    std::atomic<void*> m_handle{nullptr};
};

enum class eClientLibrary
{
    Postgres,
    MariaDb,
    Curl,
    Ssl,
    Crypto
};

struct stClientLibraryName
{
    eClientLibrary library;
    const char* description;
    const char* soname;
};

// The client libraries, in the order of eClientLibrary.
constexpr size_t kClientLibraryCount = 5;
extern const stClientLibraryName kClientLibraryNames[kClientLibraryCount];

// The process's one instance of the client library (the trampoline units resolve through it).
CSharedLibrary& ClientLibrary(eClientLibrary library);

// The library's function, resolved on first call through the pointer type of its declaration:
//   static const auto real = ResolveFunction<decltype(&PQstatus)>(library, "PQstatus");
template <typename Function>
Function ResolveFunction(CSharedLibrary& library, const char* name)
{
    return reinterpret_cast<Function>(library.Symbol(name));
}

} // namespace System
} // namespace Velkor

// In a function that stands in for the client library's function of the same name: `real`, the
// library's own function, resolved by the first call (a failed one raises and the next tries again).
#define VK_CLIENT_FUNCTION(library, name)                                                                              \
    static const auto real = ::Velkor::System::ResolveFunction<decltype(&::name)>(                                     \
        ::Velkor::System::ClientLibrary(::Velkor::System::eClientLibrary::library), #name)
