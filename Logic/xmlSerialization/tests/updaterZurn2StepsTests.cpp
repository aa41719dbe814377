#include "Logic/xmlSerialization/projectUpdater/zurn2projectUpdater.h"
#include "Logic/xmlSerialization/tests/updaterStepTestUtil.h"

#include <gtest/gtest.h>

using namespace XmlSerializationTest;
using XmlSerialization::CZurn2ProjectUpdater;

TEST(Zurn2FormatSteps, UuidsForEveryElementThatHasNone)
{
    size_t generated = 0;
    ExpectFixturePair("zurn2/649", [&](Velkor::CXmlManipulator& document) {
        CZurn2ProjectUpdater::OnXmlFileUpdateToVersion_649(document);
        generated = MaskGeneratedUuids(document);
    });
    EXPECT_EQ(4u, generated);
}

TEST(Zurn2FormatSteps, VisualAttributesMoveIntoOneEntryPerElement)
{
    ExpectFixturePair("zurn2/650", &CZurn2ProjectUpdater::OnXmlFileUpdateToVersion_650);
}

TEST(Zurn2FormatSteps, AVisualDataElementAlreadyThereKeepsItsEntriesAndTakesTheRest)
{
    // A current-format file without a version runs the step over layout it already keeps.
    ExpectFixturePair("zurn2/650-kept", &CZurn2ProjectUpdater::OnXmlFileUpdateToVersion_650);
}
