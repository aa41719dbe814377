#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"
#include "vkCore/vkString/vkString.h"

namespace XmlSerialization
{
// Steps of the second old format generation (update pass, builds up to 650).
class CZurn2ProjectUpdater
{
public:
    CZurn2ProjectUpdater() {}
    void UpdateZurnProject(Velkor::CXmlManipulator& document, long build);

    static const stProjectUpdateStep* GetSteps();

    // Every element gets a uuid.
    static void OnXmlFileUpdateToVersion_649(Velkor::CXmlManipulator& document);
    // The visual attributes of every element move into entries of one visual-data element.
    static void OnXmlFileUpdateToVersion_650(Velkor::CXmlManipulator& document);

    // Gives the element a new uuid when it has none; returns its uuid.
    static XString GenerateElementUuidIfMissing(Velkor::XmlElement element);
    static void MigrateAllVisualSettings(Velkor::XmlElement element, Velkor::XmlElement visualData);
    // Moves one attribute into the element's entry (made on the first attribute moved); returns
    // the entry.
    static Velkor::XmlElement MigrateSingleVisualSetting(const char* name, Velkor::XmlElement element,
                                                         Velkor::XmlElement visualData, Velkor::XmlElement entry);
};
} // namespace XmlSerialization
