#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"

namespace XmlSerialization
{
// The rename of the old root zurnova to maroka (builds below 1000).
class CZurn2toMarokaProjectUpdater
{
public:
    CZurn2toMarokaProjectUpdater() {}
    void UpdateZurnProject(Velkor::CXmlManipulator& document, long build);

    // The first element named zurnova, found anywhere, is renamed maroka.
    static void RenameMarokaElement(Velkor::CXmlManipulator& document);
};
} // namespace XmlSerialization
