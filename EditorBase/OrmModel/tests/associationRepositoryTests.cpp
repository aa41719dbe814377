// The association repository on the real store: matching by field pairs, morph fields or
// aliases, creation with missing fields, type flags, alias conflicts and look-ups.
#include "EditorBase/OrmModel/tests/relationTestModel.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AssociationRepositoryTests
{
using namespace ModelTest;
using namespace RelationTest;
using Repo = OrmModel::CAssociationRepository;

// Each pair becomes a tuple of from-field name, to-field name and an empty third part, which is
// the place for the association field's uuid. So {"f", "id"} gives ("f", "id", empty).
Repo::TlistFromToFields Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Repo::TlistFromToFields list;
    for (const auto& pair : pairs)
        list.emplace_back(XString(pair.first), XString(pair.second), XString());
    return list;
}

// Three empty names stand for no polymorphic fields, which leaves the matching to the field pairs
// or the aliases.
const Repo::TpairMorphableIdTypeFields kNoMorph{XString(), XString(), XString()};

// Gives each test the entity Person without fields and the entity Address with the single field
// "id"; the expected field lists and counts below start from there.
struct CAssociationModel : CModel
{
    explicit CAssociationModel(CModelEntityManager& manager) : CModel(manager)
    {
        person = Entity("Person");
        address = Entity("Address");
        Field(address, "id");
        repository = &Repository<Repo>();
    }
    // Adds an association on every call, from Person to Address, whereas Find only looks for one.
    OrmModel::XAssociation Create(const char* owner, const char* inverse, const Repo::TlistFromToFields& pairs,
                                  const Repo::TpairMorphableIdTypeFields& morph = kNoMorph,
                                  Repo::TlistNewPkFields* created = nullptr)
    {
        return repository->CreateAssociation(person, address, owner, inverse, pairs, morph, created);
    }
    OrmModel::XAssociation Find(const char* owner, const char* inverse, const Repo::TlistFromToFields& pairs,
                                const Repo::TpairMorphableIdTypeFields& morph = kNoMorph)
    {
        // A null pointer becomes the null string and "" stays an empty one, so the tests can pass
        // both forms of a missing alias.
        return repository->GetAssociation(person, address, owner ? XString(owner) : String::NullString(),
                                          inverse ? XString(inverse) : String::NullString(), pairs, morph);
    }
    OrmModel::XEntity person, address;
    Repo* repository = nullptr;
};

class AssociationRepository : public CStoreTest<CAssociationModel>
{
};

// Find-or-create: a second call finds the first association and reports nothing; the to-fields
// it had to make are reported, the from-fields it made are not.
TEST_F(AssociationRepository, FindOrCreateMakesPairsAndMissingFieldsOnce)
{
    Repo::TlistFromToFields pairs = Pairs({{"address_id", "id"}, {"address_code", "code"}});
    // Only the second pair brings its own uuid, so the query below can tell a given uuid from one
    // the test did not choose.
    std::get<2>(pairs.back()) = "0b5cf3d2-7f0e-4a52-9d0c-1d2f3e4a5b6c";
    Repo::TlistNewPkFields created;
    OrmModel::XAssociation first =
        m.repository->GetOrCreateAssociation(m.person, m.address, "person", "addresses", pairs, kNoMorph, &created);
    // Address already had "id", so just "code" had to be made there. The fields address_id and
    // address_code were made on Person and are not reported.
    EXPECT_EQ(created, Repo::TlistNewPkFields{XString("code")});
    // The aliases differ from those of the first call, but the pairs decide, so the stored
    // association is found and keeps its aliases.
    OrmModel::XAssociation second =
        m.repository->GetOrCreateAssociation(m.person, m.address, "other", "names", pairs, kNoMorph, &created);
    EXPECT_EQ(second.GetPtr(), first.GetPtr());
    // Still the one name from the first call: a call that finds its association neither adds to
    // the list nor clears it.
    EXPECT_EQ(created.size(), 1u);
    // A null list takes no report.
    m.repository->GetOrCreateAssociation(m.person, m.address, "", "", Pairs({{"other_id", "other"}}), kNoMorph,
                                         nullptr);
    em.Flush();
    // The comparison yields 1 for the given uuid and 0 for another one. A null uuid would show as
    // (NULL), so the zeros also prove that the other two rows have a value there.
    EXPECT_EQ(store.keeper.Rows("SELECT a.ownerAlias, a.inverseAlias, f.name, t.name, af.uuid = "
                                "'0b5cf3d2-7f0e-4a52-9d0c-1d2f3e4a5b6c' FROM AssociationField af "
                                "JOIN Association a ON a.id = af.association_id JOIN Field f ON f.id = "
                                "af.fromField_id JOIN Field t ON t.id = af.toField_id ORDER BY af.id"),
              (std::vector<std::string>{"person|addresses|address_id|id|0", "person|addresses|address_code|code|1",
                                        "||other_id|other|0"}));
    // Each name appears once per entity, so the second call reused the fields made by the first.
    EXPECT_EQ(store.keeper.Rows("SELECT e.name, group_concat(f.name, ',') FROM Field f JOIN Entity e ON e.id = "
                                "f.entity_id GROUP BY e.id ORDER BY e.id"),
              (std::vector<std::string>{"Person|address_id,address_code,other_id", "Address|id,code,other"}));
}

// The matching rules, each against one stored association.
TEST_F(AssociationRepository, MatchingFollowsPairsThenMorphFieldsThenAliases)
{
    // The four associations are made in the order single, composite, plain, polymorphic. This
    // matters where a search fits several of them, as the one made first is returned.
    OrmModel::XAssociation single = m.Create("owner", "inverse", Pairs({{"f", "id"}}));
    OrmModel::XAssociation composite = m.Create("owner2", "inverse2", Pairs({{"a", "id"}, {"b", "id"}}));
    OrmModel::XAssociation plain = m.Create("Owner", "Inverse", {});
    // The polymorphic association is made from these names without field pairs, so it can only be
    // told apart by them or by its aliases.
    Repo::TpairMorphableIdTypeFields morph{"morph_id", "morph_type", XString()};
    OrmModel::XAssociation polymorphic = m.Create("m", "n", {}, morph);
    // The caller names the morph (the loader from its element).
    polymorphic->GetAssociationPolymorph(false)->SetMorphName("addressable");

    // Pairs: only the from-field names count, as a set.
    EXPECT_EQ(m.Find("x", "y", Pairs({{"f", "other"}})).GetPtr(), single.GetPtr());
    // The repeated "f" counts once, so the set is {f} and equals that of the single association;
    // the to-field "code" plays no part.
    EXPECT_EQ(m.Find(nullptr, nullptr, Pairs({{"f", "id"}, {"f", "code"}})).GetPtr(), single.GetPtr());
    EXPECT_EQ(m.Find(nullptr, nullptr, Pairs({{"b", "id"}, {"a", "id"}})).GetPtr(), composite.GetPtr());
    // The set {a} is only a part of {a, b}; the sets must be equal for a match.
    EXPECT_TRUE(m.Find(nullptr, nullptr, Pairs({{"a", "id"}})).IsEmpty());
    EXPECT_TRUE(m.Find(nullptr, nullptr, Pairs({{"F", "id"}})).IsEmpty());
    // Aliases without pairs: byte for byte; a null or empty alias matches any.
    EXPECT_EQ(m.Find("Owner", "Inverse", {}).GetPtr(), plain.GetPtr());
    // The owner alias alone picks the composite association, so one stored with field pairs can
    // still be found by alias when the search gives no pairs.
    EXPECT_EQ(m.Find("owner2", nullptr, {}).GetPtr(), composite.GetPtr());
    // The open owner alias leaves the choice to "inverse", which fits the single association but
    // not the "Inverse" of the plain one.
    EXPECT_EQ(m.Find("", "inverse", {}).GetPtr(), single.GetPtr());
    // Nothing narrows this search, so it returns the association that was made first.
    EXPECT_EQ(m.Find(nullptr, nullptr, {}).GetPtr(), single.GetPtr());
    EXPECT_TRUE(m.Find("OWNER", "Inverse", {}).IsEmpty());
    // Morph fields: only an association with the same polymorphic fields, whatever the aliases.
    EXPECT_EQ(m.Find("x", "y", {}, morph).GetPtr(), polymorphic.GetPtr());
    // One equal field is not enough: "morph_id" fits, but "kind" differs from "morph_type".
    EXPECT_TRUE(m.Find(nullptr, nullptr, {}, Repo::TpairMorphableIdTypeFields{"morph_id", "kind", ""}).IsEmpty());
    // Another to-entity never matches.
    EXPECT_TRUE(m.repository->GetAssociation(m.person, m.person, XString(), XString(), Pairs({{"f", "id"}}), kNoMorph)
                    .IsEmpty());
    em.Flush();
    // Inner joins drop a row whose field is missing, so this result needs both polymorphic fields
    // to exist and to be linked, though no line of the test makes them.
    EXPECT_EQ(store.keeper.Rows("SELECT i.name, t.name FROM AssociationPolymorph p JOIN Field i ON i.id = "
                                "p.morphIdentificationField_id JOIN Field t ON t.id = p.morphTypeField_id"),
              One("morph_id|morph_type"));
}

// A bad pair anywhere in the list raises before anything is made.
TEST_F(AssociationRepository, ABadPairLeavesNothingBehind)
{
    // Writes the starting entities first, so that the later flush has only leftovers of the failed
    // call to write.
    em.Flush();
    try
    {
        // The good pair stands first on purpose: its address_id is not yet a field of Person and
        // would be left behind if the pairs were checked one at a time while being made.
        m.Create("o", "i", Pairs({{"address_id", "id"}, {"code", ""}}));
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        // The message names the pair at fault, here the second one with its empty to-field, and
        // not the first of the list.
        EXPECT_NE(VkTest::S(e.GetMessage())
                      .find("Can't create association from [Person] to [Address], because of "
                            "invalid from[code] and to[] fields"),
                  std::string::npos)
            << VkTest::S(e.GetMessage());
    }
    em.Flush();
    // The one remaining field is the "id" that the model gives Address at the start.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Association), (SELECT count(*) FROM AssociationField), "
                                "(SELECT count(*) FROM Field)"),
              One("0|0|1"));
    // The objects in memory must be clean too: Person may not list an association that was never
    // finished.
    EXPECT_TRUE(m.person->GetFromAssociations(false)->IsEmpty());
}

// Covers an association with no pair, with one pair and with two, since each of these is
// recalculated by a different rule.
TEST_F(AssociationRepository, TypeFlagsFollowTheFromFields)
{
    // The fields "r" and "p" have opposite flags, and the associations built on them come out
    // opposite in parentRequired and manyOwners: true|false|false for "r", false|true|false for
    // "p".
    m.Field(m.person, "r", true, true);
    m.Field(m.person, "u", false, true);
    m.Field(m.person, "p", false, false);
    // Joins parentRequired, manyOwners and manyInverse in this order; a flag that was never set
    // reads "null".
    auto flags = [](OrmModel::XAssociation a) {
        return std::string(a->GetParentRequired().GetAsPCXSTR()) + "|" + a->GetManyOwners().GetAsPCXSTR() + "|" +
               a->GetManyInverse().GetAsPCXSTR();
    };

    OrmModel::XAssociation none = m.Create("a", "b", {});
    // Without a from-field there is nothing to derive the flags from, so they stay unset.
    m.repository->RecalculateAssociationTypeIfNecessary(none);
    EXPECT_EQ(flags(none), "null|null|null");

    OrmModel::XAssociation single = m.Create("c", "d", Pairs({{"r", "id"}}));
    // Set to the wrong value beforehand to show that a single pair overwrites manyInverse as well.
    single->SetManyInverse(Velkor::CBool(true));
    m.repository->RecalculateAssociationTypeIfNecessary(single);
    EXPECT_EQ(flags(single), "true|false|false");

    // A composite association keeps the values it has; parentRequired is always rewritten.
    OrmModel::XAssociation composite = m.Create("e", "f", Pairs({{"u", "id"}, {"p", "id2"}}));
    // Survives the recalculation, while the true given to parentRequired in the next line turns
    // into false.
    composite->SetManyOwners(Velkor::CBool(true));
    composite->SetParentRequired(Velkor::CBool(true));
    m.repository->RecalculateAssociationTypeIfNecessary(composite);
    EXPECT_EQ(flags(composite), "false|true|false");

    OrmModel::XAssociation plain = m.Create("g", "h", Pairs({{"p", "id"}}));
    m.repository->RecalculateAssociationTypeIfNecessary(plain);
    EXPECT_EQ(flags(plain), "false|true|false");
    em.Flush();
    // The rows follow the order of creation: none, single, composite, plain. Unset flags are
    // stored as NULL and not as 0.
    EXPECT_EQ(store.keeper.Rows("SELECT parentRequired, manyOwners, manyInverse FROM Association ORDER BY id"),
              (std::vector<std::string>{"(NULL)|(NULL)|(NULL)", "1|0|0", "0|1|0", "0|1|0"}));
}

// Alias conflicts are found by the store without regard to ASCII case, on both ends.
TEST_F(AssociationRepository, AliasConflictsIgnoreAsciiCaseAndTheEditedAssociation)
{
    // Person sees this association as "addresses", its inverse alias, and Address sees it as
    // "person", its owner alias.
    OrmModel::XAssociation a = m.Create("person", "addresses", {});
    em.Flush();
    // The ids are taken after the flush, when the rows are in the store that the conflict search
    // asks.
    const long person = m.person->GetId(), address = m.address->GetId();
    EXPECT_EQ(m.repository->FindAssociationAliasConflictForEntity(person, "ADDRESSES", 0x7FFFFFFE).GetPtr(),
              a.GetPtr());
    // This overload takes the entity in place of its id.
    EXPECT_EQ(m.repository->FindAssociationAliasConflictForEntity(m.address, "Person", 0x7FFFFFFE).GetPtr(),
              a.GetPtr());
    // The aliases belong to their ends: the owner alias is not the from entity's.
    EXPECT_TRUE(m.repository->FindAssociationAliasConflictForEntity(person, "person", 0x7FFFFFFE).IsEmpty());
    EXPECT_TRUE(m.repository->FindAssociationAliasConflictForEntity(address, "addresses", 0x7FFFFFFE).IsEmpty());
    // Leaving out the association being edited lets it keep its own alias without conflicting with
    // itself.
    EXPECT_TRUE(m.repository->FindAssociationAliasConflictForEntity(person, "addresses", a->GetId()).IsEmpty());
    // An empty or null alias never conflicts, whereas GetAssociation takes it as a match for any
    // alias.
    EXPECT_TRUE(m.repository->FindAssociationAliasConflictForEntity(person, "", 0x7FFFFFFE).IsEmpty());
    EXPECT_TRUE(
        m.repository->FindAssociationAliasConflictForEntity(person, String::NullString(), 0x7FFFFFFE).IsEmpty());
    // A byte beyond ASCII keeps its case.
    m.Create("ä", "Ö", {});
    // The new association has to be in the store before the conflict search can find it.
    em.Flush();
    EXPECT_FALSE(m.repository->FindAssociationAliasConflictForEntity(person, "Ö", 0x7FFFFFFE).IsEmpty());
    EXPECT_TRUE(m.repository->FindAssociationAliasConflictForEntity(person, "ö", 0x7FFFFFFE).IsEmpty());
}

TEST_F(AssociationRepository, LookUpsByIdAndByEntityNames)
{
    OrmModel::XAssociation a = m.Create("o", "i", {});
    em.Flush();
    EXPECT_EQ(m.repository->GetProjectId(a->GetId()), m.project->GetId());
    // An id without a row gives this fixed value and raises no exception.
    EXPECT_EQ(m.repository->GetProjectId(999), 0x7FFFFFFE);
    // To entity first, then from entity; names without case.
    EXPECT_EQ(m.repository->GetFirstAssociationBetweenEntities("ADDRESS", "person").GetPtr(), a.GetPtr());
    // Read with the to entity first, this asks for an association from Address to Person, and
    // there is none.
    EXPECT_TRUE(m.repository->GetFirstAssociationBetweenEntities("Person", "Address").IsEmpty());
}
} // namespace AssociationRepositoryTests
