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

// An element whose uuid and kind a kept entry names: the entry's values win over the element's own,
// what the entry lacks joins it, and no second entry is made (whose values the loader would apply
// over the stored ones).
TEST(Zurn2FormatSteps, AnEntryAlreadyKeptForAnElementWinsOverItsOwnAttributes)
{
    const struct
    {
        const char* element;
        const char* entries;
        const char* expected;
    } cases[] = {
        // The stored position stays; the element's goes.
        {R"(<entity uuid="u-b" position-x="500"/>)", R"(<entity uuid="u-b" position-x="100" position-y="700"/>)",
         R"(<entity uuid="u-b" position-x="100" position-y="700"/>)"},
        // A value the entry lacks joins it.
        {R"(<entity uuid="u-b" position-x="500" size-x="80"/>)", R"(<entity uuid="u-b" position-x="100"/>)",
         R"(<entity uuid="u-b" position-x="100" size-x="80"/>)"},
        // The old name of a value the entry holds in the current one counts as the same value.
        {R"(<entity uuid="u-b" bk-color="1" splitted="true"/>)", R"(<entity uuid="u-b" bg-color="2" split="false"/>)",
         R"(<entity uuid="u-b" bg-color="2" split="false"/>)"},
        // Of two entries of the element, one holding the value is enough.
        {R"(<entity uuid="u-b" position-y="5"/>)",
         R"(<entity uuid="u-b" position-x="1"/><entity uuid="u-b" position-y="2"/>)",
         R"(<entity uuid="u-b" position-x="1"/><entity uuid="u-b" position-y="2"/>)"},
        // An entry of another kind with the uuid is another object's: the element gets its own.
        {R"(<entity uuid="u-b" position-x="500"/>)", R"(<region uuid="u-b" position-x="100"/>)",
         R"(<region uuid="u-b" position-x="100"/><entity uuid="u-b" position-x="500"/>)"},
    };
    for (const auto& c : cases)
    {
        const std::string before = std::string("<maroka><module name=\"M\">") + c.element + "</module><visual-data>" +
                                   c.entries + "</visual-data></maroka>";
        std::string bare = c.element;
        bare = bare.substr(0, bare.find(' ')) + " uuid=\"u-b\"/>";
        const std::string after = std::string("<maroka><module name=\"M\">") + bare + "</module><visual-data>" +
                                  c.expected + "</visual-data></maroka>";
        EXPECT_EQ(Canonical(after), RunStepOnText(before, &CZurn2ProjectUpdater::OnXmlFileUpdateToVersion_650))
            << before;
    }
}
