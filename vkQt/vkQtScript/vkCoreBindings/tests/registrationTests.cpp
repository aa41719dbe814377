// What the registration puts into an engine, and the small objects: temporary files and folders,
// string buffers, the unit-test support.

#include "vkQt/vkQtScript/vkCoreBindings/tests/bindingsTestSupport.h"

#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringBuffers.h"

#include <QFileInfo>

#include <sstream>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace BindingsTest;

namespace
{
// Gives the nine permission bits of a path. A failed stat yields 0, so a missing file fails a
// comparison with 0600 or 0700 instead of ending the test.
unsigned Mode(const QString& path)
{
    struct stat info;
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}
} // namespace

TEST(ScriptRegistration, SixteenGlobalsAndTheEnumeratorConstants)
{
    stEngine script;
    for (const char* name :
         {"CFileEnumerator", "CFileEnumeratorNotifier", "FileTools", "StringTools", "SystemTools", "MLTools",
          "CTemporaryFile", "CTemporaryDirectory", "MessageCenter", "CodeGeneratorTools", "QStringBuffer",
          "QSafeStringBuffer", "TEST_CHECK", "TEST_CHECK_EQUAL", "trace", "UnitTestTools"})
        EXPECT_TRUE(script.engine->globalObject().property(name).isValid()) << name;
    // This global works over a file-access manager, which the general registration is not given,
    // so it must stay absent here.
    EXPECT_FALSE(script.engine->globalObject().property("FileAccessManagerSupport").isValid());

    // Masks and the include/exclude pair both count from 0, while the three size kinds count from
    // 1, giving 0 1, 0 1 and 1 2 3 in the joined text.
    EXPECT_EQ("0 1 0 1 1 2 3",
              script.Run("var c = CFileEnumerator; [c.MASK_WILDCARD, c.MASK_REGEX, c.FILE_INCLUDE, c.FILE_EXCLUDE,"
                         " c.FILESIZE_MINIMUM, c.FILESIZE_MAXIMUM, c.FILESIZE_EXACT].join(' ')"));
    EXPECT_EQ("number function", script.Run("typeof CFileEnumerator.MASK_REGEX + ' ' + typeof new "
                                            "CFileEnumerator().Enumerate"));
    // The constants are reachable through the prototype's metaobject as well as through the
    // constructor.
    EXPECT_EQ("1", script.Run("CFileEnumerator.prototype.metaobject.MASK_REGEX"));
    // Without "new" the constructor refuses; a value without enumerator fails harmlessly.
    EXPECT_EQ("thrown: SyntaxError: please use the 'new' operator", script.Run("CFileEnumerator()"));
    // A find result of 0 means the text starts with this prefix; the rest of the engine's message
    // is left open.
    EXPECT_EQ(0u, script.Run("CFileEnumerator.prototype.GetFoundFiles()").find("thrown: TypeError"));
}

TEST(ScriptRegistration, UnitTestSupportChecksNothingAndThrowExceptionEndsTheCall)
{
    stEngine script;
    // A failing check still returns true, trace returns undefined, and IsUnitTest answers false,
    // so scripts with embedded checks run on undisturbed.
    EXPECT_EQ("true undefined false",
              script.Run("TEST_CHECK(false) + ' ' + trace('x') + ' ' + UnitTestTools.IsUnitTest()"));
    EXPECT_EQ("true", script.Run("TEST_CHECK_EQUAL(1, 2)"));
    BindingsTest::Write(script.Path("a.txt"), "a");
    script.Run("UnitTestTools.CopyFile(folder + '/a.txt', folder + '/b.txt')");
    // The source file exists, so a missing copy shows that CopyFile does nothing here.
    EXPECT_FALSE(QFileInfo::exists(script.Path("b.txt")));
    // The script wraps the call in its own try/catch, yet the message still arrives in C++: a
    // script cannot swallow this exception.
    EXPECT_EQ("stop here: ünïcode", MessageOf([&] {
                  script.Run("try { UnitTestTools.ThrowException('stop here: ünïcode'); } catch (e) {}");
              }));
}

TEST(ScriptTemporaryFiles, FilesAndFoldersLiveAsLongAsTheirObjects)
{
    stEngine script;
    // The variable f keeps the script object reachable, and with it the file, until it is set to
    // null further down.
    const QString file = QString::fromStdString(script.Run("var f = new CTemporaryFile(); f.GetFileName()"));
    const QFileInfo info(file);
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(0, info.size());
    EXPECT_TRUE(info.fileName().startsWith("tmp")) << file.toStdString();
    EXPECT_TRUE(info.fileName().endsWith(".tmp")) << file.toStdString();
    EXPECT_EQ(0600u, Mode(file));
    EXPECT_EQ(file.toStdString(), script.Run("'' + f"));

    // No script variable holds this object, so the collector may take it at any time. Its file is
    // therefore tested for absence only after Drop.
    const QString named = QString::fromStdString(script.Run("new CTemporaryFile('x', '.xml').GetFileName()"));
    EXPECT_TRUE(QFileInfo(named).fileName().startsWith("x")) << named.toStdString();
    EXPECT_TRUE(named.endsWith(".xml"));
    // One argument too many gives null instead of an object: three for a file, two for a folder.
    EXPECT_EQ("null", script.Run("String(CTemporaryFile('a', 'b', 'c'))"));
    EXPECT_EQ("null", script.Run("String(CTemporaryDirectory('a', 'b'))"));

    const QString folder =
        QString::fromStdString(script.Run("var d = new CTemporaryDirectory(); d.GetDirectoryPath()"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("tmp-")) << folder.toStdString();
    EXPECT_EQ(0700u, Mode(folder));
    // The folder is filled so that its later removal has to cope with contents, not just an empty
    // directory.
    BindingsTest::Write(folder + "/inside.txt", "x");

    // Collected objects take their files along.
    script.Run("f = null; d = null;");
    // The collection is forced because clearing the variables only makes the objects unreachable;
    // when they would be collected otherwise is up to the engine.
    script.engine->collectGarbage();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
    script.Drop();
    EXPECT_FALSE(QFileInfo::exists(named));
}

TEST(ScriptStringBuffers, ValuesCarryBuffersThroughTheConversions)
{
    stEngine script;
    EXPECT_EQ("object object", script.Run("typeof new QStringBuffer() + ' ' + typeof new QSafeStringBuffer()"));
    using Velkor::QtScript::TStringBuffer;
    TStringBuffer buffer;
    // Sends a C++ buffer into a script value and back. The buffer is empty, so a length of 0 must
    // come out again.
    const QScriptValue value = script.engine->toScriptValue(buffer);
    EXPECT_TRUE(value.isVariant());
    TStringBuffer back = qscriptvalue_cast<TStringBuffer>(value);
    EXPECT_EQ(0u, back.GetLength());
    // A value holding no buffer converts to an empty one.
    TStringBuffer none = qscriptvalue_cast<TStringBuffer>(script.engine->evaluate("new QStringBuffer(1)"));
    EXPECT_EQ(0u, none.GetLength());
}

TEST(ScriptHelperOutput, StreamWritesUtf8)
{
    // A plain engine is enough, since the stream operator needs none of the registered objects.
    QScriptEngine engine;
    std::ostringstream stream;
    stream << engine.evaluate("'Příliš ελληνικά 日本'");
    EXPECT_EQ("Příliš ελληνικά 日本", stream.str());
}
