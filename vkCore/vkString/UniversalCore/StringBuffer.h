#pragma once

// Raw result buffers: holders without the string interface. The SafeEraseLogic buffer
// overwrites its block on destruction when it is the block's last owner.

#include "vkCore/vkString/UniversalCore/StringHolder.h"

namespace String
{
struct NoEraseLogic
{
    static void Erase(CStringData*, size_t) {}
};

// Overwrites every unit of the block's capacity with rand() % 255 when the caller is its
// last owner (count 1 or less).
struct SafeEraseLogic
{
    static void Erase(CStringData* data, size_t unitSize);
};

template <typename Trait, typename EraseLogic = NoEraseLogic>
class CStringBuffer : public CStringHolder<Trait>
{
public:
    typedef CStringHolder<Trait> holder_type;

    CStringBuffer() = default;
    CStringBuffer(const CStringBuffer& other) : holder_type(other) {}
    CStringBuffer(const holder_type& other) : holder_type(other) {}
    explicit CStringBuffer(CStringData* data) : holder_type(data) {}
    CStringBuffer& operator=(const CStringBuffer& other)
    {
        holder_type::operator=(other);
        return *this;
    }

    ~CStringBuffer() override
    {
        if (this->m_pData)
            EraseLogic::Erase(this->m_pData, sizeof(typename Trait::XCHAR));
    }
};
} // namespace String
