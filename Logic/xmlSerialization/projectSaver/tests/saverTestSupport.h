#pragma once

// The saver tests' store: the loader tests' store and configuration, projects loaded from
// document text or files through the preloader and the loader, documents saved by the saver
// and read back with XPath, and xmllint as the oracle for files.

#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"
#include "Logic/xmlSerialization/projectSaver/projectSaver.h"

#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "testing/vkTestFiles.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <string>
#include <vector>

namespace SaverTest
{
using namespace LoaderTest;

// A handle of any mapped object on the typed handle's object.
template <class THandle>
Velkor::Orm::XOrmObjectBase Base(const THandle& handle)
{
    Velkor::Orm::XOrmObjectBase base;
    if (!handle.IsEmpty())
        base.Attach(static_cast<Velkor::Orm::IOrmObject*>(handle.GetPtr()));
    return base;
}

// A project loaded into the store from document text (no format updates).
inline OrmModel::XProject LoadText(CLoaderStore& s, const std::string& text)
{
    CDocument document(text);
    XmlSerialization::CProjectPreloader preloader(false, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(document.m_document);
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    return loader.LoadProject(preloader, s.cfg, true);
}

// A project loaded from its file (format updates when asked).
inline OrmModel::XProject LoadFile(CLoaderStore& s, const std::string& file, bool update = false)
{
    XmlSerialization::CProjectPreloader preloader(update, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(Velkor::CFilePath(file.c_str()));
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    return loader.LoadProject(preloader, s.cfg, true);
}

// A project loaded from what the saver wrote: the preload and the load tell nothing of it.
inline OrmModel::XProject LoadSavedFile(CLoaderStore& s, const std::string& file, bool update = false)
{
    OrmTest::CChannelCapture warnings{Velkor::MessageCenter::g_channelError};
    OrmModel::XProject project = LoadFile(s, file, update);
    EXPECT_EQ(std::vector<std::string>(), warnings.Texts()) << file;
    return project;
}

// The whole project as one document, saved with the options.
class CSaved
{
public:
    CSaved(CLoaderStore& s, OrmModel::XProject project, int options)
    {
        XmlSerialization::CProjectSaver saver(s.manager, options);
        saver.SaveToXmlManipulator(project, m_document);
    }
    CSaved() = default;
    std::string Value(const std::string& expression) { return S(m_document.GetXPathAsValue(expression.c_str(), {})); }
    long Count(const std::string& expression) { return std::stol(Value("count(" + expression + ")")); }
    Velkor::XmlElement First(const std::string& expression)
    {
        return m_document.GetXPathOneAsElement(expression.c_str(), {});
    }
    // The names of the element's attributes, in order.
    std::vector<std::string> AttributeNames(const std::string& expression)
    {
        return NamesOf(First(expression)->GetAttributes());
    }
    // The names of the element's child elements, in order.
    std::vector<std::string> ChildNames(const std::string& expression)
    {
        return NamesOf(First(expression)->GetChildElements());
    }
    // The names of the listed nodes, in order.
    template <class List>
    static std::vector<std::string> NamesOf(const List& list)
    {
        std::vector<std::string> names;
        for (const auto& node : *list)
            names.push_back(S(node->GetName()));
        return names;
    }
    std::string Text() { return S(m_document.SaveToBuffer(false)); }
    Velkor::CXmlManipulator m_document;
};

// What a program prints on standard output, and its exit status.
inline std::string RunProgram(const QString& program, const QStringList& arguments, int* status = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status)
        *status = process.exitCode();
    return process.readAllStandardOutput().toStdString();
}

inline std::string Canonical(const std::string& file)
{
    return RunProgram("xmllint", {"--c14n", QString::fromStdString(file)});
}

using VkTest::ReadFile;

inline void WriteFile(const std::string& file, const std::string& text)
{
    QFile out(QString::fromStdString(file));
    out.open(QIODevice::WriteOnly);
    out.write(text.data(), qint64(text.size()));
}

// The folder copied with its "@P@" marks replaced by the copy's path.
inline std::string CopyFolder(const std::string& source, const std::string& target)
{
    QDirIterator it(QString::fromStdString(source), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString file = it.next();
        const QString relative = QDir(QString::fromStdString(source)).relativeFilePath(file);
        const QString copy = QString::fromStdString(target) + "/" + relative;
        QDir().mkpath(QFileInfo(copy).absolutePath());
        std::string text = ReadFile(file.toStdString());
        for (size_t at = text.find("@P@"); at != std::string::npos; at = text.find("@P@", at))
            text.replace(at, 3, target);
        WriteFile(copy.toStdString(), text);
    }
    return target;
}
} // namespace SaverTest
