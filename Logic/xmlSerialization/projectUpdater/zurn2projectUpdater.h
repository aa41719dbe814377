#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"

namespace XmlSerialization
{
// Steps of the second old format generation (update pass, builds up to 650).
class CZurn2ProjectUpdater
{
public:
    CZurn2ProjectUpdater() {}
    void UpdateZurnProject(Velkor::CXmlManipulator& document, long build);

    static const stProjectUpdateStep* GetSteps();

    static void OnXmlFileUpdateToVersion_649(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_650(Velkor::CXmlManipulator& document);
};
} // namespace XmlSerialization
