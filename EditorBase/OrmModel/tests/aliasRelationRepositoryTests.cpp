// The association-collection, embedded and embedded-collection repositories on the real store:
// matching by both ends and the aliases, alias conflicts and the look-ups by names.
#include "EditorBase/OrmModel/tests/relationTestModel.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"

#include <gtest/gtest.h>

namespace AliasRelationRepositoryTests
{
using namespace ModelTest;
using namespace RelationTest;

const long kNone = 0x7FFFFFFE;

// The three repositories behind one face: find, find-or-create, conflict and look-up by names
// with the from entity's name first.
struct CEmbeddedFace
{
    OrmModel::CEmbeddedRepository& r;
    OrmModel::XEntity to;
    Velkor::Orm::IOrmObject* Find(OrmModel::XEntity from, XString owner, XString inverse)
    {
        return r.GetEmbedded(from, to, owner, inverse).GetPtr();
    }
    Velkor::Orm::IOrmObject* Make(OrmModel::XEntity from, XString owner, XString inverse)
    {
        return r.GetOrCreateEmbedded(from, to, owner, inverse).GetPtr();
    }
    Velkor::Orm::IOrmObject* Conflict(long entity, XString alias, long ignored)
    {
        return r.FindEmbeddedAliasConflictForEntity(entity, alias, ignored).GetPtr();
    }
    Velkor::Orm::IOrmObject* ByNames(XString from, XString toName)
    {
        return r.GetFirstEmbeddedBetweenEntities(from, toName).GetPtr();
    }
    long ProjectId(long id) { return r.GetProjectId(id); }
    long ToId() { return to->GetId(); }
    XString ToName() { return to->GetName(); }
};

struct CEmbeddedCollectionFace
{
    OrmModel::CEmbeddedCollectionRepository& r;
    OrmModel::XCollection to;
    Velkor::Orm::IOrmObject* Find(OrmModel::XEntity from, XString owner, XString inverse)
    {
        return r.GetEmbeddedCollection(from, to, owner, inverse).GetPtr();
    }
    Velkor::Orm::IOrmObject* Make(OrmModel::XEntity from, XString owner, XString inverse)
    {
        return r.GetOrCreateEmbeddedCollection(from, to, owner, inverse).GetPtr();
    }
    Velkor::Orm::IOrmObject* Conflict(long entity, XString alias, long ignored)
    {
        return r.FindEmbeddedCollectionAliasConflictForEntity(entity, alias, ignored).GetPtr();
    }
    Velkor::Orm::IOrmObject* ByNames(XString from, XString toName)
    {
        return r.GetFirstEmbeddedCollectionBetweenEntityAndCollection(from, toName).GetPtr();
    }
    long ProjectId(long id) { return r.GetProjectId(id); }
    long ToId() { return to->GetId(); }
    XString ToName() { return to->GetName(); }
};

struct CAssociationCollectionFace
{
    OrmModel::CAssociationCollectionRepository& r;
    OrmModel::XCollection to;
    Velkor::Orm::IOrmObject* Find(OrmModel::XEntity from, XString owner, XString inverse)
    {
        return r.GetAssociationCollection(from, to, owner, inverse).GetPtr();
    }
    Velkor::Orm::IOrmObject* Make(OrmModel::XEntity from, XString owner, XString inverse)
    {
        return r.GetOrCreateAssociationCollection(from, to, owner, inverse).GetPtr();
    }
    Velkor::Orm::IOrmObject* Conflict(long entity, XString alias, long ignored)
    {
        return r.FindAssociationCollectionAliasConflictForEntity(entity, alias, ignored).GetPtr();
    }
    // The collection's name comes first here.
    Velkor::Orm::IOrmObject* ByNames(XString from, XString toName)
    {
        return r.GetFirstAssociationBetweenEntityAndCollection(toName, from).GetPtr();
    }
    long ProjectId(long id) { return r.GetProjectId(id); }
    long ToId() { return to->GetId(); }
    XString ToName() { return to->GetName(); }
};

template <class TFace>
void CheckAliasRelation(CModelStore& store, CModel& m, OrmModel::XEntity from, TFace face, bool toSideAliases,
                        const char* table)
{
    SCOPED_TRACE(table);
    Velkor::Orm::IOrmObject* first = face.Make(from, "owner", "items");
    EXPECT_EQ(face.Make(from, "owner", "items"), first);
    // A null or empty alias matches any value; a given one must equal byte for byte.
    EXPECT_EQ(face.Find(from, String::NullString(), ""), first);
    EXPECT_EQ(face.Find(from, "", "items"), first);
    EXPECT_EQ(face.Find(from, "owner", String::NullString()), first);
    EXPECT_EQ(face.Find(from, "OWNER", "items"), nullptr);
    EXPECT_EQ(face.Find(from, "owner", "Items"), nullptr);
    Velkor::Orm::IOrmObject* second = face.Make(from, "Owner", "items");
    EXPECT_NE(second, first);
    m.em.Flush();
    EXPECT_EQ(store.keeper.Rows((std::string("SELECT count(*), group_concat(ownerAlias, ',') FROM ") + table).c_str()),
              One("2|owner,Owner"));

    const long fromId = from->GetId();
    EXPECT_NE(face.Conflict(fromId, "ITEMS", kNone), nullptr);
    EXPECT_NE(face.Conflict(fromId, "items", 999999), nullptr);
    EXPECT_EQ(face.Conflict(fromId, "", kNone), nullptr);
    EXPECT_EQ(face.Conflict(fromId, "owner", kNone), nullptr);
    // The to end's owner alias counts only for embedded relations.
    EXPECT_EQ(face.Conflict(face.ToId(), "OWNER", kNone) != nullptr, toSideAliases);

    EXPECT_EQ(face.ByNames("ORDER", face.ToName()), first);
    EXPECT_EQ(face.ByNames(face.ToName(), "Order"), nullptr);
    EXPECT_EQ(face.ProjectId(999), kNone);
}

TEST(AliasRelationRepositories, MatchByBothEndsAndAliasesAndFindConflicts)
{
    CModelStore store("aliasRelations");
    CModelEntityManager em(store);
    CModel m(em);
    OrmModel::XEntity order = m.Entity("Order");
    OrmModel::XEntity line = m.Entity("Line");
    OrmModel::XCollection lines = m.Collection("Lines");
    CheckAliasRelation(store, m, order, CEmbeddedFace{m.Repository<OrmModel::CEmbeddedRepository>(), line}, true,
                       "Embedded");
    CheckAliasRelation(store, m, order,
                       CEmbeddedCollectionFace{m.Repository<OrmModel::CEmbeddedCollectionRepository>(), lines}, false,
                       "EmbeddedCollection");
    CheckAliasRelation(store, m, order,
                       CAssociationCollectionFace{m.Repository<OrmModel::CAssociationCollectionRepository>(), lines},
                       false, "AssociationCollection");
}

// The ignored id leaves exactly that relation out; the project id reads the stored key.
TEST(AliasRelationRepositories, TheIgnoredRelationIsNeverReturned)
{
    CModelStore store("aliasIgnored");
    CModelEntityManager em(store);
    CModel m(em);
    OrmModel::XEntity order = m.Entity("Order");
    OrmModel::XEntity line = m.Entity("Line");
    auto& embedded = m.Repository<OrmModel::CEmbeddedRepository>();
    OrmModel::XEmbedded relation = embedded.CreateEmbedded(order, line, "order", "lines");
    em.Flush();
    EXPECT_EQ(embedded.FindEmbeddedAliasConflictForEntity(order, "lines", kNone).GetPtr(), relation.GetPtr());
    EXPECT_TRUE(embedded.FindEmbeddedAliasConflictForEntity(order, "lines", relation->GetId()).IsEmpty());
    EXPECT_TRUE(embedded.FindEmbeddedAliasConflictForEntity(line, "ORDER", relation->GetId()).IsEmpty());
    EXPECT_EQ(embedded.GetProjectId(relation->GetId()), m.project->GetId());
    // An embedded relation belongs to the project of the entity that embeds.
    EXPECT_EQ(relation->GetOwnerProject(false).GetPtr(), m.project.GetPtr());
}
} // namespace AliasRelationRepositoryTests
