/*
 * Declares the two directions of the conversion, both entered through static Convert calls.
 * Writing is that one call, while reading builds a short-lived reader that recurses from
 * ProceedXmlChilds through the Load methods and back for nested elements.
 */
#pragma once

// The lossless XML form of a syntax tree: root "ast", one XML element per tree element named by
// its kind, properties that differ from their initial value as attributes, children in order.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <map>

namespace ProgramParser2
{
class CAbstractSyntaxTree;
class CAstElementsFactory;
class CAstTemplateUse;

class CConvertAstToXml
{
public:
    static bool Convert(CAbstractSyntaxTree& tree, Velkor::CXmlManipulator& document, bool bSaveModifiedFlags);
};

struct stConvertXmlToAstCustomVisitor
{
    virtual ~stConvertXmlToAstCustomVisitor() {}
    // Called after the element's properties and full name are set but before its children are
    // read. An element that later XML merges into is reported again.
    virtual void onElementLoaded(CAbstractSyntaxTree& tree, CAstElement& element) = 0;
};

class CConvertXmlToAst
{
public:
    // Maps "kind#name" to the latest sibling loaded under it, for merging. The pointers are
    // borrowed.
    typedef std::map<XString, CAstElement*> TmapTypeAstElements;

    CConvertXmlToAst(const CAstElementsFactory& factory, Velkor::CXmlManipulator& document, CAbstractSyntaxTree& tree,
                     stConvertXmlToAstCustomVisitor* visitor);

    static bool Convert(const CAstElementsFactory& factory, Velkor::CXmlManipulator& document,
                        CAbstractSyntaxTree& tree, stConvertXmlToAstCustomVisitor* visitor);
    // Loads below `target` instead of the tree's root, while names are still resolved through the
    // tree's namespace manager.
    static bool Convert(const CAstElementsFactory& factory, Velkor::CXmlManipulator& document,
                        CAbstractSyntaxTree& tree, CAstHierachyElement& target,
                        stConvertXmlToAstCustomVisitor* visitor);

    bool ProceedXmlChilds(Velkor::XmlElement xml, CAstHierachyElement& parent);
    bool LoadAstElementFromXmlElement(Velkor::XmlElement xml, CAstHierachyElement& parent, CAstElement*& previous,
                                      TmapTypeAstElements& map);
    CAstElement* LoadAstElementContentFromXmlElement(CAstElement& element, Velkor::XmlElement xml);
    bool LoadAstAnnotationsFromXmlElement(CAstElement& owner, Velkor::XmlElement xml, bool another);
    bool LoadAstTemplateFromXmlElement(CAstElement& owner, Velkor::XmlElement xml);
    bool LoadTemplateFromXmlElement(CAstTemplateUse& use, Velkor::XmlElement xml);
    bool ComputeElementFullName(CAstElement& element);

private:
    // The reader owns none of these; they must outlive it.
    Velkor::CXmlManipulator& m_document;
    CAbstractSyntaxTree& m_tree;
    const CAstElementsFactory& m_factory;
    // May be null, in which case no one is notified.
    stConvertXmlToAstCustomVisitor* m_visitor;
};

} // namespace ProgramParser2
