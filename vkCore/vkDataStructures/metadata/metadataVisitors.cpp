#include "vkCore/vkDataStructures/metadata/metadataVisitors.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorHelper.h"

namespace Velkor
{
namespace Metadata
{
namespace
{
const char* VariablePlaceholder(const IVariablableObject& variable)
{
    return variable.IsEncapsuledVariable() ? "[[?]][E]" : "[[?]]";
}
} // namespace

bool HierarchyVisitorVqlAsStringPrefix::onObjectBegin(const Containers::ITreeObject* object)
{
    const BaseObject& node = Containers::ITreeObject::GetAs<BaseObject>(object);
    if (!node.IsEnabled())
        return false;
    m_text += node.GetStringName();
    m_text += ' ';
    const IVariablableObject* variable = CachedDynamicCast<const IVariablableObject>(object);
    if (variable && !m_showVariableValues)
    {
        m_text += VariablePlaceholder(*variable);
        return true;
    }
    const XString value = node.GetStringValue();
    if (!dynamic_cast<const Containers::ITreeContainer*>(object) && value.IsNull())
        m_text += "-";
    else if (!value.IsNull())
        m_text += value;
    return true;
}

bool HierarchyVisitorVqlAsStringPrefix::onObjectEnd(const Containers::ITreeObject*)
{
    return true;
}

bool HierarchyVisitorVqlAsStringPrefix::onObjectBeforeFirstChild(const Containers::ITreeObject*)
{
    m_text += "[";
    return true;
}

bool HierarchyVisitorVqlAsStringPrefix::onObjectBetweenChild(const Containers::ITreeObject*)
{
    m_text += "; ";
    return true;
}

bool HierarchyVisitorVqlAsStringPrefix::onObjectAfterLastChild(const Containers::ITreeObject*)
{
    m_text += "]";
    return true;
}

HierarchyVisitorVqlAsXml::HierarchyVisitorVqlAsXml() : m_documentCreated(false), m_current(), m_exportVariables(true) {}

bool HierarchyVisitorVqlAsXml::IsObjectStoredAsAttribute(const Containers::ITreeObject* object) const
{
    if (!CachedDynamicCast<const NammedAtomObject>(object))
        return false;
    return !Containers::ITreeObject::GetAs<Containers::ITreeContainer>(m_parent).StoreChildrenAsElements();
}

bool HierarchyVisitorVqlAsXml::onObjectBegin(const Containers::ITreeObject* object)
{
    const BaseObject& node = Containers::ITreeObject::GetAs<BaseObject>(object);
    if (!node.IsEnabled())
        return false;
    const XString name = CXmlManipulatorHelper::ConvertCamelCaseToXmlName(node.GetStringName());
    XString value = node.GetStringValue();
    const IVariablableObject* variable = CachedDynamicCast<const IVariablableObject>(object);
    if (variable && !m_exportVariables)
        value = VariablePlaceholder(*variable);
    if (!m_documentCreated)
    {
        m_document.NewDocument(name.GetString(), XmlNamespace());
        m_current = m_document.GetRootElement();
        m_documentCreated = true;
        if (!value.IsNullOrEmpty())
            m_current->SetInnerContent(value.GetString(), true);
        return true;
    }
    if (IsObjectStoredAsAttribute(object))
    {
        if (!value.IsNull())
            m_current->SetAttribute(name.GetString(), value.GetString());
        return true;
    }
    m_current = m_current->AddElement(name.GetString());
    if (!value.IsNullOrEmpty())
        m_current->SetInnerContent(value.GetString(), true);
    return true;
}

bool HierarchyVisitorVqlAsXml::onObjectEnd(const Containers::ITreeObject* object)
{
    if (m_parent && IsObjectStoredAsAttribute(object))
        return true;
    if (m_current)
        m_current = m_current->GetParent();
    return true;
}

bool HierarchyVisitorVqlGetVariables::onObjectBegin(const Containers::ITreeObject* object)
{
    const BaseObject& node = Containers::ITreeObject::GetAs<BaseObject>(object);
    if (!node.IsEnabled())
        return false;
    if (const IVariablableObject* variable = CachedDynamicCast<const IVariablableObject>(object))
        m_variables.push_back(variable);
    return true;
}
} // namespace Metadata
} // namespace Velkor
