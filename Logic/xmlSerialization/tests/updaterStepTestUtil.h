#pragma once

// Before/after fixtures of the format steps: the before document (blank text dropped) is run
// through the step and compared with the after document in canonical form.

#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include <functional>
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

// The step leaves the document as it was.
inline void ExpectUnchanged(const std::string& text, const TDocumentStep& step)
{
    SCOPED_TRACE(text);
    EXPECT_EQ(Canonical(text), RunStepOnText(text, step));
}
} // namespace XmlSerializationTest
