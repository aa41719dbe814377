#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include "vkCore/vkExceptions/exception.h"

#include <dlfcn.h>

#include <array>

namespace Velkor
{
namespace System
{

CSharedLibrary::CSharedLibrary(const char* description, const char* soname)
    : m_description(description), m_soname(soname)
{
}

void* CSharedLibrary::Handle()
{
    if (void* handle = m_handle.load(std::memory_order_acquire))
        return handle;
    std::lock_guard<std::mutex> lock(m_opening);
    if (void* handle = m_handle.load(std::memory_order_relaxed))
        return handle;
    // Every relocation now: a library that does not fit fails here, not in a later call.
    void* handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* reason = ::dlerror();
        VK_THROW_EXCEPTION_MSG("Can't load the %s [%s]: %s", m_description, m_soname,
                               reason ? reason : "no reason given");
    }
    m_handle.store(handle, std::memory_order_release);
    return handle;
}

void* CSharedLibrary::Symbol(const char* name)
{
    void* handle = Handle();
    // dlerror() tells a missing symbol from one whose value is null.
    ::dlerror();
    void* address = ::dlsym(handle, name);
    if (!address)
    {
        const char* reason = ::dlerror();
        VK_THROW_EXCEPTION_MSG("The %s [%s] has no function %s: %s", m_description, m_soname, name,
                               reason ? reason : "its address is null");
    }
    return address;
}

bool CSharedLibrary::IsLoaded() const
{
    return m_handle.load(std::memory_order_acquire) != nullptr;
}

const stClientLibraryName kClientLibraryNames[kClientLibraryCount] = {
    {eClientLibrary::Postgres, "PostgreSQL client library", "libpq.so.5"},
    {eClientLibrary::MariaDb, "MariaDB client library", "libmariadb.so.3"},
    {eClientLibrary::Curl, "HTTP client library", "libcurl.so.4"},
    {eClientLibrary::Ssl, "TLS library", "libssl.so.3"},
    {eClientLibrary::Crypto, "cryptography library", "libcrypto.so.3"},
};

CSharedLibrary& ClientLibrary(eClientLibrary library)
{
    const size_t index = static_cast<size_t>(library);
    if (index >= kClientLibraryCount || kClientLibraryNames[index].library != library)
        VK_THROW_EXCEPTION_MSG("No client library number %d", int(index));
    // Never destroyed: static objects of other units may still call through them at exit.
    static const std::array<CSharedLibrary*, kClientLibraryCount> libraries = [] {
        std::array<CSharedLibrary*, kClientLibraryCount> made{};
        for (size_t i = 0; i < kClientLibraryCount; ++i)
            made[i] = new CSharedLibrary(kClientLibraryNames[i].description, kClientLibraryNames[i].soname);
        return made;
    }();
    return *libraries[index];
}

} // namespace System
} // namespace Velkor
