/*
 * Receives fragments and turns them into plain strings that grow in the order of the parser's
 * calls. The trace keeps two views of each fragment, while the copy keeps only content. Nothing is
 * cleared between parses, so a notifier used twice holds both results.
 */
#pragma once

// Notifiers that build no tree: one traces every fragment with its kind and texts, the other
// concatenates the fragment contents.

#include "vkLibraries/vkProgramParser2/parsers/base/parserFragment.h"

namespace ProgramParser2
{

class CParserMarksNotifier : public IParserNotifier
{
public:
    explicit CParserMarksNotifier(bool includeWhitespace = false) : m_includeWhitespace(includeWhitespace) {}

    void onParsedFragment(const stParserFragmentInfo& info) override
    {
        // The switch covers the type "whitespace" alone: "new_line" fragments are traced and
        // system marks dropped whatever its value.
        if (info.m_type == "system_mark" || (!m_includeWhitespace && info.m_type == "whitespace"))
            return;
        XString name = info.m_type;
        if (info.m_kind == FRAGMENT_GROUP_BEGIN)
            name += "_begin";
        else if (info.m_kind == FRAGMENT_GROUP_END)
            name += "_end";
        // A group begin of type "x" with content "ab" adds "x_begin[ab]" here, and
        // "x_begin[opening|inner|closing]" to the marks trace.
        m_typeTrace += name;
        m_typeTrace += "[";
        m_typeTrace += Text(info.m_content);
        m_typeTrace += "]";
        m_marksTrace += name;
        m_marksTrace += "[";
        m_marksTrace += Text(info.m_openingContent);
        m_marksTrace += "|";
        m_marksTrace += Text(info.m_innerContent);
        m_marksTrace += "|";
        m_marksTrace += Text(info.m_closingContent);
        m_marksTrace += "]";
    }

    bool m_includeWhitespace;
    XString m_typeTrace{""};
    XString m_marksTrace{""};

private:
    // A null text is written as an empty one, so the brackets and bars stand in every entry.
    static const char* Text(const XString& text) { return IsNullText(text) ? "" : text.GetString(); }
};

class CParserCopyNotifier : public IParserNotifier
{
public:
    void onParsedFragment(const stParserFragmentInfo& info) override
    {
        if (!IsNullText(info.m_content))
            m_copy += info.m_content;
    }
    XString m_copy{""};
};

} // namespace ProgramParser2
