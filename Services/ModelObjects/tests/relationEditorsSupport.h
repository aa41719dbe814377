#pragma once

// The relation editors' fixture (association collections, embedded objects and embedded
// collections between a few entities and two collections) opened for one framework, with the row
// counts of the tables these editors write.

#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"

#include <map>
#include <string>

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
} // namespace ModelObjectsTest
