#pragma once

// Where a text can't become XML character data: bytes that are not UTF-8, or a character that
// XML 1.0 doesn't allow (every control character below 0x20 but tab, line feed and carriage
// return, and U+FFFE and U+FFFF; NUL, where libxml2 ends a text, is left to the readers). Readers that turn outside
// text into XML documents tell the place before libxml2 does, which names only its own document.

#include <cstddef>
#include <string>

namespace String
{
struct stXmlTextFault
{
    bool found = false;
    bool control = false;      // a control character
    bool noncharacter = false; // U+FFFE or U+FFFF (valid UTF-8); neither: bytes that are not UTF-8
    unsigned long code = 0;    // the character, where control or noncharacter
    unsigned char byte = 0;    // the first byte at the place
    size_t offset = 0;         // of that byte
    size_t line = 0;           // from 1; LF, CR LF and a lone CR each end one line
};

// The first such place of the text; with `utf8` false, only control characters count.
stXmlTextFault FindTextXmlCannotHold(const char* text, size_t size, bool utf8);

// The fault in words, for a message that names what holds it: "holds the control character 0x01,
// which HOLDER can't hold", "holds the character U+FFFE, which HOLDER can't hold" or "holds the byte
// 0xE9, which is not UTF-8 text".
std::string XmlTextFaultWords(const stXmlTextFault& fault, const char* holder);

// A name (of a file, most often) as a message shows it: each control byte (a line end among them)
// and each byte that is not UTF-8 text written as \xHH, so that the name stays on its line, a
// document can hold it and each of its bytes can be told.
std::string ShownName(const char* text, size_t size);
} // namespace String
