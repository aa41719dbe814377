#pragma once

// The owner of one reference to a text block: copy-on-write, growth policy, append and
// assignment. Inline code, shared by the narrow (char) and the wide (wchar_t, UTF-32) holder.

#include "vkCore/vkString/UniversalCore/StringData.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace String
{
template <typename Trait>
class CStringHolder
{
public:
    typedef typename Trait::XCHAR XCHAR;
    typedef typename Trait::PXSTR PXSTR;
    typedef typename Trait::PCXSTR PCXSTR;
    typedef Trait trait_type;

    static constexpr size_t UnitSize = sizeof(XCHAR);
    static constexpr long MinimalCapacity = 64;
    static constexpr long DoublingLimit = 1024;
    static constexpr long GrowthStep = 1024;

    // The empty text on the nil block.
    CStringHolder() { AttachNil(); }

    // Shares the other's block; a block that must not be shared is copied.
    CStringHolder(const CStringHolder& other) { AttachCopyOf(other.m_pData); }

    // Takes over the other's block and leaves the other on the nil block.
    CStringHolder(CStringHolder&& other) : m_pData(other.m_pData) { other.AttachNil(); }

    // Adopts a block by counting itself in it (a fresh block with count 0 gets count 1).
    explicit CStringHolder(CStringData* data)
    {
        if (!data)
        {
            AttachNil();
            return;
        }
        data->AddRef();
        Attach(data);
    }

    virtual ~CStringHolder()
    {
        if (m_pData)
            m_pData->Release(true);
    }

    virtual PXSTR GetString() { return Chars(); }
    virtual PCXSTR GetString() const { return Chars(); }

    CStringHolder& operator=(const CStringHolder& other)
    {
        AssignData(other.m_pData);
        return *this;
    }

    CStringHolder& operator=(CStringHolder&& other)
    {
        if (this != &other)
        {
            if (m_pData->IsLocked() || other.m_pData->IsLocked())
                AssignData(other.m_pData);
            else
            {
                std::swap(m_pData, other.m_pData);
            }
        }
        return *this;
    }

    // Number of characters, the NUL not counted.
    size_t GetLength() const { return static_cast<size_t>(m_pData->m_length - 1); }
    // Units in use including the NUL.
    size_t GetDataLength() const { return static_cast<size_t>(m_pData->m_length); }
    size_t GetCapacity() const { return static_cast<size_t>(m_pData->m_capacity); }
    bool IsEmpty() const { return m_pData->m_length <= 1; }
    CStringData* GetStringData() const { return m_pData; }
    bool IsSharedBlock() const { return m_pData->IsShared(); }

    // Makes the block private and able to hold n units plus the NUL; the length stays.
    PXSTR GetBuffer(size_t n)
    {
        const long needed = static_cast<long>(n) + 1;
        if (m_pData->GetReferences() < 2)
        {
            if (m_pData->m_capacity >= needed)
                return Chars();
            const long old = m_pData->m_capacity;
            long capacity = old <= DoublingLimit ? old * 2 : old + GrowthStep;
            if (capacity < needed)
                capacity = needed;
            CStringData* data = static_cast<CStringData*>(
                CStringMemoryManagerImpl::Reallocate(m_pData, sizeof(CStringData) + capacity * UnitSize));
            data->m_capacity = capacity;
            Attach(data);
            return Chars();
        }
        const long capacity = std::max(std::max(needed, MinimalCapacity), m_pData->m_length);
        CStringData* data = CStringData::Allocate(UnitSize, static_cast<size_t>(capacity));
        const long length = m_pData->m_length;
        std::memcpy(data->GetData(), Chars(), (length - 1) * UnitSize);
        data->m_length = length;
        static_cast<XCHAR*>(data->GetData())[length - 1] = 0;
        data->AddRef();
        ReleaseData();
        Attach(data);
        return Chars();
    }

    // Sets the length to n characters and writes the NUL at n; n -1 measures the text.
    void SetLength(size_t n)
    {
        if (n == size_t(-1))
            n = Trait::GetLength(Chars());
        const long length = static_cast<long>(n) + 1;
        if (!VK_CHECK(m_pData->m_capacity >= length, "SetLength"))
            return;
        if (m_pData->m_length == length && Chars()[n] == 0)
            return;
        if (m_pData->IsShared())
            GetBuffer(n);
        m_pData->m_length = length;
        Chars()[n] = 0;
    }

    // Appends n units; the text may lie inside this holder's own characters.
    void Append(PCXSTR text, size_t n)
    {
        if (!text || n == 0)
            return;
        const size_t oldLength = GetLength();
        const size_t offset = OffsetInside(text, oldLength);
        PXSTR buffer = GetBuffer(oldLength + n);
        PCXSTR source = offset != size_t(-1) ? buffer + offset : text;
        std::memmove(buffer + oldLength, source, n * UnitSize);
        SetLength(oldLength + n);
    }

    // Replaces the text by n units; a null text or n 0 empties it.
    void Assign(PCXSTR text, size_t n)
    {
        if (!text || n == 0)
        {
            Empty();
            return;
        }
        if (m_pData->IsShared())
        {
            // The old block stays alive (other owners) while it is copied from.
            CStringData* data = CStringData::Allocate(UnitSize, std::max<size_t>(n + 1, MinimalCapacity));
            std::memcpy(data->GetData(), text, n * UnitSize);
            static_cast<XCHAR*>(data->GetData())[n] = 0;
            data->m_length = static_cast<long>(n) + 1;
            data->AddRef();
            ReleaseData();
            Attach(data);
            return;
        }
        const size_t offset = OffsetInside(text, GetLength());
        PXSTR buffer = GetBuffer(n);
        PCXSTR source = offset != size_t(-1) ? buffer + offset : text;
        std::memmove(buffer, source, n * UnitSize);
        m_pData->m_length = static_cast<long>(n) + 1;
        buffer[n] = 0;
    }

    // Empties the text: shares the nil block; a block that must not be shared is cut in place.
    void Empty()
    {
        if (m_pData && m_pData->IsLocked())
        {
            m_pData->m_length = 1;
            Chars()[0] = 0;
            return;
        }
        if (m_pData != CNilStringData::GetNilString())
            Detach(true);
    }

    // Makes the holder use another block (shared, or copied when either is unshareable).
    void AssignData(CStringData* data)
    {
        if (data == m_pData)
            return;
        if (!data)
        {
            Empty();
            return;
        }
        if (m_pData->IsLocked() || data->IsLocked())
        {
            Detach(false);
            Attach(CopyOfBlock(data, std::max(data->m_length, MinimalCapacity)));
            return;
        }
        data->AddRef();
        ReleaseData();
        Attach(data);
    }

    // Releases the block; with attachNil the holder then shares the nil block.
    void Detach(bool attachNil)
    {
        if (VK_CHECK(m_pData != nullptr, "Detach"))
        {
            m_pData->Release();
            m_pData = nullptr;
        }
        if (attachNil)
            AttachNil();
    }

    // Compares the text from start on with another text (Trait::Compare); start must lie
    // within the text.
    int CompareSubstring(size_t start, PCXSTR text, bool caseSensitive, size_t maxLength = size_t(-1)) const
    {
        if (!VK_CHECK(start <= GetLength(), "CompareSubstring"))
            return text ? -1 : 0;
        return Trait::Compare(Chars() + start, text, caseSensitive, maxLength);
    }

protected:
    // The characters follow the block's counts; no pointer to them is kept beside the block's.
    CStringData* m_pData;

    PXSTR Chars() const { return m_pData ? static_cast<PXSTR>(m_pData->GetData()) : nullptr; }

    // For derived constructors that attach a block themselves.
    struct stNoAttach
    {
    };
    explicit CStringHolder(stNoAttach) : m_pData(nullptr) {}

    void Attach(CStringData* data) { m_pData = data; }

    void AttachNil()
    {
        CStringData* nil = CNilStringData::GetNilString();
        nil->AddRef();
        Attach(nil);
    }

    // A new block of capacity units holding the text of data, counted once.
    static CStringData* CopyOfBlock(const CStringData* data, long capacity)
    {
        CStringData* copy = CStringData::Allocate(UnitSize, static_cast<size_t>(capacity));
        std::memcpy(copy->GetData(), data->GetData(), data->m_length * UnitSize);
        copy->m_length = data->m_length;
        copy->AddRef();
        return copy;
    }

    void AttachCopyOf(CStringData* data)
    {
        if (data->IsLocked())
        {
            Attach(CopyOfBlock(data, data->m_length));
            return;
        }
        data->AddRef();
        Attach(data);
    }

    void ReleaseData()
    {
        if (VK_CHECK(m_pData != nullptr, "Detach"))
            m_pData->Release();
    }

    // Offset of text within the first `length` characters of this holder, or -1.
    size_t OffsetInside(PCXSTR text, size_t length) const
    {
        std::less<PCXSTR> less;
        if (!less(text, Chars()) && less(text, Chars() + length))
            return static_cast<size_t>(text - Chars());
        return size_t(-1);
    }

    // A new block holding a copy of n units (capacity at least 64).
    void InitFromText(PCXSTR text, size_t n)
    {
        CStringData* data = CStringData::Allocate(UnitSize, std::max<size_t>(n + 1, MinimalCapacity));
        if (n)
            std::memcpy(data->GetData(), text, n * UnitSize);
        static_cast<XCHAR*>(data->GetData())[n] = 0;
        data->m_length = static_cast<long>(n) + 1;
        data->AddRef();
        Attach(data);
    }
};

typedef CStringHolder<string_trait<char>> CStringHolderA;
typedef CStringHolder<string_trait<wchar_t>> CStringHolderW;

// A new holder (not a full string) with the units of both holders.
template <typename Trait>
inline CStringHolder<Trait> operator+(const CStringHolder<Trait>& a, const CStringHolder<Trait>& b)
{
    CStringHolder<Trait> result;
    const size_t la = a.GetLength(), lb = b.GetLength();
    if (la + lb == 0)
        return result;
    typename Trait::PXSTR buffer = result.GetBuffer(la + lb);
    std::memcpy(buffer, a.GetString(), la * sizeof(typename Trait::XCHAR));
    std::memcpy(buffer + la, b.GetString(), lb * sizeof(typename Trait::XCHAR));
    result.SetLength(la + lb);
    return result;
}
} // namespace String
