#pragma once

// Debugging aid: reports two threads inside one guarded place at once. A guarded scope holds
// its location key while it runs; another thread entering a held key is reported, the same
// thread may enter it again.
//
//   void CCache::Fill() { Velkor::Paralel::CThreadGuardAutoScope guard(__FILE__, __LINE__, this); ... }

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <cstdint>

namespace Velkor
{
namespace Paralel
{

class CThreadGuard
{
public:
    CThreadGuard();
    ~CThreadGuard();
    VK_NO_COPY(CThreadGuard);

    // The one guard of the process.
    static CThreadGuard& Instance();

    // Registers an entry of the calling thread; a key held by another thread is reported and
    // left as it is (false).
    bool PushLocation(const XString& location, const XString& text);
    // Removes one entry of the key, whichever thread calls; an unknown key fails a check.
    void PopLocation(const XString& location);
    // Reports a second thread in a held key (called under the guard's lock).
    void ErrorMultiAccess(const XString& location, const XString& text);

    // Nested entries of the key (0: not held), for tests and diagnostics.
    std::int64_t GetCount(const XString& location);

private:
    friend class CThreadGuardAutoScope;
    void Pop(const XString& location, bool inDestructor);

    struct stInner;
    stInner* m_inner;
};

// Holds the key "file:line (object)" or "class (object)" for its scope. A scope whose entry was
// reported leaves the key to the thread that holds it.
class CThreadGuardAutoScope
{
public:
    CThreadGuardAutoScope(const char* file, unsigned long line, const void* object);
    CThreadGuardAutoScope(const char* name, const void* object);
    ~CThreadGuardAutoScope();
    VK_NO_COPY(CThreadGuardAutoScope);

private:
    XString m_location;
    bool m_registered;
};

} // namespace Paralel
} // namespace Velkor
