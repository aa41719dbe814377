#pragma once

// The text block of the string kernel, its allocation policy and the character traits.

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/interlocked.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace String
{
// Allocation policy of every text block: the C allocator, no state.
class CStringMemoryManagerImpl
{
public:
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void* Reallocate(void* pointer, size_t size) { return std::realloc(pointer, size); }
    static void Free(void* pointer) { std::free(pointer); }
};

// One allocation: three signed 64-bit header fields followed by `capacity` units.
// length counts the units in use including the terminating NUL; the unit at
// length-1 is NUL. A count of 2 or more means shared (never written); a negative
// count marks a block that must not be shared.
struct CStringData
{
    long m_length;
    long m_capacity;
    long m_references;

    void* GetData() { return this + 1; }
    const void* GetData() const { return this + 1; }
    template <typename T>
    T* GetChars()
    {
        return static_cast<T*>(GetData());
    }

    // The current count (other threads may change it at the same time).
    long GetReferences() const { return __atomic_load_n(&m_references, __ATOMIC_ACQUIRE); }
    bool IsShared() const { return GetReferences() > 1; }
    bool IsLocked() const { return GetReferences() < 0; }

    void AddRef()
    {
        if (!VK_CHECK(GetReferences() >= 0, "AddRef"))
            return;
        VkInterlockedIncrement(&m_references);
    }

    // Drops one reference; frees the block when none is left. A holder's destructor says so,
    // so that a failed check there is reported and not raised.
    void Release(bool inDestructor = false)
    {
        const bool counted = GetReferences() != 0;
        if (!(inDestructor ? VK_CHECK_IN_DESTRUCTOR(counted, "Release") : VK_CHECK(counted, "Release")))
            return;
        if (VkInterlockedDecrement(&m_references) <= 0)
            CStringMemoryManagerImpl::Free(this);
    }

    // A new block (count 0, length 1, NUL-terminated) for capacity units of unitSize bytes.
    static CStringData* Allocate(size_t unitSize, size_t capacity)
    {
        if (capacity < 1)
            capacity = 1;
        CStringData* data =
            static_cast<CStringData*>(CStringMemoryManagerImpl::Allocate(sizeof(CStringData) + capacity * unitSize));
        data->m_length = 1;
        data->m_capacity = static_cast<long>(capacity);
        data->m_references = 0;
        std::memset(data->GetData(), 0, unitSize);
        return data;
    }
};

// The one shared empty block: length 1, capacity 1, count starting at 2 (never freed),
// followed by 16 zero bytes so that it reads as an empty text of either unit width.
class CNilStringData
{
public:
    static CStringData* GetNilString();
};

// The order of two texts when their pointers alone decide it: the same pointer is equal, a null
// text sorts first. False when both texts must be read.
template <class Unit>
inline bool OrderedByPointers(const Unit* a, const Unit* b, int& order)
{
    order = a == b ? 0 : !a ? -1 : 1;
    return a == b || !a || !b;
}

// Signed byte-wise comparison of two C texts: the same pointer is equal, a null text
// sorts first; the first differing byte (signed) or the first NUL decides.
inline int CompareSignedText(const char* a, const char* b)
{
    int order;
    if (OrderedByPointers(a, b, order))
        return order;
    for (;; ++a, ++b)
    {
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

template <typename T>
struct string_trait;

template <>
struct string_trait<char>
{
    typedef char XCHAR;
    typedef char* PXSTR;
    typedef const char* PCXSTR;

    static const char strNull[7];
    // The text of the null string, "(NULL)".
    static PCXSTR GetNullString() { return strNull; }
    static size_t GetLength(PCXSTR text) { return std::strlen(text); }

    // -1, 0 or 1; same pointer 0, null a -1, null b 1, maxLength 0 gives 0; bytes compared as
    // signed values, or after tolower when not case-sensitive; maxLength -1: no limit.
    static int Compare(PCXSTR a, PCXSTR b, bool caseSensitive, size_t maxLength = size_t(-1));
};

template <>
struct string_trait<wchar_t>
{
    typedef wchar_t XCHAR;
    typedef wchar_t* PXSTR;
    typedef const wchar_t* PCXSTR;

    static const wchar_t strNull[7];
    static PCXSTR GetNullString() { return strNull; }
    static size_t GetLength(PCXSTR text) { return std::wcslen(text); }
    static int Compare(PCXSTR a, PCXSTR b, bool caseSensitive, size_t maxLength = size_t(-1));
};
} // namespace String
