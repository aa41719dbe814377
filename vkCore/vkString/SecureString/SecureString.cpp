#include "vkCore/vkString/SecureString/SecureString.h"

#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

namespace String
{
namespace
{
const size_t g_largestSecureBlock = 256;

// The generator of the permutations is seeded once, at the first coding in the process.
void SeedPermutationsOnce()
{
    static std::once_flag seeded;
    std::call_once(seeded, [] { std::srand(std::random_device()()); });
}

// A private text of n bytes (content unset) whose block is erased when its owner lets go.
char* MakeBytes(CSafeString& text, size_t n)
{
    char* bytes = text.GetBuffer(n);
    text.SetLength(n);
    return bytes;
}

// Sets target to value; the block target held is erased when target was its last owner.
void ReplaceErasing(CSafeString& target, const XString& value)
{
    const CSafeString previous(target);
    target = value;
}

// Writes block blockNumber of data in its own order to target (count bytes, see DecodeDataBlock).
size_t DecodeBlockTo(const XString& data, const XString& indexes, size_t blockSize, size_t blockNumber, char* target)
{
    const size_t length = data.GetLength();
    const size_t offset = blockNumber * blockSize;
    if (offset >= length)
        return 0;
    const size_t count = std::min(blockSize, length - offset);
    const unsigned char* blockIndexes = reinterpret_cast<const unsigned char*>(indexes.GetString()) + offset;
    const size_t indexCount = indexes.GetLength() > offset ? std::min(count, indexes.GetLength() - offset) : 0;
    for (size_t k = 0; k < count; ++k)
    {
        const size_t position = k < indexCount ? blockIndexes[k] : count;
        target[k] = position < count ? data.GetString()[offset + position] : '\0';
    }
    return count;
}
} // namespace

stCryptedData& stCryptedData::operator+=(const stCryptedData& other)
{
    const size_t count = other.m_data.GetLength();
    m_data.Append(other.m_data.GetString(), count);
    m_indexes.Append(other.m_indexes.GetString(), std::min(count, other.m_indexes.GetLength()));
    return *this;
}

CSecureString::CSecureString(size_t blockSize) : m_data(""), m_maskedIndexes(""), m_blockSize(blockSize) {}

CSecureString::CSecureString(const XString& text, size_t blockSize) : CSecureString(blockSize)
{
    FillSecureString(text);
}

CSecureString::CSecureString(const char* data, const char* maskedIndexes, size_t length, size_t blockSize)
    : CSecureString(blockSize)
{
    if (length == 0 || !data || !maskedIndexes)
        return;
    m_data.Assign(data, length);
    m_maskedIndexes.Assign(maskedIndexes, length);
}

CSecureString& CSecureString::operator=(const CSecureString& other)
{
    if (this != &other)
    {
        ReplaceErasing(m_data, other.m_data);
        ReplaceErasing(m_maskedIndexes, other.m_maskedIndexes);
        m_blockSize = other.m_blockSize;
    }
    return *this;
}

bool CSecureString::HasValidBlockSize() const
{
    return m_blockSize >= 1 && m_blockSize <= g_largestSecureBlock;
}

bool CSecureString::FillSecureString(const XString& text)
{
    ReplaceErasing(m_data, XString(""));
    ReplaceErasing(m_maskedIndexes, XString(""));
    if (!HasValidBlockSize())
        return false;
    const size_t length = text.GetLength();
    stCryptedData working;
    // Room for the whole text up front: appending never moves (and leaves behind) coded bytes.
    working.m_data.GetBuffer(length);
    working.m_data.SetLength(0);
    working.m_indexes.GetBuffer(length);
    working.m_indexes.SetLength(0);
    for (size_t offset = 0; offset < length; offset += m_blockSize)
    {
        const CSafeString block(text.GetString() + offset, std::min(m_blockSize, length - offset));
        working += CodeDataBlock(block);
    }
    ReplaceErasing(m_data, working.m_data);
    ReplaceErasing(m_maskedIndexes, CalculateXor(working.m_data, working.m_indexes));
    return true;
}

XString CSecureString::DecodeToString() const
{
    const size_t length = m_data.GetLength();
    if (length == 0 || !HasValidBlockSize())
        return XString("");
    const CSafeString indexes = CalculateXor(m_maskedIndexes, m_data);
    if (indexes.GetLength() != length)
        return XString("");
    XString text;
    char* target = text.GetBuffer(length);
    for (size_t i = 0; i * m_blockSize < length; ++i)
        DecodeBlockTo(m_data, indexes, m_blockSize, i, target + i * m_blockSize);
    text.SetLength(length);
    return text;
}

stCryptedData CSecureString::CodeDataBlock(const XString& block)
{
    SeedPermutationsOnce();
    const size_t n = block.GetLength();
    stCryptedData result;
    char* data = MakeBytes(result.m_data, n);
    char* indexes = MakeBytes(result.m_indexes, n);
    std::vector<size_t> pool(n);
    for (size_t p = 0; p < n; ++p)
        pool[p] = p;
    for (size_t j = 0; j < n; ++j)
    {
        const size_t k = static_cast<size_t>(std::rand()) % pool.size();
        const size_t p = pool[k];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
        data[p] = block.GetString()[j];
        indexes[j] = static_cast<char>(p & 0xFF);
    }
    return result;
}

XString CSecureString::CalculateXor(const XString& a, const XString& b)
{
    const size_t length = a.GetLength();
    if (!VK_CHECK(length == b.GetLength(), "CalculateXor"))
        return XString("");
    XString result("");
    char* bytes = result.GetBuffer(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(a.GetString()[i] ^ b.GetString()[i]);
    result.SetLength(length);
    return result;
}

XString CSecureString::DecodeDataBlock(const stCryptedData& pair, size_t blockNumber) const
{
    if (!HasValidBlockSize())
        return XString("");
    XString block("");
    char* target = block.GetBuffer(m_blockSize);
    block.SetLength(DecodeBlockTo(pair.m_data, pair.m_indexes, m_blockSize, blockNumber, target));
    return block;
}
} // namespace String
