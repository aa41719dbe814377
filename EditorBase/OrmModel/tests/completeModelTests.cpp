/*
 * Compares the registered model with fixed expectations: sizes by module and by table, the order
 * in which keys are built, type keys, flags of columns, keys and aliases, and look-ups by type
 * key. The suite registers the model once and the tests only read it, so they don't depend on each
 * other's order. Sizes are written down at several levels that must agree, so a new column changes
 * its table's row, its module's row and the overall totals together. The other tests spot-check
 * chosen classes, and a class that is renamed or moved changes its expected key text.
 */
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormAttribute/Attribute.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/AssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "testing/vkTestStrings.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Velkor::Orm::ModelMap;

class CompleteModelTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests can fetch the
    // model through OrmModel::Get() without registering it again.
    static void SetUpTestSuite() { OrmModel::RegisterCompleteModel(); }
};

namespace
{
struct Counts
{
    // The expected rows are filled by position, so the order of these members must match the
    // numbers in the tables below.
    size_t tables = 0, columns = 0, indexes = 0, foreignKeys = 0, aliases = 0;
};

// Counts a foreign key at the table that owns it, so a key leading into another module is counted
// once, in the module it starts from.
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
            // A key adds one or two aliases. In OrmAttribute seven keys give ten aliases: all
            // seven have an inverse alias and three have an owning one as well.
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
    // Columns of each row: tables, columns, indexes, foreign keys, aliases. A change to the model
    // has to be carried into its module's row and into the totals checked after the loop.
    const Row rows[] = {
        {"OrmAttribute", {2, 21, 1, 7, 10}},
        {"ProjectModelInternals", {3, 13, 0, 1, 2}},
        {"ApplicationConfiguration", {6, 26, 6, 4, 8}},
        {"ProjectConfiguration", {10, 47, 8, 11, 20}},
        {"ProjectModel", {22, 375, 43, 88, 138}},
    };
    const CModelMap& model = OrmModel::Get();
    // Both accessors must hand out the same object and not merely equal models.
    EXPECT_EQ(&model, &OrmModel::CompleteModel::Get());
    // Together with the five rows above this makes sure that no module is missing from the totals.
    EXPECT_EQ(model.GetModules().size(), 5u);
    Counts total;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.module);
        // An unknown name raises an exception, so a misspelt row fails the test and is not counted
        // as zero.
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
    // Each of the 111 keys has an inverse alias and 67 have an owning alias too, which makes 178.
    EXPECT_EQ(total.aliases, 178u);

    // Two-way keys have a to-owner alias besides their to-inverse one.
    size_t twoWay = 0, projectModelTwoWay = 0;
    for (const auto& module : model.GetModules())
        for (const auto& entity : module.second->GetEntities())
            for (const CAssociationMap* association : entity.second->GetOwnedAssociations())
            {
                // Holds for every key of the model, so the number of aliases beyond the number of
                // keys is the number of two-way keys.
                EXPECT_TRUE(association->HasInverseAlias()) << association->GetStaticObjectType();
                if (!association->HasOwningAlias())
                    continue;
                ++twoWay;
                if (module.first == XString("ProjectModel"))
                    ++projectModelTwoWay;
            }
    EXPECT_EQ(twoWay, 67u);
    // The remaining keys can be followed by alias from their owning side only.
    EXPECT_EQ(111u - twoWay, 44u);
    // Agrees with the module's row above: 88 keys and 50 owning aliases make 138 aliases.
    EXPECT_EQ(projectModelTwoWay, 50u);
}

// The keys are built module by module and table by table, each in declaration order: the
// keys that end at Project register there in that order.
TEST_F(CompleteModelTest, KeysAreBuiltInStartUpOrder)
{
    std::vector<std::string> got;
    // Each entry reads as owning table and key name, such as "Module.Project", because most of the
    // keys share the name OwnerProject.
    for (const CAssociationMap* key : OrmModel::ProjectModel::Project::Get().GetTargetingAssociations())
        got.push_back(VkTest::S(key->GetOwningEntity().GetName()) + "." + VkTest::S(key->GetName()));
    // Attribute and DeletedObject belong to modules built before ProjectModel. Module has two keys
    // to Project, and the one named Project is declared before its OwnerProject.
    std::vector<std::string> expected = {"Attribute.OwnerProject", "DeletedObject.OwnerProject", "Module.Project"};
    // These are the 21 tables of ProjectModel besides Project itself, in build order; moving a
    // table in the model means moving it here.
    for (const char* table : {"Module",
                              "Entity",
                              "Field",
                              "Association",
                              "AssociationCollection",
                              "Embedded",
                              "EmbeddedCollection",
                              "AssociationField",
                              "Index",
                              "IndexField",
                              "ManyToManyAssociation",
                              "ManyToManyAssociationField",
                              "InheritanceParent",
                              "InheritanceChild",
                              "ManyToManyAssociationEntity",
                              "Region",
                              "Comment",
                              "UniversalObject",
                              "Collection",
                              "CollectionEntity",
                              "AssociationPolymorph"})
        expected.push_back(std::string(table) + ".OwnerProject");
    // Comparing whole vectors makes a missing key, an extra one and a changed order fail alike.
    EXPECT_EQ(got, expected);
}

TEST_F(CompleteModelTest, UnknownModuleIsRefused)
{
    try
    {
        // The empty name must raise as well and may not stand for some default module.
        OrmModel::Get().GetModuleByName("");
        FAIL() << "no module has the empty name";
    }
    catch (const Velkor::CException& e)
    {
        // The message puts the requested name in brackets, so the empty name shows as [].
        EXPECT_NE(VkTest::S(e.GetMessage()).find("Can't find module with name []"), std::string::npos);
    }
}

TEST_F(CompleteModelTest, TypeKeysAreTheClassNames)
{
    // The text has the form of the Itanium C++ ABI for nested names: N, each name after its
    // length, then E. Here 8 goes with OrmModel, 12 with ProjectModel, 7 with Project and 2 with
    // Id. A platform with another ABI would need other expected texts.
    EXPECT_STREQ(OrmModel::ProjectModel::Project::Id::Get().GetStaticObjectType(),
                 "N8OrmModel12ProjectModel7Project2IdE");
    EXPECT_STREQ(OrmModel::ApplicationConfiguration::OrmFramework::Id::Get().GetStaticObjectType(),
                 "N8OrmModel24ApplicationConfiguration12OrmFramework2IdE");
    using namespace OrmModel;
    using Collection = ProjectModel::AssociationCollection;
    // Takes one or more classes of each kind: module, table, column, foreign key, alias and index.
    // OwnerAssociations and Associations become part of the key, so a foreign key and an alias
    // with the same last name stay apart.
    const std::pair<const IModelMapObject*, const char*> telling[] = {
        {&ProjectModel::Get(), "N8OrmModel12ProjectModelE"},
        {&Collection::Get(), "N8OrmModel12ProjectModel21AssociationCollectionE"},
        {&ProjectModel::Project::Id::Get(), "N8OrmModel12ProjectModel7Project2IdE"},
        {&Collection::ToCollectionId::Get(), "N8OrmModel12ProjectModel21AssociationCollection14ToCollectionIdE"},
        {&Collection::OwnerAssociations::ToCollection::Get(),
         "N8OrmModel12ProjectModel21AssociationCollection17OwnerAssociations12ToCollectionE"},
        {&Collection::Associations::AssociationPolymorph::Get(),
         "N8OrmModel12ProjectModel21AssociationCollection12Associations20AssociationPolymorphE"},
        {&ProjectModel::ManyToManyAssociationField::Indexes::ManyToManyEntityAndFromFieldAndToField::Get(),
         "N8OrmModel12ProjectModel26ManyToManyAssociationField7Indexes38ManyToManyEntityAndFromFieldAndToFieldE"},
    };
    for (const auto& row : telling)
    {
        EXPECT_STREQ(row.first->GetStaticObjectType(), row.second);
        // One address per class, on every call.
        EXPECT_EQ(row.first->GetStaticObjectType(), row.first->GetStaticObjectType());
    }
    // The global map finds a key by its address; an equal text elsewhere is another key.
    const CModelMap& model = OrmModel::Get();
    const auto key = OrmModel::ProjectModel::Entity::Associations::Module::Get().GetStaticObjectType();
    // Compares addresses, so the global map must lead to the very object that Get() returns.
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
    // The flag is set on the column but can also be asked of the table, and the two answers must
    // agree.
    EXPECT_TRUE(ApplicationConfiguration::MvcWithOrm::Id::Get().IsAutoIncrement());
    EXPECT_TRUE(ApplicationConfiguration::MvcWithOrm::Get().HasAutoIncrementPrimaryKey());

    EXPECT_TRUE(ProjectModel::Region::OwnerAssociations::OwnerRegion::Get().IsDeferred());
    // A parent attribute is itself an attribute, so this key stays within one table. A deferred
    // key is checked at commit, which lets parent and child rows be written in either order.
    EXPECT_TRUE(OrmAttribute::Attribute::OwnerAssociations::ParentAttribute::Get().IsDeferred());
    // Deleting the attribute's row leaves the entity in place with an empty link, while deleting a
    // module's row takes its entities along, as the next check shows.
    EXPECT_EQ(VkTest::S(ProjectModel::Entity::OwnerAssociations::OrmAttribute::Get().GetOnDelete()), "SET NULL");
    EXPECT_EQ(VkTest::S(ProjectModel::Entity::OwnerAssociations::Module::Get().GetOnDelete()), "CASCADE");
    // This key names no action for deletes; the check accepts a null string as well as an empty
    // one.
    const XString& none = ProjectModel::Project::OwnerAssociations::ProjectCfg::Get().GetOnDelete();
    EXPECT_TRUE(none.IsNull() || VkTest::S(none).empty());
    EXPECT_TRUE(ProjectModel::Project::OwnerAssociations::ProjectCfg::Get().IsRequired());

    // Entity's columns sit at their declaration positions.
    EXPECT_EQ(ProjectModel::Entity::Id::Get().GetFieldPosition(), 0u);
    EXPECT_EQ(ProjectModel::Entity::TmpDirtyFlag::Get().GetFieldPosition(), 17u);
    // Positions count from zero, so 21 is the last of Entity's 22 columns. A column inserted
    // earlier shifts this number.
    EXPECT_EQ(ProjectModel::Entity::RegionId::Get().GetFieldPosition(), 21u);
    // Foreign keys have their own numbering from zero; this is the last of Entity's four.
    EXPECT_EQ(ProjectModel::Entity::OwnerAssociations::Region::Get().GetAssociationPosition(), 3u);

    const auto& alias = ProjectModel::Entity::Associations::ManyToManyAssociationsOwner::Get();
    // The name used at run time begins with a small letter, unlike the name of the class.
    EXPECT_EQ(VkTest::S(alias.GetName()), "manyToManyAssociationsOwner");
    // The alias on ProjectCfg and the key on Project are two ends of one association, so the alias
    // must lead back to that same key object.
    EXPECT_EQ(&ProjectConfiguration::ProjectCfg::Associations::OwnerProject::Get().GetAssociation(),
              &ProjectModel::Project::OwnerAssociations::ProjectCfg::Get());
}

// What the unit of work does to the rows behind an alias when it removes an object.
TEST_F(CompleteModelTest, AliasesCarryTheirRemovalFlags)
{
    using PM = OrmModel::ProjectModel;
    struct Row
    {
        const CAssociationAliasMap& alias;
        // cascadeRemove removes the rows behind the alias too, and setNull empties their link
        // instead. No row below sets both, and two false values mean that neither is done.
        bool cascadeRemove, setNull;
    };
    // The lists that make up a project, module or region go with it, but links to single objects
    // such as ProjectCfg or ImportExportFormat mostly don't. DeletedObjects is a list that stays
    // when its project is removed.
    const Row rows[] = {
        {PM::Project::Associations::ProjectCfg::Get(), false, false},
        {PM::Project::Associations::OrmAttribute::Get(), true, false},
        {PM::Project::Associations::Modules::Get(), true, false},
        {PM::Project::Associations::Entities::Get(), true, false},
        {PM::Project::Associations::UniversalObjects::Get(), true, false},
        {PM::Project::Associations::Collections::Get(), true, false},
        {PM::Project::Associations::CollectionEntities::Get(), true, false},
        {PM::Project::Associations::DeletedObjects::Get(), false, false},
        {PM::Module::Associations::ImportExportFormat::Get(), false, false},
        {PM::Module::Associations::Entities::Get(), true, false},
        {PM::Module::Associations::Regions::Get(), true, false},
        {PM::Module::Associations::Comments::Get(), true, false},
        {PM::Module::Associations::UniversalObjects::Get(), true, false},
        {PM::Module::Associations::Collections::Get(), true, false},
        {PM::Region::Associations::OrmAttribute::Get(), false, false},
        {PM::Region::Associations::OwnerRegion::Get(), false, false},
        {PM::Region::Associations::Entities::Get(), true, false},
        {PM::Region::Associations::ChildRegions::Get(), true, false},
        {PM::Region::Associations::Comments::Get(), true, false},
        {PM::Region::Associations::UniversalObjects::Get(), true, false},
        // Like its sibling lists and the store's own CASCADE on Collection.region_id.
        {PM::Region::Associations::Collections::Get(), true, false},
        {PM::Field::Associations::InheritanceDiscriminator::Get(), false, true},
        {PM::InheritanceParent::Associations::InheritanceChilds::Get(), true, false},
        {PM::InheritanceParent::Associations::DiscriminatorField::Get(), false, false},
        {PM::AssociationPolymorph::Associations::Association::Get(), true, false},
        {PM::AssociationPolymorph::Associations::MorphIdField::Get(), false, false},
    };
    for (const Row& row : rows)
    {
        // The rows have no name of their own, so the alias's type key tells which one failed.
        SCOPED_TRACE(row.alias.GetStaticObjectType());
        EXPECT_EQ(row.alias.IsCascadeRemove(), row.cascadeRemove);
        EXPECT_EQ(row.alias.IsCascadeSetNull(), row.setNull);
    }
}

// Per project-model table: columns, foreign keys, aliases declared on it, indexes, and all its
// keys with the table's own.
TEST_F(CompleteModelTest, ProjectModelTablesHoldTheirMaps)
{
    struct Row
    {
        const char* table;
        // The last number is the sum of the others and one for the table itself, so it has to
        // change whenever one of them does.
        size_t columns, foreignKeys, aliases, indexes, keys;
    };
    // The columns add up to the ProjectModel row of the first test: 375 columns, 88 foreign keys,
    // 138 aliases and 43 indexes.
    const Row rows[] = {
        {"Project", 16, 2, 8, 1, 28},
        {"Module", 23, 4, 9, 2, 39},
        {"Entity", 22, 4, 19, 4, 50},
        {"Field", 21, 3, 11, 2, 38},
        {"Association", 23, 4, 6, 1, 35},
        {"AssociationCollection", 23, 4, 5, 1, 34},
        {"Embedded", 21, 4, 4, 2, 32},
        {"EmbeddedCollection", 21, 4, 4, 2, 32},
        {"AssociationField", 8, 4, 4, 1, 18},
        {"Index", 10, 3, 4, 2, 20},
        {"IndexField", 9, 4, 4, 2, 20},
        {"ManyToManyAssociation", 12, 5, 7, 4, 29},
        {"ManyToManyAssociationField", 8, 4, 4, 2, 19},
        {"InheritanceParent", 11, 5, 6, 2, 25},
        {"InheritanceChild", 20, 4, 4, 2, 31},
        {"ManyToManyAssociationEntity", 17, 4, 5, 1, 28},
        {"Region", 20, 4, 9, 1, 35},
        {"Comment", 18, 4, 4, 1, 28},
        {"UniversalObject", 23, 4, 4, 4, 36},
        {"Collection", 22, 4, 7, 4, 38},
        {"CollectionEntity", 15, 4, 4, 2, 26},
        {"AssociationPolymorph", 12, 6, 6, 0, 25},
    };
    // Aliases by the table they start from, over every foreign key of the model.
    std::map<std::string, size_t> aliasesFrom;
    // Goes through all modules because an alias of a ProjectModel table can come from a key owned
    // elsewhere, as Project's DeletedObjects does.
    for (const auto& module : OrmModel::Get().GetModules())
        for (const auto& entity : module.second->GetEntities())
            for (const CAssociationMap* association : entity.second->GetOwnedAssociations())
            {
                // The owning alias starts at the table the key points to and the inverse alias at
                // the table that holds the key. A key from a table to itself therefore adds two to
                // the same count.
                if (association->HasOwningAlias())
                    ++aliasesFrom[VkTest::S(association->GetInverseEntity().GetName())];
                // Needs no check, as the first test makes sure that every key has an inverse
                // alias.
                ++aliasesFrom[VkTest::S(association->GetOwningEntity().GetName())];
            }
    const CModuleMap& module = OrmModel::Get().GetModuleByName("ProjectModel");
    // Starts at one for the key of the module itself.
    size_t keys = 1;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.table);
        const CEntityMap& entity = module.GetEntityByName(row.table);
        EXPECT_EQ(entity.GetAllFieldsCount(), row.columns);
        EXPECT_EQ(entity.GetOwnedAssociations().size(), row.foreignKeys);
        // A table without aliases is missing from the map, and the index operator then gives zero.
        EXPECT_EQ(aliasesFrom[row.table], row.aliases);
        EXPECT_EQ(entity.GetIndexes().size(), row.indexes);
        // Checks the row's own arithmetic; for Project that is 1 + 16 + 2 + 8 + 1 = 28.
        EXPECT_EQ(1 + row.columns + row.foreignKeys + row.aliases + row.indexes, row.keys);
        keys += row.keys;
    }
    // As many tables as there are rows above, so none has been left out.
    EXPECT_EQ(module.GetEntities().size(), 22u);
    // One module, 22 tables, 375 columns, 88 foreign keys, 138 aliases and 43 indexes.
    EXPECT_EQ(keys, 667u);
}

// The static map finds a key by its address only; the pair maps have no key.
TEST_F(CompleteModelTest, StaticMapFindsKeysByAddress)
{
    using namespace OrmModel;
    CModelObjectStaticMap statics(OrmModel::Get());
    const auto& alias = ProjectModel::Entity::Associations::ManyToManyAssociationsOwner::Get();
    // The caller names the expected map class, and the result must be the registered object
    // itself.
    EXPECT_EQ(&statics.GetModelElementByType<CAssociationAliasMap>(alias.GetStaticObjectType()), &alias);
    const auto& index = ProjectModel::ManyToManyAssociation::Indexes::OwnerInverseManyEntity::Get();
    EXPECT_EQ(&statics.GetModelElementByType<CIndexMap>(index.GetStaticObjectType()), &index);

    // Copying into a string gives the same characters at a new address, which is just what the map
    // must not accept.
    const std::string copy = ProjectModel::Project::Id::Get().GetStaticObjectType();
    try
    {
        statics.GetModelElementByType<CFieldMap>(copy.c_str());
        FAIL() << "an equal text at another address is another key";
    }
    catch (const Velkor::CException& e)
    {
        // The text in the message is the one asked for, so it looks like a valid key although the
        // look-up failed by address.
        EXPECT_EQ(VkTest::S(e.GetMessage()),
                  "Required static type [N8OrmModel12ProjectModel7Project2IdE] wasn't found in map");
    }

    // ASSERT stops the test here, because the next line reads the first element and must not run
    // on an empty list.
    ASSERT_EQ(index.GetIndexFields().size(), 3u);
    // The entries that tie an index or a foreign key to its columns return a null type key, so
    // they can't be looked up this way.
    EXPECT_EQ(index.GetIndexFields()[0]->GetStaticObjectType(), nullptr);
    const auto& key = ProjectModel::Entity::OwnerAssociations::Module::Get();
    ASSERT_EQ(key.GetAssociationFields().size(), 1u);
    EXPECT_EQ(key.GetAssociationFields()[0]->GetStaticObjectType(), nullptr);
}
