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

#include <functional>

namespace AliasRelationRepositoryTests
{
using namespace ModelTest;
using namespace RelationTest;

// Plays two parts in these tests: passed as the ignored id it leaves no relation out, and it is
// what GetProjectId returns for an id that has no row.
const long kNone = 0x7FFFFFFE;

// The three repositories behind one face: find, find-or-create, conflict and look-up by names
// with the from entity's name first.
struct CFace
{
    // Plain pointers let results of three different handle types be compared by identity. The
    // handle itself is gone when the call returns, so the object has to be held elsewhere for as
    // long as the test compares it.
    std::function<Velkor::Orm::IOrmObject*(OrmModel::XEntity, XString, XString)> Find, Make;
    // Takes the entity's id, the alias to look for and the id of the relation to leave out.
    std::function<Velkor::Orm::IOrmObject*(long, XString, long)> Conflict;
    std::function<Velkor::Orm::IOrmObject*(XString, XString)> ByNames;
    std::function<long(long)> ProjectId;
    std::function<long()> ToId;
    std::function<XString()> ToName;
};

// toNameFirst: the repository's look-up by names takes the to end's name first.
template <class TRepository, class THandle, class TTo>
CFace Face(TRepository& r, TTo to, THandle (TRepository::*find)(OrmModel::XEntity, TTo, XString, XString),
           THandle (TRepository::*make)(OrmModel::XEntity, TTo, XString, XString),
           THandle (TRepository::*conflict)(long, XString, long), THandle (TRepository::*byNames)(XString, XString),
           bool toNameFirst)
{
    // The lambdas hold the repository by reference, so it must outlive the face, while the handle
    // of the to end is copied into those that need it.
    CFace face;
    face.Find = [&r, to, find](OrmModel::XEntity from, XString owner, XString inverse) {
        return (r.*find)(from, to, owner, inverse).GetPtr();
    };
    face.Make = [&r, to, make](OrmModel::XEntity from, XString owner, XString inverse) {
        return (r.*make)(from, to, owner, inverse).GetPtr();
    };
    face.Conflict = [&r, conflict](long entity, XString alias, long ignored) {
        return (r.*conflict)(entity, alias, ignored).GetPtr();
    };
    // Hides the one difference in argument order, so that callers can give the from entity's name
    // first for all three repositories.
    face.ByNames = [&r, byNames, toNameFirst](XString from, XString toName) {
        return (toNameFirst ? (r.*byNames)(toName, from) : (r.*byNames)(from, toName)).GetPtr();
    };
    face.ProjectId = [&r](long id) { return r.GetProjectId(id); };
    // The id is read at the call and not when the face is built, as CheckAliasRelation asks for it
    // after its flush. Without mutable the captured handle would be const inside the lambda.
    face.ToId = [to]() mutable { return static_cast<long>(to->GetId()); };
    face.ToName = [to]() mutable { return to->GetName(); };
    return face;
}

// Makes two relations between the same ends whose owner aliases differ only in case, "owner" and
// "Owner", first checks matching by alias, and after a flush checks the stored rows, the conflicts
// and the look-ups by names.
void CheckAliasRelation(CModelStore& store, CModel& m, OrmModel::XEntity from, CFace face, bool toSideAliases,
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
    // One letter in another case is enough for no match, so this call makes a second relation
    // instead of returning the first.
    Velkor::Orm::IOrmObject* second = face.Make(from, "Owner", "items");
    EXPECT_NE(second, first);
    // Writes both relations, so that the row count and the look-ups after it can find them in the
    // store.
    m.em.Flush();
    EXPECT_EQ(store.keeper.Rows((std::string("SELECT count(*), group_concat(ownerAlias, ',') FROM ") + table).c_str()),
              One("2|owner,Owner"));

    const long fromId = from->GetId();
    // Both relations carry the inverse alias "items", so either may come back and the check asks
    // just for some result. The capitals show that conflicts, unlike Find, disregard case.
    EXPECT_NE(face.Conflict(fromId, "ITEMS", kNone), nullptr);
    // No relation has this id, so ignoring it leaves nothing out.
    EXPECT_NE(face.Conflict(fromId, "items", 999999), nullptr);
    // An empty alias conflicts with nothing, although in Find it matches any value.
    EXPECT_EQ(face.Conflict(fromId, "", kNone), nullptr);
    // The owner alias belongs to the to end, so it is no conflict for the from entity.
    EXPECT_EQ(face.Conflict(fromId, "owner", kNone), nullptr);
    // The to end's owner alias counts only for embedded relations.
    EXPECT_EQ(face.Conflict(face.ToId(), "OWNER", kNone) != nullptr, toSideAliases);

    // Both relations join these two ends, and the one made first is returned. The entity is stored
    // as "Order", so its name is found without regard to case.
    EXPECT_EQ(face.ByNames("ORDER", face.ToName()), first);
    // With the ends swapped there is no such relation, so the direction counts.
    EXPECT_EQ(face.ByNames(face.ToName(), "Order"), nullptr);
    EXPECT_EQ(face.ProjectId(999), kNone);
}

class AliasRelationRepositories : public CStoreTest<CModel>
{
};

TEST_F(AliasRelationRepositories, MatchByBothEndsAndAliasesAndFindConflicts)
{
    OrmModel::XEntity order = m.Entity("Order");
    OrmModel::XEntity line = m.Entity("Line");
    OrmModel::XCollection lines = m.Collection("Lines");
    using namespace OrmModel;
    auto& embedded = m.Repository<CEmbeddedRepository>();
    auto& embeddedCollections = m.Repository<CEmbeddedCollectionRepository>();
    auto& associationCollections = m.Repository<CAssociationCollectionRepository>();
    const struct
    {
        const char* table;
        CFace face;
        // True where the to end is an entity and its alias takes part in conflicts. For the two
        // collection relations CheckAliasRelation passes a collection's id where an entity's id is
        // expected, and nothing may be found.
        bool toSideAliases;
    } cases[] = {
        {"Embedded",
         Face(embedded, line, &CEmbeddedRepository::GetEmbedded, &CEmbeddedRepository::GetOrCreateEmbedded,
              &CEmbeddedRepository::FindEmbeddedAliasConflictForEntity,
              &CEmbeddedRepository::GetFirstEmbeddedBetweenEntities, false),
         true},
        {"EmbeddedCollection",
         Face(embeddedCollections, lines, &CEmbeddedCollectionRepository::GetEmbeddedCollection,
              &CEmbeddedCollectionRepository::GetOrCreateEmbeddedCollection,
              &CEmbeddedCollectionRepository::FindEmbeddedCollectionAliasConflictForEntity,
              &CEmbeddedCollectionRepository::GetFirstEmbeddedCollectionBetweenEntityAndCollection, false),
         false},
        // The collection's name comes first here.
        {"AssociationCollection",
         Face(associationCollections, lines, &CAssociationCollectionRepository::GetAssociationCollection,
              &CAssociationCollectionRepository::GetOrCreateAssociationCollection,
              &CAssociationCollectionRepository::FindAssociationCollectionAliasConflictForEntity,
              &CAssociationCollectionRepository::GetFirstAssociationBetweenEntityAndCollection, true),
         false},
    };
    // The cases share the entity Order and the same aliases, yet each still expects exactly two
    // rows, because every kind of relation is counted in its own table.
    for (const auto& c : cases)
        CheckAliasRelation(store, m, order, c.face, c.toSideAliases, c.table);
}

// The ignored id leaves exactly that relation out; the project id reads the stored key.
TEST_F(AliasRelationRepositories, TheIgnoredRelationIsNeverReturned)
{
    OrmModel::XEntity order = m.Entity("Order");
    OrmModel::XEntity line = m.Entity("Line");
    auto& embedded = m.Repository<OrmModel::CEmbeddedRepository>();
    // The owner alias "order" is the name seen from Line, the inverse alias "lines" the one seen
    // from Order.
    OrmModel::XEmbedded relation = embedded.CreateEmbedded(order, line, "order", "lines");
    em.Flush();
    // Finding the relation here proves that the empty result of the next check comes from the
    // ignored id alone.
    EXPECT_EQ(embedded.FindEmbeddedAliasConflictForEntity(order, "lines", kNone).GetPtr(), relation.GetPtr());
    EXPECT_TRUE(embedded.FindEmbeddedAliasConflictForEntity(order, "lines", relation->GetId()).IsEmpty());
    // The same holds at the to end, where "ORDER" would otherwise match the owner alias "order"
    // without regard to case.
    EXPECT_TRUE(embedded.FindEmbeddedAliasConflictForEntity(line, "ORDER", relation->GetId()).IsEmpty());
    EXPECT_EQ(embedded.GetProjectId(relation->GetId()), m.project->GetId());
    // An embedded relation belongs to the project of the entity that embeds.
    EXPECT_EQ(relation->GetOwnerProject(false).GetPtr(), m.project.GetPtr());
}
} // namespace AliasRelationRepositoryTests
