#include "Logic/xmlSerialization/projectUpdater/zurn2projectUpdater.h"

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterXml.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

using namespace Velkor;
using namespace XmlSerialization::UpdaterXml;

namespace XmlSerialization
{
namespace
{
const char* const g_visualAttributes[] = {"txt-color",
                                          "bk-color",
                                          "size-x",
                                          "size-x2",
                                          "size-y",
                                          "size-y2",
                                          "position-x",
                                          "position-y",
                                          "center-position-x",
                                          "center-position-y",
                                          "caption1-position-x",
                                          "caption2-position-x",
                                          "caption1-position-y",
                                          "caption2-position-y",
                                          "split",
                                          "splitted"};
} // namespace

XString CZurn2ProjectUpdater::GenerateElementUuidIfMissing(XmlElement element)
{
    if (!element->HasAttribute("uuid"))
        element->SetAttribute("uuid", CUuidHelper::GenerateUuid().GetString());
    return element->GetAttribute("uuid");
}

void CZurn2ProjectUpdater::OnXmlFileUpdateToVersion_649(CXmlManipulator& document)
{
    for (const XmlElement& element : Select(document, "//*"))
        GenerateElementUuidIfMissing(element);
}

XmlElement CZurn2ProjectUpdater::MigrateSingleVisualSetting(const char* name, XmlElement element, XmlElement visualData,
                                                            XmlElement entry)
{
    if (!element->HasAttribute(name))
        return entry;
    if (!entry)
    {
        entry = AddElementFrom(visualData, element->GetName().GetString(), element);
        entry->SetAttribute("uuid", element->GetAttribute("uuid").GetString());
    }
    entry->SetAttribute(name, element->GetAttribute(name).GetString());
    element->RemoveAttribute(name);
    return entry;
}

void CZurn2ProjectUpdater::MigrateAllVisualSettings(XmlElement element, XmlElement visualData)
{
    XmlElement entry;
    for (const char* name : g_visualAttributes)
        entry = MigrateSingleVisualSetting(name, element, visualData, entry);
}

void CZurn2ProjectUpdater::OnXmlFileUpdateToVersion_650(CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (!root)
        return;
    // A document that already keeps its layout in visual-data (a current-format file without a version)
    // keeps that element: its entries stay as they are, and any visual attributes left on other elements
    // join it, where a second element would hold the entries and the loader reads only the first.
    XmlElement visualData = SelectFirst(document, "/*/visual-data");
    if (!visualData)
    {
        visualData = root->AddElement("visual-data");
        for (const XmlElement& element : Select(document, "//*"))
            MigrateAllVisualSettings(element, visualData);
        return;
    }
    for (const XmlElement& element : Select(document, "//*[not(ancestor-or-self::visual-data)]"))
        MigrateAllVisualSettings(element, visualData);
}
} // namespace XmlSerialization
