#pragma once

// The extension through which a declaration knows its own annotations element among its
// children; the marker an annotations element leaves where it stood; annotation arrays and texts.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementAnnotations.h"

namespace ProgramParser2
{

class CAstAnnotationAbleExtension : public Velkor::Containers::CObjectExtension
{
public:
    CAstAnnotationAbleExtension() = default;
    // A copy finds its own annotations element among the copied children on first use.
    CAstAnnotationAbleExtension(const CAstAnnotationAbleExtension&) : m_searchPending(true) {}
    CAstAnnotationAbleExtension& operator=(const CAstAnnotationAbleExtension&)
    {
        m_annotations.Set(nullptr);
        m_searchPending = true;
        return *this;
    }

    void ExtendIntrospection(Velkor::Containers::CObjectIntrospection& introspection) override;

    TAstElementsList& GetElementsList();
    void TryToSearchAnnotationsIfNeccessary();
    bool HasAnnotations();
    CAstAnnotations& GetOrAddAstAnnotations();
    // A block after those the declaration has; it becomes the declaration's.
    CAstAnnotations& AddAstAnnotations();
    long AttachAnnotations(CAstAnnotations& annotations);
    TAstElementsIterator FindAnnotationsElementInElementList();
    void DetachAnnotations() { m_annotations.Set(nullptr); }
    void onChildObjectAttached(void* child);

private:
    bool m_searchPending = false;
    Velkor::Containers::CChildSingleWeak<CAstAnnotations> m_annotations{nullptr};
};

class CAstAnnotationsOriginalLocation : public CAstElement
{
public:
    CAstAnnotationsOriginalLocation() : CAstElement(NullText()) {}
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElement::InitObject(introspection);
        introspection.RegisterProperty(m_annotationsIndex, "annotations-index");
    }
    XString GetElementType() const override { return XString("annotations-orignal-location"); }
    CAstElementBase* Duplicate() const override { return new CAstAnnotationsOriginalLocation(*this); }
    int GetHashCalculateMethod() override { return 2; }
    bool IsElementHashable() override { return false; }
    bool IsFormattingElement() override { return true; }

    long GetAnnotationsIndex() const { return m_annotationsIndex.Get(); }
    void SetAnnotationsIndex(long index) { m_annotationsIndex.Set(index); }

private:
    TLongProperty m_annotationsIndex{0};
};

class CAstAnnotationArray : public CAstHierachyElement
{
public:
    CAstAnnotationArray() : CAstHierachyElement(NullText()) {}
    XString GetElementType() const override { return XString("annotation-array"); }
    CAstElementBase* Duplicate() const override { return new CAstAnnotationArray(*this); }
    XString ConvertToCodeBetweenChilds() override { return XString(","); }
    TenmCompareType GetChildsCompareType() override { return COMPARE_BY_ORDER; }
    TenmCompareActionType GetDefaultCompareAction() override { return COMPARE_ACTION_PARENT_DIFFERENT; }
    TenmSeparatorType GetSeparatorAfter(bool) override { return SEPARATOR_NONE; }
    TenmSeparatorPolicy GetChildSeparatorPolicy() override { return SEPARATOR_POLICY_DOMINANT; }
    TenmSeparatorType GetChildSeparator(bool shortMode) override
    {
        return shortMode ? SEPARATOR_NONE : SEPARATOR_NEW_LINE;
    }
    TenmSeparatorType GetFirstChildSeparator(bool shortMode) override
    {
        return shortMode ? SEPARATOR_NONE : SEPARATOR_NEW_LINE;
    }
    TenmGroupSeparatorPolicy GetGroupBeginSeparatorPolicy(bool) override { return GROUP_SEPARATOR_INLINE; }
    TenmGroupSeparatorPolicy GetGroupEndSeparatorPolicy(bool shortMode) override
    {
        return shortMode ? GROUP_SEPARATOR_INLINE : GROUP_SEPARATOR_LINE_BEFORE_OUTER;
    }
    XString GetChildIndention() override { return XString(""); }
};

class CAstAnnotationText : public CAstElement
{
public:
    CAstAnnotationText() : CAstElement(NullText()) {}
    XString GetElementType() const override { return XString("annotation-text"); }
    CAstElementBase* Duplicate() const override { return new CAstAnnotationText(*this); }
    TenmCompareActionType GetDefaultCompareAction() override { return COMPARE_ACTION_PARENT_DIFFERENT; }
};

} // namespace ProgramParser2
