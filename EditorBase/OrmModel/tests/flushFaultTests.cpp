// Flushes of the project model on the real store, with the rows read back with SQL: objects
// saved in one flush with what they link to, dirty flags reset in the store, look-ups by an empty
// nullable link.
#include "EditorBase/OrmModel/tests/relationTestModel.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"

#include <gtest/gtest.h>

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
} // namespace FlushFaultTests
