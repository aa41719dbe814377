#pragma once

// The relation editors' fixture (association collections, embedded objects and embedded
// collections between a few entities and two collections) opened for one framework, with the row
// counts of the tables these editors write.

#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ModelObjectsTest
{
const std::string kEditorsFolder = kDataFolder + "/relationEditors";
const long kNullId = Velkor::kNullInteger;

class CEditorsSession
{
public:
    explicit CEditorsSession(const char* name, const char* orm = "Test") : s(name, orm, kEditorsFolder) {}

    long Id(const char* table, const char* uuid) { return s.IdOf(table, uuid); }
    std::string IdText(const char* table, const char* uuid) { return std::to_string(Id(table, uuid)); }
    long ProjectId() { return s.project->GetId(); }
    OrmModel::XCollection Collection(const char* uuid)
    {
        return s.Load<OrmModel::XCollection>(OrmModel::RepositoryList(s.em).GetCollectionRepository(),
                                             Id("Collection", uuid));
    }
    std::map<std::string, long> Counts()
    {
        std::map<std::string, long> counts = s.Counts();
        for (const char* table :
             {"AssociationCollection", "Embedded", "EmbeddedCollection", "Collection", "CollectionEntity"})
            counts[table] = s.Count(table);
        return counts;
    }

    CFixtureSession s;
};

// A case of an editor's validation: the row's owner entity, other end, aliases and relation id
// (a null pointer giving the null text) and the items the validation reports.
struct stValidationCase
{
    const char* owner;
    const char* inverse;
    const char* ownerAlias;
    const char* inverseAlias;
    const char* id;
    std::vector<std::string> items;
};

// The row of the case, the other end in its own column.
inline Velkor::CDatapackRow ValidationRow(const char* inverseColumn, const stValidationCase& c)
{
    Velkor::CDatapackRow row;
    const std::pair<const char*, const char*> values[] = {{"entityOwnerId", c.owner},
                                                          {inverseColumn, c.inverse},
                                                          {"aliasOwner", c.ownerAlias},
                                                          {"aliasInverse", c.inverseAlias},
                                                          {"id", c.id}};
    for (const auto& value : values)
        row.SetValueString(XString(value.first),
                           value.second ? XString(value.second) : XString(XString::GetNullString()));
    return row;
}

// An editor's calls on a relation id that names nothing: the commit of a row with that id
// raises "<table> is NULL. Invalid <table> ID = [99999]"; the remove question and the removal
// raise "Can't find <table> with ID = 99999"; the datapack of an existing relation raises
// "Can't get row [0], only [0] available" and keeps its columns (as many as given) without a
// row; the core attributes, edited from the datapack given, raise the same.
template <class TService, class TCommit, class TExist, class TRemove>
void ExpectNoRelation(CEditorsSession& t, TService& service, const char* table, TCommit commit, TExist exist,
                      TRemove remove, size_t columns, Velkor::CDatapack& datapack)
{
    Velkor::CDatapackRow row;
    row.SetValueString(XString("id"), XString("99999"));
    EXPECT_EQ(Raised([&] { (service.*commit)(t.s.em, row); }),
              std::string(table) + " is NULL. Invalid " + table + " ID = [99999]");
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { service.GetRemoveConfirmationParams(t.s.em, 99999); }, [&] { (service.*remove)(t.s.em, 99999); }})
        EXPECT_EQ(Raised(call), std::string("Can't find ") + table + " with ID = 99999");
    const std::string noRow = "Can't get row [0], only [0] available";
    Velkor::CDatapack kept;
    EXPECT_EQ(Raised([&] { (service.*exist)(t.s.em, kept, 99999); }), noRow);
    EXPECT_EQ(kept.GetRowsCount(), 0u);
    EXPECT_EQ(kept.GetColumnStructuresCount(), columns);
    for (const auto& call :
         std::vector<std::function<void()>>{[&] { service.GenerateCoreAttributesDatapack(t.s.em, datapack, 99999); },
                                            [&] { service.ValidateCoreAttributesDatapack(t.s.em, datapack, 99999); },
                                            [&] { service.CommitCoreAttributesDatapack(t.s.em, datapack, 99999); }})
        EXPECT_EQ(Raised(call), noRow);
}

// The relation's core attributes show as given (name, caption, type and value of each row);
// the attribute edited to the value passes the check and is committed.
template <class TService>
void ExpectCoreAttributeCommitted(CEditorsSession& t, TService& service, long id, const std::vector<std::string>& shown,
                                  const char* name, const char* value)
{
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(t.s.em, attributes, id);
    EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"name", "caption", "type", "value"}), shown);
    Velkor::CDatapack edited;
    edited.SetValueString(XString("name"), XString(name));
    edited.SetValueString(XString("value"), XString(value));
    EXPECT_TRUE(Items(service.ValidateCoreAttributesDatapack(t.s.em, edited, id)).empty());
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(t.s.em, edited, id));
}
} // namespace ModelObjectsTest
