/*
 * Feeds small in-memory tables through result set mappings and checks the objects, links and
 * identity map entries that come out. A test sets a root entity, enters its fields and only then
 * joins further entities, because a join names an alias already in the mapping. CResultSetMapper
 * takes header, rows and mapping together, finds columns by name and turns each row into objects.
 * The fixture registers the schema before a test body runs and keeps one factory and one identity
 * map, so objects made by one hydrate call are met again by the next call in the same test.
 */
#include "ormTestSupport.h"
#include "schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/resultSetMapper/resultSetMapper.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"

#include <algorithm>

using namespace TestSchema;
using namespace Velkor::Orm::ResultSetMapping;
using OrmTest::S;
using OrmTest::ThrownMessage;
using Velkor::Orm::ResultSetMapper::CResultSetMapper;

namespace
{
// Every field of the alias's entity under "alias_column", as the query builder enters them.
void AddFields(CResultSetMapping& mapping, const char* alias)
{
    // The alias must be in the mapping before this runs, since the entity and its fields are
    // reached through it.
    const CEntityMap& entity = mapping.GetEntityMappingByAlias(alias).GetEntityMap();
    // The name built here is the one the header must carry: alias par and field parent_id give
    // par_parent_id.
    for (const CFieldMap* field : entity.GetAllFields())
        mapping.AddField(alias, XString(XString::FromFormat("%s_%ts", alias, field->GetName())), *field);
}

// The position in the returned list is the slot number, so a test can compare the whole layout
// with one list of texts.
std::vector<std::string> Slots(const CResultSetMapping& mapping)
{
    std::vector<std::string> result;
    for (const XString& slot : mapping.GetResultVector())
        result.push_back(S(slot));
    return result;
}

// Both accessors read the same vector, and at() throws on an index past its end, so a wrong column
// number fails the test instead of reading stray memory.
struct CHeader : Velkor::Containers::IColumnableContainer<XString>
{
    std::vector<XString> names;
    const XString& GetValue(size_t i) const override { return names.at(i); }
    size_t GetCount() const override { return names.size(); }
};

// Rows of C texts; nullptr is an SQL NULL.
struct CRows : Velkor::Containers::VirtualMatrixHolder<const char*>
{
    // Kept apart from the cells so that a result without rows still tells its width.
    size_t columns = 0;
    // Mutable because GetCell is const yet has to hand out a non-const reference to the cell.
    mutable std::vector<std::vector<const char*>> cells;
    size_t GetRowsCount() const override { return cells.size(); }
    size_t GetColumnsCount() const override { return columns; }
    const char*& GetCell(size_t row, size_t column) const override { return cells.at(row).at(column); }
};

// A result with the given header; each row gives its values in header order.
struct CResult
{
    CHeader header;
    CRows rows;
    // Each row needs as many values as there are names. The width comes from the header alone, so
    // a shorter row would only show up as an exception from at() once its missing cell is read.
    CResult(std::vector<const char*> names, std::vector<std::vector<const char*>> values)
    {
        for (const char* name : names)
            header.names.push_back(XString(name));
        rows.columns = names.size();
        // The cells hold pointers, not texts, so whatever they point to must outlive the result;
        // the string literals used here do.
        rows.cells = values;
    }
    // The same result with its columns in reverse order.
    CResult Reversed() const
    {
        // The pointers gathered here belong to this object's header, which stays alive until the
        // new result has been built from them.
        std::vector<const char*> names;
        for (auto it = header.names.rbegin(); it != header.names.rend(); ++it)
            names.push_back(it->GetString());
        std::vector<std::vector<const char*>> values;
        // Rows are turned round just like the names, so each value stays under its own column:
        // d_id is first before and last after, and its value moves with it.
        for (const auto& row : rows.cells)
            values.emplace_back(row.rbegin(), row.rend());
        return CResult(names, values);
    }
};

// Keeps the order of the list. The cast is unchecked, so the list must hold CProject objects and
// nothing else.
std::vector<int> ProjectIds(Velkor::Orm::XOrmObjectBaseArray& list)
{
    std::vector<int> ids;
    for (IOrmObject* object : *list)
        ids.push_back(static_cast<CProject*>(object)->GetId());
    return ids;
}

// GoogleTest builds a new fixture for each test, so the identity map starts empty and the created
// count starts at zero every time.
struct OrmMapper : ::testing::Test
{
    OrmMapper() { RegisterTestSchema(); }
    CTestObjectFactory factory;
    Velkor::Orm::COrmIdentityMap identityMap;
};
} // namespace

TEST_F(OrmMapper, MappingReservesBlocksAndMarksJoinColumns)
{
    CResultSetMapping mapping;
    CEntityMapping& root = mapping.SetRootEntity(CDiagramEntity::Get(), "d");
    // Diagram has four columns (id, name, project_id, parent_id), and setting it as root reserves
    // a slot for each. The check below stays false until those slots are filled.
    EXPECT_EQ(root.GetReservationDataVectorSize(), 4u);
    EXPECT_FALSE(mapping.CheckReservationVector());
    AddFields(mapping, "d");
    EXPECT_TRUE(mapping.CheckReservationVector());
    // The joined-to entity holds the foreign key: its slot becomes "@joined".
    CEntityMapping& project = mapping.AddJoinedEntity(CDiagramProjectAlias::Get(), "p", "d");
    // The block of p starts right behind the four slots of d. Project takes seven, so the block of
    // c starts at 4 + 7 = 11.
    EXPECT_EQ(project.GetResultVectorReservationOffset(), 4u);
    // Row indexes follow the order of joining: p gets 1, c gets 2.
    EXPECT_EQ(project.GetRowIndex(), 1u);
    AddFields(mapping, "p");
    // The joined entity holds it: "@joined" is overwritten by its own column.
    CEntityMapping& children = mapping.AddJoinedEntity(CDiagramChildrenAlias::Get(), "c", "d");
    EXPECT_EQ(children.GetRowIndex(), 2u);
    // Slot 14 is parent_id, the fourth column of c. It must be checked before the fields of c are
    // added, since they replace the mark.
    EXPECT_EQ(S(mapping.GetResultVector()[11 + 3]), "@joined");
    AddFields(mapping, "c");
    // Slot 2 held d_project_id until p was joined, and the mark then replaced it. Slot 14 went the
    // other way: marked by the join, then filled with c_parent_id.
    EXPECT_EQ(Slots(mapping),
              (std::vector<std::string>{"d_id", "d_name", "@joined", "d_parent_id", "p_id", "p_name", "p_description",
                                        "p_version", "p_active", "p_published", "p_main_diagram_id", "c_id", "c_name",
                                        "c_project_id", "c_parent_id"}));

    // The link entity's key columns feed the key and the links.
    CResultSetMapping links;
    links.SetRootEntity(CDiagramTagEntity::Get(), "l");
    AddFields(links, "l");
    // Two columns fill four slots: 0 and 1 are the key, 2 and 3 the two links.
    EXPECT_EQ(Slots(links), (std::vector<std::string>{"l_diagram_id", "l_tag_id", "l_diagram_id", "l_tag_id"}));

    // The calls run one after another on the mapping filled above, so what a failed call leaves
    // behind is there for the later ones and for the check after the loop.
    struct
    {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { mapping.SetRootEntity(CTagEntity::Get(), "t"); }, "Result set Mapping already has root entity"},
        {[&] { mapping.AddField("x", "x_id", CTagId::Get()); }, "Unknown entity alias [x]"},
        {[&] { mapping.AddField("d", "d_tag", CTagName::Get()); },
         "Field [name] owned by entity [Tag] isn't field for entity [d] with type [Diagram]"},
        {[&] { mapping.AddJoinedEntity(CDiagramParentAlias::Get(), "p", "d"); },
         "Each entity has to have unique alias. Alias [p] already exists"},
        {[&] { mapping.AddJoinedEntity(CTagDiagramTagsAlias::Get(), "t", "d"); },
         "Passed association from [Tag] to [DiagramTag] doesn't point to entity [Diagram(d)]"},
        {[&] { mapping.AddDeepMappingEntity("p", CDiagramProjectAssociation::Get()); },
         "Can't use entity association from [Project] to [Diagram] with entity [Project] with alias [p]"},
        {[] { CResultSetMapping().GetRootEntity(); },
         std::string("Error getting object [") + typeid(CEntityMapping).name() + "] from empty SingleHolder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownMessage(c.call), c.message);
    // A failed join leaves its reserved slots unfilled.
    EXPECT_FALSE(mapping.CheckReservationVector());
}

TEST_F(OrmMapper, RepeatedRootRowsGiveEachObjectOnceAndLinkEveryRow)
{
    CResultSetMapping mapping;
    mapping.SetRootEntity(CProjectEntity::Get(), "p");
    AddFields(mapping, "p");
    mapping.AddJoinedEntity(CProjectDiagramsAlias::Get(), "d", "p");
    AddFields(mapping, "d");
    // Project 5 comes in the first and third row with project 7 between them, so comparing a row
    // with the one before it would not be enough to recognise the repeat.
    CResult result({"p_id", "p_name", "p_description", "p_version", "p_active", "p_published", "p_main_diagram_id",
                    "d_id", "d_name", "d_project_id", "d_parent_id"},
                   {{"5", "Five", nullptr, "1", "1", nullptr, nullptr, "1", "a", "5", nullptr},
                    {"7", "Seven", "text", nullptr, "0", "0", nullptr, "2", "b", "7", nullptr},
                    {"5", "Five", nullptr, "1", "1", nullptr, nullptr, "3", "c", "5", "1"}});
    for (const CResult* r : {&result})
    {
        CResultSetMapper mapper(identityMap, factory, nullptr);
        Velkor::Orm::XOrmObjectBaseArray list = mapper.HydrateObjects(r->header, r->rows, mapping);
        // Each project is listed once, at the place of its first row.
        EXPECT_EQ(ProjectIds(list), (std::vector<int>{5, 7}));
        CProject* five = static_cast<CProject*>(list->GetAt(0));
        ASSERT_EQ(five->GetDiagrams().size(), 2u);
        // Diagrams are linked in row order: 1 from the first row, 3 from the third, though the
        // third row added no project to the list.
        CDiagram* third = static_cast<CDiagram*>(five->GetDiagrams()[1]);
        EXPECT_EQ(third->GetId(), 3);
        // The parent key is kept as a plain value even though no parent entity is joined.
        EXPECT_EQ(third->GetParentId(), 1);
        EXPECT_EQ(third->GetProject(), five);
        // Values and links set while reading rows must not count as changes, or a later save would
        // take freshly loaded objects for edited ones.
        EXPECT_FALSE(third->GetDataHolder().IsModified(Velkor::Orm::SerializeAll));
        EXPECT_FALSE(five->GetDataHolder().IsModified(Velkor::Orm::SerializeAll));
        CProject* seven = static_cast<CProject*>(list->GetAt(1));
        EXPECT_EQ(S(seven->GetDescription()), "text");
        // NULL and zero stay distinct: the text 0 reads back as 0, while the NULL of project 5
        // reads back as the special value below.
        EXPECT_EQ(seven->GetPublished(), 0);
        EXPECT_EQ(five->GetPublished(), 0x7FFFFFFE);
        // 2 projects and 3 diagrams, each with a key and an index record.
        EXPECT_EQ(identityMap.GetIdentityMapSize(), 10u);
    }
}

TEST_F(OrmMapper, NullJoinKeyGivesNoObjectAndLaterColumnsStillReadRight)
{
    CResultSetMapping mapping;
    mapping.SetRootEntity(CDiagramEntity::Get(), "d");
    AddFields(mapping, "d");
    mapping.AddJoinedEntity(CDiagramParentAlias::Get(), "par", "d");
    AddFields(mapping, "par");
    mapping.AddJoinedEntity(CDiagramProjectAlias::Get(), "p", "d");
    AddFields(mapping, "p");
    // The first row has no parent, so its four par_ cells are NULL, while the project columns
    // behind them hold data. Miscounting the skipped cells would shift id 4 and version 9 into
    // wrong fields.
    CResult result(
        {"d_id", "d_name", "d_project_id", "d_parent_id", "par_id", "par_name", "par_project_id", "par_parent_id",
         "p_id", "p_name", "p_description", "p_version", "p_active", "p_published", "p_main_diagram_id"},
        {{"10", "orphan", "4", nullptr, nullptr, nullptr, nullptr, nullptr, "4", "Four", nullptr, "9", "1", "1",
          nullptr},
         {"11", "child", "4", "10", "10", "orphan", "4", nullptr, "4", "Four", nullptr, "9", "1", "1", nullptr}});
    // The second turn has the same cells in reverse column order and must give the same objects,
    // which shows that position in the header does not matter.
    for (const CResult& r : {result, result.Reversed()})
    {
        // Each turn needs its own factory and map; otherwise the second would find the objects of
        // the first and the created count would not be its own.
        CTestObjectFactory localFactory;
        Velkor::Orm::COrmIdentityMap localMap;
        CResultSetMapper mapper(localMap, localFactory, nullptr);
        Velkor::Orm::XOrmObjectBaseArray list = mapper.HydrateObjects(r.header, r.rows, mapping);
        ASSERT_EQ(list->GetCount(), 2u);
        CDiagram* orphan = static_cast<CDiagram*>(list->GetAt(0));
        CDiagram* child = static_cast<CDiagram*>(list->GetAt(1));
        EXPECT_EQ(orphan->GetParent(), nullptr);
        // The parent columns of the second row carry key 10, which the first row already loaded as
        // a root, so both must end up as one object.
        EXPECT_EQ(child->GetParent(), orphan);
        EXPECT_EQ(orphan->GetChildren(), std::vector<IOrmObject*>{child});
        CProject* four = static_cast<CProject*>(orphan->GetProject());
        // Stops the test here if the project is missing, since the lines below dereference it.
        ASSERT_NE(four, nullptr);
        EXPECT_EQ(four->GetId(), 4);
        EXPECT_EQ(four->GetVersion(), 9);
        EXPECT_EQ(S(four->GetName()), "Four");
        EXPECT_EQ(child->GetProject(), four);
        // Three objects: the null row made none.
        EXPECT_EQ(localFactory.GetCreatedCount(), 3u);
    }
}

TEST_F(OrmMapper, HeldObjectsComeBackUnchangedOrReloaded)
{
    CResultSetMapping mapping;
    mapping.SetRootEntity(CTagEntity::Get(), "t");
    AddFields(mapping, "t");
    CResult result({"t_id", "t_name"}, {{"1", "db"}});
    CResultSetMapper mapper(identityMap, factory, nullptr);
    Velkor::Orm::XOrmObjectBase first = mapper.HydrateSingleObjectMultipleRow(result.header, result.rows, mapping);
    CTag* tag = static_cast<CTag*>(first.GetPtr());
    tag->SetName("memory");

    // The row still says db, but the tag is already held under key 1 and reloading is not allowed
    // yet, so the edit in memory survives.
    Velkor::Orm::XOrmObjectBase again = mapper.HydrateSingleObjectSingleRow(result.header, result.rows, mapping);
    EXPECT_EQ(again.GetPtr(), tag);
    EXPECT_EQ(S(tag->GetName()), "memory");
    EXPECT_TRUE(tag->GetDataHolder().IsModified(Velkor::Orm::SerializeProperties));

    // From here on a held object is filled again from the row: same address, edit overwritten,
    // modified state cleared.
    mapper.SetAllowRehydrateObjects(true);
    Velkor::Orm::XOrmObjectBase reloaded = mapper.HydrateSingleObjectMultipleRow(result.header, result.rows, mapping);
    EXPECT_EQ(reloaded.GetPtr(), tag);
    EXPECT_EQ(S(tag->GetName()), "db");
    EXPECT_FALSE(tag->GetDataHolder().IsModified(Velkor::Orm::SerializeAll));
    EXPECT_EQ(factory.GetCreatedCount(), 1u);
    EXPECT_EQ(identityMap.GetIdentityMapSize(), 1u);

    // No rows give an empty holder, not an exception.
    CResult none({"t_id", "t_name"}, {});
    EXPECT_TRUE(mapper.HydrateSingleObjectMultipleRow(none.header, none.rows, mapping).IsEmpty());

    // A missing column is reported before any object is made.
    CResult missing({"t_id"}, {{"2"}});
    EXPECT_EQ(ThrownMessage([&] { mapper.HydrateObjects(missing.header, missing.rows, mapping); }),
              "Required column [t_name] wasn't found in the input data");
    // Still the one tag from the start, so the failed call made nothing for key 2.
    EXPECT_EQ(factory.GetCreatedCount(), 1u);
    // For a joined entity a NULL key just means no object; for the root it is an error.
    CResult nullRoot({"t_id", "t_name"}, {{nullptr, "x"}});
    EXPECT_EQ(ThrownMessage([&] { mapper.HydrateObjects(nullRoot.header, nullRoot.rows, mapping); }),
              std::string("Can't access NULL object [") + typeid(IOrmObject).name() + "]");
}

TEST_F(OrmMapper, DeepMappingsAreEvaluatedOncePerRun)
{
    CDiagram parentHolder;
    CResultSetMapping mapping;
    mapping.SetRootEntity(CDiagramEntity::Get(), "d");
    AddFields(mapping, "d");
    mapping.AddJoinedEntity(CDiagramParentAlias::Get(), "par", "d");
    AddFields(mapping, "par");
    mapping.AddDeepMappingEntity("d", CDiagramParentAssociation::Get());
    CResult result(
        {"d_id", "d_name", "d_project_id", "d_parent_id", "par_id", "par_name", "par_project_id", "par_parent_id"},
        {{"21", "kid", "1", "20", "20", "top", "1", nullptr}});
    CResultSetMapper mapper(identityMap, factory, nullptr);
    Velkor::Orm::XOrmObjectBaseArray list = mapper.HydrateObjects(result.header, result.rows, mapping);
    EXPECT_EQ(mapper.GetDeepQueueSize(), 0u);
    CDiagram* kid = static_cast<CDiagram*>(list->GetAt(0));
    CDiagram* top = static_cast<CDiagram*>(kid->GetParent());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetChildren(), std::vector<IOrmObject*>{kid});
    // The second run meets the same keys in the same identity map. The queue must be drained
    // again, and kid must not be linked to top a second time.
    list = mapper.HydrateObjects(result.header, result.rows, mapping);
    EXPECT_EQ(mapper.GetDeepQueueSize(), 0u);
    EXPECT_EQ(top->GetChildren().size(), 1u);
}
