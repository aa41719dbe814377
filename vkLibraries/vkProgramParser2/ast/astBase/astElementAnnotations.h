/*
 * Declares the four levels of an annotation tree: a group, its annotations, and the values and
 * key-values inside them. The overrides steer how the shared element code lays out, compares and
 * copies each level. Most layout methods take a short-mode flag or ignore it, which decides
 * whether an element stays on one line or spreads over several. Text properties start out as null,
 * and for an annotation's source text null means that it has to be written from its parts.
 */
#pragma once

// Annotation groups, annotations, values and key-values. A parsed annotation writes the text
// it was read from until it is marked modified; then it writes itself from its parts.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{

// The type number selects the element type name: 0 "annotations-raw", 1 "annotations", 2
// "annotations-standalone".
class CAstAnnotations : public CAstHierachyElement
{
public:
    explicit CAstAnnotations(int annotationsType = 1);
    CAstAnnotations(const CAstAnnotations&) = default;

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;
    XString GetElementType() const override;
    // Goes through the copy constructor, so a new member is carried over without further work as
    // long as it can be copied.
    CAstElementBase* Duplicate() const override { return new CAstAnnotations(*this); }

    int GetHashCalculateMethod() override { return 2; }
    int GetMergePolicy() override { return 5; }
    TenmSeparatorPolicy GetSeparatorAfterPolicy() override { return SEPARATOR_POLICY_DOMINANT; }
    TenmSeparatorType GetSeparatorBefore(bool) override { return SEPARATOR_EMPTY_LINE; }
    XString GetChildIndention() override { return XString(" * "); }
    void AdjustGroupContent(XString& groupBegin, XString& groupEnd) override;

    int GetAnnotationsType() const { return m_annotationsType; }
    // Not checked here; a number outside 0 to 2 makes GetElementType() throw.
    void SetAnnotationsType(int annotationsType) { m_annotationsType = annotationsType; }
    long GetAnnotationsIndex() const { return m_annotationsIndex.Get(); }
    void SetAnnotationsIndex(long index) { m_annotationsIndex.Set(index); }
    // A doc comment that stands between the words of a declaration: its text is the declaration's,
    // so the block writes nothing of its own.
    bool IsInDeclaration() const { return m_inDeclaration.Get(); }
    void SetInDeclaration(bool inDeclaration) { m_inDeclaration.Set(inDeclaration); }

private:
    // A plain member, unlike the two properties below, so InitObject() doesn't register it.
    int m_annotationsType;
    TLongProperty m_annotationsIndex{0};
    TBoolProperty m_inDeclaration{false};
};

// Has two ways of writing itself, chosen by WritesOriginal(). Code that changes the children of a
// parsed annotation has to see to it that the element is marked modified, or the old text is
// written again.
class CAstAnnotation : public CAstHierachyElement
{
public:
    explicit CAstAnnotation(const XString& name = NullText());
    CAstAnnotation(const CAstAnnotation&) = default;

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;
    XString GetElementType() const override { return XString("annotation"); }
    CAstElementBase* Duplicate() const override { return new CAstAnnotation(*this); }

    // This method, ConvertToCodeAfter() and HasAnyConvertableChildElementsToCode() depend on the
    // same choice; change them together.
    XString ConvertToCodeBefore() override;
    XString ConvertToCodeAfter() override;
    bool HasAnyConvertableChildElementsToCode() override;
    XString ConvertToCodeBetweenChilds() override;

    int GetHashCalculateMethod() override { return 4; }
    TenmCompareActionType GetDefaultCompareAction() override { return COMPARE_ACTION_PARENT_DIFFERENT; }
    TenmGroupSeparatorPolicy GetGroupBeginSeparatorPolicy(bool) override { return GROUP_SEPARATOR_INLINE; }
    // In short mode the whole annotation stays on one line. Otherwise the children start on a new
    // line, by GetFirstChildSeparator(), and the closing part gets a line of its own.
    TenmGroupSeparatorPolicy GetGroupEndSeparatorPolicy(bool shortMode) override
    {
        return shortMode ? GROUP_SEPARATOR_INLINE : GROUP_SEPARATOR_LINE_BEFORE;
    }
    TenmSeparatorType GetFirstChildSeparator(bool shortMode) override
    {
        return shortMode ? SEPARATOR_NONE : SEPARATOR_NEW_LINE;
    }

    XString GetOriginalContent() const { return m_originalContent.Get(); }
    // The text is used only while the element is not marked modified; passing null makes the
    // annotation write itself from its parts.
    void SetOriginalContent(const XString& text) { m_originalContent.Set(text); }

private:
    // Tests for null, not for emptiness: an empty stored text still counts as the original and is
    // written as nothing.
    bool WritesOriginal() const { return !m_modified && !m_originalContent.Get().IsNull(); }
    TStringProperty m_originalContent{NullText()};
};

// A leaf that holds one value. The quotes or other enclosing text are kept apart in the
// encapsuler, so GetValue() returns the value without them.
class CAstAnnotationValue : public CAstElement
{
public:
    explicit CAstAnnotationValue(const XString& value = NullText());
    CAstAnnotationValue(const CAstAnnotationValue&) = default;

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;
    XString GetElementType() const override { return XString("annotation-value"); }
    CAstElementBase* Duplicate() const override { return new CAstAnnotationValue(*this); }

    XString ConvertToCodeBefore() override;
    // The same text closes the value as opened it, so an encapsuler has to be symmetric, like a
    // quote; brackets with different ends belong in the value itself.
    XString ConvertToCodeAfter() override { return ConvertToCodeBefore(); }
    XString ConvertToCode() override { return CodeText(m_value.Get()); }

    // The hash is the value alone, so 'abc' and "abc" give the same one.
    XString GetCustomElementHash(bool) const override { return m_value.Get(); }
    TenmCompareActionType GetDefaultCompareAction() override { return COMPARE_ACTION_PARENT_DIFFERENT; }
    // No separator on either side, so the value stands directly against its neighbours, such as
    // the divider of a key-value.
    TenmSeparatorType GetSeparatorAfter(bool) override { return SEPARATOR_NONE; }
    TenmSeparatorType GetSeparatorBefore(bool) override { return SEPARATOR_NONE; }

    XString GetValue() const { return m_value.Get(); }
    void SetValue(const XString& value) { m_value.Set(value); }
    XString GetEncapsuler() const { return m_encapsuler.Get(); }
    void SetEncapsuler(const XString& encapsuler) { m_encapsuler.Set(encapsuler); }

private:
    TStringProperty m_value{NullText()};
    TStringProperty m_encapsuler{NullText()};
};

// The key is the element's name and the value is held by its children, so a value can itself be a
// nested structure.
class CAstAnnotationKeyValue : public CAstHierachyElement
{
public:
    explicit CAstAnnotationKeyValue(const XString& key = NullText(), const XString& divider = NullText());
    CAstAnnotationKeyValue(const CAstAnnotationKeyValue&) = default;

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;
    XString GetElementType() const override { return XString("annotation-key-value"); }
    CAstElementBase* Duplicate() const override { return new CAstAnnotationKeyValue(*this); }

    XString ConvertToCodeBefore() override;
    // Key, encapsulers and divider are all written before the children, so nothing is left to
    // close.
    XString ConvertToCodeAfter() override { return XString(""); }

    TenmCompareActionType GetDefaultCompareAction() override { return COMPARE_ACTION_PARENT_DIFFERENT; }
    // In long mode each pair gets a line of its own, while the group and first-child settings
    // below keep the value on the line of its key.
    TenmSeparatorType GetSeparatorAfter(bool shortMode) override
    {
        return shortMode ? SEPARATOR_NONE : SEPARATOR_NEW_LINE;
    }
    TenmSeparatorType GetSeparatorBefore(bool shortMode) override
    {
        return shortMode ? SEPARATOR_NONE : SEPARATOR_NEW_LINE;
    }
    TenmGroupSeparatorPolicy GetGroupBeginSeparatorPolicy(bool) override { return GROUP_SEPARATOR_INLINE; }
    TenmGroupSeparatorPolicy GetGroupEndSeparatorPolicy(bool) override { return GROUP_SEPARATOR_INLINE; }
    TenmSeparatorType GetFirstChildSeparator(bool) override { return SEPARATOR_NONE; }

    XString GetEncapsuler() const { return m_encapsuler.Get(); }
    // Encloses the key only; a CAstAnnotationValue child has an encapsuler of its own.
    void SetEncapsuler(const XString& encapsuler) { m_encapsuler.Set(encapsuler); }
    XString GetDivider() const { return m_divider.Get(); }
    void SetDivider(const XString& divider) { m_divider.Set(divider); }

private:
    TStringProperty m_encapsuler{NullText()};
    // Written as it is, with no spaces added, so any wanted around it must be part of the divider:
    // " = " rather than "=".
    TStringProperty m_divider{NullText()};
};

} // namespace ProgramParser2
