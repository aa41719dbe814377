#pragma once

// Markdown text (UTF-8) to an HTML fragment: GitHub's dialect without task lists (tables,
// strikethrough, permissive autolinks); raw HTML in the text passes through unchanged.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <cstddef>

namespace Velkor
{
enum MarkdownProcessor
{
    Md4cProcessor = 0,
};

class CMarkdownManipulatorImpl;

class CMarkdownManipulator
{
public:
    // A processor other than md4c gives an inert manipulator: nothing is loaded, the HTML is empty.
    explicit CMarkdownManipulator(MarkdownProcessor processor);
    CMarkdownManipulator(MarkdownProcessor processor, const XString& text);
    ~CMarkdownManipulator();
    VK_NO_COPY(CMarkdownManipulator);

    // length bytes of text; the largest size_t means up to the terminating NUL (a null text is empty).
    void LoadMarkdown(const char* text, size_t length);
    // Raises "Markdown MD4C generator error %d" when md4c fails.
    XString GenerateHtml();

    // The HTML of the text up to its first NUL.
    static XString ConvertMarkdownToHtml(MarkdownProcessor processor, XString text);

private:
    CMarkdownManipulatorImpl* m_impl;
    MarkdownProcessor m_processor;
};
} // namespace Velkor
