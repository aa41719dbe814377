#pragma once

// The chain of format updaters that brings a project document of an older build up to the
// current format in memory: a pre-update pass per file read and an update pass on the
// assembled document.

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace XmlSerialization
{
class CProjectUpdater
{
public:
    CProjectUpdater() {}

    void PreupdateZurnProjectFile(Velkor::CXmlManipulator& document);
    // Removes the root's version attribute at its end (not when a step raises).
    void UpdateZurnProjectFile(Velkor::CXmlManipulator& document);

    // The text after the last "." of the root's version read as a number: 0 without the
    // attribute, the null integer when the text has no ".".
    static long GetProjectVersionNumber(Velkor::CXmlManipulator& document);
    static void RemoveCurrentVersionAttribute(Velkor::CXmlManipulator& document);
};
} // namespace XmlSerialization
