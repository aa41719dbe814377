// The field rows of entity boxes: icons, sort order, derived rows of inherited fields and their
// UIDs, through loads of projects made with the model objects.
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/ERD/TableGroup.h"
#include "Logic/diagramLogic/diagramSerializerField.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Region.h"
#include "Logic/diagramLogic/diagramSerializerFieldInherited.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "diagramStore.h"
#include "testing/vkTestExceptions.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace DiagramLogicTest;
using Diagram::ERD::CTable;
using Diagram::ERD::CTableChildColumn;

// The box that holds a row.
long BoxOf(CTableChildColumn* row)
{
    // A missing row, or one without a table, gives 0, which none of the expected boxes has as UID,
    // so a lost row fails the comparison instead of crashing the test.
    return row && row->GetTable() ? row->GetTable()->GetUID() : 0;
}

// Where the rows' icons and texts are drawn.
class CRowRecorder : public Diagram::CManagerDraw
{
public:
    explicit CRowRecorder(Diagram::CDiagram* diagram)
    {
        // The diagram is set first, then the drawing is set up unscaled from (0, 0), so recorded
        // coordinates can be compared with the box's own rectangle without conversion.
        SetManagerDiagram(diagram);
        SetupDraw(Diagram::CRectangle::All, Diagram::CPosition(0, 0), 1.0, Diagram::DrawTypeImage);
    }
    // Kept in drawing order, with the origin already added, so they share one coordinate system
    // with the text rectangles.
    std::vector<Diagram::CRectangle> images;
    std::map<std::string, Diagram::CRectangle> texts;

protected:
    // Images are handed over unmoved: the back end adds the origin.
    void OnDrawImage(QImage& image, Diagram::CRectangle const& r) override
    {
        // An icon that gives a null image leaves no entry, so the count of images falls below the
        // count of rows and the test notices it.
        if (!image.isNull())
            images.push_back(Diagram::CRectangle(r.left + GetOrigin().x, r.top + GetOrigin().y, r.right + GetOrigin().x,
                                                 r.bottom + GetOrigin().y));
    }
    void OnDrawText(QString const& text, Diagram::CRectangle const& r, unsigned int) override
    {
        // Text rectangles are taken as handed over, with no origin added. The text is the key, so
        // a text drawn twice keeps its later rectangle.
        texts[text.toStdString()] = r;
    }
};
} // namespace

// The base entity's fields match several rules at once, which shows their rank: derived comes
// before primary key, primary key before foreign key, foreign key before unique, and unique before
// plain. The required flag then picks the NotNull or the Nullable icon.
TEST(DiagramFieldSerializers, IconsFollowTheFirstMatchingRule)
{
    CDiagramStore s;
    OrmModel::XModule module = s.AddModule("Shop", nullptr, 10);
    OrmModel::XEntity base = s.AddEntity(module, OrmModel::XRegion(), "Base", nullptr, 100);
    OrmModel::XEntity child = s.AddEntity(module, OrmModel::XRegion(), "Child", nullptr, 101);
    // Primary, unique and required, and made a foreign key below: it still gets the primary key
    // icon, while its derived row gets the derived one.
    s.AddField(base, {"key", 1, 1, kNull, true, true, true});
    s.AddField(base, {"ref", 2, 2, kNull, false, true, false});
    s.AddField(base, {"serial", 3, 3, kNull, false, false, true, true});
    s.AddField(base, {"code", 4, 4, kNull, false, true, false});
    s.AddField(base, {"note", 5, 5});
    s.AddField(base, {"other", 6, 6, kNull, true, false, false});
    s.Inherit(child, base, 500);
    s.Flush();
    // "key" and "ref" are from fields of association fields, "ref" twice.
    s.Sql("INSERT INTO Association (id, uid, uuid, fromEntity_id, toEntity_id, ownerProject_id) VALUES "
          "(1, 900, 'a', 1, 2, 1)");
    int uid = 9000;
    // These are store ids, not UIDs. They agree with the UIDs 1 and 2 because the fields were
    // added in that order to a new store. The loop raises the counter first, so the links get the
    // UIDs 9001 to 9003.
    for (const char* from : {"1", "2", "2"})
    {
        ++uid;
        // Each link points to field 3, "serial". Its row is expected with no foreign key flag
        // below, so being the target of an association field does not make a field foreign.
        s.Sql((std::string("INSERT INTO AssociationField (uid, uuid, association_id, fromField_id, toField_id, "
                           "ownerProject_id) VALUES (") +
               std::to_string(uid) + ", 'f" + std::to_string(uid) + "', 1, " + from + ", 3, 1)")
                  .c_str());
    }
    CBoundModel model;
    LoadProject(s, *model);
    struct stCase
    {
        long uid;
        const char* icon;
        bool foreignKey;
    };
    // A derived row's UID is the negative of field UID * 1000 + inheritance id. With field UID 1
    // and an inheritance id of 1 that is -1001. The id is read from the store because the store
    // assigns it.
    const long derivedKey = -(1 * 1000 + std::stol(s.Rows("SELECT id FROM InheritanceChild")[0]));
    const stCase cases[] = {
        {1, "primaryKeyNotNull", true},           {2, "fieldForeignNullable", true}, {3, "fieldNotNull", false},
        {4, "fieldUniqueNullable", false},        {5, "fieldNullable", false},       {6, "primaryKeyNullable", false},
        {derivedKey, "fieldDerivedNotNull", true}};
    for (const stCase& c : cases)
    {
        CTableChildColumn* row = Find<CTableChildColumn>(*model, c.uid);
        ASSERT_NE(row, nullptr) << c.uid;
        EXPECT_EQ(c.icon, row->m_imageName.toStdString()) << c.uid;
        EXPECT_EQ(c.foreignKey, row->m_foreignKey) << c.uid;
        // Derived rows have negative UIDs and own rows have the positive UID of their field, so
        // the sign alone tells what the flag must be.
        EXPECT_EQ(c.uid < 0, row->m_derived) << c.uid;
    }
    EXPECT_TRUE(Find<CTableChildColumn>(*model, 3)->m_autoInc);
    // Field 5 was added without a size, and a size that is not stored reads as 0.
    EXPECT_EQ(0, Find<CTableChildColumn>(*model, 5)->m_size);
    EXPECT_EQ("integer", Find<CTableChildColumn>(*model, 5)->m_type.toStdString());
    // The derived row has a UID of its own but the custom id of its source field, so both rows
    // lead back to field 1.
    EXPECT_EQ("FIELD|1", Find<CTableChildColumn>(*model, derivedKey)->GetCustomId().toStdString());
    EXPECT_EQ(Find<CTableChildColumn>(*model, 1)->GetCustomId(),
              Find<CTableChildColumn>(*model, derivedKey)->GetCustomId());
}

// Every kind of row is drawn with its icon and its text at one left edge: a unique one and the
// rows an inheriting box shows for its parent's fields too; a decimal shows its precision and scale,
// and a size or scale of -1 (none) shows as none.
TEST(DiagramFieldSerializers, EveryRowKindDrawsAnIconAndItsTextAtTheSameLeft)
{
    CDiagramStore s;
    OrmModel::XModule module = s.AddModule("Shop", nullptr, 10);
    OrmModel::XEntity customer = s.AddEntity(module, OrmModel::XRegion(), "Customer", nullptr, 100);
    // This entity has no fields; it is there as the other end of the association inserted below,
    // whose toEntity_id is 2.
    s.AddEntity(module, OrmModel::XRegion(), "Order", nullptr, 101);
    OrmModel::XEntity vip = s.AddEntity(module, OrmModel::XRegion(), "Vip", nullptr, 102);
    s.AddField(customer, {"id", 1, 1, kNull, true, false, true});
    s.AddField(customer, {"idNullable", 2, 2, kNull, true, false, false});
    s.AddField(customer, {"ref", 3, 3, kNull, false, false, true});
    s.AddField(customer, {"refNullable", 4, 4});
    // AddField makes each field an integer. The type is changed on the returned object, which
    // works because nothing is written before Flush.
    s.AddField(customer, {"email", 5, 5, 255, false, true, true})->SetType("string");
    s.AddField(customer, {"nick", 6, 6, 64, false, true, false})->SetType("string");
    s.AddField(customer, {"note", 7, 7});
    OrmModel::XField balance = s.AddField(customer, {"balance", 8, 8, 10, false, false, true});
    balance->SetType("decimal");
    balance->SetScale(2);
    OrmModel::XField rate = s.AddField(customer, {"rate", 9, 9, 5, false, false, true});
    rate->SetType("numeric");
    // A scale of 0 is stored but not shown: size 5 gives "numeric(5)", not "numeric(5,0)".
    rate->SetScale(0);
    // -1 is no size and no scale.
    OrmModel::XField code = s.AddField(customer, {"code", 30, 10, -1, false, false, true});
    code->SetType("string");
    code->SetScale(-1);
    OrmModel::XField amount = s.AddField(customer, {"amount", 31, 11, 12, false, false, true});
    amount->SetType("decimal");
    // The size is present and the scale is not, so the text keeps the size alone: "decimal(12)".
    amount->SetScale(-1);
    s.AddField(vip, {"level", 20, 1, kNull, false, false, true});
    s.Inherit(vip, customer, 500);
    s.Flush();
    s.Sql("INSERT INTO Association (id, uid, uuid, fromEntity_id, toEntity_id, ownerProject_id) VALUES "
          "(1, 900, 'a', 1, 2, 1)");
    // The from fields 3 and 4 are "ref" and "refNullable", one required and one not, so both
    // foreign key icons appear.
    s.Sql("INSERT INTO AssociationField (uid, uuid, association_id, fromField_id, toField_id, ownerProject_id) "
          "VALUES (901, 'f901', 1, 3, 1, 1), (902, 'f902', 1, 4, 1, 1)");
    CBoundModel model;
    // Runs before the load. The tests that only look at row data do without this step; this one
    // draws the boxes.
    Logic::CDiagramInitter().InitDiagram(*model);
    LoadProject(s, *model);

    const std::vector<std::string> customerRows = {
        "id : integer",        "idNullable : integer", "ref : integer",       "refNullable : integer",
        "email : string(255)", "nick : string(64)",    "note : integer",      "balance : decimal(10,2)",
        "rate : numeric(5)",   "code : string",        "amount : decimal(12)"};
    // The inheriting box shows the eleven rows of its parent and its one own row. The first text
    // stays the same in both lists, so it can serve as the reference for the left edge in either
    // box.
    std::vector<std::string> vipRows = customerRows;
    vipRows.push_back("level : integer");
    struct stBox
    {
        // The rows are held by reference, so both lists must outlive the loop over the boxes.
        long uid;
        const std::vector<std::string>& rows;
    };
    std::set<std::string> drawnIcons;
    std::vector<double> textOffsets;
    for (const stBox& b : {stBox{100, customerRows}, stBox{102, vipRows}})
    {
        CTable* box = Find<CTable>(*model, b.uid);
        ASSERT_NE(box, nullptr) << b.uid;
        // Group 0 holds a box's own rows and group 1 the inherited ones. The icon names come from
        // the rows, while the recorder shows whether an image was really drawn for them.
        for (int group = 0; group < 2; ++group)
            for (const auto& row : box->GetGroup(group)->m_setSorted)
                drawnIcons.insert(row.second->m_imageName.toStdString());
        // Each box gets a new recorder: the two share eleven texts, and one recorder would mix up
        // their rectangles and image counts.
        CRowRecorder recorder(&*model);
        box->OnDraw(&recorder);
        EXPECT_EQ(b.rows.size(), recorder.images.size()) << b.uid << ": one icon per row";
        // Stops the test on a missing text, since the lookup with [] on the next line would add an
        // empty rectangle and hide the loss.
        ASSERT_EQ(1u, recorder.texts.count(b.rows[0])) << b.uid;
        const Diagram::CRectangle first = recorder.texts[b.rows[0]];
        for (const std::string& text : b.rows)
        {
            ASSERT_EQ(1u, recorder.texts.count(text)) << b.uid << ": " << text;
            EXPECT_EQ(first.left, recorder.texts[text].left) << b.uid << ": " << text;
        }
        for (const Diagram::CRectangle& image : recorder.images)
        {
            // The icon is 10 units wide and ends 3 units before the text, so it runs from 13 to 3
            // units left of the text's edge.
            EXPECT_EQ(first.left - 3.0 - 10.0, image.left) << b.uid;
            EXPECT_EQ(first.left - 3.0, image.right) << b.uid;
        }
        // Measured from the box's left side, because the two boxes stand at different places in
        // the diagram.
        textOffsets.push_back(first.left - box->GetRectangle().left);
    }
    const std::set<std::string> icons = {"primaryKeyNotNull",    "primaryKeyNullable", "fieldForeignNotNull",
                                         "fieldForeignNullable", "fieldUniqueNotNull", "fieldUniqueNullable",
                                         "fieldNullable",        "fieldNotNull",       "fieldDerivedNotNull",
                                         "fieldDerivedNullable"};
    // Equality of the sets means that each of the ten icons was used and no other. Customer gives
    // the primary key, foreign key, unique and plain ones; Vip adds the two derived ones from its
    // inherited rows.
    EXPECT_EQ(icons, drawnIcons);
    EXPECT_EQ(textOffsets[0], textOffsets[1]) << "own and inherited rows start their text alike";
    // The sum is 18 units from the box's left side: the icon starts at 5 and ends at 15, and the
    // text follows after the gap.
    EXPECT_EQ(1.0 + 4.0 + 10.0 + 3.0, textOffsets[0]) << "group inset, row inset, icon and gap";
}

// C inherits from B and B from A, while D inherits from A directly. This shows that a box gets the
// own fields of its direct parent only, and that one field may have a derived row in several
// boxes.
TEST(DiagramFieldSerializers, DerivedRowsGoToTheInheritingBoxesUnderUidsOfTheirOwn)
{
    CDiagramStore s;
    OrmModel::XModule module = s.AddModule("Shop", nullptr, 10);
    OrmModel::XEntity a = s.AddEntity(module, OrmModel::XRegion(), "A", nullptr, 100);
    OrmModel::XEntity b = s.AddEntity(module, OrmModel::XRegion(), "B", nullptr, 101);
    OrmModel::XEntity c = s.AddEntity(module, OrmModel::XRegion(), "C", nullptr, 102);
    OrmModel::XEntity d = s.AddEntity(module, OrmModel::XRegion(), "D", nullptr, 103);
    // The field added first has the higher sort order, so the expected order a0, a1 can only come
    // from sorting.
    s.AddField(a, {"a1", 17, 2});
    s.AddField(a, {"a0", 18, 1});
    s.AddField(b, {"b1", 1, 1});
    s.AddField(b, {"b2", 2, 2});
    s.Inherit(b, a, 500);
    s.Inherit(c, b, 501);
    s.Inherit(d, a, 502);
    s.Flush();
    // Inheritance ids 3 (B from A), 1001 (C from B) and 4 (D from A).
    s.Sql("UPDATE InheritanceChild SET id = 4 WHERE uid = 502");
    s.Sql("UPDATE InheritanceChild SET id = 3 WHERE uid = 500");
    s.Sql("UPDATE InheritanceChild SET id = 1001 WHERE uid = 501");
    CBoundModel model;
    LoadProject(s, *model);

    // Field UID 17 through inheritance 3 gives -(17 * 1000 + 3); through inheritance 4 the same
    // field gives -17004 in the box of D.
    EXPECT_EQ(101, BoxOf(Find<CTableChildColumn>(*model, -17003)));
    EXPECT_EQ(103, BoxOf(Find<CTableChildColumn>(*model, -17004)));
    EXPECT_EQ((std::vector<std::string>{"a0", "a1"}), RowNames(*model, 101, 1));
    EXPECT_EQ((std::vector<std::string>{"b1", "b2"}), RowNames(*model, 101, 0));
    // C holds B's own fields, not A's.
    EXPECT_EQ((std::vector<std::string>{"b1", "b2"}), RowNames(*model, 102, 1));
    // C has no fields of its own, so its group of own rows stays empty.
    EXPECT_TRUE(RowNames(*model, 102, 0).empty());
    // Field 1 through inheritance 1001 and field 2 through inheritance 1 would both be -2001: the
    // pair beyond the rule's range has a UID of its own, and -2001 is nobody's here.
    EXPECT_EQ(nullptr, model->GetObjectByUID(-2001));
    // Maps the UID of a source, either a field or an inheritance, to the UIDs of the rows derived
    // from it. The key 1 is field b1 and the key 500 is the inheritance of B from A.
    const auto& dependents = model->GetDependentUIDs();
    ASSERT_EQ(1u, dependents.count(1));
    const long ownUid = dependents.at(1).front();
    // The bound is 2147483647 * 1000, the rule's product for the largest 32-bit field UID, so UIDs
    // of this second kind lie beyond it.
    EXPECT_LT(ownUid, -2147483647000LL);
    EXPECT_EQ(102, BoxOf(Find<CTableChildColumn>(*model, ownUid)));
    EXPECT_EQ((std::list<long>{-17003, -17004}), dependents.at(17));
    // The rows of one inheritance are listed by the fields' sort order: a0, with UID 18, comes
    // before a1, with UID 17.
    EXPECT_EQ((std::list<long>{-18003, -17003}), dependents.at(500));
    EXPECT_EQ(2u, dependents.at(501).size());

    // A second load of the same model finds the same rows again.
    s.Sql("UPDATE Field SET tmpDirtyFlag = 1");
    s.Sql("UPDATE InheritanceChild SET tmpDirtyFlag = 1");
    CTableChildColumn* before = Find<CTableChildColumn>(*model, ownUid);
    LoadProject(s, *model);
    // The same pointer shows that the row was reused, and that the same pair of field and
    // inheritance was led to the same UID as in the first load.
    EXPECT_EQ(before, Find<CTableChildColumn>(*model, ownUid));
    EXPECT_EQ((std::vector<std::string>{"b1", "b2"}), RowNames(*model, 102, 1));
}

// Three loads fill one model: before the inheritance exists, after it is added, and after a sort
// order changes. Each step relies on what the one before left in the model.
TEST(DiagramFieldSerializers, OnlyDirtyReadsAndSortOrderChanges)
{
    CDiagramStore s;
    OrmModel::XModule module = s.AddModule("Shop", nullptr, 10);
    OrmModel::XEntity base = s.AddEntity(module, OrmModel::XRegion(), "Base", nullptr, 100);
    OrmModel::XEntity child = s.AddEntity(module, OrmModel::XRegion(), "Child", nullptr, 101);
    s.AddField(base, {"x", 1, 1});
    s.AddField(base, {"y", 2, 2});
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    EXPECT_TRUE(RowNames(*model, 101, 1).empty());

    // A new inheritance between clean entities with clean fields still brings the rows.
    s.Inherit(child, base, 500);
    s.Flush();
    LoadProject(s, *model);
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), RowNames(*model, 101, 1));

    // A changed sort order moves the reused row.
    CTableChildColumn* x = Find<CTableChildColumn>(*model, 1);
    // The statement goes past the model objects, so it has to set the dirty flag itself for the
    // load to pick up the change. With 9 against 2, "x" moves behind "y".
    s.Sql("UPDATE Field SET sortOrder = 9, tmpDirtyFlag = 1 WHERE uid = 1");
    LoadProject(s, *model);
    EXPECT_EQ(x, Find<CTableChildColumn>(*model, 1));
    EXPECT_EQ((std::vector<std::string>{"y", "x"}), RowNames(*model, 100, 0));
}

namespace
{
// SQLite names the columns of a VALUES list column1, column2 and so on; this gives them the names
// the serializers read. A row needs sixteen values in this order, and the scale is null for all
// rows.
const char* const kFieldColumns = "column1 AS id, column2 AS uid, column3 AS uidParent, column4 AS name, column5 AS "
                                  "type, column6 AS container, column7 AS size, column8 AS autoInc, column9 AS "
                                  "primaryKey, column10 AS [unique], column11 AS required, column12 AS sortOrder, "
                                  "column13 AS dirtyFlag, column14 AS isForeignKey, column15 AS icId, column16 AS "
                                  "icUid, NULL AS scale";

// The menu's callbacks, "one/several", in no particular order.
std::multiset<std::string> MenuCallbacks(Diagram::CObject* object)
{
    // A multiset ignores the order but keeps repeats, so an entry added twice would show. An empty
    // side means no callback for that kind of selection, as in "/MultipleRemove".
    std::multiset<std::string> items;
    for (const auto& child : object->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children)
        items.insert(child.first->m_callback.toStdString() + "/" + child.first->m_callbackSeveral.toStdString());
    return items;
}
} // namespace

namespace
{
// Every cell of the rows, one text a row ("-" for a null cell).
std::vector<std::string> RowTexts(Velkor::Orm::XArrayResult& rows)
{
    std::vector<std::string> texts;
    // A null result gives no texts, the same as a result without rows.
    for (size_t r = 0; rows.Get() && r < rows->GetRowsCount(); ++r)
    {
        std::string text;
        for (size_t c = 0; c < rows->GetColumnsCount(); ++c)
        {
            const XString cell = rows->GetRowData(r, c);
            text += (c ? "|" : "") + std::string(cell.IsNull() ? "-" : cell.GetString());
        }
        texts.push_back(text);
    }
    return texts;
}
} // namespace

// The load reads the own fields unordered and counts their association fields apart; the rows
// must be those of the query that counts and orders in the store, in its order: sort orders shared
// within and across entities (the store keeps such rows in id order), negative and past 32 bits, a
// field of two association fields and one of an association field of another project; a sort
// order that is not an integer sends the read to that query.
TEST(DiagramFieldSerializers, OwnFieldRowsReadAsTheCountingAndOrderingQueryGivesThem)
{
    CDiagramStore s;
    OrmModel::XModule module = s.AddModule("Shop", nullptr, 10);
    OrmModel::XEntity first = s.AddEntity(module, OrmModel::XRegion(), "First", nullptr, 100);
    OrmModel::XEntity second = s.AddEntity(module, OrmModel::XRegion(), "Second", nullptr, 101);
    s.AddField(first, {"a", 1, 3});
    s.AddField(second, {"b", 2, 1});
    s.AddField(first, {"c", 3, 1});
    s.AddField(second, {"d", 4, 3});
    s.AddField(first, {"e", 5, 1});
    s.AddField(second, {"f", 6, 2});
    s.Flush();
    // With this, the values cover a tie within one entity (fields 3 and 5), a tie across entities
    // (1 and 4) and a negative value that must come first.
    s.Sql("UPDATE Field SET sortOrder = -3 WHERE uid = 6");
    // Written with SQL because the sort order in stField is an int and cannot hold this value.
    s.Sql("UPDATE Field SET sortOrder = 5000000000 WHERE uid = 2");
    // The second project only has to exist so that one association field can belong to it; it
    // borrows the configuration of the first.
    s.Sql("INSERT INTO Project (id, uid, uuid, projectCfg_id, isClosed, tmpDirtyFlag, tmpModifiedFlag) SELECT 2, 2, "
          "'p2', projectCfg_id, 0, 0, 0 FROM Project WHERE id = 1");
    s.Sql("INSERT INTO Association (id, uid, uuid, fromEntity_id, toEntity_id, ownerProject_id) VALUES "
          "(1, 900, 'a', 1, 2, 1)");
    // Link UID, UID of the from field, and owner project: field 1 is linked twice, field 4 once,
    // and field 3 once by the other project.
    const char* const links[][3] = {{"9001", "1", "1"}, {"9002", "1", "1"}, {"9003", "4", "1"}, {"9004", "3", "2"}};
    for (const auto& link : links)
        s.Sql((std::string("INSERT INTO AssociationField (uid, uuid, association_id, fromField_id, toField_id, "
                           "ownerProject_id) VALUES (") +
               link[0] + ", 'af" + link[0] + "', 1, (SELECT id FROM Field WHERE uid = " + link[1] + "), 5, " + link[2] +
               ")")
                  .c_str());

    Logic::CDiagramSerializerField fields;
    const auto inStore = [&]() {
        Velkor::Orm::CQueryBuilder builder = s.em.GetQueryBuilder();
        fields.ConstructQuery(builder, 1, false);
        Velkor::Orm::XArrayResult rows = Velkor::Orm::CQuery(builder).GetArrayResult(0x7FFFFFFE);
        return RowTexts(rows);
    };
    const auto read = [&]() {
        Velkor::Orm::XArrayResult rows = fields.ReadRows(s.em, 1, false);
        return RowTexts(rows);
    };
    const std::vector<std::string> ordered = inStore();
    // The uid and association-field count of each row, in order.
    std::vector<std::string> uidsAndCounts;
    for (const std::string& row : ordered)
    {
        // Starts with one empty cell, so a row without separators still gives a cell. The split
        // relies on the test's values having no "|" in them.
        std::vector<std::string> cells(1);
        for (char c : row)
        {
            if (c == '|')
                cells.emplace_back();
            else
                cells.back().push_back(c);
        }
        uidsAndCounts.push_back(cells.at(1) + ":" + cells.at(14));
    }
    // The sort orders behind this are -3, 1, 1, 3, 3 and 5000000000. Field 3 counts 1 although its
    // link belongs to project 2, so the count does not depend on the link's owner.
    EXPECT_EQ((std::vector<std::string>{"6:0", "3:1", "5:0", "1:2", "4:1", "2:0"}), uidsAndCounts);
    EXPECT_EQ(ordered, read());

    // SQLite keeps 2.5 as a real number even in an integer column. The expected rows are queried
    // anew, since the earlier ones no longer hold.
    s.Sql("UPDATE Field SET sortOrder = 2.5 WHERE uid = 5");
    EXPECT_EQ(inStore(), read());
    // SQLite sorts text after all numbers, so field 3 now goes behind even 5000000000.
    s.Sql("UPDATE Field SET sortOrder = 'later' WHERE uid = 3");
    EXPECT_EQ(inStore(), read());
}

// The serializers are fed hand-made rows here, without a load, so nulls, read-only mode and an
// unknown parent can each be tried directly.
TEST(DiagramFieldSerializers, NullValuesAndTheMenusOfOwnAndDerivedRows)
{
    CDiagramStore s;
    CBoundModel model;
    auto* module = new Diagram::ERD::CRegion(10);
    model->AddChild(module);
    // The rows below name 100 as their parent, so this box must be in the model before they are
    // filled in.
    module->AddChild(new CTable(100));
    Logic::stLoaderSettings settings;
    settings.m_bReadOnly = true;
    Logic::stDiagramLoaderGroupInitter initter;
    Logic::CDiagramSerializerField fields;
    Logic::CDiagramSerializerFieldInherited inherited;
    bool changed = false;
    ASSERT_TRUE(s.keeper.Query((std::string("SELECT ") + kFieldColumns +
                                " FROM (VALUES (1, 11, 100, 'late', NULL, NULL, NULL, 0, 0, 0, 0, NULL, 1, 0, NULL, "
                                "NULL), (2, 12, 100, 'early', 'string', 'list', 8, 0, 0, 0, 1, 5, 1, 2, NULL, NULL))")
                                   .c_str()));
    Velkor::Orm::XArrayResult rows(s.keeper.DetachResultData());
    fields.FillDiagram(*model, rows, settings, initter, changed);
    // Two rows were added to the box, and still the flag stays as it was.
    EXPECT_FALSE(changed);
    EXPECT_EQ((std::vector<std::string>{"early", "late"}), RowNames(*model, 100, 0));
    CTableChildColumn* late = Find<CTableChildColumn>(*model, 11);
    EXPECT_EQ(0, late->m_size);
    EXPECT_EQ("", late->m_type.toStdString());
    // A null sort order becomes 2147483646, so the row sorts behind "early" with its 5 although it
    // came first in the result.
    EXPECT_EQ(2147483646, late->m_sortOrder);
    // Field 12 has an association field count of 2: any count above zero makes it foreign, and
    // being required selects the NotNull icon.
    EXPECT_EQ("fieldForeignNotNull", Find<CTableChildColumn>(*model, 12)->m_imageName.toStdString());
    // In read-only mode an own row offers just editing and locating, both for a single selection.
    EXPECT_EQ((std::multiset<std::string>{"FieldEdit/", "LocateObject/"}), MenuCallbacks(late));

    // The menus are built as rows are filled in, so this applies to the derived row that follows.
    settings.m_bReadOnly = false;
    ASSERT_TRUE(s.keeper.Query((std::string("SELECT ") + kFieldColumns +
                                " FROM (VALUES (3, 13, 100, 'base', NULL, NULL, NULL, 0, 0, 0, 1, 1, 1, 0, 7, 70))")
                                   .c_str()));
    Velkor::Orm::XArrayResult derived(s.keeper.DetachResultData());
    inherited.FillDiagram(*model, derived, settings, initter, changed);
    // Field UID 13 and inheritance id 7 give -13007; the inheritance's own UID, 70, plays no part
    // in it.
    CTableChildColumn* row = Find<CTableChildColumn>(*model, -13007);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((std::vector<std::string>{"base"}), RowNames(*model, 100, 1));
    EXPECT_TRUE(row->m_derived);
    // A derived row has no edit entry even when the model can be changed, and its remove entry
    // works for several selected objects only.
    EXPECT_EQ((std::multiset<std::string>{"FieldCopyName/FieldCopyNameMulti", "LocateObject/", "Cut/Cut", "Copy/Copy",
                                          "Paste/Paste", "Duplicate/Duplicate", "/MultipleRemove"}),
              MenuCallbacks(row));

    ASSERT_TRUE(s.keeper.Query((std::string("SELECT ") + kFieldColumns +
                                " FROM (VALUES (4, 14, 999, 'x', NULL, NULL, NULL, 0, 0, 0, 0, 1, 1, 0, NULL, NULL))")
                                   .c_str()));
    Velkor::Orm::XArrayResult orphan(s.keeper.DetachResultData());
    // A row whose parent box is not in the model is an error that names the parent's UID; it is
    // not skipped.
    EXPECT_EQ("Invalid parent object UUID [999]",
              VkTest::MessageOf([&] { fields.FillDiagram(*model, orphan, settings, initter, changed); }));
}

// A found column's numbers and flags, read in place, are those its text gives as a string.
TEST(DiagramRowReading, FoundColumnsReadAsTheirTexts)
{
    CDiagramStore s;
    // The values mix signs, leading zeros, trailing letters, words for flags and numbers past 32
    // and 64 bits. No result is fixed here for the odd ones: reading in place only has to agree
    // with XString.
    const std::vector<std::string> texts = {"42",
                                            "-7",
                                            "",
                                            "0",
                                            "007",
                                            "-",
                                            "12abc",
                                            "+5",
                                            "1",
                                            "true",
                                            "no",
                                            "T",
                                            " 3",
                                            "2147483646",
                                            "-2147483648",
                                            "123456789012345678",
                                            "1234567890123456789012"};
    // Column c0 is the null case, so the text at index i becomes column c(i + 1) and a column's
    // number is also its position.
    std::string select = "SELECT NULL AS c0";
    for (size_t i = 0; i < texts.size(); ++i)
        select += ", '" + texts[i] + "' AS c" + std::to_string(i + 1);
    ASSERT_TRUE(s.keeper.Query(select.c_str()));
    Velkor::Orm::XArrayResult rows(s.keeper.DetachResultData());
    for (size_t i = 0; i <= texts.size(); ++i)
    {
        const std::string name = "c" + std::to_string(i);
        const Logic::DiagramRows::stColumn column = Logic::DiagramRows::Column(rows, name.c_str());
        // Checked first because a column that is not found would be read by its name, and the
        // comparison below would not test the reading in place.
        ASSERT_EQ(static_cast<long>(i), column.position);
        const XString text = rows->GetRowData(0, name.c_str());
        for (const bool nullAsNull : {true, false})
            EXPECT_EQ(text.AsLong(nullAsNull), Logic::DiagramRows::Long(rows, 0, column, nullAsNull)) << name;
        EXPECT_EQ(text.AsBool(false), Logic::DiagramRows::Bool(rows, 0, column)) << name;
    }
    // A column not found is read by its name.
    const Logic::DiagramRows::stColumn byName{"c2", -1};
    // Column c2 holds the second text, "-7"; as a flag it reads as false.
    EXPECT_EQ(-7, Logic::DiagramRows::Long(rows, 0, byName));
    EXPECT_FALSE(Logic::DiagramRows::Bool(rows, 0, byName));
}
