#pragma once

// Bases of every syntax-tree element: the introspectable element with its kind and deep copy,
// the leaf with its texts and the five tool interfaces, and the element with ordered children.
// Every character of a parsed file lives in exactly one text of one element; writing the texts
// back in tree order gives the file again.

#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3Object.h"
#include "vkCore/vkString/vkString.h"

namespace ProgramParser2
{
class CAstElement;
class CAstHierachyElement;
struct stVisitorElementInfoStruct;

inline XString NullText()
{
    return XString(XString::GetNullString());
}
// True only for the null string itself: source text that reads "(NULL)" is text, not null.
inline bool IsNullBlock(const XString& text)
{
    return text.GetString() == XString::GetNullString().GetString();
}
// The text of a property for writing, every byte of it: the null string counts as the empty text.
inline XString CodeText(const XString& text)
{
    return IsNullBlock(text) ? XString("") : text;
}

typedef Velkor::Containers::CPropertyType<XString> TStringProperty;
typedef Velkor::Containers::CPropertyType<bool> TBoolProperty;
typedef Velkor::Containers::CPropertyType<long> TLongProperty;

class CAstElementBase : public Velkor::Containers::CObject
{
public:
    CAstElementBase() = default;
    CAstElementBase(const CAstElementBase&) = default;
    ~CAstElementBase() override {}

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;

    virtual XString GetElementType() const;
    virtual XString GetDebugObjectValues(bool withEmptyValues) const;
    virtual CAstElementBase* Duplicate() const;

    bool IsElementType(const char* kind) const;
    XString GetDebugRepresentation(bool withEmptyValues) const;
};

class IConvertToCode
{
public:
    virtual ~IConvertToCode() {}
    virtual XString ConvertToCodeBefore() = 0;
    virtual XString ConvertToCodeAfter() = 0;
    virtual XString ConvertToCode() = 0;
    virtual XString ConvertToCodeBetweenChilds() = 0;
    virtual bool HasAnyConvertableChildElementsToCode() = 0;
};

class ICalculateElementHash
{
public:
    virtual ~ICalculateElementHash() {}
    virtual int GetHashCalculateMethod() = 0;
    virtual XString GetCustomElementHash(bool withChilds) const = 0;
    virtual bool IsElementHashable() = 0;
};

class ICompareElement
{
public:
    enum TenmCompareType
    {
        COMPARE_BY_HASH = 0,
        COMPARE_BY_ORDER = 1
    };
    enum TenmCompareActionType
    {
        COMPARE_ACTION_PARENT_DIFFERENT = 0,
        COMPARE_ACTION_NOTIFY = 1
    };
    enum TenmNotifyElementTreeState
    {
        ELEMENT_MISSING = 0,
        ELEMENT_EXCESS = 1,
        ELEMENT_DIFFERENT = 2
    };
    virtual ~ICompareElement() {}
    virtual bool CanCompareChilds(CAstHierachyElement& sourceParent, CAstHierachyElement& destinationParent,
                                  CAstElement& source, CAstElement& destination) = 0;
    virtual TenmCompareType GetChildsCompareType() = 0;
    virtual TenmCompareActionType GetDefaultCompareAction() = 0;
    virtual TenmCompareActionType GetMissingElementAction(TenmNotifyElementTreeState, stVisitorElementInfoStruct&) = 0;
    virtual TenmCompareActionType GetExcessElementAction(TenmNotifyElementTreeState, stVisitorElementInfoStruct&) = 0;
    virtual TenmCompareActionType GetDifferentElementAction(TenmNotifyElementTreeState,
                                                            stVisitorElementInfoStruct&) = 0;
};

class ICodeReformatter
{
public:
    enum TenmSeparatorType
    {
        SEPARATOR_NONE = 0,
        SEPARATOR_NEW_LINE = 1,
        SEPARATOR_RESERVED = 2,
        SEPARATOR_SPACE = 3,
        SEPARATOR_EMPTY_LINE = 4
    };
    enum TenmSeparatorPolicy
    {
        SEPARATOR_POLICY_NORMAL = 0,
        SEPARATOR_POLICY_DOMINANT = 1,
        SEPARATOR_POLICY_NONE = 2
    };
    enum TenmGroupSeparatorPolicy
    {
        GROUP_SEPARATOR_LINE_BEFORE = 0,
        GROUP_SEPARATOR_LINE_AFTER = 1,
        GROUP_SEPARATOR_LINE_BEFORE_OUTER = 2,
        GROUP_SEPARATOR_INLINE = 3
    };
    virtual ~ICodeReformatter() {}
    virtual TenmSeparatorType GetSeparatorAfter(bool shortMode) = 0;
    virtual TenmSeparatorPolicy GetSeparatorAfterPolicy() = 0;
    virtual TenmSeparatorType GetSeparatorBeforeOtherType(bool shortMode) = 0;
    virtual TenmSeparatorType GetSeparatorBefore(bool shortMode) = 0;
    virtual TenmSeparatorPolicy GetSeparatorBeforePolicy() = 0;
    virtual TenmSeparatorPolicy GetChildSeparatorPolicy() = 0;
    virtual TenmSeparatorType GetChildSeparator(bool shortMode) = 0;
    virtual TenmGroupSeparatorPolicy GetGroupBeginSeparatorPolicy(bool shortMode) = 0;
    virtual TenmGroupSeparatorPolicy GetGroupEndSeparatorPolicy(bool shortMode) = 0;
    virtual TenmSeparatorType GetFirstChildSeparator(bool shortMode) = 0;
    virtual bool IsFormattingElement() = 0;
    virtual XString GetChildIndention() = 0;
    virtual void AdjustGroupContent(XString& groupBegin, XString& groupEnd) = 0;
};

class IMergeElement
{
public:
    virtual ~IMergeElement() {}
    virtual int GetMergePolicy() = 0;
};

class CAstElement : public CAstElementBase,
                    public IConvertToCode,
                    public ICalculateElementHash,
                    public ICompareElement,
                    public ICodeReformatter,
                    public IMergeElement
{
public:
    explicit CAstElement(const XString& name = NullText());
    CAstElement(const CAstElement& other) = default;
    ~CAstElement() override {}

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;
    CAstElementBase* Duplicate() const override;

    virtual XString GetContent() const;
    virtual void SetContent(XString content);
    virtual void SetModifiedFlag(bool modified);

    XString ConvertToCodeBefore() override;
    XString ConvertToCodeAfter() override;
    XString ConvertToCode() override;
    XString ConvertToCodeBetweenChilds() override { return XString(""); }
    bool HasAnyConvertableChildElementsToCode() override { return false; }

    int GetHashCalculateMethod() override { return 0; }
    bool IsElementHashable() override { return true; }
    XString GetCustomElementHash(bool withChilds) const override;

    bool CanCompareChilds(CAstHierachyElement&, CAstHierachyElement&, CAstElement&, CAstElement&) override
    {
        return true;
    }
    TenmCompareType GetChildsCompareType() override { return COMPARE_BY_HASH; }
    TenmCompareActionType GetDefaultCompareAction() override { return COMPARE_ACTION_NOTIFY; }
    TenmCompareActionType GetMissingElementAction(TenmNotifyElementTreeState, stVisitorElementInfoStruct&) override
    {
        return GetDefaultCompareAction();
    }
    TenmCompareActionType GetExcessElementAction(TenmNotifyElementTreeState, stVisitorElementInfoStruct&) override
    {
        return GetDefaultCompareAction();
    }
    TenmCompareActionType GetDifferentElementAction(TenmNotifyElementTreeState, stVisitorElementInfoStruct&) override
    {
        return GetDefaultCompareAction();
    }

    TenmSeparatorType GetSeparatorAfter(bool) override { return SEPARATOR_NEW_LINE; }
    TenmSeparatorPolicy GetSeparatorAfterPolicy() override { return SEPARATOR_POLICY_NORMAL; }
    TenmSeparatorType GetSeparatorBeforeOtherType(bool shortMode) override { return GetSeparatorBefore(shortMode); }
    TenmSeparatorType GetSeparatorBefore(bool) override { return SEPARATOR_NEW_LINE; }
    TenmSeparatorPolicy GetSeparatorBeforePolicy() override { return SEPARATOR_POLICY_NORMAL; }
    TenmSeparatorPolicy GetChildSeparatorPolicy() override { return SEPARATOR_POLICY_NONE; }
    TenmSeparatorType GetChildSeparator(bool) override { return SEPARATOR_NONE; }
    TenmGroupSeparatorPolicy GetGroupBeginSeparatorPolicy(bool) override { return GROUP_SEPARATOR_LINE_BEFORE; }
    TenmGroupSeparatorPolicy GetGroupEndSeparatorPolicy(bool) override { return GROUP_SEPARATOR_LINE_BEFORE; }
    TenmSeparatorType GetFirstChildSeparator(bool) override { return SEPARATOR_NEW_LINE; }
    bool IsFormattingElement() override { return false; }
    XString GetChildIndention() override { return NullText(); }
    void AdjustGroupContent(XString&, XString&) override {}

    int GetMergePolicy() override { return 1; }

    XString GetContentBefore() const { return m_contentBefore.Get(); }
    void SetContentBefore(const XString& text) { m_contentBefore.Set(text); }
    XString GetContentAfter() const { return m_contentAfter.Get(); }
    void SetContentAfter(const XString& text) { m_contentAfter.Set(text); }
    XString GetName() const { return m_name.Get(); }
    void SetName(const XString& name) { m_name.Set(name); }
    XString GetFullName() const { return m_fullName.Get(); }
    void SetFullName(const XString& fullName) { m_fullName.Set(fullName); }
    XString GetMemberAccessModifier() const { return m_memberAccessModifier.Get(); }
    void SetMemberAccessModifier(const XString& text) { m_memberAccessModifier.Set(text); }
    XString GetNamespace() const;

    void SetElementInLongLineMode(bool longLine) { m_longLine.Set(longLine); }
    bool GetElementInLongLineMode() const { return m_longLine.Get(); }
    bool GetModifiedFlag() const { return m_modified; }

    // The "content" property itself, also on hierarchy elements (the XML form reads it).
    XString GetContentProperty() const { return m_content.Get(); }
    void SetContentProperty(const XString& text) { m_content.Set(text); }

protected:
    TStringProperty m_content{NullText()};
    TStringProperty m_contentBefore{NullText()};
    TStringProperty m_contentAfter{NullText()};
    TStringProperty m_name{NullText()};
    TStringProperty m_fullName{NullText()};
    TStringProperty m_memberAccessModifier{NullText()};
    TBoolProperty m_longLine{false};
    bool m_modified = false;
};

typedef Velkor::Containers::CChildList<CAstElement, Velkor::Containers::DuplicateAllocator> TAstElementsList;
typedef TAstElementsList::iterator TAstElementsIterator;

class CAstHierachyElement : public CAstElement
{
public:
    explicit CAstHierachyElement(const XString& name = NullText());
    CAstHierachyElement(const CAstHierachyElement& other) = default;
    CAstHierachyElement& operator=(const CAstHierachyElement& other) = default;
    ~CAstHierachyElement() override {}

    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override;
    CAstElementBase* Duplicate() const override;

    XString GetContent() const override;
    void SetContent(XString content) override;
    void SetModifiedFlag(bool modified) override;

    XString ConvertToCodeBefore() override;
    XString ConvertToCodeAfter() override;
    bool HasAnyConvertableChildElementsToCode() override { return !m_elements.empty(); }
    XString GetCustomElementHash(bool withChilds) const override;

    virtual void onChildElementAddedToChildList(CAstElement& child);

    XString GetGroupBeginContent() const { return m_groupBegin.Get(); }
    void SetGroupBeginContent(const XString& text) { m_groupBegin.Set(text); }
    XString GetGroupEndContent() const { return m_groupEnd.Get(); }
    void SetGroupEndContent(const XString& text) { m_groupEnd.Set(text); }

    TAstElementsList& GetElementsList() { return m_elements; }
    const TAstElementsList& GetElementsList() const { return m_elements; }

    TAstElementsIterator GetIteratorForChild(CAstElement& child);
    CAstElement& AddAstElementByIterator(TAstElementsIterator position, CAstElement& element);
    bool ReplaceAstElementByIterator(TAstElementsIterator position, CAstElement& element);
    bool RemoveAstElementByIterator(TAstElementsIterator position);

protected:
    TAstElementsList m_elements{nullptr};
    TStringProperty m_groupBegin{NullText()};
    TStringProperty m_groupEnd{NullText()};
};

} // namespace ProgramParser2
