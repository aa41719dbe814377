#include "vkCore/vkDataStructures/metadata/metadataObjects.h"
#include "vkCore/vkDataStructures/metadata/metadataVisitors.h"

namespace Velkor
{
namespace Metadata
{
XString BaseObject::ShowAsString(TenmShowStringAsType form, bool packed, bool showVariableValues) const
{
    if (form == ShowAsStringPrefix)
    {
        HierarchyVisitorVqlAsStringPrefix visitor(showVariableValues);
        visitor.TraverseTree(this);
        return XString("[") + visitor.GetText() + "]";
    }
    if (form == ShowAsXml)
    {
        HierarchyVisitorVqlAsXml visitor;
        visitor.SetExportVariables(showVariableValues);
        visitor.TraverseTree(this);
        XString text = visitor.GetDocument().SaveToBuffer(packed);
        text.Replace("<?xml version=\"1.0\"?>\n", "");
        if (!text.IsEmpty())
            text.Delete(text.GetLength() - 1, 1);
        return text;
    }
    return XString(static_cast<const char*>(nullptr));
}

XString NammedNumericObject::GetStringValue() const
{
    return XString(String::CSmartStringConvert::FromLong(static_cast<long>(m_value)));
}

XString NammedSizeObject::GetStringValue() const
{
    return XString(String::CSmartStringConvert::FromSizeT(static_cast<size_t>(m_value)));
}
} // namespace Metadata
} // namespace Velkor
