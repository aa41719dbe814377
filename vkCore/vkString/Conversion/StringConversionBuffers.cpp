#include "vkCore/vkString/Conversion/StringConversionBuffers.h"

#include "vkCore/vkString/Conversion/StringBlocks.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <utf8.h>

#include <QString>

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace String
{
namespace
{
const char* const g_codePageNames[] = {"UTF-8", "ASCII", "ANSI", "UTF-16", "UTF-32", "WCHAR_T"};
const CStringConversionBuffers::TenmCharType g_codePageTypes[] = {
    CStringConversionBuffers::enmCharTypeSingleByte, CStringConversionBuffers::enmCharTypeSingleByte,
    CStringConversionBuffers::enmCharTypeSingleByte, CStringConversionBuffers::enmCharTypeUtf16,
    CStringConversionBuffers::enmCharTypeUtf32,      CStringConversionBuffers::enmCharTypeUtf32};

// utfcpp lets U+FFFE and U+FFFF pass; the system rejects them like surrogates.
inline bool IsValidCodePoint(uint32_t cp)
{
    return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
}

inline void CheckCodePoint(uint32_t cp)
{
    if (!IsValidCodePoint(cp))
        throw utf8::invalid_code_point(cp);
}

// Bounded output of destination units.
class CUnitWriter
{
public:
    CUnitWriter(char* destination, size_t size) : m_destination(destination), m_size(size) {}

    void Put(const void* bytes, size_t count)
    {
        if (count > m_size - m_used)
            VK_THROW_EXCEPTION_MSG("Destination buffer too small for the converted text (%zu bytes)", m_size);
        std::memcpy(m_destination + m_used, bytes, count);
        m_used += count;
    }
    size_t Used() const { return m_used; }

private:
    char* m_destination;
    size_t m_size;
    size_t m_used = 0;
};

template <class T>
inline T LoadUnit(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

// Decoders: each reads one code point from [pos, end) and advances pos.
uint32_t NextFromUtf8(const char*& pos, const char* end)
{
    uint32_t cp = utf8::next(pos, end);
    CheckCodePoint(cp);
    return cp;
}

uint32_t NextFromUtf16(const char*& pos, const char* end)
{
    uint32_t cp = LoadUnit<uint16_t>(pos);
    pos += 2;
    if (cp >= 0xD800 && cp <= 0xDBFF)
    {
        if (end - pos < 2)
            throw utf8::invalid_utf16(static_cast<uint16_t>(cp));
        uint32_t trail = LoadUnit<uint16_t>(pos);
        if (trail < 0xDC00 || trail > 0xDFFF)
            throw utf8::invalid_utf16(static_cast<uint16_t>(trail));
        pos += 2;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (trail - 0xDC00);
    }
    else if (cp >= 0xDC00 && cp <= 0xDFFF)
        throw utf8::invalid_utf16(static_cast<uint16_t>(cp));
    CheckCodePoint(cp);
    return cp;
}

uint32_t NextFromUtf32(const char*& pos, const char*)
{
    uint32_t cp = LoadUnit<uint32_t>(pos);
    pos += 4;
    CheckCodePoint(cp);
    return cp;
}

// Encoders: each writes one valid code point and returns the number of units written.
size_t PutUtf8(CUnitWriter& out, uint32_t cp)
{
    char bytes[4];
    char* last = utf8::append(cp, bytes);
    out.Put(bytes, size_t(last - bytes));
    return size_t(last - bytes);
}

size_t PutUtf16(CUnitWriter& out, uint32_t cp)
{
    if (cp > 0xFFFF)
    {
        uint16_t pair[2] = {uint16_t(0xD800 + ((cp - 0x10000) >> 10)), uint16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))};
        out.Put(pair, sizeof(pair));
        return 2;
    }
    uint16_t unit = uint16_t(cp);
    out.Put(&unit, sizeof(unit));
    return 1;
}

size_t PutUtf32(CUnitWriter& out, uint32_t cp)
{
    out.Put(&cp, sizeof(cp));
    return 1;
}

using TNext = uint32_t (*)(const char*&, const char*);
using TPut = size_t (*)(CUnitWriter&, uint32_t);

size_t Transcode(const char* source, size_t sourceBytes, size_t sourceUnit, CUnitWriter& out, size_t destinationUnit)
{
    if (sourceUnit == destinationUnit)
    {
        if (sourceUnit != 1 && sourceUnit != 2 && sourceUnit != 4)
            VK_THROW_EXCEPTION_MSG("Unknown type");
        size_t whole = sourceBytes - sourceBytes % sourceUnit;
        out.Put(source, whole);
        return whole / sourceUnit;
    }

    TNext next = nullptr;
    switch (sourceUnit)
    {
    case 1: next = &NextFromUtf8; break;
    case 2: next = &NextFromUtf16; break;
    case 4: next = &NextFromUtf32; break;
    }
    TPut put = nullptr;
    switch (destinationUnit)
    {
    case 1: put = &PutUtf8; break;
    case 2: put = &PutUtf16; break;
    case 4: put = &PutUtf32; break;
    }
    if (!next || !put)
        VK_THROW_EXCEPTION_MSG("Unknown string conversion");

    // Trailing bytes that do not fill a unit are ignored.
    const char* pos = source;
    const char* end = source + (sourceBytes - sourceBytes % sourceUnit);
    size_t units = 0;
    while (pos < end)
        units += put(out, next(pos, end));
    return units;
}

size_t SkipByteOrderMark(const char* source, size_t sourceBytes, size_t sourceUnit)
{
    static const unsigned char mark[4] = {0xFF, 0xFE, 0x00, 0x00};
    if ((sourceUnit == 2 || sourceUnit == 4) && sourceBytes >= sourceUnit && std::memcmp(source, mark, sourceUnit) == 0)
        return sourceUnit;
    return 0;
}

size_t ConvertRaw(const char* source, size_t sourceBytes, const char* sourceCodePage, char* destination,
                  size_t destinationSize, const char* destinationCodePage)
{
    size_t sourceUnit = CStringConversionBuffers::ConvertStringCodePageToEnum(sourceCodePage);
    size_t destinationUnit = CStringConversionBuffers::ConvertStringCodePageToEnum(destinationCodePage);
    size_t skip = SkipByteOrderMark(source, sourceBytes, sourceUnit);
    CUnitWriter out(destination, destinationSize);
    return Transcode(source + skip, sourceBytes - skip, sourceUnit, out, destinationUnit);
}

// Releases a block under construction when the conversion fails.
struct CBlockGuard
{
    CStringData* block;
    ~CBlockGuard()
    {
        if (block)
            Blocks::Free(block);
    }
    CStringData* Release()
    {
        CStringData* result = block;
        block = nullptr;
        return result;
    }
};

} // namespace

CStringConversionBuffers::TenmCharType CStringConversionBuffers::ConvertStringCodePageToEnum(const char* codePage)
{
    if (codePage)
    {
        for (size_t i = 0; i < sizeof(g_codePageNames) / sizeof(g_codePageNames[0]); ++i)
            if (std::strcmp(codePage, g_codePageNames[i]) == 0)
                return g_codePageTypes[i];
    }
    VK_CHECK(false, "ConvertStringCodePageToEnum");
    return enmCharTypeUnknown;
}

size_t CStringConversionBuffers::GetUnicodeSize(const char* buffer)
{
    if (!buffer)
        return 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer);
    return (bytes[0] == 0xFF && bytes[1] == 0xFE) ? 2 : 0;
}

size_t CStringConversionBuffers::ConvertBuffer(const char* source, size_t sourceBytes, const char* sourceCodePage,
                                               char* destination, size_t destinationSize,
                                               const char* destinationCodePage)
{
    if (!source)
        VK_THROW_EXCEPTION_MSG("Cannot convert nullptr buffer");
    return ConvertRaw(source, sourceBytes, sourceCodePage, destination, destinationSize, destinationCodePage);
}

CStringData* CStringConversionBuffers::ConvertStringToStringDataA(const wchar_t* text, const char* destinationCodePage,
                                                                  const char* sourceCodePage, size_t length)
{
    if (!text)
        return Blocks::AllocateNarrow(1);
    if (length == size_t(-1))
        length = std::wcslen(text);
    size_t capacity = 8 * (length + 1);
    CBlockGuard guard{Blocks::AllocateNarrow(capacity)};
    size_t units = ConvertBuffer(reinterpret_cast<const char*>(text), length * sizeof(wchar_t), sourceCodePage,
                                 Blocks::Narrow(guard.block), capacity - 1, destinationCodePage);
    size_t unitSize = ConvertStringCodePageToEnum(destinationCodePage);
    Blocks::SetNarrowLength(guard.block, units * unitSize);
    return guard.Release();
}

CStringData* CStringConversionBuffers::ConvertStringToStringDataA(const char* text, size_t length)
{
    if (!text)
        return Blocks::AllocateNarrow(1);
    if (length == size_t(-1))
        length = std::strlen(text);
    CStringData* block = Blocks::AllocateNarrow(length + 1);
    std::memcpy(Blocks::Narrow(block), text, length);
    Blocks::SetNarrowLength(block, length);
    return block;
}

CStringData* CStringConversionBuffers::ConvertStringToStringDataW(const char* text, const char* destinationCodePage,
                                                                  const char* sourceCodePage, size_t length)
{
    if (!text)
        return Blocks::AllocateWide(1);
    if (length == size_t(-1))
        length = std::strlen(text);
    size_t capacity = length + 1;
    CBlockGuard guard{Blocks::AllocateWide(capacity)};
    wchar_t* characters = Blocks::Wide(guard.block);
    size_t units = ConvertRaw(text, length, sourceCodePage, reinterpret_cast<char*>(characters),
                              (capacity - 1) * sizeof(wchar_t), destinationCodePage);
    size_t bytes = units * ConvertStringCodePageToEnum(destinationCodePage);
    // A destination of narrower units is padded with zero bytes to whole wide units.
    size_t wideUnits = (bytes + sizeof(wchar_t) - 1) / sizeof(wchar_t);
    std::memset(reinterpret_cast<char*>(characters) + bytes, 0, wideUnits * sizeof(wchar_t) - bytes);
    Blocks::SetWideLength(guard.block, wideUnits);
    return guard.Release();
}

CStringData* CStringConversionBuffers::ConvertStringToStringDataW(const wchar_t* text, size_t length)
{
    if (!text)
        return Blocks::AllocateWide(1);
    if (length == size_t(-1))
        length = std::wcslen(text);
    CStringData* block = Blocks::AllocateWide(length + 1);
    std::memcpy(Blocks::Wide(block), text, length * sizeof(wchar_t));
    Blocks::SetWideLength(block, length);
    return block;
}

QString CStringConversionQt::ConvertTcharToQString(const char* text)
{
    if (!text)
        return QString();
    return QString::fromUtf8(text, int(std::strlen(text)));
}

QString CStringConversionQt::ConvertTcharToQString(const wchar_t* text)
{
    if (!text)
        return QString();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text), int(std::wcslen(text)));
}

void CStringConversionQt::ConvertQStringToStringDataA(const QString& text, CStringData*& block)
{
    QByteArray bytes = text.toUtf8();
    size_t size = size_t(bytes.size());
    block = Blocks::AllocateNarrow(size + 1);
    std::memcpy(Blocks::Narrow(block), bytes.constData(), size);
    Blocks::SetNarrowLength(block, size);
}

} // namespace String
