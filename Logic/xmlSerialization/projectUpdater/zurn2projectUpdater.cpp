#include "Logic/xmlSerialization/projectUpdater/zurn2projectUpdater.h"

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterXml.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

// The name a visual attribute has in the current format (step 1000 renames the two old ones).
std::string CurrentName(const char* name)
{
    if (std::strcmp(name, "bk-color") == 0)
        return "bg-color";
    if (std::strcmp(name, "splitted") == 0)
        return "split";
    return name;
}

// The entry holds the value, in its old name or its current one.
bool EntryHolds(const XmlElement& entry, const char* name)
{
    const std::string current = CurrentName(name);
    if (entry->HasAttribute(current.c_str()))
        return true;
    return (current == "bg-color" && entry->HasAttribute("bk-color")) ||
           (current == "split" && entry->HasAttribute("splitted"));
}

std::string EntryKey(const XString& tag, const XString& uuid)
{
    return std::string(tag.GetString(), tag.GetLength()) + '\n' + std::string(uuid.GetString(), uuid.GetLength());
}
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
    // The entries stored for an element win over its own attributes, which would otherwise make a
    // later entry whose values the loader applies over the stored ones: a value the entries hold is
    // dropped from the element, one they lack joins the first of them.
    std::map<std::string, std::vector<XmlElement>> stored;
    for (const XmlElement& entry : Select(visualData, "*[@uuid]"))
        stored[EntryKey(entry->GetName(), entry->GetAttribute("uuid"))].push_back(entry);
    for (const XmlElement& element : Select(document, "//*[not(ancestor-or-self::visual-data)]"))
    {
        const auto entries = element->HasAttribute("uuid")
                                 ? stored.find(EntryKey(element->GetName(), element->GetAttribute("uuid")))
                                 : stored.end();
        if (entries == stored.end())
        {
            MigrateAllVisualSettings(element, visualData);
            continue;
        }
        for (const char* name : g_visualAttributes)
        {
            if (!element->HasAttribute(name))
                continue;
            const bool held = std::any_of(entries->second.begin(), entries->second.end(),
                                          [name](const XmlElement& entry) { return EntryHolds(entry, name); });
            if (!held)
                entries->second.front()->SetAttribute(name, element->GetAttribute(name).GetString());
            element->RemoveAttribute(name);
        }
    }
}
} // namespace XmlSerialization
