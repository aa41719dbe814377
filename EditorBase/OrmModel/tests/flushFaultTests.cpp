// Flushes and look-ups of the project model on the real store, with the rows read back with SQL:
// objects saved in one flush with what they link to, look-ups by an empty nullable link.
#include "EditorBase/OrmModel/tests/relationTestModel.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace FlushFaultTests
{
using namespace ModelTest;
using namespace RelationTest;

class FlushFaults : public CStoreTest<CModel>
{
};

// A chain of new regions DEPTH deep in the module; the innermost, captioned "<tag><DEPTH-1>".
OrmModel::XRegion NewRegions(CModel& m, const std::string& tag, int depth)
{
    OrmModel::XRegion region;
    for (int level = 0; level < depth; ++level)
    {
        OrmModel::XRegion child;
        child->SetCaption((tag + std::to_string(level)).c_str());
        child->SetModule(m.module);
        if (!region.IsEmpty())
            child->SetOwnerRegion(region);
        m.em.Persist(child.GetPtr());
        region = child;
    }
    return region;
}

// A new entity, and one already stored, put into the innermost of new nested regions in the
// flush that writes the regions.
TEST_F(FlushFaults, AnEntityKeepsTheRegionItIsSavedWithAtEveryDepth)
{
    OrmModel::XEntity stored = m.Entity("Stored");
    em.Flush();
    for (int depth = 1; depth <= 4; ++depth)
        for (bool isNew : {true, false})
        {
            const std::string tag = "R" + std::to_string(depth) + (isNew ? "n" : "s");
            OrmModel::XEntity entity = isNew ? m.Entity(("E" + std::to_string(depth)).c_str()) : stored;
            entity->SetRegion(NewRegions(m, tag, depth));
            em.Persist(entity.GetPtr());
            em.Flush();
            EXPECT_EQ(store.keeper.Rows(("SELECT r.caption FROM Entity e JOIN Region r ON r.id = e.region_id "
                                         "WHERE e.name = '" +
                                         std::string(entity->GetName().GetString()) + "'")
                                            .c_str()),
                      One((tag + std::to_string(depth - 1)).c_str()))
                << tag;
        }
}

// A look-up by an index whose link is empty asks the store for the rows whose column is NULL; an
// object never written (no key yet) still asks nothing.
TEST_F(FlushFaults, ALookUpByAnEmptyNullableLinkReadsTheStore)
{

    OrmModel::XEntity from = m.Entity("Owner");
    OrmModel::XEntity to = m.Entity("Part");
    OrmModel::XEmbedded open;
    open->SetFromEntity(from);
    open->SetOwnerAlias("open");
    em.Persist(open.GetPtr());
    OrmModel::XEmbedded closed;
    closed->SetFromEntity(from);
    closed->SetToEntity(to);
    closed->SetOwnerAlias("closed");
    em.Persist(closed.GetPtr());
    em.Flush();
    // Rows the store holds and memory does not: one more without its to-entity, one with it.
    for (const char* alias : {"stored", "storedTo"})
    {
        store.keeper.Exec("CREATE TEMP TABLE copy AS SELECT * FROM Embedded WHERE ownerAlias = 'open'");
        store.keeper.Exec(("UPDATE copy SET id = NULL, uid = uid + " + std::to_string(1000 * (1 + (alias[6] == 'T'))) +
                           ", uuid = uuid || '-" + alias + "', ownerAlias = '" + alias + "'")
                              .c_str());
        store.keeper.Exec("INSERT INTO Embedded SELECT * FROM copy");
        store.keeper.Exec("DROP TABLE copy");
    }
    store.keeper.Exec(
        ("UPDATE Embedded SET toEntity_id = " + std::to_string(to->GetId()) + " WHERE ownerAlias = 'storedTo'")
            .c_str());
    auto& embeddeds = m.Repository<OrmModel::CEmbeddedRepository>();
    const auto aliases = [](OrmModel::XEmbeddedArray found) {
        std::set<std::string> names;
        if (!found.IsEmpty())
            for (size_t i = 0; i < found->GetCount(); ++i)
                names.insert(found->GetAt(i)->GetOwnerAlias().GetString());
        return names;
    };
    EXPECT_EQ(aliases(embeddeds.GetByFromToEntity(from, OrmModel::XEntity())),
              (std::set<std::string>{"open", "stored"}));
    EXPECT_EQ(aliases(embeddeds.GetByFromToEntity(from, to)), (std::set<std::string>{"closed", "storedTo"}));
    EXPECT_TRUE(embeddeds.ExistsByFromToEntity(from, OrmModel::XEntity()));
    OrmModel::XEntity unwritten = m.Entity("Unwritten");
    EXPECT_TRUE(aliases(embeddeds.GetByFromToEntity(unwritten, OrmModel::XEntity())).empty());
}
} // namespace FlushFaultTests
