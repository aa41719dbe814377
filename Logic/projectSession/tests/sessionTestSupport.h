#pragma once

// A project configuration and two projects on a unique in-memory model store, a configuration
// locator over a folder, and session pieces made over them. The tests run under the
// QCoreApplication of the calculator tests' environment.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"

#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/modelLogic/tests/frameworkTestSupport.h"
#include "Logic/projectSession/projectSession.h"
#include "Logic/projectSession/tests/recordingSerializer.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/cfgProject.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocator.h"
#include "testing/vkTestExceptions.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>

namespace SessionTest
{
inline std::string Str(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

using VkTest::MessageOf;

inline void WriteText(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

// Flushes; a store error reaches the test report with its query.
inline void Flush(Velkor::Orm::IOrmEntityManager& em)
{
    try
    {
        em.Flush();
    }
    catch (const Velkor::CException& e)
    {
        throw std::runtime_error(e.GetDiagnosticInformation().GetString());
    }
}

// The configuration files of one folder and its subfolders.
class CFolderLocator : public XmlSerialization::CBaseConfigurationLocator
{
public:
    explicit CFolderLocator(Velkor::CFilePath folder) : m_folder(folder) {}
    bool SearchForConfigurationFiles(XmlSerialization::TlistConfigurationFiles& files) const override
    {
        return SearchForFilesInDirectory(m_folder, files, true);
    }
    Velkor::XAbstractFile SearchForSpecificFile(Velkor::CFilePath path) const override
    {
        return SearchForSpecificFileInDirectory(m_folder, path, true);
    }
    void AddSearchableDirectory(const Velkor::CFilePath&) override {}
    XmlSerialization::XConfigurationLocator Duplicate() const override
    {
        return XmlSerialization::XConfigurationLocator(new CFolderLocator(m_folder));
    }

private:
    Velkor::CFilePath m_folder;
};

// The store with the configuration of tests/data read by the project-configuration loader (two
// settings, four function names, two hooks) and its project, and a second project with a
// configuration of its own.
struct stSessionStore
{
    explicit stSessionStore(const char* name) : store(name), em(store)
    {
        const ModelTest::stDoctrineSymfony frameworks;
        frameworks.Configure(otherCfg);
        em.Persist(frameworks.orm.GetPtr());
        em.Persist(frameworks.mvc.GetPtr());
        em.Persist(otherCfg.GetPtr());
        // The frameworks' keys first: the loader's configuration refers to them.
        Flush(em);
        XmlSerialization::CProjectCfgLoader loader(frameworks.orm, frameworks.mvc, em, true);
        Velkor::CXmlManipulator document;
        if (!document.LoadFromFile(Velkor::CFilePath(VK_TEST_DATA_DIR "/session.maroka.cfg.xml")))
            throw std::runtime_error("Can't read " VK_TEST_DATA_DIR "/session.maroka.cfg.xml");
        try
        {
            loader.LoadConfiguration(document);
        }
        catch (const Velkor::CException& e)
        {
            throw std::runtime_error(e.GetDiagnosticInformation().GetString());
        }
        cfg = loader.GetProjectCfg();
        // Each project has a configuration of its own.
        first = NewProject(1, "/work/shop/project.maroka", cfg);
        second = NewProject(2, "", otherCfg);
        Flush(em);
        application.RegisterPrefixHandler(
            new Velkor::CDiskFileDefaultPathPrefixHandler(XString("gfs"), Velkor::CFilePath(Path("gfs").c_str())),
            true);
    }

    OrmModel::XProject NewProject(int uid, const char* fileName, OrmModel::XProjectCfg projectCfg)
    {
        OrmModel::XProject project(new OrmModel::CProject());
        project->SetName(XString::FromInt(uid));
        project->SetUid(uid);
        project->SetUuid(XString(("00000000-0000-4000-8000-00000000000" + std::to_string(uid)).c_str()));
        project->SetIsClosed(0);
        project->SetTmpDirtyFlag(0);
        project->SetTmpModifiedFlag(0);
        if (*fileName)
            project->SetFullFileName(fileName);
        project->SetProjectCfg(projectCfg);
        em.Persist(project.GetPtr());
        return project;
    }

    std::string Path(const std::string& relative) const { return folder.path().toStdString() + "/" + relative; }

    Logic::XProjectSessionEnvironment NewEnvironment()
    {
        CFolderLocator locator(Velkor::CFilePath(Path("cfg").c_str()));
        return Logic::XProjectSessionEnvironment(new Logic::CProjectSessionEnvironment(em, application, locator));
    }
    Logic::XProjectSessionScript NewScript()
    {
        return Logic::XProjectSessionScript(new Logic::CProjectSessionScript(NewEnvironment()));
    }
    Logic::XProjectSession NewSession(OrmModel::XProject project = OrmModel::XProject())
    {
        Logic::XProjectSession session(new Logic::CProjectSession(NewScript(), cfg, project));
        session->SetProjectSerializer(std::make_shared<CRecordingSerializer>());
        return session;
    }

    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager em;
    QTemporaryDir folder;
    Velkor::CFileAccessManager application;
    OrmModel::XProjectCfg cfg;
    OrmModel::XProjectCfg otherCfg{new OrmModel::CProjectCfg()};
    OrmModel::XProject first;
    OrmModel::XProject second;
};
} // namespace SessionTest
