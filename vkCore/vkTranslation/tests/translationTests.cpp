/*
 * Checks how a text is looked up through a registered callback, which context the callback
 * receives, and how marks such as {{Product}} are filled with registered words. Tests work on
 * their own CTranslations object, so callbacks and words do not leak from one to the next; the
 * shared instance is only looked at. A recording callback stands in for the translator in the
 * lookup tests, and the last test goes through a compiled Qt translation instead.
 */
#include "vkCore/vkTranslation/translation.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "testing/vkTestStrings.h"

using Velkor::CTranslations;

namespace
{
using VkTest::S;

// A callback that records its arguments and answers with a fixed text.
struct stRecorder
{
    // The strings are copies, not the pointers received: for a lookup by code location the context
    // points into a local string of Translate, which is gone when the test compares it.
    std::string text;
    std::string context;
    XString answer;
};

// The user data must be the stRecorder given at registration. The answer is read at call time, so
// a test can change it between lookups without registering again.
XString Record(const char* text, const char* context, void* userData)
{
    stRecorder& recorder = *static_cast<stRecorder*>(userData);
    recorder.text = text;
    recorder.context = context;
    return recorder.answer;
}

// A full signature with a return type, as the compiler supplies it; the expected context is the
// part "OrmModel::CAssociation".
const Velkor::stLocationInfo g_location("vkCore/x.cpp", 7,
                                        "virtual XString OrmModel::CAssociation::GetOrmObjectIdentification()");
} // namespace

// With no callback the source text comes back unchanged, for a plain context as well as for a code
// location.
TEST(Translations, WithoutFunctionTheSourceTextIsUsed)
{
    CTranslations translations;
    EXPECT_EQ("Association", S(translations.Translate(g_location, "Association")));
    EXPECT_EQ(QString("Association"), translations.TranslateQ(g_location, "Association"));
    // The bytes are UTF-8 for two accented letters around a "t". Reading them as Latin-1 would
    // give five characters instead of three.
    EXPECT_EQ(QString::fromUtf8("\xc3\xa9t\xc3\xa9"), translations.TranslateQ("Ctx", "\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(&CTranslations::Instance(), &CTranslations::Instance());
    // Mode 0 leaves marks alone, so dynamic words have to be switched on explicitly.
    EXPECT_EQ(0, CTranslations::Instance().m_dynamicWordsMode);
}

TEST(Translations, RegisteredFunctionTranslatesWithContext)
{
    CTranslations translations;
    stRecorder recorder;
    translations.RegisterTranslationCallback(&Record, &recorder);

    recorder.answer = XString("Asociace");
    EXPECT_EQ("Asociace", S(translations.Translate(g_location, "Association")));
    EXPECT_EQ("Association", recorder.text);
    EXPECT_EQ("OrmModel::CAssociation", recorder.context);
    // A context given as text reaches the callback unchanged, without the parsing applied to a
    // code location.
    EXPECT_EQ(QString("Asociace"), translations.TranslateQ("Constants::Model", "Association"));
    EXPECT_EQ("Constants::Model", recorder.context);

    // No translation: the source text; a null result counts as a translation.
    recorder.answer = XString("");
    EXPECT_EQ("Association", S(translations.Translate("c", "Association")));
    EXPECT_EQ(QString("Association"), translations.TranslateQ("c", "Association"));
    // The null string converts to the visible text "(NULL)". That is not empty, so the fallback to
    // the source text does not apply.
    recorder.answer = XString(String::CStringBase::GetNullString());
    EXPECT_EQ("(NULL)", S(translations.Translate("c", "Association")));

    // A null function takes the object back to its initial state.
    translations.RegisterTranslationCallback(nullptr, nullptr);
    EXPECT_EQ("Association", S(translations.Translate("c", "Association")));
}

TEST(Translations, ContextIsTheQualifiedClass)
{
    // The third case has a blank inside the template brackets, which must not be taken for the end
    // of the return type. A free function and a null signature give an empty context.
    const VkTest::stTextCase cases[] = {
        {"virtual XString OrmModel::CAssociation::GetOrmObjectIdentification()", "OrmModel::CAssociation"},
        {"void A::B::C::F(int, const char*) const", "A::B::C"},
        {"std::map<int, int> Repo::CMap::Get()", "Repo::CMap"},
        {"int main()", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, S(CTranslations::GetClassWithNamespace(c.given))) << (c.given ? c.given : "null");
}

TEST(Translations, DynamicWordsOnlyInMode2)
{
    CTranslations translations;
    stRecorder recorder;
    recorder.answer = XString("Run {{Product}} now");
    translations.RegisterTranslationCallback(&Record, &recorder);
    translations.RegisterDynamicWord(XString("Product"), XString("tool"));

    // Marks stay in the text in both of these modes, even though the word is registered.
    for (int mode : {0, 1})
    {
        translations.m_dynamicWordsMode = mode;
        EXPECT_EQ("Run {{Product}} now", S(translations.Translate("c", "x")));
    }
    translations.m_dynamicWordsMode = CTranslations::enmDynamicWordsTranslate;
    // The registered value is "tool"; the capital comes from the mark, whose name starts with an
    // upper-case letter and ends with a lower-case one.
    EXPECT_EQ("Run Tool now", S(translations.Translate("c", "x")));
    EXPECT_EQ(QString("Run Tool now"), translations.TranslateQ("c", "x"));
}

TEST(Translations, DynamicMarksAndCase)
{
    CTranslations translations;
    translations.RegisterDynamicWord(XString("Product"), XString("tool"));
    translations.RegisterDynamicWord(XString("x"), XString("1"));
    translations.RegisterDynamicWord(XString("y"), XString("2"));
    // The first four rows show the case rule, where "pRODUCT" fits neither changed form and leaves
    // the value as registered. An empty mark vanishes and leaves both blanks around it. An unknown
    // name gives an error text that follows the case rule too, hence the capitals for "NAME". One
    // unclosed mark replaces the entire result, including marks already filled before it.
    const VkTest::stTextCase cases[] = {
        {"{{Product}}", "Tool"},
        {"{{product}}", "tool"},
        {"{{PRODUCT}}", "TOOL"},
        {"{{pRODUCT}}", "tool"},
        {"a {{b", "##Invalid dynamic marks in text[a {{b]"},
        {"a {{}} b", "a  b"},
        {"no marks", "no marks"},
        {"{{x}}{{y}}", "12"},
        {"{{NAME}}", "##INVALID MARK [NAME]"},
        {"{{name}}", "##Invalid mark [name]"},
        {"a {{product}} b {{x", "##Invalid dynamic marks in text[a {{product}} b {{x]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.expected), translations.ProceedDynamicWordsInText(QString::fromUtf8(c.given)))
            << c.given;
}

TEST(Translations, ChangingAndResettingWords)
{
    CTranslations translations;
    translations.RegisterDynamicWord(XString("Product"), XString("tool"));
    // Names are compared without regard to case, so "PRODUCT" changes the word registered as
    // "Product". The change leaves the default alone, which is why the reset brings back "tool".
    translations.ChangeDynamicWordValue(XString("PRODUCT"), XString("app"));
    EXPECT_EQ(QString("app"), translations.ProceedDynamicWordsInText("{{product}}"));
    translations.ResetDynamicWordValue(XString("product"));
    EXPECT_EQ(QString("tool"), translations.ProceedDynamicWordsInText("{{product}}"));

    // A word created by a change has an empty default: after a reset its marks are invalid.
    translations.ChangeDynamicWordValue(XString("Other"), XString("thing"));
    // The word works while it has a value, although it was not registered before.
    EXPECT_EQ(QString("thing"), translations.ProceedDynamicWordsInText("{{other}}"));
    translations.ChangeDynamicWordValue(XString("product"), XString("app"));
    // Resets both words at once: "product" has a default to return to, "other" has not.
    translations.ResetDynamicWordValues();
    EXPECT_EQ(QString("##Invalid mark [other]"), translations.ProceedDynamicWordsInText("{{other}}"));
    EXPECT_EQ(QString("tool"), translations.ProceedDynamicWordsInText("{{product}}"));
}

TEST(Translations, WarnsAboutWordsWithoutMarks)
{
    CTranslations translations;
    Velkor::MessageCenter::CMessageOutputStringBuffer buffer;
    // The buffer receives what the channel writes until the pipe is destroyed, and collects over
    // several calls. The empty result below therefore covers the check without words and the one
    // with a proper mark together.
    Velkor::MessageCenter::g_channelMessage->CreatePipe(buffer);
    translations.DebugCheckForDynamicWordsMarks("Run Product", "{{", "}}"); // no words yet: nothing
    translations.RegisterDynamicWord(XString("product"), XString("tool"));
    translations.DebugCheckForDynamicWordsMarks("Run {{Product}}", "{{", "}}");
    EXPECT_EQ("", S(buffer.GetBuffer()));
    translations.DebugCheckForDynamicWordsMarks("Run Product", "{{", "}}");
    Velkor::MessageCenter::g_channelMessage->DestroyPipe(buffer);
    // The warning shows the text in lower case, as the search works on a lowered copy.
    EXPECT_EQ("#WARNING: Dynamic word without marks. Didn't you miss to add {{product}} in text [run product]?\n",
              S(buffer.GetBuffer()));
}

// A real Qt translation (.ts compiled by lrelease) reached through the registered function,
// as the application's Qt translation service does.
TEST(Translations, QtTranslatorThroughRegisteredFunction)
{
    // The test needs Qt's command line compiler for translations and is skipped, not failed, where
    // it is not on the search path.
    const QString lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
    if (lrelease.isEmpty())
        GTEST_SKIP() << "lrelease not available";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ts = folder.filePath("vantor_cs.ts");
    const QString qm = folder.filePath("vantor_cs.qm");
    QFile file(ts);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"cs\">\n"
               "<context><name>OrmModel::CAssociation</name>\n"
               "<message><source>Association</source><translation>Asociace</translation></message>\n"
               "</context>\n</TS>\n");
    // Closing writes the buffered text to disk before the other process opens the file.
    file.close();
    // Run directly (no shell), so the folder's name is never read as shell text.
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    compiler.start(lrelease, {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm});
    // The limit is 60 seconds; the wait also returns false if the process could not start. The
    // exit status is tested before the exit code because the code means something only after a
    // normal exit.
    ASSERT_TRUE(compiler.waitForFinished(60000)) << compiler.errorString().toStdString();
    ASSERT_EQ(QProcess::NormalExit, compiler.exitStatus());
    ASSERT_EQ(0, compiler.exitCode());

    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    CTranslations translations;
    // The lambda captures nothing, so it converts to a plain function pointer; the translator
    // travels through the user data instead and has to outlive the lookups.
    translations.RegisterTranslationCallback(
        [](const char* text, const char* context, void* userData) -> XString {
            const QTranslator& qt = *static_cast<const QTranslator*>(userData);
            return XString(String::CSmartStringConvert::FromQString(qt.translate(context, text, nullptr, -1)));
        },
        &translator);
    EXPECT_EQ("Asociace", S(translations.Translate(g_location, "Association")));
    // Qt finds texts by context and source together. A known text in another context and an
    // unknown text in the right one both yield nothing, so the source text is returned.
    EXPECT_EQ("Association", S(translations.Translate("Other::CClass", "Association")));
    EXPECT_EQ("Relation", S(translations.Translate(g_location, "Relation")));
}
