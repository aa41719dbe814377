#pragma once

// Helpers of the project-document tests: progress recording, a recording step table for the
// updater chain, documents from text and paths of the authored fixtures.

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"
#include "Logic/xmlSerialization/tests/progressRecorder.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "testing/vkTestFiles.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace XmlSerializationTest
{
// The builds of the current format generation's steps.
const long kMarokaSteps[] = {1000, 1178, 1179, 1195, 1263, 1330, 1356, 1388,
                             1499, 1501, 1533, 1555, 1571, 1572, 1576, 1583};

// The status texts of the current generation's steps above the build, in order.
inline std::vector<std::string> MarokaTextsAbove(long build)
{
    std::vector<std::string> texts;
    for (long step : kMarokaSteps)
        if (build < step)
            texts.push_back("Updating Maroka project to version " + std::to_string(step));
    return texts;
}

// The first list followed by the second.
inline std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What the recording step table ran, in order: "zurn1:291", "include", "convert", "zurn2:649",
// "rename", "maroka:1000", ...; a step named in FailingSteps() raises instead.
inline std::vector<std::string>& RecordedSteps()
{
    static std::vector<std::string> steps;
    return steps;
}
inline std::set<std::string>& FailingSteps()
{
    static std::set<std::string> steps;
    return steps;
}
inline void RecordStep(const std::string& name)
{
    if (FailingSteps().count(name))
        VK_THROW_EXCEPTION_MSG("Recorded step %s failed", name.c_str());
    RecordedSteps().push_back(name);
}
template <long N>
void RecordZurn1(Velkor::CXmlManipulator&)
{
    RecordStep("zurn1:" + std::to_string(N));
}
template <long N>
void RecordZurn2(Velkor::CXmlManipulator&)
{
    RecordStep("zurn2:" + std::to_string(N));
}
template <long N>
void RecordMaroka(Velkor::CXmlManipulator&)
{
    RecordStep("maroka:" + std::to_string(N));
}
inline void RecordInclude(Velkor::CXmlManipulator&)
{
    RecordStep("include");
}
inline void RecordConvert(Velkor::CXmlManipulator&)
{
    RecordStep("convert");
}
inline void RecordRename(Velkor::CXmlManipulator&)
{
    RecordStep("rename");
}

inline const XmlSerialization::stProjectUpdaterStepTables& RecordingTables()
{
    using XmlSerialization::stProjectUpdateStep;
    static const stProjectUpdateStep zurn1[] = {
        {291, &RecordZurn1<291>}, {292, &RecordZurn1<292>}, {405, &RecordZurn1<405>}, {409, &RecordZurn1<409>},
        {414, &RecordZurn1<414>}, {451, &RecordZurn1<451>}, {0x7FFFFFFE, nullptr}};
    static const stProjectUpdateStep zurn2[] = {
        {649, &RecordZurn2<649>}, {650, &RecordZurn2<650>}, {0x7FFFFFFE, nullptr}};
    static const stProjectUpdateStep maroka[] = {
        {1000, &RecordMaroka<1000>}, {1178, &RecordMaroka<1178>}, {1179, &RecordMaroka<1179>},
        {1195, &RecordMaroka<1195>}, {1263, &RecordMaroka<1263>}, {1330, &RecordMaroka<1330>},
        {1356, &RecordMaroka<1356>}, {1388, &RecordMaroka<1388>}, {1499, &RecordMaroka<1499>},
        {1501, &RecordMaroka<1501>}, {1533, &RecordMaroka<1533>}, {1555, &RecordMaroka<1555>},
        {1571, &RecordMaroka<1571>}, {1572, &RecordMaroka<1572>}, {1576, &RecordMaroka<1576>},
        {1583, &RecordMaroka<1583>}, {0x7FFFFFFE, nullptr}};
    static const XmlSerialization::stProjectUpdaterStepTables tables = {zurn1,          zurn2,          maroka,
                                                                        &RecordInclude, &RecordConvert, &RecordRename};
    return tables;
}

// Installs the recording table for the life of the object.
class CRecordingStepTable
{
public:
    CRecordingStepTable()
    {
        RecordedSteps().clear();
        FailingSteps().clear();
        XmlSerialization::SetProjectUpdaterStepTablesForTests(&RecordingTables());
    }
    ~CRecordingStepTable()
    {
        XmlSerialization::SetProjectUpdaterStepTablesForTests(nullptr);
        FailingSteps().clear();
    }
};

inline void LoadText(Velkor::CXmlManipulator& document, const std::string& text)
{
    ASSERT_TRUE(document.LoadFromBuffer(XString(text.c_str()), Velkor::CFilePath("test.xml")));
}

inline std::string Str(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}

// The authored fixtures of this module's tests.
inline std::string FixturePath(const std::string& relative)
{
    return std::string(VK_XML_SERIALIZATION_FIXTURES) + "/" + relative;
}
struct stToolRun
{
    int exitCode = -1;
    std::string output;
};

// Runs a tool with arguments and standard input; 30 s at most.
inline stToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = std::string())
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.start(QString::fromStdString(program), list);
    stToolRun run;
    if (!process.waitForStarted(30000))
        return run;
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
    {
        process.kill();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QByteArray bytes = process.readAllStandardOutput();
    run.output.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return run;
}

// The canonical form of an XML text with blank text nodes dropped (xmllint --noblanks, then
// --c14n).
inline std::string Canonical(const std::string& xml)
{
    const stToolRun compact = RunTool("xmllint", {"--noblanks", "-"}, xml);
    EXPECT_EQ(0, compact.exitCode);
    const stToolRun canonical = RunTool("xmllint", {"--c14n", "-"}, compact.output);
    EXPECT_EQ(0, canonical.exitCode);
    return canonical.output;
}

// The file's bytes; a failure where it can't be opened.
inline std::string ReadFileText(const std::string& path)
{
    EXPECT_TRUE(std::ifstream(path).good()) << path;
    return VkTest::ReadFile(path);
}

inline std::string DocumentText(Velkor::CXmlManipulator& document)
{
    return Str(document.SaveToBuffer(false));
}
} // namespace XmlSerializationTest
