#pragma once

// Small helpers for the text blocks that the conversions build and hand over.

#include "vkCore/vkString/UniversalCore/StringData.h"

namespace String
{
namespace Blocks
{
inline CStringData* AllocateNarrow(size_t capacity)
{
    return CStringData::Allocate(sizeof(char), capacity);
}
inline CStringData* AllocateWide(size_t capacity)
{
    return CStringData::Allocate(sizeof(wchar_t), capacity);
}
inline char* Narrow(CStringData* block)
{
    return block->GetChars<char>();
}
inline wchar_t* Wide(CStringData* block)
{
    return block->GetChars<wchar_t>();
}

// Sets the length to units + 1 and writes the NUL.
inline void SetNarrowLength(CStringData* block, size_t units)
{
    block->m_length = static_cast<long>(units + 1);
    Narrow(block)[units] = 0;
}
inline void SetWideLength(CStringData* block, size_t units)
{
    block->m_length = static_cast<long>(units + 1);
    Wide(block)[units] = 0;
}
inline void Free(CStringData* block)
{
    CStringMemoryManagerImpl::Free(block);
}
} // namespace Blocks
} // namespace String
