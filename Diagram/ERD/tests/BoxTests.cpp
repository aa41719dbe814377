/*
 * Checks how entity, comment, universal object, collection and image boxes are measured, filled
 * with rows, drawn and moved between parents. Most tests add a box to the fixture's model, change
 * it, and compare its size or row rectangles with numbers worked out from fixed text metrics: 5
 * units per character unless the editor's widths table names the text. Rows are 14 high and stand
 * below a header of 16. The tests on resizing compare an update with a full AutoSize and use the
 * editor's count of measurements to show that work was skipped.
 */
#include "Fixture.h"

#include "Diagram/Core/TextRuns.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Image.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableSymbol.h"
#include "Diagram/ERD/UniversalObject.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

using namespace ErdTest;

namespace
{
CSize SizeOf(CObjectRectangle* box)
{
    return box->GetPtrRetrieveSize()->GetSize();
}

// The uid decides which group takes the row: positive for the own fields, zero or negative for the
// derived ones. Name and type are set before Init so that the row has its text by then.
CTableChildColumn* AddColumn(CTable* table, long uid, QString const& name, QString const& type = QString())
{
    auto* row = new CTableChildColumn(uid);
    row->m_name = name;
    row->m_type = type;
    table->AddChild(row);
    row->Init();
    return row;
}
} // namespace

TEST_F(ModelFixture, EntityBoxWithoutRowsIsHeaderPlusBodyFill)
{
    struct Case
    {
        char const* name;
        int symbols;
        double width;
    };
    // Person is 6 * 5 + 8 = 38 wide, and two symbols of 16 make it 70. Ab would need 18 and the
    // empty name 8, so both get the minimum of 20. The height is the header's 16 plus 4.
    for (Case const& c : {Case{"Person", 0, 38}, Case{"", 0, 20}, Case{"Ab", 0, 20}, Case{"Person", 2, 70}})
    {
        auto* table = new CTable(10);
        table->m_name = c.name;
        // The symbols have to be in the list before Add, because the size is checked without a
        // further update.
        for (int i = 0; i < c.symbols; ++i)
            table->m_listSymbols.push_back(new CTableSymbolKernel());
        Add(table);
        EXPECT_EQ(SizeOf(table), CSize(c.width, 20)) << c.name << " with " << c.symbols << " symbols";
        // The next case uses the same uid, so the box is removed first.
        table->Delete();
    }
}

TEST_F(ModelFixture, RowGroupMeasuresAndPlacesRows)
{
    auto* table = Add(new CTable(10));
    table->m_name = "T";
    // Row widths are text + 10: 50, 80 and 60.
    CTableChildColumn* rows[] = {AddColumn(table, 1, QString(8, 'a')), AddColumn(table, 2, QString(14, 'b')),
                                 AddColumn(table, 3, QString(10, 'c'))};
    table->Update();
    CTableGroup* own = table->GetGroup(0);
    // The widest row, 80, plus 1 on each side gives 82, and three rows of 14 plus 1 give 43.
    EXPECT_EQ(own->m_size, CSize(82, 43));
    EXPECT_EQ(SizeOf(table), CSize(82, 16 + 43));
    // Rows fill the group's full inner width whatever their own text needs. The last of them runs
    // from 44 to 58.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i]->m_rectangle, CRectangle(1, 16 + 14.0 * i, 81, 16 + 14.0 * (i + 1))) << i;

    // Sort orders 1, 2, 3 by arrival; order 0 moves a row to the top.
    EXPECT_EQ(rows[2]->m_sortOrder, 3);
    rows[2]->SetSortOrder(0);
    table->Update();
    // The moved row takes the place right below the header, and the former first row slides down
    // by one row to 30.
    EXPECT_EQ(rows[2]->m_rectangle.top, 16);
    EXPECT_EQ(rows[0]->m_rectangle.top, 30);

    // Hidden derived group: the many-to-many group starts below the own fields.
    AddColumn(table, -7001, "inherited");
    auto* m2m = new CTableChildManyToManyRelation(5);
    m2m->m_name = "roles";
    table->AddChild(m2m);
    m2m->Init();
    table->SetShowDerivedFields(false);
    table->Update();
    // A hidden group keeps its rows but takes no room, so the many-to-many row moves up to 16 + 43
    // = 59.
    EXPECT_EQ(table->GetGroup(1)->m_size, CSize(0, 0));
    EXPECT_EQ(m2m->m_rectangle.top, 16 + 43);
}

TEST_F(ModelFixture, GroupsKeepTheirRowsBySortOrderThenAddress)
{
    // Steps on four rows of one box ("r=o": row r takes sort order o; "-r": row r leaves for a
    // second box; "+r": row r comes back), each checked against a set of (order, row) pairs.
    char const* const cases[] = {"0=5 1=5 2=5 3=5",   "3=0 2=1 1=2 0=3",       "0=9 0=1 0=9",  "1=-4 -1 2=-4 +1",
                                 "-0 -1 -2 -3 +2 +0", "0=2 1=2 -0 1=1 +0 0=1", "-2 2=0 +2 2=7"};
    // The cases cover equal orders, where the address decides, reversed and negative orders,
    // repeated changes of one row, an emptied group, and an order changed while the row is in the
    // second box.
    for (char const* steps : cases)
    {
        SCOPED_TRACE(steps);
        auto* table = Add(new CTable(10));
        auto* other = Add(new CTable(11));
        CTableChildColumn* rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = AddColumn(table, i + 1, QString("f%1").arg(i));
        CTableGroup* group = table->GetGroup(0);
        using Entries = std::vector<std::pair<int64_t, CTableChild*>>;
        // Pairs compare by order first and then by pointer, the order the group is expected to
        // keep.
        std::set<std::pair<int64_t, CTableChild*>> expected;
        for (CTableChildColumn* row : rows)
            expected.insert({row->m_sortOrder, row});
        for (char const* step = steps; *step;)
        {
            // The row digit comes first in "2=0" but second in "-2", after the sign.
            CTableChildColumn* row = rows[step[step[0] == '-' || step[0] == '+' ? 1 : 0] - '0'];
            if (step[0] == '-' || step[0] == '+')
            {
                bool const leave = step[0] == '-';
                CTable* from = leave ? table : other;
                CTable* to = leave ? other : table;
                // The pair has to be erased under the old order. The order is read again after
                // AddChild, so one assigned on arrival is followed.
                expected.erase({row->m_sortOrder, row});
                // Removal is asked of the group that holds the row, whereas adding goes through
                // the table, which picks the group.
                from->GetGroup(0)->RemoveChild(row);
                ASSERT_TRUE(to->AddChild(row));
                if (!leave)
                    expected.insert({row->m_sortOrder, row});
                step += 2;
            }
            else
            {
                char* end = nullptr;
                // Parsing starts after the digit and the equals sign, and end is left at the
                // following space or the terminator, from where the next step is read.
                long const order = std::strtol(step + 2, &end, 10);
                // A row that is in the second box at this point is not in the expected set, so its
                // new order must leave the first group as it was.
                if (row->GetParent() == group)
                    expected.erase({row->m_sortOrder, row});
                row->SetSortOrder(order);
                if (row->GetParent() == group)
                    expected.insert({row->m_sortOrder, row});
                step = end;
            }
            while (*step == ' ')
                ++step;
            // Comparing sequences, not mere membership, also shows a row that stayed in the set at
            // the wrong place.
            EXPECT_EQ(Entries(group->m_setSorted.begin(), group->m_setSorted.end()),
                      Entries(expected.begin(), expected.end()));
        }
        // The second box's group holds just the rows that left.
        for (auto const& entry : other->GetGroup(0)->m_setSorted)
            EXPECT_EQ(entry.second->GetParent(), other->GetGroup(0));
    }
}

TEST_F(ModelFixture, RowsGoToTheirGroups)
{
    auto* table = Add(new CTable(10));
    struct Case
    {
        long uid;
        bool manyToMany;
        int group;
    };
    // For columns the sign of the uid decides, with 0 counting as derived. Many-to-many rows go to
    // group 2 whatever their uid, as the case with -3 shows.
    for (Case const& c :
         {Case{7, false, 0}, Case{0, false, 1}, Case{-7001, false, 1}, Case{9, true, 2}, Case{-3, true, 2}})
    {
        // The cast gives both branches of the conditional one common type.
        CTableChild* row = c.manyToMany ? static_cast<CTableChild*>(new CTableChildManyToManyRelation(c.uid))
                                        : new CTableChildColumn(c.uid);
        ASSERT_TRUE(table->AddChild(row));
        EXPECT_EQ(row->GetParent(), table->GetGroup(c.group)) << c.uid;
    }
    // Neither a group nor another kind of object is taken.
    auto* other = new CComment(3);
    // A refused object gets no new owner, so the test deletes it itself.
    EXPECT_FALSE(table->AddChild(other));
    delete other;
    EXPECT_FALSE(table->AcceptChild(table->GetGroup(0)));
}

namespace
{
// A box with rows filled as the diagram serializer fills it: updating off, the box and every
// row updated, updating on.
CTable* FillBox(FixedEditor& editor, CTable* table, int rows)
{
    // The caller can read the final size as soon as this returns, because updating is turned on
    // again at the end and the box is sized then.
    IManagerEditorUpdate* update = editor.GetAs<IManagerEditorUpdate>();
    update->EnableUpdate(false);
    table->m_name = "Wide";
    table->Update();
    for (int i = 1; i <= rows; ++i)
    {
        // Every third row gets another type, so the row widths differ.
        CTableChildColumn* row = AddColumn(table, i, QString("field%1").arg(i), i % 3 ? "integer" : "string");
        // Orders run backwards: the first row gets rows - 1 and the last one 0, which puts the
        // last row added at the top.
        row->SetSortOrder(rows - i);
        row->Update();
    }
    // Its negative uid puts this row in the derived group. Being the widest row, it sets the width
    // of the box, so hiding that group changes both width and height.
    CTableChildColumn* derived = AddColumn(table, -5, "inherited", "a type that is wider than any other row");
    derived->Update();
    update->EnableUpdate(true);
    return table;
}

// The box size with the rectangles of all its rows, so one comparison shows whether anything was
// resized or moved.
struct stLayout
{
    CSize box;
    std::vector<CRectangle> rows;
    bool operator==(stLayout const& other) const { return box == other.box && rows == other.rows; }
};

// The index must be below the number of rows in that group, since the iterator is advanced without
// a check.
CTableChild* RowAt(CTable* table, int group, int index)
{
    return *std::next(table->GetGroup(group)->GetChildren().begin(), index);
}

stLayout LayoutOf(CTable* table)
{
    stLayout layout{SizeOf(table), {}};
    // The three groups are own fields, derived fields and many-to-many rows, in the order they
    // stand in the box.
    for (int g = 0; g < 3; ++g)
        for (CTableChild* row : table->GetGroup(g)->GetChildren())
            layout.rows.push_back(row->m_rectangle);
    return layout;
}
} // namespace

TEST_F(ModelFixture, BoxFilledWithUpdatingOffIsMeasuredOnce)
{
    int const rows = 300;
    CTable* table = FillBox(editor, Add(new CTable(10)), rows);
    // The header and each row once, where sizing the box per row update measured rows squared.
    EXPECT_LE(editor.measurements, 2 * (rows + 2));
    // That is 16 for the header, 4,201 for the own fields and 15 for the derived group, 4,232 in
    // all.
    EXPECT_EQ(SizeOf(table).height, 16 + (rows * 14.0 + 1) + (14.0 + 1));
    // The row added last has sort order 0 and therefore comes first in the set.
    CTableChild const* last = table->GetGroup(0)->m_setSorted.begin()->second;
    EXPECT_EQ(last->m_rectangle.top, 16);
    EXPECT_EQ(static_cast<CTableChildColumn const*>(last)->m_name, QString("field%1").arg(rows));
}

TEST_F(ModelFixture, RowUpdateAfterAChangeSizesTheBoxAgain)
{
    QTemporaryDir folder;
    QString const icon = folder.filePath("icon.png");
    ASSERT_TRUE(QImage(12, 10, QImage::Format_ARGB32).save(icon));
    struct stCase
    {
        // Several changes are made to something other than the row that is returned. Its update
        // then has to notice that the box as a whole is out of date, not just compare its own
        // text.
        char const* name;
        // Changes the box or its rows; returns the row whose update must apply it.
        CTableChild* (*change)(CTable*, CModel*, QString const&);
    };
    stCase const cases[] = {
        {"a longer row text",
         [](CTable* t, CModel*, QString const&) -> CTableChild* {
             // At 5 units a letter this row outgrows the derived one, so the box has to widen.
             auto* r = static_cast<CTableChildColumn*>(RowAt(t, 0, 4));
             r->m_name = QString(120, 'w');
             return r;
         }},
        {"the derived group hidden, another row updated",
         [](CTable* t, CModel*, QString const&) -> CTableChild* {
             t->SetShowDerivedFields(false);
             return RowAt(t, 0, 0);
         }},
        {"another row moved to the top",
         [](CTable* t, CModel*, QString const&) -> CTableChild* {
             // FillBox hands out orders from 0 upwards, so -100 is sure to come first.
             RowAt(t, 0, 7)->SetSortOrder(-100);
             return RowAt(t, 0, 1);
         }},
        {"a renamed box",
         [](CTable* t, CModel*, QString const&) -> CTableChild* {
             t->m_name = QString(200, 'n');
             return RowAt(t, 0, 2);
         }},
        {"an icon registered after the row was measured",
         [](CTable* t, CModel* m, QString const& path) -> CTableChild* {
             // The row is first measured while the name has no picture. Registering one later
             // changes the width although the row's own values stay the same.
             CTableChild* r = RowAt(t, 1, 0);
             r->m_imageName = "lateIcon";
             r->Update();
             m->SetImage("lateIcon", path);
             return r;
         }},
        {"a row added, another row updated",
         [](CTable* t, CModel*, QString const&) -> CTableChild* {
             // AddColumn initializes the new row but does not update it, so the size depends on
             // the update of the other row.
             AddColumn(t, 999, QString(150, 'x'));
             return RowAt(t, 0, 3);
         }},
    };
    for (stCase const& c : cases)
    {
        CTable* table = FillBox(editor, Add(new CTable(10)), 12);
        stLayout const before = LayoutOf(table);
        // This is the one update made after the change.
        c.change(table, model, icon)->Update();
        stLayout const updated = LayoutOf(table);
        // A full sizing serves as the reference: if it still moves anything, the row's update had
        // left something stale.
        table->AutoSize();
        EXPECT_EQ(LayoutOf(table), updated) << c.name;
        // Guards the test itself, since a change without effect would pass the comparison above
        // for no reason.
        EXPECT_FALSE(updated == before) << c.name;
        table->Delete();
    }
}

TEST_F(ModelFixture, BoxUpdateSizesAgainWhereAnythingItShowsOrItsSizeChanged)
{
    QTemporaryDir folder;
    QString const icon = folder.filePath("icon.png");
    ASSERT_TRUE(QImage(12, 10, QImage::Format_ARGB32).save(icon));
    struct stCase
    {
        char const* name;
        // Makes a change without updating the box afterwards. Where a case calls AutoSize itself,
        // that sets up the state the box was last sized in.
        void (*change)(CTable*, CModel*, QString const&);
        // Whether the box's size or its rows' places move.
        bool moves;
    };
    stCase const cases[] = {
        {"nothing", [](CTable*, CModel*, QString const&) {}, false},
        {"a field renamed longer",
         [](CTable* t, CModel*, QString const&) {
             static_cast<CTableChildColumn*>(RowAt(t, 0, 4))->m_name = QString(120, 'w');
         },
         true},
        {"a field's type given a size and scale",
         [](CTable* t, CModel*, QString const&) {
             auto* r = static_cast<CTableChildColumn*>(RowAt(t, 0, 2));
             r->m_type = QString(90, 't');
             r->m_size = 10;
             r->m_scale = 2;
         },
         true},
        {"a field of a hidden group renamed",
         [](CTable* t, CModel*, QString const&) {
             // The box is sized with the group already hidden, so the later renaming touches
             // nothing that is shown, and the update must not measure anything.
             t->SetShowDerivedFields(false);
             t->AutoSize();
             static_cast<CTableChildColumn*>(RowAt(t, 1, 0))->m_name = QString(300, 'h');
         },
         false},
        {"the derived group hidden", [](CTable* t, CModel*, QString const&) { t->SetShowDerivedFields(false); }, true},
        {"a field moved to the top", [](CTable* t, CModel*, QString const&) { RowAt(t, 0, 7)->SetSortOrder(-100); },
         true},
        {"the box renamed", [](CTable* t, CModel*, QString const&) { t->m_name = QString(200, 'n'); }, true},
        {"a header symbol added",
         [](CTable* t, CModel*, QString const&) {
             t->m_listSymbols.push_back(new CTableSymbolKernel());
             // At 30 the symbol is taller than the header's usual 16, so the change affects height
             // as well as width.
             t->m_listSymbols.back()->m_size.SetSize(16, 30);
         },
         true},
        {"the extents set otherwise", [](CTable* t, CModel*, QString const&) { t->SetSize(3, 4, 500, 600); }, true},
        {"a smaller minimum width than the box was sized with",
         [](CTable* t, CModel*, QString const&) {
             // The box is first sized to a width of 900. Once the minimum drops to 20 it has to
             // shrink, although no text has changed.
             t->SetMinSize(900, 20);
             t->AutoSize();
             t->SetMinSize(20, 20);
         },
         true},
        {"an icon registered after the row was measured",
         [](CTable* t, CModel* m, QString const& path) {
             CTableChild* r = RowAt(t, 1, 0);
             r->m_imageName = "lateIcon";
             // Sizing with the unknown icon first makes sure that the picture registered next is
             // the sole difference.
             t->AutoSize();
             m->SetImage("lateIcon", path);
         },
         true},
    };
    for (stCase const& c : cases)
    {
        CTable* table = FillBox(editor, Add(new CTable(10)), 12);
        c.change(table, model, icon);
        stLayout const changed = LayoutOf(table);
        // The layout holds just the size of the box, so its rectangle is kept as well to show a
        // change of position.
        CRectangle const changedRectangle = table->GetRectangle();
        // The counter runs on through the whole test, so the difference taken right after Update
        // is the work of that call alone. It has to be read before AutoSize, which measures again.
        int const measured = editor.measurements;
        table->Update();
        int const measuredAgain = editor.measurements - measured;
        stLayout const updated = LayoutOf(table);
        CRectangle const rectangle = table->GetRectangle();
        // What sizing it afresh gives.
        table->AutoSize();
        // An update that left a stale size in place would differ here from the fresh sizing.
        EXPECT_EQ(LayoutOf(table), updated) << c.name;
        EXPECT_EQ(table->GetRectangle(), rectangle) << c.name;
        if (c.moves)
        {
            // Either the rows and size or the rectangle must differ from the state before the
            // update.
            EXPECT_FALSE(changed == updated && changedRectangle == rectangle) << c.name;
        }
        else
        {
            EXPECT_EQ(updated, changed) << c.name;
            EXPECT_EQ(rectangle, changedRectangle) << c.name;
            // Equal sizes alone could also come from needless measuring. The count shows that the
            // update measured nothing.
            EXPECT_EQ(measuredAgain, 0) << c.name;
        }
        table->Delete();
    }
}

TEST_F(ModelFixture, RowTellsWhetherItWasSizedWithTheTextAndIconItShows)
{
    CTable* table = FillBox(editor, Add(new CTable(10)), 3);
    auto* row = static_cast<CTableChildColumn*>(RowAt(table, 0, 1));
    // The checks below mean something just if the row starts out as sized.
    ASSERT_TRUE(row->IsSizedAsShown());
    QString const name = row->m_name;
    struct stCase
    {
        char const* what;
        QString name, image;
    };
    for (stCase const& c :
         {stCase{"a text of the same length", QString(name.size(), 'W'), QString()},
          stCase{"a letter in another case", QString(name).replace(0, 1, name.at(0).toUpper()), QString()},
          stCase{"an icon", name, "icon"}})
    {
        row->m_name = c.name;
        row->m_imageName = c.image;
        EXPECT_FALSE(row->IsSizedAsShown()) << c.what;
    }
    row->m_name = name;
    row->m_imageName = QString();
    // Putting the old values back is enough, without measuring again, so the answer rests on
    // comparing values and not on a flag set by a change.
    EXPECT_TRUE(row->IsSizedAsShown());
    // Measured with an icon: another icon's name of the same length, then a changed text.
    row->m_imageName = "iconA";
    row->CalculateSize();
    EXPECT_TRUE(row->IsSizedAsShown());
    // The two icon names have the same length, so the name itself has to be compared.
    row->m_imageName = "iconB";
    EXPECT_FALSE(row->IsSizedAsShown());
    row->m_imageName = "iconA";
    // The icon is back to the measured one here, which leaves the text as the one difference.
    row->m_type = "int";
    EXPECT_FALSE(row->IsSizedAsShown());
    row->CalculateSize();
    EXPECT_TRUE(row->IsSizedAsShown());
    // Each part of a field's text, and a scale only where a size shows it.
    struct stPart
    {
        char const* what;
        void (*change)(CTableChildColumn&);
        bool shows;
    };
    // The changes build on each other. The scale of 4 stays hidden until the size of 12 is set,
    // which then shows as "(12,4)", and the next case changes it to "(12,3)".
    for (stPart const& c : {
             stPart{"a scale without a size", [](CTableChildColumn& r) { r.m_scale = 4; }, false},
             stPart{"a size", [](CTableChildColumn& r) { r.m_size = 12; }, true},
             stPart{"a scale beside the size", [](CTableChildColumn& r) { r.m_scale = 3; }, true},
             stPart{"a container", [](CTableChildColumn& r) { r.m_container = "list"; }, true},
             stPart{"the name's letters moved into the type",
                    [](CTableChildColumn& r) {
                        // Name and type joined without a separator would read the same before and
                        // after: ab with int becomes a with bint. The check must therefore tell
                        // where one part ends.
                        r.m_type = r.m_name.right(1) + r.m_type;
                        r.m_name.chop(1);
                    },
                    true},
         })
    {
        QString const shown = row->GetDrawText();
        c.change(*row);
        // First makes sure the case changes the shown text as declared, so that the next check
        // tests IsSizedAsShown and not a mistaken case.
        EXPECT_EQ(row->GetDrawText() != shown, c.shows) << c.what;
        EXPECT_EQ(row->IsSizedAsShown(), !c.shows) << c.what;
        // Measures again so that the next part starts from a row sized as shown.
        row->CalculateSize();
        EXPECT_TRUE(row->IsSizedAsShown()) << c.what;
    }
}

TEST(FieldRow, TextFollowsTypeSizeScaleAndContainer)
{
    struct Case
    {
        char const* name;
        char const* type;
        int64_t size;
        int64_t scale;
        char const* container;
        char const* text;
    };
    // A colon follows the name once there is a type, size or container. A size of 0 counts as none
    // and takes the scale with it, and a container puts brackets around the rest even when that is
    // empty.
    for (Case const& c :
         {Case{"id", "integer", 0, 0, "", "id : integer"}, Case{"title", "string", 255, 0, "", "title : string(255)"},
          Case{"title", "string", 255, 0, "array", "title : array[string(255)]"}, Case{"n", "", 0, 0, "", "n"},
          Case{"n", "", 5, 0, "", "n : (5)"}, Case{"price", "decimal", 10, 2, "", "price : decimal(10,2)"},
          Case{"rates", "numeric", 5, 3, "array", "rates : array[numeric(5,3)]"},
          // A scale without a precision has nothing to stand after.
          Case{"ratio", "decimal", 0, 2, "", "ratio : decimal"}, Case{"tags", "", 0, 0, "set", "tags : set[]"},
          // A part written right to left is isolated, so the row still reads name, then type.
          Case{"\xd7\xa9\xd7\x9d!", "integer", 0, 0, "", "\xe2\x81\xa8\xd7\xa9\xd7\x9d!\xe2\x81\xa9 : integer"},
          Case{"n", "\xd8\xb1\xd9\x82\xd9\x85", 4, 0, "array",
               "n : array[\xe2\x81\xa8\xd8\xb1\xd9\x82\xd9\x85\xe2\x81\xa9(4)]"},
          // A name alone is drawn as it is.
          Case{"\xd7\xa9\xd7\x9d", "", 0, 0, "", "\xd7\xa9\xd7\x9d"}})
    {
        CTableChildColumn row(1);
        row.m_name = QString::fromUtf8(c.name);
        row.m_type = QString::fromUtf8(c.type);
        row.m_size = c.size;
        row.m_scale = c.scale;
        row.m_container = c.container;
        QString const text = row.GetDrawText();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
        // A row keeps the text it was sized for: one made here holds no more room than the tightest
        // string of its length does.
        if (text != row.m_name)
        {
            // Constructing from pointer and length copies the characters, so squeezing affects
            // just this copy and gives the smallest capacity for that length.
            QString tightest(text.constData(), text.size());
            tightest.squeeze();
            EXPECT_EQ(tightest.capacity(), text.capacity()) << c.name;
        }
    }
}

TEST(FieldRow, OnlyPartsWithRightToLeftLettersAreIsolated)
{
    struct Case
    {
        QString part;
        bool isolated;
    };
    // Characters beyond ASCII are not enough to be isolated, as several of the cases expected to
    // stay plain show. One right-to-left letter within a Latin name is.
    for (Case const& c :
         {Case{QStringLiteral("createdAt"), false},
          Case{QString::fromUtf8("Stra\xc3\x9f"
                                 "e"),
               false},
          Case{QString::fromUtf8("\xe5\x90\x8d\xe5\x89\x8d"), false},
          Case{QString::fromUtf8("emoji\xf0\x9f\x98\x80"), false}, Case{QString(), false},
          Case{QString::fromUtf8("id_\xd7\xa9\xd7\x9d"), true},
          Case{QString::fromUtf8("\xd8\xb9\xd9\x86\xd9\x88\xd8\xa7\xd9\x86"), true},
          // An override written into a name, and a letter beyond the 16-bit range.
          Case{QString::fromUtf8("a\xe2\x80\xaez"), true}, Case{QString::fromUtf8("\xf0\x90\xa4\x80"), true}})
    {
        QString const shown = Diagram::IsolatedWhereRightToLeft(c.part);
        // In Unicode, U+2068 opens an isolate whose direction follows its first strong letter, and
        // U+2069 closes it. A part that needs none must come back unchanged.
        EXPECT_EQ(shown, c.isolated ? QChar(0x2068) + c.part + QChar(0x2069) : c.part) << c.part.toStdString();
    }
}

TEST_F(ModelFixture, RowIconWidensTheRow)
{
    QTemporaryDir folder;
    QString const path = folder.filePath("icon.png");
    ASSERT_TRUE(QImage(12, 10, QImage::Format_ARGB32).save(path));
    // The second icon name below is left unregistered on purpose, for comparison.
    model->SetImage("fieldNotNull", path);
    auto* table = Add(new CTable(10));
    CTableChildColumn* withIcon = AddColumn(table, 1, "id");
    withIcon->m_imageName = "fieldNotNull";
    CTableChildColumn* unknownIcon = AddColumn(table, 2, "id");
    unknownIcon->m_imageName = "fieldDerivedNotNull";
    // The text id is 10 wide and a row adds 10. The icon adds its 12 and a gap of 3, while an
    // unknown icon adds the gap alone, giving 35 and 23. CalculateSize is called directly because
    // the icon names were set after Init.
    EXPECT_EQ(withIcon->CalculateSize(), CSize(10 + 10 + 12 + 3, 14));
    EXPECT_EQ(unknownIcon->CalculateSize(), CSize(10 + 10 + 3, 14));
}

TEST_F(ModelFixture, SelectedBoxGetsFrameOnlyOnScreen)
{
    auto* table = Add(new CTable(10));
    table->m_name = "Person";
    table->Update();
    static_cast<IObjectSelect*>(table)->SetSelected(true);
    for (TenmDrawType type : {DrawTypeScreen, DrawTypeImage})
    {
        // The recorder reports the draw type it was given, so one box can be drawn as for the
        // screen and as for an image.
        StyleRecorder r(type);
        table->OnDraw(&r);
        bool framed = false;
        for (auto const& s : r.shapes)
            framed = framed || (s.kind == 'r' && s.line == g_colorHighlightLine && s.width == 2.0);
        EXPECT_EQ(framed, type == DrawTypeScreen) << type;
    }
}

TEST_F(ModelFixture, KernelSymbolDrawsRightAlignedInTheHeader)
{
    auto* table = new CTable(10);
    table->m_name = "Person";
    // The order in the list matters: the first symbol stands at the right edge and the next one a
    // cell of 16 further left.
    table->m_listSymbols.push_back(new CTableSymbolKernel());
    table->m_listSymbols.push_back(new CTableSymbolAssociative());
    Add(table);
    double const w = SizeOf(table).width;
    StyleRecorder r(DrawTypeImage);
    table->OnDraw(&r);
    bool square = false;
    bool diamond = false;
    for (auto const& s : r.shapes)
    {
        // The square is 8 wide and inset by 4 in its cell. With a box width of 70 it runs from 58
        // to 66.
        square = square || (s.kind == 'r' && s.bounds == CRectangle(w - 12, 4, w - 4, 12) && s.fill == ColorNone &&
                            s.line == g_colorTableLine);
        // The first point is the top of the diamond, in the middle of the second cell: 70 - 16 - 8
        // = 46.
        diamond = diamond || (s.kind == 'g' && s.points.size() == 4 && s.points[0] == CPosition(w - 16 - 8, 4));
    }
    EXPECT_TRUE(square);
    EXPECT_TRUE(diamond);
}

TEST_F(ModelFixture, CommentAndUniversalObjectSizes)
{
    // These entries give a short text a set width, so wrapping at 160 can be tested without long
    // strings.
    editor.widths["w161"] = 161;
    editor.widths["w400"] = 400;
    struct Case
    {
        char const* name;
        char const* text;
        CSize size;
    };
    // A width of 161 takes two lines of 11 and 400 takes three, and both give a box of 160 + 8.
    // The carriage return and the final line feed in the Note case add nothing, while the blank
    // line in the last case counts as a full one.
    for (Case const& c : {Case{"", "", CSize(8, 20)}, Case{"", "w161", CSize(168, 16 + 22 + 4)},
                          Case{"", "w400", CSize(168, 16 + 33 + 4)}, Case{"Note", "ab\r\ncd\n", CSize(28, 16 + 22 + 4)},
                          Case{"", "ab\n\ncd", CSize(18, 16 + 33 + 4)}})
    {
        auto* comment = Add(new CComment(20));
        comment->SetName(c.name);
        comment->SetText(c.text);
        comment->AutoSize();
        EXPECT_EQ(SizeOf(comment), c.size) << c.text;
        comment->Delete();
    }
    // Equal values mark no sizing.
    auto* comment = Add(new CComment(21));
    // The text of a new comment is already empty, so this assignment changes nothing.
    comment->SetText("");
    EXPECT_FALSE(comment->m_autoSizePending);
    comment->SetText("changed");
    EXPECT_TRUE(comment->m_autoSizePending);
    // Update carries out the pending sizing: seven letters give 7 * 5 + 8 = 43.
    comment->Update();
    EXPECT_EQ(SizeOf(comment), CSize(43, 16 + 11 + 4));

    auto* object = Add(new CUniversalObject(22));
    object->SetClass("Foo");
    EXPECT_EQ(object->GetText().toStdString(), "class: Foo");
    object->SetType("Bar");
    EXPECT_EQ(object->GetText().toStdString(), "class: Foo\ntype: Bar");
    object->Update();
    // The class line is the longer one with 10 characters, so the box is 58 wide, and its two
    // lines make it 42 high.
    EXPECT_EQ(SizeOf(object), CSize(10 * 5 + 8, 16 + 22 + 4));
    // AutoSize also notifies the editor, and the fixture's editor records that.
    EXPECT_FALSE(editor.hacks.empty());
}

TEST_F(ModelFixture, CollectionSizesToItsName)
{
    editor.widths["hundred"] = 100;
    editor.widths["ten"] = 10;
    // The width is the name plus 8 with a minimum of 20, so ten, at 10 + 8 = 18, is raised to 20.
    // The height is 25 whatever the name.
    for (auto const& [name, width] : {std::pair<char const*, double>{"hundred", 108}, {"ten", 20}, {"", 20}})
    {
        auto* collection = new CCollection(30);
        collection->m_name = name;
        Add(collection);
        EXPECT_EQ(SizeOf(collection), CSize(width, 25)) << name;
        collection->Delete();
    }
}

TEST_F(ModelFixture, ImageSizesToItsPicture)
{
    QTemporaryDir folder;
    QString const path = folder.filePath("banner.png");
    ASSERT_TRUE(QImage(200, 50, QImage::Format_RGB32).save(path));
    for (bool border : {true, false})
    {
        auto* image = new CImage(99999);
        image->SetName(path);
        image->m_drawBorder = border;
        model->AddChild(image);
        image->Init();
        // The border adds one unit to each dimension of the 200 by 50 picture.
        EXPECT_EQ(SizeOf(image), border ? CSize(201, 51) : CSize(200, 50));
        image->Delete();
    }
    auto* empty = new CImage(99998);
    model->AddChild(empty);
    empty->Init();
    // An image box without a picture still gets a small size, not an empty one.
    EXPECT_EQ(SizeOf(empty), CSize(3, 3));
}

TEST_F(ModelFixture, WhatMayBeMovedOntoModelAndModules)
{
    auto* plainRegion = Add(new CRegion(40));
    auto* table = Add(new CTable(41));
    auto* comment = Add(new CComment(42));
    auto* object = Add(new CUniversalObject(43));
    auto* collection = Add(new CCollection(44));
    // A refusal has to leave the parent as it was, so both the answer and the parent are checked.
    for (CObject* refused : std::initializer_list<CObject*>{plainRegion, table, comment, object, collection})
    {
        EXPECT_FALSE(model->AcceptChild(refused)) << refused->GetDiagramType();
        EXPECT_EQ(refused->GetParent(), module);
    }
    auto* other = Add(new CRegion(45), model);
    // The diagram type, not the class, makes this region a module. It is then refused by another
    // module but may itself take a plain region, which the model refused above.
    other->SetDiagramType(ObjectTypeModule);
    EXPECT_FALSE(module->AcceptChild(other));
    EXPECT_EQ(other->GetParent(), model);
    EXPECT_TRUE(other->AcceptChild(plainRegion));
    EXPECT_EQ(plainRegion->GetParent(), other);
    // Of the kinds tried here, the image is the one that the model accepts, and accepting it also
    // moves it out of its module.
    auto* image = Add(new CImage(47));
    EXPECT_TRUE(model->AcceptChild(image));
    EXPECT_EQ(image->GetParent(), model);
}
