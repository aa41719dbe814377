#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"

namespace XmlSerialization
{
// Conversion of the first old format generation into the second (builds below 600).
class CZurn1to2ProjectUpdater
{
public:
    CZurn1to2ProjectUpdater() {}
    void PreupdateZurnProject(Velkor::CXmlManipulator& document, long build);
    void UpdateZurnProject(Velkor::CXmlManipulator& document, long build);

    // Include elements into external-module elements.
    static void MigrateIncludeSettings(Velkor::CXmlManipulator& document);
    // Project settings, module settings and ORM attributes, in this order.
    static void MigrateZurn1ToZurn2(Velkor::CXmlManipulator& document);
};
} // namespace XmlSerialization
