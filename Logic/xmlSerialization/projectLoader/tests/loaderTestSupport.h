#pragma once

// The loader tests' store: the model on a unique in-memory store with a project configuration
// of two export formats and one inheritance type, fixture projects copied into a temporary
// folder (their "@P@" marks replaced by that folder), and documents read from text.

#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Logic/xmlSerialization/tests/progressRecorder.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LoaderTest
{
inline std::string S(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// The message of the CException the call raises; empty when it raises none.
inline std::string Raised(const std::function<void()>& call, Velkor::CException* copy = nullptr)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& e)
    {
        if (copy)
            *copy = e;
        return S(e.GetMessage());
    }
    return std::string();
}

// Records the progress texts sent while it lives.
using CProgressLog = XmlSerializationTest::CProgressRecorder;

// A model store with the loader's configuration.
class CLoaderStore
{
public:
    explicit CLoaderStore(const char* name) : store(name), manager(store)
    {
        orm->SetName("Doctrine2");
        orm->SetImportSupport(0);
        orm->SetMigrationsSupport(0);
        mvc->SetName("Symfony");
        manager.Persist(orm.GetPtr());
        manager.Persist(mvc.GetPtr());
        cfg = NewShopCfg();
        other = NewCfg(orm, mvc, {{"Foreign", false}});
        manager.Flush();
    }

    // The configuration of the shop: two export formats and one inheritance type. A
    // configuration belongs to one project.
    OrmModel::XProjectCfg NewShopCfg()
    {
        OrmModel::XProjectCfg made = NewCfg(orm, mvc, {{"Directory", false}, {"Single file", true}});
        OrmModel::XInheritanceType single;
        single->SetName("SINGLE_TABLE");
        single->SetProjectCfg(made);
        manager.Persist(single.GetPtr());
        AddAttributeTypes(made);
        AddTemplate(made, "field", "create", "primary-field",
                    "<field name='pk' type='integer' primary='true' auto-increment='true' size='11'/>");
        AddTemplate(made, "entity", "create", "default",
                    "<entity name='{Entity#CFU}' description='{Entity#UL} of {Entity#CFUs}'>"
                    "<field name='id' type='integer' primary='true'/></entity>");
        AddTemplate(made, "template", "create", "pair",
                    "<template><entity name='First'/><entity name='Second'/></template>");
        AddTemplate(made, "entity", "create", "empty", "");
        return made;
    }

    void AddTemplate(OrmModel::XProjectCfg made, const char* element, const char* useCase, const char* selector,
                     const char* content)
    {
        OrmModel::CTemplateRepository& templates =
            manager.GetRepositoriesMap().GetRepository<OrmModel::CTemplateRepository>();
        templates.SetEntityManager(&manager);
        OrmModel::XTemplate made_ = templates.GetOrCreate(made, element, useCase, selector);
        made_->SetContent(content);
        manager.Persist(made_.GetPtr());
    }

    OrmModel::XAttributeType AttributeType(OrmModel::XProjectCfg made, OrmModel::XAttributeType parent,
                                           const char* name, const char* typeClass, const char* type = nullptr)
    {
        OrmModel::CAttributeTypeRepository& types =
            manager.GetRepositoriesMap().GetRepository<OrmModel::CAttributeTypeRepository>();
        types.SetEntityManager(&manager);
        OrmModel::XAttributeType created = types.CreateAttributeType(made, parent, name);
        created->SetClass(typeClass);
        if (type)
            created->SetType(type);
        manager.Persist(created.GetPtr());
        return created;
    }

    // The root attribute types of the kinds the fixtures give ORM attributes, each with a
    // "note"; entities also with a table name, indexed options and an ordered lifecycle, and
    // fields with a column name. Universal objects have none.
    void AddAttributeTypes(OrmModel::XProjectCfg made)
    {
        for (const char* root :
             {"PROJECT", "MODULE", "REGION", "ENTITY", "FIELD", "INDEX", "INDEXFIELD", "COMMENT", "COLLECTION",
              "COLLECTIONENTITY", "INHERITANCE", "ASSOCIATION", "ASSOCIATIONCOLLECTION", "MANYTOMANY",
              "MANYTOMANYENTITY", "EMBEDDED", "EMBEDDEDCOLLECTION"})
        {
            OrmModel::XAttributeType type = AttributeType(made, OrmModel::XAttributeType(), root, "struct");
            AttributeType(made, type, "note", "attribute", "string");
            if (std::string(root) == "ENTITY")
            {
                AttributeType(made, type, "table", "attribute", "string");
                AttributeType(made, AttributeType(made, type, "options", "indexed", "string"), "value", "attribute",
                              "string");
                AttributeType(made, AttributeType(made, type, "lifecycle", "ordered", "string"), "value", "attribute",
                              "string");
            }
            if (std::string(root) == "FIELD")
                AttributeType(made, type, "column", "attribute", "string");
        }
    }

    OrmModel::XProjectCfg NewCfg(OrmModel::XOrmFramework orm, OrmModel::XMvcFramework mvc,
                                 const std::vector<std::pair<const char*, bool>>& formats)
    {
        OrmModel::XProjectCfg made;
        made->SetOrm(orm);
        made->SetMvc(mvc);
        manager.Persist(made.GetPtr());
        for (const auto& f : formats)
        {
            OrmModel::XImportExportFormat format;
            format->SetName(f.first);
            format->SetCaption(f.first);
            format->SetIsFile(f.second);
            format->SetProjectCfg(made);
            manager.Persist(format.GetPtr());
        }
        return made;
    }

    // A fixture folder copied into the temporary folder, "@P@" replaced by the copy's path.
    std::string CopyFixture(const std::string& name)
    {
        const QString source = QString::fromStdString(std::string(VK_TEST_DATA_DIR) + "/" + name);
        const QString target = folder.path() + "/" + QString::fromStdString(name);
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString file = it.next();
            const QString relative = QDir(source).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target + "/" + relative).absolutePath());
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            QByteArray text = in.readAll();
            text.replace("@P@", target.toUtf8());
            QFile out(target + "/" + relative);
            out.open(QIODevice::WriteOnly);
            out.write(text);
        }
        return target.toStdString();
    }

    // A document of the text written into the temporary folder under name; its path.
    std::string WriteFile(const std::string& name, const char* text)
    {
        const std::string path = folder.path().toStdString() + "/" + name;
        QFile out(QString::fromStdString(path));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path;
        out.write(text);
        return path;
    }

    std::unique_ptr<XmlSerialization::CProjectPreloader> Preload(const std::string& file)
    {
        std::unique_ptr<XmlSerialization::CProjectPreloader> preloader(
            new XmlSerialization::CProjectPreloader(false, XmlSerialization::enmNsForModuleRegionEntity));
        preloader->PreloadZurnProject(Velkor::CFilePath(file.c_str()));
        return preloader;
    }

    // The warnings and errors that loading the project file into the store reports (the preload's
    // own left out).
    std::vector<std::string> LoadWarnings(const std::string& file)
    {
        std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file);
        OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
        XmlSerialization::CProjectLoader loader(manager, Serialization::enmLoaderModeProject);
        loader.LoadProject(*preloader, cfg, true);
        return errors.Texts();
    }

    // A project of the configuration, persisted, that elements are loaded into directly.
    OrmModel::XProject NewProject(const char* file = "/tmp/none/project.xml")
    {
        OrmModel::XProject project;
        project->SetProjectCfg(NewShopCfg());
        project->SetFullFileName(file);
        manager.Persist(project.GetPtr());
        return project;
    }

    // The model's repository, given this store's entity manager.
    template <class TRepository>
    TRepository& Repository()
    {
        TRepository& repository = manager.GetRepositoriesMap().GetRepository<TRepository>();
        repository.SetEntityManager(&manager);
        return repository;
    }

    // The rows of the store (after a flush), columns joined by "|".
    std::vector<std::string> Rows(const std::string& sql)
    {
        try
        {
            return store.keeper.Rows(sql.c_str());
        }
        catch (const Velkor::CException& e)
        {
            ADD_FAILURE() << S(e.GetDiagnosticInformation()) << " in " << sql;
            return {"0"};
        }
    }
    long Count(const std::string& table, const std::string& where = "1")
    {
        return std::stol(Rows("SELECT count(*) FROM " + table + " WHERE " + where).at(0));
    }

    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager manager;
    OrmModel::XOrmFramework orm;
    OrmModel::XMvcFramework mvc;
    OrmModel::XProjectCfg cfg;
    OrmModel::XProjectCfg other;
    QTemporaryDir folder;
};

// A document read from text; its root element.
class CDocument
{
public:
    explicit CDocument(const std::string& text)
    {
        m_document.LoadFromBuffer(XString(text.c_str()), Velkor::CFilePath("/tmp/none/project.xml"));
    }
    Velkor::XmlElement Root() { return m_document.GetRootElement(); }
    Velkor::XmlElement First(const char* expression) { return m_document.GetXPathOneAsElement(expression, {}); }
    Velkor::CXmlManipulator m_document;
};

// What xmllint prints for the expression on the file.
inline std::string XmlLint(const std::string& file, const std::string& expression)
{
    QProcess process;
    process.start("xmllint", {"--xpath", QString::fromStdString(expression), QString::fromStdString(file)});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().trimmed().toStdString();
}
} // namespace LoaderTest
