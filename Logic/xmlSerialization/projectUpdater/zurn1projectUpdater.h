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

    // Unique foreign-key names; linkTo settings become many-to-many-relation elements.
    static void OnXmlFileUpdateToVersion_291(Velkor::CXmlManipulator& document);
    // The import origin is removed.
    static void OnXmlFileUpdateToVersion_292(Velkor::CXmlManipulator& document);
    // Foreign-key aliases become attributes.
    static void OnXmlFileUpdateToVersion_405(Velkor::CXmlManipulator& document);
    // Cascade and type settings grouped by side.
    static void OnXmlFileUpdateToVersion_409(Velkor::CXmlManipulator& document);
    // Inheritance settings become inheritance-parent and inheritance-child elements.
    static void OnXmlFileUpdateToVersion_414(Velkor::CXmlManipulator& document);
    // Table options grouped.
    static void OnXmlFileUpdateToVersion_451(Velkor::CXmlManipulator& document);

    static void OnXmlFileUpdateToVersion_291_ConvertLinkTo(Velkor::XmlElement foreignKey);
    static void OnXmlFileUpdateToVersion_409_Convert(Velkor::XmlElement properties, const char* setting,
                                                     const char* group, const char* newName);
};
} // namespace XmlSerialization
