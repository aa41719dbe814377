#pragma once

// Writing the generated sources (generateTableTexts, generateStoreQueries): their C string
// literals, and the file.

#include <cstdio>
#include <fstream>
#include <string>

namespace Configuration
{
namespace Generated
{
// A C string literal of the bytes, NUL included: a line of the generated source ends after each
// line break of the text and every 96 bytes of it.
inline std::string Literal(const std::string& bytes)
{
    std::string out("\"");
    size_t column = 0;
    for (const unsigned char c : bytes)
    {
        bool breaks = ++column == 96;
        if (c == '\\' || c == '"')
            out += std::string("\\") + static_cast<char>(c);
        else if (c == '\n')
        {
            out += "\\n";
            breaks = true;
        }
        else if (c < 0x20 || c >= 0x7f || c == '?')
        {
            char code[8];
            std::snprintf(code, sizeof(code), "\\%03o", c);
            out += code;
        }
        else
            out += static_cast<char>(c);
        if (breaks)
        {
            out += "\"\n        \"";
            column = 0;
        }
    }
    return out + "\"";
}

// The image's bytes apart from its runs of zeros, as segment rows of the generated source.
inline std::string ImageSegments(const std::string& image, size_t& count)
{
    const size_t kZeroRun = 32;
    std::string rows;
    size_t position = 0;
    count = 0;
    while (position < image.size())
    {
        while (position < image.size() && image[position] == '\0')
            ++position;
        if (position == image.size())
            break;
        size_t end = position;
        size_t zeros = 0;
        while (end < image.size() && zeros < kZeroRun)
        {
            zeros = image[end] == '\0' ? zeros + 1 : 0;
            ++end;
        }
        end -= zeros;
        rows += "    {" + std::to_string(position) + ", " + std::to_string(end - position) + ",\n        " +
                Literal(image.substr(position, end - position)) + "},\n";
        ++count;
        position = end;
    }
    return rows;
}

// Writes the source through a temporary file beside it and a rename; false (with the error line
// written) when either fails.
inline bool WriteSource(const std::string& output, const std::string& source)
{
    const std::string temporary = output + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << source;
        file.close();
        if (!file)
        {
            std::fprintf(stderr, "Error: can't write [%s]\n", temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        std::fprintf(stderr, "Error: can't rename [%s] to [%s]\n", temporary.c_str(), output.c_str());
        return false;
    }
    return true;
}
} // namespace Generated
} // namespace Configuration
