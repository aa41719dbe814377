/*
 * Turns Markdown into HTML by passing a stored text to md4c's md_html and collecting the pieces it
 * emits. CMarkdownManipulator keeps the text in CMarkdownManipulatorImpl: LoadMarkdown replaces it
 * and GenerateHtml renders it anew on each call. Both check the processor first, so with another
 * value the text stays empty and md4c is not called.
 */
#include "vkLibraries/vkMarkdown/markdownManipulator.h"

#include "vkCore/vkExceptions/exception.h"

#include <md4c-html.h>

#include <cstring>

namespace Velkor
{
class CMarkdownManipulatorImpl
{
public:
    XString GenerateHtmlMD4C();
    static void md4c_write_callback(const char* data, unsigned size, void* output);

    XString m_text = XString("");
};

// md4c hands over the HTML in pieces that are not NUL-terminated, so each is appended by its size;
// output is the XString whose address went to md_html.
void CMarkdownManipulatorImpl::md4c_write_callback(const char* data, unsigned size, void* output)
{
    *static_cast<XString*>(output) += XString(data, size);
}

XString CMarkdownManipulatorImpl::GenerateHtmlMD4C()
{
    // Permissive URL, e-mail and www autolinks, tables and strikethrough; md4c's diagnostics
    // go to the standard error stream.
    const unsigned parser_flags = 0x070C;
    const unsigned renderer_flags = 0x0001;
    XString output("");
    const int result = md_html(m_text.GetString(), static_cast<MD_SIZE>(m_text.GetLength()), md4c_write_callback,
                               &output, parser_flags, renderer_flags);
    if (result != 0)
        VK_THROW_EXCEPTION_MSG("Markdown MD4C generator error %d", result);
    return output;
}

CMarkdownManipulator::CMarkdownManipulator(MarkdownProcessor processor)
    : m_impl(new CMarkdownManipulatorImpl()), m_processor(processor)
{
}

CMarkdownManipulator::CMarkdownManipulator(MarkdownProcessor processor, const XString& text)
    : CMarkdownManipulator(processor)
{
    // The delegated constructor has finished by now, so if this throws, the destructor still runs
    // and frees m_impl.
    LoadMarkdown(text.GetString(), text.GetLength());
}

CMarkdownManipulator::~CMarkdownManipulator()
{
    delete m_impl;
}

void CMarkdownManipulator::LoadMarkdown(const char* text, size_t length)
{
    if (m_processor != Md4cProcessor)
        return;
    if (length == static_cast<size_t>(-1))
        length = text ? std::strlen(text) : 0;
    m_impl->m_text = text ? XString(text, length) : XString("");
}

XString CMarkdownManipulator::GenerateHtml()
{
    if (m_processor != Md4cProcessor)
        return XString("");
    return m_impl->GenerateHtmlMD4C();
}

XString CMarkdownManipulator::ConvertMarkdownToHtml(MarkdownProcessor processor, XString text)
{
    CMarkdownManipulator manipulator(processor);
    // A null XString is passed on as nullptr, which loads as empty text.
    manipulator.LoadMarkdown(text.IsNull() ? nullptr : text.GetString(), static_cast<size_t>(-1));
    return manipulator.GenerateHtml();
}
} // namespace Velkor
