#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"
#include "vkCore/vkString/Helpers/StringPathHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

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

    // The pieces of step 1195, in the order the step calls them.
    static void OnXmlFileUpdateToVersion_1195_ModuleHeader(Velkor::CXmlManipulator& document);
    // Moves each object element in place of its `<type>-ref` element; raises for a reference
    // that names no object.
    static void OnXmlFileUpdateToVersion_1195_ReplaceRefs(Velkor::CXmlManipulator& document, XString type);
    static void OnXmlFileUpdateToVersion_1195_MigrateNamespacesFromOrmProperties(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(Velkor::CXmlManipulator& document);
    static void OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(Velkor::XmlElement element);
    static void OnXmlFileUpdateToVersion_1195_RecalculateName(Velkor::CXmlManipulator& document, XString type);

    // Namespace arithmetic with the backslash separator.
    static const Velkor::CStringPathHelper g_pathHelper;
};
} // namespace XmlSerialization
