// Many-to-many relations on the real store: the three tables' particulars, the repositories'
// find-or-create and alias conflicts, the sides' related objects and the removals that take the
// whole relation with them.
#include "EditorBase/OrmModel/tests/relationTestModel.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace ManyToManyTests
{
using namespace ModelTest;
using namespace RelationTest;
using SideRepo = OrmModel::CManyToManyAssociationEntityRepository;
const long kNone = 0x7FFFFFFE;

SideRepo::TlistFromToFields Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    SideRepo::TlistFromToFields list;
    for (const auto& pair : pairs)
        list.emplace_back(XString(pair.first), XString(pair.second), XString());
    return list;
}

// User and Group joined through UserGroup: the owning side goes to User, the inverse to Group.
struct CRelation : CModel
{
    explicit CRelation(CModelEntityManager& manager) : CModel(manager)
    {
        user = Entity("User");
        group = Entity("Group");
        join = Entity("UserGroup");
        relation = Repository<OrmModel::CManyToManyAssociationRepository>().GetOrCreate(join, user, group);
        owning = Repository<SideRepo>().GetOrCreate(relation, user, true, Pairs({{"user_id", "id"}}));
        owning->SetAlias("users");
        inverse = Repository<SideRepo>().GetOrCreate(relation, group, false,
                                                     Pairs({{"group_id", "id"}, {"group_code", "code"}}));
        inverse->SetAlias("groups");
    }
    OrmModel::XEntity user, group, join;
    OrmModel::XManyToManyAssociation relation;
    OrmModel::XManyToManyAssociationEntity owning, inverse;
};

std::string Counts(CModelStore& store)
{
    return store.keeper
        .Rows("SELECT (SELECT count(*) FROM ManyToManyAssociation), (SELECT count(*) FROM "
              "ManyToManyAssociationEntity), (SELECT count(*) FROM ManyToManyAssociationField), "
              "(SELECT group_concat(name, ',') FROM (SELECT name FROM Field ORDER BY id))")
        .at(0);
}

XString NameOf(const Velkor::Orm::XOrmObjectBase& object)
{
    if (object.IsEmpty())
        return "(empty)";
    return dynamic_cast<OrmModel::CEntity*>(object.GetPtr())->GetName();
}

// The schema of the three tables as the store holds it: required links that cascade, the
// unique indexes, and the side flag that defaults to 0.
TEST(ManyToMany, TheTablesCarryTheirKeysIndexesAndDefaults)
{
    CModelStore store("mnSchema");
    auto keys = [&](const char* table) {
        return store.keeper.Rows((std::string("SELECT \"from\", \"table\", on_delete FROM pragma_foreign_key_list('") +
                                  table + "') ORDER BY \"from\"")
                                     .c_str());
    };
    EXPECT_EQ(keys("ManyToManyAssociationField"),
              (std::vector<std::string>{"fromField_id|Field|CASCADE",
                                        "manyToManyAssociationEntity_id|ManyToManyAssociationEntity|CASCADE",
                                        "ownerProject_id|Project|CASCADE", "toField_id|Field|CASCADE"}));
    EXPECT_EQ(keys("ManyToManyAssociationEntity"),
              (std::vector<std::string>{"attribute_id|Attribute|SET NULL", "destinationEntity_id|Entity|CASCADE",
                                        "manyToManyAssociation_id|ManyToManyAssociation|CASCADE",
                                        "ownerProject_id|Project|CASCADE"}));
    auto notNull = [&](const char* table) {
        return store.keeper.Rows(
            (std::string("SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('") + table +
             "') WHERE \"notnull\" = 1 ORDER BY name)")
                .c_str());
    };
    EXPECT_EQ(notNull("ManyToManyAssociation"),
              One("id,inverseEntity_id,manyToManyEntity_id,ownerEntity_id,ownerProject_id,tmpDirtyFlag,uid,uuid"));
    EXPECT_EQ(notNull("ManyToManyAssociationField"),
              One("fromField_id,id,manyToManyAssociationEntity_id,ownerProject_id,tmpDirtyFlag,toField_id,uid,uuid"));
    EXPECT_EQ(store.keeper.Rows("SELECT dflt_value FROM pragma_table_info('ManyToManyAssociationEntity') WHERE name "
                                "= 'isOwningSide'"),
              One("0"));
    auto uniqueIndexColumns = [&](const char* table) {
        return store.keeper.Rows(
            (std::string("SELECT group_concat(c.name, ',') FROM pragma_index_list('") + table +
             "') l, pragma_index_info(l.name) c WHERE l.\"unique\" = 1 AND l.origin = 'c' GROUP BY l.name ORDER BY "
             "l.name")
                .c_str());
    };
    EXPECT_EQ(uniqueIndexColumns("ManyToManyAssociationField"),
              (std::vector<std::string>{"fromField_id,toField_id,manyToManyAssociationEntity_id", "uid"}));
    EXPECT_EQ(uniqueIndexColumns("ManyToManyAssociation"),
              (std::vector<std::string>{"ownerEntity_id,inverseEntity_id,manyToManyEntity_id", "uid"}));
}

TEST(ManyToMany, FindOrCreateMatchesSidesByDestinationFlagAndFromFieldNames)
{
    CModelStore store("mnFindOrCreate");
    CModelEntityManager em(store);
    CRelation m(em);
    auto& relations = m.Repository<OrmModel::CManyToManyAssociationRepository>();
    auto& sides = m.Repository<SideRepo>();
    em.Flush();
    EXPECT_EQ(Counts(store), "1|2|3|user_id,id,group_id,id,group_code,code");

    EXPECT_EQ(relations.GetOrCreate(m.join, m.user, m.group).GetPtr(), m.relation.GetPtr());
    // The from-field names in another order, repeated, or with other to-fields: the same side.
    EXPECT_EQ(sides.GetOrCreate(m.relation, m.group, false, Pairs({{"group_code", "x"}, {"group_id", "y"}})).GetPtr(),
              m.inverse.GetPtr());
    EXPECT_EQ(sides.GetOrCreate(m.relation, m.user, true, Pairs({{"user_id", "id"}, {"user_id", "code"}})).GetPtr(),
              m.owning.GetPtr());
    // One name more or less, the other flag or another destination: a new side.
    for (auto* made :
         {sides
              .GetAssociationEntityByMnAndDestinationEntityFields(m.relation, m.group, false,
                                                                  Pairs({{"group_id", "id"}}))
              .GetPtr(),
          sides
              .GetAssociationEntityByMnAndDestinationEntityFields(m.relation, m.user, false, Pairs({{"user_id", "id"}}))
              .GetPtr(),
          sides
              .GetAssociationEntityByMnAndDestinationEntityFields(m.relation, m.group, true, Pairs({{"user_id", "id"}}))
              .GetPtr()})
        EXPECT_EQ(made, nullptr);
    OrmModel::XManyToManyAssociationEntity bare = sides.CreateAssociationEntity(m.relation, m.group, true, {});
    EXPECT_TRUE(bare->GetManyToManyFields(false)->IsEmpty());

    // Owner and inverse swapped: another association.
    OrmModel::XManyToManyAssociation swapped = relations.GetOrCreate(m.join, m.group, m.user);
    EXPECT_NE(swapped.GetPtr(), m.relation.GetPtr());
    // A uuid given with a pair is kept, an empty one leaves the constructor's.
    SideRepo::TlistFromToFields withUuid = Pairs({{"a_id", "id"}, {"b_id", "id"}});
    std::get<2>(withUuid.front()) = "7d4b1c2a-0000-4000-8000-000000000001";
    sides.CreateAssociationEntity(swapped, m.user, true, withUuid);
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT uuid = '7d4b1c2a-0000-4000-8000-000000000001', length(uuid) FROM "
                                "ManyToManyAssociationField WHERE id > 3 ORDER BY id"),
              (std::vector<std::string>{"1|36", "0|36"}));
    EXPECT_EQ(relations.GetProjectId(m.relation->GetId()), m.project->GetId());
    EXPECT_EQ(relations.GetProjectId(999), kNone);
    EXPECT_EQ(sides.GetOwnerManyToManyId(m.inverse->GetId()), m.relation->GetId());
    EXPECT_EQ(sides.GetOwnerManyToManyId(999), kNone);
}

// The pair index rejects a second row of the same fields and side when the flush writes it.
TEST(ManyToMany, TheUniquePairIndexRejectsADuplicateAtTheFlush)
{
    CModelStore store("mnDuplicate");
    CModelEntityManager em(store);
    CRelation m(em);
    em.Flush();
    OrmModel::CManyToManyAssociationFieldRepository::TPairHandle existing =
        m.owning->GetManyToManyFields(false)->Get(0);
    EXPECT_EQ(m.Repository<OrmModel::CManyToManyAssociationFieldRepository>()
                  .GetOrCreate(m.owning, existing->GetFromField(false), existing->GetToField(false))
                  .GetPtr(),
              existing.GetPtr());
    OrmModel::CManyToManyAssociationFieldRepository::TPairHandle duplicate(new OrmModel::CManyToManyAssociationField());
    duplicate->SetManyToManyAssociationEntity(m.owning);
    duplicate->SetFromField(existing->GetFromField(false));
    duplicate->SetToField(existing->GetToField(false));
    em.Persist(duplicate.GetPtr());
    EXPECT_THROW(em.Flush(), Velkor::CException);
    EXPECT_EQ(store.keeper.Rows("SELECT count(*) FROM ManyToManyAssociationField"), One("3"));
}

// Moving a pair to the other side keeps both lists in step and writes the new key.
TEST(ManyToMany, SettingTheSideMovesAPair)
{
    CModelStore store("mnMove");
    CModelEntityManager em(store);
    CRelation m(em);
    em.Flush();
    OrmModel::CManyToManyAssociationFieldRepository::TPairHandle pair = m.inverse->GetManyToManyFields(false)->Get(1);
    pair->SetManyToManyAssociationEntity(m.owning);
    em.Persist(pair.GetPtr());
    EXPECT_EQ(m.inverse->GetManyToManyFields(false)->GetCount(), 1u);
    EXPECT_EQ(m.owning->GetManyToManyFields(false)->GetCount(), 2u);
    EXPECT_EQ(m.owning->GetManyToManyFields(false)->Get(1).GetPtr(), pair.GetPtr());
    EXPECT_EQ(pair->GetManyToManyAssociationEntityId(), m.owning->GetId());
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT manyToManyAssociationEntity_id, count(*) FROM ManyToManyAssociationField "
                                "GROUP BY 1 ORDER BY 1"),
              (std::vector<std::string>{std::to_string(m.owning->GetId()) + "|2",
                                        std::to_string(m.inverse->GetId()) + "|1"}));
}

TEST(ManyToMany, AliasConflictsLookAtTheOtherSideOfOtherRelations)
{
    CModelStore store("mnAliases");
    CModelEntityManager em(store);
    CRelation m(em);
    em.Flush();
    auto& relations = m.Repository<OrmModel::CManyToManyAssociationRepository>();
    // User is the destination of the owning side; the other side uses "groups".
    EXPECT_EQ(relations.FindAssociationAliasConflictForEntity(m.user, "GROUPS", kNone).GetPtr(), m.relation.GetPtr());
    // A side is never compared with itself.
    EXPECT_TRUE(relations.FindAssociationAliasConflictForEntity(m.user, "users", kNone).IsEmpty());
    EXPECT_EQ(relations.FindAssociationAliasConflictForEntity(m.group->GetId(), "users", kNone).GetPtr(),
              m.relation.GetPtr());
    EXPECT_TRUE(relations.FindAssociationAliasConflictForEntity(m.user, "groups", m.relation->GetId()).IsEmpty());
    EXPECT_TRUE(relations.FindAssociationAliasConflictForEntity(m.user, "", kNone).IsEmpty());
}

// The related object of a side by role; an unknown role gives the other side's entity.
TEST(ManyToMany, ASideAnswersRolesWithTheDestinationEntities)
{
    CModelStore store("mnRoles");
    CModelEntityManager em(store);
    CRelation m(em);
    const char* entityType = typeid(OrmModel::ProjectModel::Entity).name();
    struct Case
    {
        const char* role;
        const char* onOwning;
        const char* onInverse;
    };
    for (const Case& c :
         {Case{"local", "User", "Group"}, Case{"owner", "User", "User"}, Case{"inverse", "Group", "Group"},
          Case{"foreign", "Group", "User"}, Case{"Owner", "Group", "User"}, Case{"", "(empty)", "(empty)"}})
    {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(NameOf(m.owning->GetModelRelatedObject(entityType, c.role)), c.onOwning);
        EXPECT_EQ(NameOf(m.inverse->GetModelRelatedObject(entityType, c.role)), c.onInverse);
    }
    EXPECT_TRUE(m.owning->GetModelRelatedObject(typeid(OrmModel::ProjectModel::Field).name(), "local").IsEmpty());
    EXPECT_TRUE(m.relation->GetModelRelatedObject(entityType, "local").IsEmpty());
    EXPECT_EQ(m.relation->GetModelDirectParent().GetPtr(), m.join.GetPtr());
    EXPECT_EQ(m.owning->GetModelDirectParent().GetPtr(), m.relation.GetPtr());

    // A side alone in its relation answers its own roles and fails for the other side's.
    OrmModel::XManyToManyAssociation lonely =
        m.Repository<OrmModel::CManyToManyAssociationRepository>().GetOrCreate(m.join, m.group, m.user);
    OrmModel::XManyToManyAssociationEntity alone =
        m.Repository<SideRepo>().CreateAssociationEntity(lonely, m.group, false, {});
    EXPECT_EQ(NameOf(alone->GetModelRelatedObject(entityType, "inverse")), "Group");
    EXPECT_THROW(alone->GetModelRelatedObject(entityType, "owner"), Velkor::CException);
}

// Removing one pair removes its side, the relation, the other side and every pair; the pair's
// from-field goes when no other pair uses it.
TEST(ManyToMany, RemovingAPairRemovesTheWholeRelation)
{
    CModelStore store("mnRemoval");
    CModelEntityManager em(store);
    CRelation m(em);
    // A second relation over the same join entity shares the from-field group_id.
    OrmModel::XManyToManyAssociation other =
        m.Repository<OrmModel::CManyToManyAssociationRepository>().GetOrCreate(m.join, m.group, m.user);
    m.Repository<SideRepo>().CreateAssociationEntity(other, m.group, true, Pairs({{"group_id", "id"}}));
    em.Flush();
    EXPECT_EQ(Counts(store), "2|3|4|user_id,id,group_id,id,group_code,code");

    em.Remove(m.inverse->GetManyToManyFields(false)->Get(0).GetPtr());
    em.Flush();
    // group_id stays for the other relation; user_id and group_code went with their one pair.
    EXPECT_EQ(Counts(store), "1|1|1|id,group_id,id,code");
    EXPECT_EQ(store.keeper.Rows(
                  ("SELECT count(*) FROM ManyToManyAssociation WHERE id = " + std::to_string(other->GetId())).c_str()),
              One("1"));
}
} // namespace ManyToManyTests
