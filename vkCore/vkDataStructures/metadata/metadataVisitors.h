#pragma once

// The visitors of a metadata tree: the one-line prefix text, the XML form that the query
// stylesheets translate, and the list of the tree's variables.

#include "vkCore/vkDataStructures/metadata/metadataObjects.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <list>

namespace Velkor
{
namespace Metadata
{
class HierarchyVisitorVqlAsStringPrefix : public Containers::TreeHierarchyVisitor
{
public:
    explicit HierarchyVisitorVqlAsStringPrefix(bool showVariableValues = false)
        : m_text(), m_showVariableValues(showVariableValues)
    {
    }

    bool onObjectBegin(const Containers::ITreeObject* object) override;
    bool onObjectEnd(const Containers::ITreeObject* object) override;
    bool onObjectBeforeFirstChild(const Containers::ITreeObject* object) override;
    bool onObjectBetweenChild(const Containers::ITreeObject* object) override;
    bool onObjectAfterLastChild(const Containers::ITreeObject* object) override;

    const XString& GetText() const { return m_text; }

private:
    XString m_text;
    bool m_showVariableValues;
};

class HierarchyVisitorVqlAsXml : public Containers::TreeHierarchyVisitor
{
public:
    HierarchyVisitorVqlAsXml();

    bool onObjectBegin(const Containers::ITreeObject* object) override;
    bool onObjectEnd(const Containers::ITreeObject* object) override;

    // Named atoms are attributes unless the current parent stores them as elements.
    bool IsObjectStoredAsAttribute(const Containers::ITreeObject* object) const;

    void SetExportVariables(bool exportVariables) { m_exportVariables = exportVariables; }
    CXmlManipulator& GetDocument() { return m_document; }

private:
    bool m_documentCreated;
    CXmlManipulator m_document;
    XmlElement m_current;
    bool m_exportVariables;
};

class HierarchyVisitorVqlGetVariables : public Containers::TreeHierarchyVisitor
{
public:
    bool onObjectBegin(const Containers::ITreeObject* object) override;
    bool onObjectEnd(const Containers::ITreeObject* object) override { return true; }

    const std::list<const IVariablableObject*>& GetVariables() const { return m_variables; }

private:
    std::list<const IVariablableObject*> m_variables;
};
} // namespace Metadata
} // namespace Velkor
