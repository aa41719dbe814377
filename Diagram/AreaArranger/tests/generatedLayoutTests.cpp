#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/AreaArranger/tests/areaTestRects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <vector>

using namespace Area;
using namespace AreaTest;

namespace
{
// The areas a load of a project with four modules and about 300 entities gives the manager:
// boxes of modules and regions keep 50 around them and 20 above their children, entity boxes 20.
struct stGeneratedProject
{
    CAreaManager manager;
    std::vector<long> ids;
    int fixedEntities = 0;
    int placedEntities = 0;

    const QRectEx boxMargins = Tlbr(50, 50, 50, 50);
    const QRectEx boxInner = Tlbr(20, 0, 0, 0);
    const QRectEx entityMargins = Tlbr(20, 20, 20, 20);

    std::mt19937 random{2024};
    long nextId = 1000;

    int Between(int low, int high) { return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)); }

    void AutoEntity(long parent)
    {
        const long id = nextId++;
        manager.AddAreaForAutopositioning(id, parent, Between(120, 300), 45 + 18 * Between(1, 15), entityMargins,
                                          QPoint(0, 0), QRectEx());
        ids.push_back(id);
        ++placedEntities;
    }

    void FixedEntity(long parent, int x, int y)
    {
        const long id = nextId++;
        manager.AddArea(id, parent, Tlbr(y, x, y + Between(45, 250), x + Between(120, 200)), entityMargins,
                        QPoint(0, 0), QRectEx());
        ids.push_back(id);
        ++fixedEntities;
    }

    void AutoBox(long id, long parent)
    {
        manager.AddAreaForAutopositioning(id, parent, 100, 100, boxMargins, QPoint(0, 0), boxInner);
        ids.push_back(id);
    }

    void FixedBox(long id, long parent, QRectEx box)
    {
        manager.AddArea(id, parent, box, boxMargins, QPoint(0, 0), boxInner);
        ids.push_back(id);
    }

    stGeneratedProject()
    {
        const long project = 1;
        // Module 100: regions nested three levels deep, entities at every level.
        AutoBox(100, project);
        AutoBox(110, 100);
        AutoBox(111, 110);
        AutoBox(112, 111);
        for (int i = 0; i < 30; ++i)
            AutoEntity(100);
        for (long region : {110L, 111L, 112L})
            for (int i = 0; i < 15; ++i)
                AutoEntity(region);
        // Module 101: a region with a stored place that grows, a fixed entity in its strip.
        AutoBox(101, project);
        FixedBox(120, 101, Tlbr(0, 0, 200, 300));
        for (int i = 0; i < 20; ++i)
            AutoEntity(120);
        FixedEntity(101, 410, 60);
        FixedEntity(120, 10, 30);
        for (int i = 0; i < 52; ++i)
            AutoEntity(101);
        AutoBox(121, 101);
        for (int i = 0; i < 10; ++i)
            AutoEntity(121);
        // Module 102: a stored place and size too small for its entities.
        FixedBox(102, project, Tlbr(0, 0, 300, 400));
        FixedEntity(102, 20, 40);
        for (int i = 0; i < 62; ++i)
            AutoEntity(102);
        // Module 103: fixed and placed entities side by side.
        AutoBox(103, project);
        for (int i = 0; i < 30; ++i)
            FixedEntity(103, 40 + (i % 6) * 260, 60 + (i / 6) * 300);
        for (int i = 0; i < 48; ++i)
            AutoEntity(103);
        // The project's own area replaces the empty one its modules created, packing its modules.
        manager.SetAreaToBinPackingMode(manager.AddArea(project, 0L, QRectEx(), QRectEx(), QPoint(0, 0), QRectEx()));
    }
};

QRectEx ObjectBox(const CArea& area)
{
    QRectEx box = area;
    CArea::DeflateRectHelper(box, area.m_rcOuterMargins);
    return box;
}

bool Overlap(const QRectEx& a, const QRectEx& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

TEST(GeneratedLayout, ThreeHundredEntitiesInFourModulesArePlacedWithoutOverlaps)
{
    stGeneratedProject project;
    ASSERT_EQ(300, project.fixedEntities + project.placedEntities);
    const auto start = std::chrono::steady_clock::now();
    project.manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    std::cout << "[ figures  ] " << project.fixedEntities + project.placedEntities << " entities, "
              << project.manager.GetCount() << " areas arranged in "
              << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us" << std::endl;

    std::map<long, std::vector<const CArea*>> byParent;
    for (long id : project.ids)
    {
        const CArea* area = project.manager.GetArea(id);
        ASSERT_NE(nullptr, area);
        EXPECT_FALSE(area->m_bAutoposition) << id;
        const QRectEx box = ObjectBox(*area);
        EXPECT_GT(box.right - box.left, 0) << id;
        EXPECT_GT(box.bottom - box.top, 0) << id;
        byParent[area->m_nParentId].push_back(area);
    }
    for (const auto& entry : byParent)
    {
        const std::vector<const CArea*>& children = entry.second;
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(ObjectBox(*children[i]), ObjectBox(*children[j])))
                    << "parent " << entry.first << ": " << GetAreaInfo(*children[i]).GetString()
                    << GetAreaInfo(*children[j]).GetString();
        // Children lie inside their parent's box (parent coordinates start at the box corner).
        const CArea* parent = project.manager.GetArea(entry.first);
        if (!parent || entry.first == 1)
            continue;
        const QRectEx outer = ObjectBox(*parent);
        for (const CArea* child : children)
        {
            const QRectEx box = ObjectBox(*child);
            EXPECT_GE(box.left, 0) << child->m_nId;
            EXPECT_GE(box.top, 0) << child->m_nId;
            EXPECT_LE(box.right, outer.right - outer.left)
                << GetAreaInfo(*child).GetString() << GetAreaInfo(*parent).GetString();
            EXPECT_LE(box.bottom, outer.bottom - outer.top)
                << GetAreaInfo(*child).GetString() << GetAreaInfo(*parent).GetString();
        }
    }
    // Every area that moved or grew is listed for the store-back, the fixed entities of module 103
    // alone are not.
    const std::list<const CArea*> changed = project.manager.GetListOfRepositionedAreas();
    EXPECT_GE(changed.size(), static_cast<size_t>(project.placedEntities));
}
