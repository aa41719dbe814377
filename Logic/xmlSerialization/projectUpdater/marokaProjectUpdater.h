#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"

namespace XmlSerialization
{
// Steps of the current format generation (update pass, builds up to 1583).
class CMarokaProjectUpdater
{
public:
    CMarokaProjectUpdater() {}
    void UpdateMarokaProject(Velkor::CXmlManipulator& document, long build);

    static const stProjectUpdateStep* GetSteps();

    static void OnXmlFileUpdateToVersion_1000(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1178(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1179(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1195(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1263(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1330(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1356(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1388(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1499(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1501(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1533(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1555(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1571(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1572(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1576(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1583(Velkor::CXmlManipulator& document);
};
} // namespace XmlSerialization
