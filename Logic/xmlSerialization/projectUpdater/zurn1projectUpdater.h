#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"

namespace XmlSerialization
{
// Steps of the first old format generation (pre-update pass).
class CZurn1ProjectUpdater
{
public:
    CZurn1ProjectUpdater() {}
    void UpdateZurnProject(Velkor::CXmlManipulator& document, long build);

    static const stProjectUpdateStep* GetSteps();

    static void OnXmlFileUpdateToVersion_291(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_292(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_405(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_409(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_414(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_451(Velkor::CXmlManipulator& document);
};
} // namespace XmlSerialization
