/*
 * Declares the walk that writes an XML tree as YAML text: CXmlToYamlConvertor passes its
 * document's root to vkYamlInXmlTreeVisitor, which collects the text in one string while contexts
 * carry layout choices from a node to its children.
 */
#pragma once

// The XML form of YAML back to YAML text.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{

class CXmlManipulator;

// One per visited node: its Visit method sets the flags on entering, TraverseXmlTree the index,
// and the children read both as their parent's.
struct vkYamlInXmlTreeVisitorContext
{
    long m_childIndex = 0;
    bool m_bFlowMapping = false;
    bool m_bFlowSequence = false;
    bool m_bSameLine = false;
};

class vkYamlInXmlTreeVisitor
{
public:
    vkYamlInXmlTreeVisitor() : m_text(""), m_depth(0) {}
    virtual ~vkYamlInXmlTreeVisitor() {}

    typedef vkYamlInXmlTreeVisitorContext TContext;

    virtual bool VisitRoot(XmlElement element, bool entering, TContext& own, TContext& parent);
    virtual bool VisitSequence(XmlElement element, bool entering, TContext& own, TContext& parent);
    virtual bool VisitItem(XmlElement element, bool entering, TContext& own, TContext& parent);
    virtual bool VisitBranchElement(XmlElement element, bool entering, TContext& own, TContext& parent);
    virtual bool VisitLeafElement(XmlElement element, bool entering, TContext& own, TContext& parent);

    static bool TraverseXmlTree(vkYamlInXmlTreeVisitor& visitor, XmlElement element, TContext& parent);

    const XString& GetText() const { return m_text; }

    // Scalars and keys as YAML text: plain where YAML reads them back unchanged, else in
    // double quotes with escapes.
    static XString QuoteScalar(const XString& value, bool flow);
    static XString QuoteKey(const XString& key);

private:
    void NewLine(long depth);
    bool SameLine(const TContext& parent) const;

    XString m_text;
    // Nesting level, two spaces each; the root and sequences take one off for their content.
    long m_depth;
};

class CXmlToYamlConvertor
{
public:
    explicit CXmlToYamlConvertor(CXmlManipulator& document) : m_document(document) {}
    virtual ~CXmlToYamlConvertor() {}

    XString ConvertToBuffer();

private:
    // Held by reference, so the document must outlive the convertor.
    CXmlManipulator& m_document;
};

} // namespace Velkor
