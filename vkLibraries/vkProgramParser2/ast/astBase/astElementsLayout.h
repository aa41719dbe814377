#pragma once

// Leaf elements that carry text without structure: marks, unknown statements, anchors, empty
// statements, opaque code blocks, comments, white space, line ends, indentation, commands.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{

#define VK_AST_LEAF_KIND(ClassName, kind)                                                                              \
    XString GetElementType() const override                                                                            \
    {                                                                                                                  \
        return XString(kind);                                                                                          \
    }                                                                                                                  \
    CAstElementBase* Duplicate() const override                                                                        \
    {                                                                                                                  \
        return new ClassName(*this);                                                                                   \
    }

class CAstSystemMark : public CAstElement
{
public:
    CAstSystemMark() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstSystemMark, "system-mark")
    int GetHashCalculateMethod() override { return 3; }
};

class CAstUnknownCommand : public CAstElement
{
public:
    CAstUnknownCommand() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstUnknownCommand, "unknown")
    int GetHashCalculateMethod() override { return 3; }
};

class CAstEmptyStatement : public CAstElement
{
public:
    CAstEmptyStatement() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstEmptyStatement, "empty-statement")
    int GetHashCalculateMethod() override { return 3; }
};

class CAstCustomCodeBlock : public CAstElement
{
public:
    CAstCustomCodeBlock() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstCustomCodeBlock, "code-block")
    int GetHashCalculateMethod() override { return 3; }
};

class CAstAnchor : public CAstElement
{
public:
    CAstAnchor() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstAnchor, "anchor")
};

class CAstCommand : public CAstElement
{
public:
    CAstCommand() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstCommand, "command")
};

class CAstComment : public CAstElement
{
public:
    CAstComment() : CAstElement(NullText()) {}
    VK_AST_LEAF_KIND(CAstComment, "comment")
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElement::InitObject(introspection);
        introspection.RegisterProperty(m_commentStart, "comment-start");
        introspection.RegisterProperty(m_commentEnd, "comment-end");
    }
    XString ConvertToCodeBefore() override { return CodeText(m_commentStart.Get()); }
    XString ConvertToCodeAfter() override { return CodeText(m_commentEnd.Get()); }
    bool IsElementHashable() override { return false; }

    XString GetCommentStart() const { return m_commentStart.Get(); }
    void SetCommentStart(const XString& text) { m_commentStart.Set(text); }
    XString GetCommentEnd() const { return m_commentEnd.Get(); }
    void SetCommentEnd(const XString& text) { m_commentEnd.Set(text); }

private:
    TStringProperty m_commentStart{NullText()};
    TStringProperty m_commentEnd{NullText()};
};

#define VK_AST_FORMATTING_KIND(ClassName, kind)                                                                        \
    class ClassName : public CAstElement                                                                               \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit ClassName(const XString& content = NullText()) : CAstElement(NullText()) { m_content.Set(content); }  \
        VK_AST_LEAF_KIND(ClassName, kind)                                                                              \
        bool IsElementHashable() override { return false; }                                                            \
        TenmSeparatorType GetSeparatorAfter(bool) override { return SEPARATOR_NONE; }                                  \
        bool IsFormattingElement() override { return true; }                                                           \
    };

VK_AST_FORMATTING_KIND(CAstWhitespace, "white-space")
VK_AST_FORMATTING_KIND(CAstNewLine, "new-line")
VK_AST_FORMATTING_KIND(CAstIndent, "indent")

#undef VK_AST_FORMATTING_KIND

} // namespace ProgramParser2
