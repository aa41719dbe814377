#pragma once

// Before/after fixtures of the format steps: the before document (blank text dropped) is run
// through the step and compared with the after document in canonical form.

#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <string>

namespace XmlSerializationTest
{
typedef std::function<void(Velkor::CXmlManipulator&)> TDocumentStep;

inline std::string UpdaterFixture(const std::string& name)
{
    return ReadFileText(FixturePath("updater/" + name));
}

// The canonical text of the document after the step ran on the text.
inline std::string RunStepOnText(const std::string& text, const TDocumentStep& step)
{
    Velkor::CXmlManipulator document;
    LoadText(document, Canonical(text));
    step(document);
    return Canonical(DocumentText(document));
}

// Runs the step on "<name>.before.xml" and expects "<name>.after.xml".
inline void ExpectFixturePair(const std::string& name, const TDocumentStep& step)
{
    SCOPED_TRACE(name);
    const std::string expected = Canonical(UpdaterFixture(name + ".after.xml"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, RunStepOnText(UpdaterFixture(name + ".before.xml"), step));
}

// A step and the name of its before and after fixtures.
struct stStepFixture
{
    const char* name;
    XmlSerialization::TProjectUpdateStep step;
};

// Each step turns its before fixture into its after fixture.
inline void ExpectFixturePairs(std::initializer_list<stStepFixture> fixtures)
{
    for (const stStepFixture& fixture : fixtures)
        ExpectFixturePair(fixture.name, fixture.step);
}

// Generated uuids (the random version 4 form) read "MASKED"; returns how many there were and
// expects them distinct.
inline size_t MaskGeneratedUuids(Velkor::CXmlManipulator& document)
{
    static const std::regex uuidForm("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::map<std::string, size_t> owners;
    size_t count = 0;
    const Velkor::XmlElementList elements = document.GetXPathAsElements("//*[@uuid]", Velkor::XmlNamespaceList2());
    for (const Velkor::XmlElement& element : *elements)
    {
        const std::string uuid = Str(element->GetAttribute("uuid"));
        if (!std::regex_match(uuid, uuidForm))
            continue;
        // A visual-data entry repeats the uuid of its element.
        if (Str(element->GetParent()->GetName()) != "visual-data")
        {
            EXPECT_EQ(0u, owners[uuid]++) << uuid;
        }
        element->SetAttribute("uuid", "MASKED");
        ++count;
    }
    return count;
}

// The step leaves the document as it was.
inline void ExpectUnchanged(const std::string& text, const TDocumentStep& step)
{
    SCOPED_TRACE(text);
    EXPECT_EQ(Canonical(text), RunStepOnText(text, step));
}
} // namespace XmlSerializationTest
