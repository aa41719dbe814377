#pragma once

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over byte strings.

#include <cstddef>
#include <string>

// Four characters per three bytes; a final group of one or two bytes is padded with "=".
std::string base64_encode(const unsigned char* bytes, size_t count);

// Decodes Base64 text. White space (blanks, tabs, line breaks) is skipped; decoding ends at
// the padding. Any other character outside the alphabet, or data after the padding, raises
// Velkor::CException. A single character left over at the end gives no byte.
std::string base64_decode(const std::string& text);
