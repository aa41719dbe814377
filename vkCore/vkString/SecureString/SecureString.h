#pragma once

// A confidential text kept so that it never stands in its own order in one buffer: each block
// of the text is shuffled by a random permutation, and the permutation is stored masked (XOR)
// by the shuffled bytes. DecodeToString puts the text together again for the moment of use.
// The stored parts are overwritten when their last owner lets them go.

#include "vkCore/vkString/SmartString/SafeString.h"

#include <cstddef>

namespace String
{
// The working pair of coding and decoding: shuffled data and (plain) permutation indexes.
struct stCryptedData
{
    CSafeString m_data;
    CSafeString m_indexes;

    // Appends the other pair's data, and as many of its indexes as its data has bytes.
    stCryptedData& operator+=(const stCryptedData& other);
};

class CSecureString
{
public:
    // Block sizes from 1 to 256 (one byte holds a permutation index); others keep the value empty.
    explicit CSecureString(size_t blockSize);
    CSecureString(const XString& text, size_t blockSize);
    // Stored parts, length bytes each (NUL bytes included), taken as they are.
    CSecureString(const char* data, const char* maskedIndexes, size_t length, size_t blockSize);
    CSecureString(const CSecureString& other) = default;
    // The parts this value held are erased when it was their last owner.
    CSecureString& operator=(const CSecureString& other);

    // Replaces the value; false (and an empty value) for a block size outside 1 to 256.
    bool FillSecureString(const XString& text);
    // The text with its length and NUL bytes; empty when the parts do not fit together.
    XString DecodeToString() const;

    // The block's bytes shuffled by a permutation drawn with rand(), and that permutation:
    // index j tells where byte j went.
    static stCryptedData CodeDataBlock(const XString& block);
    // The byte-wise XOR of two texts of equal length (a failed check and the empty text else).
    static XString CalculateXor(const XString& a, const XString& b);
    // The bytes of block blockNumber in their own order; an index beyond its block gives 0.
    XString DecodeDataBlock(const stCryptedData& pair, size_t blockNumber) const;

    const XString& GetData() const { return m_data; }
    const XString& GetMaskedIndexes() const { return m_maskedIndexes; }
    size_t GetBlockSize() const { return m_blockSize; }

private:
    bool HasValidBlockSize() const;

    CSafeString m_data;
    CSafeString m_maskedIndexes;
    size_t m_blockSize;
};
} // namespace String
