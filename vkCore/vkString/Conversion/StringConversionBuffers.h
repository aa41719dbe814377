#pragma once

// Conversions of raw buffers between the encodings the system meets at its edges
// (UTF-8, UTF-16, UTF-32 / wchar_t), and the blocks of converted text.

#include <cstddef>

class QString;

namespace String
{
struct CStringData;

class CStringConversionBuffers
{
public:
    // The unit size of an encoding: all the converter distinguishes.
    enum TenmCharType
    {
        enmCharTypeUnknown = 0,
        enmCharTypeSingleByte = 1,
        enmCharTypeUtf16 = 2,
        enmCharTypeUtf32 = 4,
    };

    // "UTF-8", "ASCII", "ANSI" -> 1; "UTF-16" -> 2; "UTF-32", "WCHAR_T" -> 4 (names compared exactly).
    // Any other name fails the check "ConvertStringCodePageToEnum" and gives enmCharTypeUnknown.
    static TenmCharType ConvertStringCodePageToEnum(const char* codePage);

    // Length of a leading UTF-16 byte-order mark (FF FE): 2, else 0.
    static size_t GetUnicodeSize(const char* buffer);

    // Converts sourceBytes bytes of source into destination and returns the number of destination
    // units written (no NUL). The result must fit into destinationSize bytes, else it raises.
    static size_t ConvertBuffer(const char* source, size_t sourceBytes, const char* sourceCodePage, char* destination,
                                size_t destinationSize, const char* destinationCodePage);

    // New narrow blocks (reference count 0), NUL-terminated; length -1 measures the text.
    static CStringData* ConvertStringToStringDataA(const wchar_t* text, const char* destinationCodePage,
                                                   const char* sourceCodePage, size_t length = size_t(-1));
    static CStringData* ConvertStringToStringDataA(const char* text, size_t length = size_t(-1));

    // New wide blocks (reference count 0, four-byte units), NUL-terminated.
    static CStringData* ConvertStringToStringDataW(const char* text, const char* destinationCodePage,
                                                   const char* sourceCodePage, size_t length = size_t(-1));
    static CStringData* ConvertStringToStringDataW(const wchar_t* text, size_t length = size_t(-1));
};

class CStringConversionQt
{
public:
    // QString::fromUtf8 of the text; a null text gives a null QString.
    static QString ConvertTcharToQString(const char* text);
    // QString::fromUcs4 of the text; a null text gives a null QString.
    static QString ConvertTcharToQString(const wchar_t* text);
    // A new narrow block (count 0) with the UTF-8 bytes of the text.
    static void ConvertQStringToStringDataA(const QString& text, CStringData*& block);
};

} // namespace String
