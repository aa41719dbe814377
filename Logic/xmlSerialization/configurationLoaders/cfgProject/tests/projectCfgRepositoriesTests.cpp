// The project-configuration repositories on a unique in-memory model store.
#include "EditorBase/OrmModel/tests/modelTestSupport.h"

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFile.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ModelTest;
using CfgProjectTest::Raised;

namespace
{
const long kNull = 0x7FFFFFFE;

OrmModel::XProjectCfg NewConfiguration(CModelEntityManager& em)
{
    OrmModel::RepositoryList repositories(em);
    OrmModel::XProjectCfg configuration(new OrmModel::CProjectCfg());
    configuration->SetOrm(repositories.GetOrmFrameworkRepository().GetOrCreate(XString("Doctrine2")));
    configuration->SetMvc(repositories.GetMvcFrameworkRepository().GetOrCreate(XString("Without MVC")));
    em.Persist(configuration.GetPtr());
    return configuration;
}

std::string S(const XString& text)
{
    return text.IsNull() ? "(null)" : text.GetString();
}

// One datapack row as "name|caption|group".
std::vector<std::string> Selectors(const Velkor::XDatapack& datapack)
{
    std::vector<std::string> rows;
    for (size_t i = 0; i < datapack->GetRowsCount(); ++i)
        rows.push_back(S(datapack->GetValue(i, XString("name"))) + "|" + S(datapack->GetValue(i, XString("caption"))) +
                       "|" + S(datapack->GetValue(i, XString("group"))));
    return rows;
}

// The repositories over a store of their own.
class ProjectCfgRepositories : public ::testing::Test
{
protected:
    CModelStore model{"cfgRepositories"};
    CModelEntityManager em{model};
    OrmModel::RepositoryList repositories{em};
};
} // namespace

TEST_F(ProjectCfgRepositories, GetOrCreateFindsUnflushedRowsAndKeepsTheNameAsGiven)
{
    OrmModel::XProjectCfg first = NewConfiguration(em);
    OrmModel::XProjectCfg second = NewConfiguration(em);

    OrmModel::CApplicationSettingRepository& settings = repositories.GetApplicationSettingRepository();
    OrmModel::XApplicationSetting setting = settings.GetOrCreate(first, XString("Model/Field/AllowUnsignedTypes"));
    EXPECT_EQ(setting.GetPtr(), settings.GetOrCreate(first, XString("Model/Field/AllowUnsignedTypes")).GetPtr());
    EXPECT_NE(setting.GetPtr(), settings.GetOrCreate(first, XString("/Model/Field/AllowUnsignedTypes")).GetPtr());
    EXPECT_NE(setting.GetPtr(), settings.GetOrCreate(second, XString("Model/Field/AllowUnsignedTypes")).GetPtr());
    OrmModel::XDataType type = repositories.GetDataTypeRepository().GetOrCreate(first, XString("string"));
    EXPECT_EQ(type.GetPtr(), repositories.GetDataTypeRepository().GetOrCreate(first, XString("string")).GetPtr());
    em.Flush();
    // After the flush the stored row is found again, not created twice.
    EXPECT_EQ(repositories.GetDataTypeRepository().GetOrCreate(first, XString("string")).GetPtr(), type.GetPtr());
    repositories.GetInheritanceTypeRepository().GetOrCreate(first, XString("JOINED"));
    em.Flush();
    EXPECT_EQ(model.keeper.Rows("SELECT name, projectCfg_id FROM ApplicationSetting ORDER BY id"),
              (std::vector<std::string>{"Model/Field/AllowUnsignedTypes|1", "/Model/Field/AllowUnsignedTypes|1",
                                        "Model/Field/AllowUnsignedTypes|2"}));
    EXPECT_EQ(model.keeper.Rows("SELECT name FROM DataType"), std::vector<std::string>{"string"});
    EXPECT_EQ(model.keeper.Rows("SELECT name FROM InheritanceType"), std::vector<std::string>{"JOINED"});
}

TEST_F(ProjectCfgRepositories, SettingValuesWithTheirDefaultsAndSavedNames)
{
    OrmModel::XProjectCfg configuration = NewConfiguration(em);
    OrmModel::CApplicationSettingRepository& settings = repositories.GetApplicationSettingRepository();
    settings.GetOrCreate(configuration, XString("Model/Region/AllowSubPathEditing"))->SetValue(XString("false"));
    settings.GetOrCreate(configuration, XString("Empty"))->SetValue(XString(""));
    settings.SaveSettingValue(configuration, XString("Model/Field/AllowUnsignedTypes"), XString("1"), false);
    settings.SaveSettingValue(configuration, XString("/Already"), XString("2"), false);
    settings.SaveSettingValue(configuration, XString("a"), XString("b"), XString("3"), false);
    settings.SaveSettingValue(configuration, XString("a"), XString("b"), XString("c"), XString("4"), true);
    // Saving again updates the row under the slashed name.
    settings.SaveSettingValue(configuration, XString("Model/Field/AllowUnsignedTypes"), XString("5"), true);
    EXPECT_EQ(model.keeper.Rows("SELECT name, value FROM ApplicationSetting ORDER BY id"),
              (std::vector<std::string>{"Model/Region/AllowSubPathEditing|false", "Empty|",
                                        "/Model/Field/AllowUnsignedTypes|5", "/Already|2", "/a/b|3", "/a/b/c|4"}));

    OrmModel::CProjectCfgRepository& configurations = repositories.GetProjectCfgRepository();
    const long id = configuration->GetId();
    struct
    {
        long id;
        const char* name;
        const char* fallback;
        const char* expected;
    } cases[] = {
        {id, "Model/Region/AllowSubPathEditing", "true", "false"},
        {id, "Missing", "true", "true"},
        {id, "Empty", "d", "d"},
        {id + 100, "Model/Region/AllowSubPathEditing", "d", "d"},
        {id, "Missing", nullptr, "(null)"},
        // The loader's names carry no "/" in front: the saved form is another setting.
        {id, "Model/Field/AllowUnsignedTypes", "d", "d"},
    };
    for (const auto& entry : cases)
    {
        const XString fallback = entry.fallback ? XString(entry.fallback) : XString(XString::GetNullString());
        EXPECT_EQ(S(configurations.GetConfigurationValueForProjectAndName(entry.id, XString(entry.name), fallback)),
                  entry.expected)
            << entry.name;
        EXPECT_EQ(S(settings.GetValue(entry.id, XString(entry.name), fallback)), entry.expected) << entry.name;
    }

    settings.ClearAll(id);
    EXPECT_EQ(model.keeper.Rows("SELECT COUNT(*) FROM ApplicationSetting"), std::vector<std::string>{"0"});
}

TEST_F(ProjectCfgRepositories, ConfigurationOfAProjectAndOfAnEntity)
{
    OrmModel::XProjectCfg configuration = NewConfiguration(em);
    em.Flush();
    const std::string cfg = std::to_string(configuration->GetId());
    for (const std::string& sql :
         {"INSERT INTO Project (id, uid, uuid, projectCfg_id) VALUES (7, 1, 'p', " + cfg + ")",
          std::string("INSERT INTO Module (id, localName, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
                      "VALUES (3, 'm', 'm', 2, 'm', 0, 7, 7)"),
          std::string("INSERT INTO Entity (id, localName, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
                      "VALUES (11, 'e', 'e', 3, 'e', 0, 3, 7)")})
        ASSERT_TRUE(model.keeper.Exec(sql.c_str())) << sql;

    OrmModel::CProjectCfgRepository& configurations = repositories.GetProjectCfgRepository();
    EXPECT_EQ(configurations.GetProjectCfgIdFromProjectId(7), configuration->GetId());
    EXPECT_EQ(configurations.GetProjectCfgIdFromEntityId(11), configuration->GetId());
    EXPECT_EQ(configurations.GetProjectCfgFromProjectId(7).GetPtr(), configuration.GetPtr());
    EXPECT_EQ(configurations.GetProjectCfgFromEntityId(11).GetPtr(), configuration.GetPtr());
    // Unknown ids: the null integer (not 0) and empty handles.
    EXPECT_EQ(configurations.GetProjectCfgIdFromProjectId(8), kNull);
    EXPECT_EQ(configurations.GetProjectCfgIdFromEntityId(12), kNull);
    EXPECT_TRUE(configurations.GetProjectCfgFromProjectId(8).IsEmpty());
    EXPECT_TRUE(configurations.GetProjectCfgFromEntityId(12).IsEmpty());
}

TEST_F(ProjectCfgRepositories, ScriptFilesInStoredOrderAndTemplatesByKey)
{
    OrmModel::XProjectCfg configuration = NewConfiguration(em);
    OrmModel::XProjectCfg other = NewConfiguration(em);
    OrmModel::CScriptFileRepository& scripts = repositories.GetScriptFileRepository();
    for (const char* name : {"gfs://b.js", "gfs://a.js", "gfs://b.js"})
        scripts.GetOrCreate(configuration, XString(name))->SetStorageFile(XString(name));
    OrmModel::CTemplateRepository& templates = repositories.GetTemplateRepository();
    struct
    {
        OrmModel::XProjectCfg cfg;
        const char *element, *useCase, *selector, *caption, *group;
    } rows[] = {
        {configuration, "entity", "create", "s1", "Zeta", "B"},
        {configuration, "entity", "create", "s2", "Alpha", "B"},
        {configuration, "entity", "create", "s3", "Mid", "A"},
        {configuration, "entity", "wizard-create", "s4", "Other use case", "A"},
        {configuration, "field", "create", "s5", "Other element", "A"},
        {other, "entity", "create", "s6", "Other configuration", "A"},
    };
    for (const auto& row : rows)
    {
        OrmModel::XTemplate added =
            templates.GetOrCreate(row.cfg, XString(row.element), XString(row.useCase), XString(row.selector));
        added->SetContent(XString(row.selector));
        added->SetCaption(XString(row.caption));
        added->SetCaptionGroup(XString(row.group));
    }
    EXPECT_EQ(templates.GetOrCreate(configuration, XString("entity"), XString("create"), XString("s1")).GetPtr(),
              templates.GetOrCreate(configuration, XString("entity"), XString("create"), XString("s1")).GetPtr());
    em.Flush();

    EXPECT_EQ(scripts.GetListOfScriptFiles(configuration),
              (OrmModel::CScriptFileRepository::TlistOfScriptFiles{XString("gfs://b.js"), XString("gfs://a.js")}));
    EXPECT_EQ(scripts.GetListOfScriptFiles(static_cast<long>(configuration->GetId())).size(), 2u);
    EXPECT_TRUE(scripts.GetListOfScriptFiles(other).empty());
    EXPECT_EQ(Raised([&] { scripts.GetListOfScriptFiles(99L); }).message, "Invalid ProjectCfgId [99]");

    EXPECT_EQ(S(templates.GetTemplateContent(configuration, XString("entity"), XString("create"), XString("s2"))),
              "s2");
    EXPECT_EQ(S(templates.GetTemplateContent(configuration, XString("entity"), XString("create"), XString("s6"))),
              "(null)");
    EXPECT_EQ(Selectors(templates.GetTemplateSelectors(configuration, XString("entity"), XString("create"))),
              (std::vector<std::string>{"s3|Mid|A", "s2|Alpha|B", "s1|Zeta|B"}));
    EXPECT_EQ(templates.GetTemplateSelectors(configuration, XString("comment"), XString("create"))->GetRowsCount(), 0u);
}
