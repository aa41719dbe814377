/*
 * Checks the levels that CModelEntityPriorityLevel works out from the links between entities.
 * CLevelModel builds a small model from names and links; the level object is then made from that
 * model and queried, and since its entries point to the model's entities, the model is declared
 * first and outlives it. A required link puts its owner 1000 above the entity it refers to,
 * counted along the longest chain. An optional link adds 1 between entities of the same required
 * level. Fixed cases come first, then models with cycles, then random ones compared with a
 * separate calculation.
 */
#include "ormWriteTestModel.h"

#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>

using namespace OrmWriteTest;

namespace
{
// The owner is the side with the foreign key: {"B", "A", true} means that B refers to A and cannot
// do without it, so B gets the higher level.
struct stLink
{
    const char* owner;
    const char* inverse;
    bool required;
};

struct stLevelCase
{
    const char* title;
    std::vector<const char*> entities;
    std::vector<stLink> links;
    std::map<std::string, int64_t> expected;
};

class CLevelModel
{
public:
    // Entities are made before links, because a link looks up both ends by name; at() throws if a
    // case names an entity it did not list.
    CLevelModel(const std::vector<const char*>& entities, const std::vector<stLink>& links)
    {
        const CModuleMap& module = m_builder.Module("Main");
        for (const char* name : entities)
        {
            const CEntityMap& entity = m_builder.Entity(module, name);
            m_builder.Key(entity);
            m_entities[name] = &entity;
        }
        int n = 0;
        for (const stLink& link : links)
        {
            // A running number keeps link and key names apart, as in L1 with fk1 and L2 with fk2,
            // even when one owner has several links.
            const std::string number = std::to_string(++n);
            m_builder.Link(*m_entities.at(link.owner), *m_entities.at(link.inverse), ("L" + number).c_str(),
                           link.required, ("fk" + number).c_str());
        }
    }
    const CModelMap& Model() const { return m_builder.Model(); }
    // An unknown name throws std::out_of_range instead of adding a null entry.
    const CEntityMap& operator[](const std::string& name) const { return *m_entities.at(name); }

private:
    CModelBuilder m_builder;
    std::map<std::string, const CEntityMap*> m_entities;
};
} // namespace

// In "longest chain wins", C reaches A directly, which would give 1000, and through B, which gives
// 2000; the longer way counts. An entity's link to itself adds nothing.
TEST(EntityPriorityLevel, LevelsOfSmallModels)
{
    const std::vector<stLevelCase> cases = {
        {"B required to A", {"A", "B"}, {{"B", "A", true}}, {{"A", 0}, {"B", 1000}}},
        {"longest chain wins",
         {"A", "B", "C"},
         {{"B", "A", true}, {"C", "B", true}, {"C", "A", true}},
         {{"A", 0}, {"B", 1000}, {"C", 2000}}},
        {"chain added shortest first",
         {"A", "B", "C"},
         {{"C", "A", true}, {"C", "B", true}, {"B", "A", true}},
         {{"A", 0}, {"B", 1000}, {"C", 2000}}},
        {"B optional to A", {"A", "B"}, {{"B", "A", false}}, {{"A", 0}, {"B", 1}}},
        {"self-reference",
         {"A", "B"},
         {{"B", "A", true}, {"B", "B", true}, {"A", "A", false}},
         {{"A", 0}, {"B", 1000}}},
        {"optional owner is a root",
         {"A", "B", "C"},
         {{"B", "A", true}, {"C", "B", false}},
         {{"A", 0}, {"B", 1000}, {"C", 0}}},
        {"optional within one required level",
         {"P", "X", "Y"},
         {{"X", "P", true}, {"Y", "P", true}, {"Y", "X", false}},
         {{"P", 0}, {"X", 1000}, {"Y", 1001}}},
        {"optional chain at one level",
         {"A", "B", "C"},
         {{"B", "A", false}, {"C", "B", false}},
         {{"A", 0}, {"B", 1}, {"C", 2}}},
    };
    for (const stLevelCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        CLevelModel model(c.entities, c.links);
        CModelEntityPriorityLevel levels(model.Model());
        for (const auto& expected : c.expected)
        {
            EXPECT_EQ(levels.GetPrioritLevel(model[expected.first]), expected.second) << expected.first;
            EXPECT_EQ(levels.GetPrioritLevel(model[expected.first].GetStaticObjectType()), expected.second);
        }
        // One entry per entity, ascending, each at its level.
        const auto& list = levels.GetEntititesOrderedByLevel();
        EXPECT_EQ(list.size(), c.entities.size());
        // Below the lowest level, 0, so the first entry passes the comparison.
        int64_t previous = -1;
        for (const auto& entry : list)
        {
            // Equal levels are allowed, since entities can share one.
            EXPECT_LE(previous, entry.first);
            previous = entry.first;
            EXPECT_EQ(levels.GetPrioritLevel(*entry.second.second), entry.first);
            EXPECT_EQ(entry.second.first, entry.second.second->GetStaticObjectType());
        }
    }
}

TEST(EntityPriorityLevel, EntitiesWithLevelAndRoots)
{
    CLevelModel model({"A", "B", "C", "D"}, {{"B", "A", true}, {"C", "A", true}, {"D", "C", false}});
    CModelEntityPriorityLevel levels(model.Model());
    // A half-open range, walked from first up to but not including second; B and C are in it, and
    // a level nobody has gives an empty one.
    auto range = levels.GetEntitiesWithLevel(1000);
    std::vector<std::string> names;
    for (auto it = range.first; it != range.second; ++it)
        names.push_back(it->second.second->GetName().GetString());
    // Entries of one level keep the order in which the walk added them.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(levels.GetEntitiesWithLevel(5).first == levels.GetEntitiesWithLevel(5).second);
    // Only required links to others take away the root property, so D, with its optional link to
    // C, is still a root.
    EXPECT_TRUE(CModelEntityPriorityLevel::IsRootEntity(model["A"]));
    EXPECT_FALSE(CModelEntityPriorityLevel::IsRootEntity(model["B"]));
    EXPECT_TRUE(CModelEntityPriorityLevel::IsRootEntity(model["D"]));
}

TEST(EntityPriorityLevel, UnreachableAndCyclicModels)
{
    {
        // A required cycle that no root reaches: its entities have no level.
        CLevelModel model({"A", "X", "Y"}, {{"X", "Y", true}, {"Y", "X", true}});
        CModelEntityPriorityLevel levels(model.Model());
        EXPECT_EQ(levels.GetPrioritLevel(model["A"]), 0);
        try
        {
            // X and Y need each other and no root leads to them, so building the levels succeeds
            // and the error comes only when one is asked for.
            levels.GetPrioritLevel(model["X"]);
            FAIL() << "no exception";
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_NE(std::string(e.GetMessage().GetString()).find("isn't in priority map"), std::string::npos)
                << e.what();
        }
    }
    {
        // Reachable from the root A: refused, naming the entities of the cycle.
        CLevelModel model({"A", "B", "C"}, {{"B", "A", true}, {"B", "C", true}, {"C", "B", true}});
        // Here the constructor itself throws, because the walk from A gets to B and finds the
        // cycle. A leads to it but is no part of it, so the message must not name it.
        try
        {
            CModelEntityPriorityLevel levels(model.Model());
            FAIL() << "no exception";
        }
        catch (const Velkor::CException& e)
        {
            const std::string text = e.GetMessage().GetString();
            EXPECT_NE(text.find("cycle"), std::string::npos) << text;
            EXPECT_NE(text.find("[B]"), std::string::npos) << text;
            EXPECT_NE(text.find("[C]"), std::string::npos) << text;
            EXPECT_EQ(text.find("[A]"), std::string::npos) << text;
        }
    }
}

TEST(EntityPriorityLevel, RandomAcyclicModelsMatchLongestPaths)
{
    // The fixed seed, used with plain remainders instead of a library distribution, gives the same
    // models on each run and platform.
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round)
    {
        const int count = 2 + static_cast<int>(random() % 14);
        std::vector<std::string> names;
        // The random number in front makes the alphabetical order differ from the index order, and
        // the index at the end keeps the names unique.
        for (int i = 0; i < count; ++i)
            names.push_back("E" + std::to_string(100 + static_cast<int>(random() % 900)) + "_" + std::to_string(i));
        std::vector<const char*> entities;
        // These pointers refer into names, which must not change from here on.
        for (const std::string& name : names)
            entities.push_back(name.c_str());
        // Required links only from a later entity to an earlier one: acyclic.
        std::vector<stLink> links;
        std::vector<std::vector<int>> targets(count);
        for (int owner = 1; owner < count; ++owner)
            for (int inverse = 0; inverse < owner; ++inverse)
                if (random() % 3 == 0)
                {
                    links.push_back({entities[owner], entities[inverse], true});
                    targets[owner].push_back(inverse);
                }
        // Targets have lower indices, so their values are final when they are read. With links 1
        // to 0, 2 to 0 and 2 to 1 the result is 0, 1, 2, and the expected levels are 0, 1000 and
        // 2000.
        std::vector<int64_t> longest(count, 0);
        for (int i = 0; i < count; ++i)
            for (int target : targets[i])
                longest[i] = std::max(longest[i], longest[target] + 1);

        SCOPED_TRACE("round " + std::to_string(round));
        CLevelModel model(entities, links);
        CModelEntityPriorityLevel levels(model.Model());
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(levels.GetPrioritLevel(model[names[i]]), 1000 * longest[i]) << names[i];
        EXPECT_EQ(levels.GetEntititesOrderedByLevel().size(), static_cast<size_t>(count));
    }
}
