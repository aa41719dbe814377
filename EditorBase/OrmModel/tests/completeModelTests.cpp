#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormAttribute/Attribute.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Velkor::Orm::ModelMap;

namespace
{
class CompleteModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { OrmModel::RegisterCompleteModel(); }
};

struct Counts
{
    size_t tables = 0, columns = 0, indexes = 0, foreignKeys = 0, aliases = 0;
};

Counts CountModule(const CModuleMap& module)
{
    Counts c;
    for (const auto& entity : module.GetEntities())
    {
        ++c.tables;
        c.columns += entity.second->GetAllFieldsCount();
        c.indexes += entity.second->GetIndexes().size();
        for (const CAssociationMap* association : entity.second->GetOwnedAssociations())
        {
            ++c.foreignKeys;
            c.aliases += (association->HasOwningAlias() ? 1 : 0) + (association->HasInverseAlias() ? 1 : 0);
        }
    }
    return c;
}
} // namespace

TEST_F(CompleteModelTest, ModulesHoldTheirTablesColumnsIndexesKeysAndAliases)
{
    struct Row
    {
        const char* module;
        Counts expected;
    };
    const Row rows[] = {
        {"OrmAttribute", {2, 21, 1, 7, 10}},
        {"ProjectModelInternals", {3, 13, 0, 1, 2}},
        {"ApplicationConfiguration", {6, 26, 6, 4, 8}},
        {"ProjectConfiguration", {10, 47, 8, 11, 20}},
        {"ProjectModel", {22, 375, 43, 88, 138}},
    };
    const CModelMap& model = OrmModel::Get();
    EXPECT_EQ(&model, &OrmModel::CompleteModel::Get());
    EXPECT_EQ(model.GetModules().size(), 5u);
    Counts total;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.module);
        const Counts got = CountModule(model.GetModuleByName(row.module));
        EXPECT_EQ(got.tables, row.expected.tables);
        EXPECT_EQ(got.columns, row.expected.columns);
        EXPECT_EQ(got.indexes, row.expected.indexes);
        EXPECT_EQ(got.foreignKeys, row.expected.foreignKeys);
        EXPECT_EQ(got.aliases, row.expected.aliases);
        total.columns += got.columns;
        total.foreignKeys += got.foreignKeys;
        total.aliases += got.aliases;
    }
    EXPECT_EQ(total.columns, 482u);
    EXPECT_EQ(total.foreignKeys, 111u);
    EXPECT_EQ(total.aliases, 178u);
}

TEST_F(CompleteModelTest, UnknownModuleIsRefused)
{
    try
    {
        OrmModel::Get().GetModuleByName("");
        FAIL() << "no module has the empty name";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_NE(VkTest::S(e.GetMessage()).find("Can't find module with name []"), std::string::npos);
    }
}

TEST_F(CompleteModelTest, TypeKeysAreTheClassNames)
{
    EXPECT_STREQ(OrmModel::ProjectModel::Project::Id::Get().GetStaticObjectType(), "N8OrmModel12ProjectModel7Project2IdE");
    EXPECT_STREQ(OrmModel::ApplicationConfiguration::OrmFramework::Id::Get().GetStaticObjectType(),
                 "N8OrmModel24ApplicationConfiguration12OrmFramework2IdE");
    // The global map finds a key by its address; an equal text elsewhere is another key.
    const CModelMap& model = OrmModel::Get();
    const auto key = OrmModel::ProjectModel::Entity::Associations::Module::Get().GetStaticObjectType();
    EXPECT_EQ(&model.GetFromGlobalMap(key), &OrmModel::ProjectModel::Entity::Associations::Module::Get());
}

TEST_F(CompleteModelTest, ColumnsAndKeysCarryTheirFlags)
{
    using namespace OrmModel;
    const auto& moduleName = ProjectModel::Module::Name::Get();
    EXPECT_FALSE(moduleName.IsCaseSensitive());
    EXPECT_TRUE(moduleName.IsTextValue());
    EXPECT_FALSE(moduleName.IsAllowNull());
    EXPECT_TRUE(ProjectModel::Module::OwnerProjectId::Get().IsCaseSensitive());
    EXPECT_TRUE(ApplicationConfiguration::MvcWithOrm::Id::Get().IsAutoIncrement());
    EXPECT_TRUE(ApplicationConfiguration::MvcWithOrm::Get().HasAutoIncrementPrimaryKey());

    EXPECT_TRUE(ProjectModel::Region::OwnerAssociations::OwnerRegion::Get().IsDeferred());
    EXPECT_TRUE(OrmAttribute::Attribute::OwnerAssociations::ParentAttribute::Get().IsDeferred());
    EXPECT_EQ(VkTest::S(ProjectModel::Entity::OwnerAssociations::OrmAttribute::Get().GetOnDelete()), "SET NULL");
    EXPECT_EQ(VkTest::S(ProjectModel::Entity::OwnerAssociations::Module::Get().GetOnDelete()), "CASCADE");
    const XString& none = ProjectModel::Project::OwnerAssociations::ProjectCfg::Get().GetOnDelete();
    EXPECT_TRUE(none.IsNull() || VkTest::S(none).empty());
    EXPECT_TRUE(ProjectModel::Project::OwnerAssociations::ProjectCfg::Get().IsRequired());

    // Entity's columns sit at their declaration positions.
    EXPECT_EQ(ProjectModel::Entity::Id::Get().GetFieldPosition(), 0u);
    EXPECT_EQ(ProjectModel::Entity::TmpDirtyFlag::Get().GetFieldPosition(), 17u);
    EXPECT_EQ(ProjectModel::Entity::RegionId::Get().GetFieldPosition(), 21u);
    EXPECT_EQ(ProjectModel::Entity::OwnerAssociations::Region::Get().GetAssociationPosition(), 3u);

    const auto& alias = ProjectModel::Entity::Associations::ManyToManyAssociationsOwner::Get();
    EXPECT_EQ(VkTest::S(alias.GetName()), "manyToManyAssociationsOwner");
    EXPECT_EQ(&ProjectConfiguration::ProjectCfg::Associations::OwnerProject::Get().GetAssociation(),
              &ProjectModel::Project::OwnerAssociations::ProjectCfg::Get());
}
