#pragma once

// The relation editors' fixture (association collections, embedded objects and embedded
// collections between a few entities and two collections) opened for one framework, with the row
// counts of the tables these editors write.

#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"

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
} // namespace ModelObjectsTest
