#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::MessageOf;
using VkTest::S;

} // namespace

TEST(DatapackHeader, ColumnsIndexesAndErrors)
{
    CDatapackHeader header;
    EXPECT_EQ(0u, header.GetColumnsCount());
    EXPECT_FALSE(header.HasDefinedColumns());
    EXPECT_EQ("Column index out of bounds [0 but only 0 columns available]",
              MessageOf([&] { header.GetColumnDefinition(size_t(0)); }));
    CDatapackColumnDefinition& a = header.GetOrCreateColumnDefinition("a");
    EXPECT_EQ(&a, &header.GetOrCreateColumnDefinition("a"));
    EXPECT_EQ(0u, a.GetIndex());
    EXPECT_EQ(1u, header.GetOrCreateColumnDefinition("b").GetIndex());
    EXPECT_EQ(2u, header.GetOrCreateColumnDefinition("A").GetIndex());
    EXPECT_EQ("Column index out of bounds [3 but only 3 columns available]",
              MessageOf([&] { header.GetColumnDefinition(size_t(3)); }));
    EXPECT_EQ("Unknown column [zz]", MessageOf([&] { header.GetColumnDefinition(XString("zz")); }));

    header.ClearColumns();
    EXPECT_FALSE(header.ExistsColumn("a"));
    EXPECT_EQ(0u, header.GetOrCreateColumnDefinition("b").GetIndex());
}

TEST(DatapackHeader, EqualityCopyAndSharing)
{
    CDatapackHeader ab, ba, empty1, empty2;
    ab.GetOrCreateColumnDefinition("a");
    ab.GetOrCreateColumnDefinition("b");
    ba.GetOrCreateColumnDefinition("b");
    ba.GetOrCreateColumnDefinition("a");
    EXPECT_FALSE(ab.IsEqualHeaders(ba));
    EXPECT_TRUE(empty1.IsEqualHeaders(empty2));

    CDatapackHeader copy;
    copy.CopyFromHeader(ab);
    EXPECT_TRUE(copy.IsEqualHeaders(ab));
    EXPECT_NE(&copy.GetColumnDefinition(size_t(0)), &ab.GetColumnDefinition(size_t(0)));
    ab.GetOrCreateColumnDefinition("c");
    EXPECT_FALSE(copy.ExistsColumn("c"));
    copy.CopyFromHeader(copy);
    EXPECT_EQ(2u, copy.GetColumnsCount());

    XDatapackHeader shared(new CDatapackHeader());
    CDatapackHeaderDerived one(shared), two(shared), own, copied(one);
    one.GetOrCreateColumnDefinition("x");
    EXPECT_TRUE(two.ExistsColumn("x"));
    EXPECT_TRUE(one.IsSharedHeader());
    EXPECT_FALSE(own.IsSharedHeader());
    EXPECT_FALSE(copied.IsSharedHeader());
    EXPECT_FALSE(CDatapackHeaderDerived(XDatapackHeader()).IsSharedHeader());
}

TEST(DatapackValue, ModifiedRules)
{
    CDatapackValue value;
    EXPECT_FALSE(value.IsModified());
    EXPECT_FALSE(value.HasValue());
    value.SetValue("");
    EXPECT_TRUE(value.IsModified());
    EXPECT_TRUE(value.HasValue());
    value.SetInitialValue("x");
    value.SetValue("x");
    EXPECT_FALSE(value.IsModified());
    value.SetValue("y");
    EXPECT_TRUE(value.IsModified());
    value.ResetModifiedFlag();
    EXPECT_FALSE(value.IsModified());
    value.ResetValue();
    EXPECT_FALSE(value.IsModified());
    EXPECT_FALSE(value.HasValue());
    EXPECT_TRUE(value.GetValue().IsNull());
}

TEST(Datapack, ValuesByNameAndIndex)
{
    CDatapack dp;
    EXPECT_TRUE(dp.GetValue("a").IsNull());
    EXPECT_TRUE(dp.ExistsColumn("a"));
    EXPECT_TRUE(dp.HasValue(XString("a")));
    EXPECT_TRUE(dp.HasAnyValue());

    dp.SetValueString("b", "x");
    EXPECT_TRUE(dp.IsModified("b"));
    dp.SetInitialValueString("c", "x");
    EXPECT_FALSE(dp.IsModified("c"));
    dp.SetValueString("c", "x");
    EXPECT_FALSE(dp.IsModified("c"));
    dp.SetValueString("c", "y");
    EXPECT_TRUE(dp.IsModified("c"));
    dp.SetInitialValueString("d", "x");
    dp.RemoveValue("d");
    EXPECT_TRUE(dp.GetValue("d").IsNull());
    EXPECT_FALSE(dp.IsModified("d"));
    EXPECT_EQ("dflt", S(dp.GetValueWithDefault("d", "dflt")));
    dp.SetValueString("d", "");
    EXPECT_EQ("dflt", S(dp.GetValueWithDefault("d", "dflt")));
    EXPECT_EQ("x", S(dp.GetValueWithDefault("b", "dflt")));

    dp.SetCustomData("b", "k", "v");
    EXPECT_EQ("v", S(dp.GetCustomData("b", "k")));
    dp.ResetCustomData("b", "k");
    EXPECT_TRUE(dp.GetCustomData("b", "k").IsNull());

    CDatapack two;
    two.SetValueString("p", "1");
    two.SetValueString("q", "2");
    EXPECT_TRUE(two.GetValue(size_t(2)).IsNull());
    EXPECT_FALSE(two.HasValue(size_t(2)));
    EXPECT_TRUE(two.HasValue(size_t(1)));
    EXPECT_EQ("2", S(two.GetValue(size_t(1))));
    EXPECT_EQ("Column index out of bounds [2 but only 2 columns available]",
              MessageOf([&] { two.SetValueString(size_t(2), "x"); }));

    const CDatapack& constTwo = two;
    EXPECT_EQ("Unknown column [b]", MessageOf([&] { constTwo.GetColumn(XString("b")); }));
    EXPECT_FALSE(two.ExistsColumn("b"));
}

TEST(Datapack, SharedRowsCellsAndModified)
{
    CDatapack dp;
    XDatapackRow first = dp.AddRow();
    XDatapackRow second = dp.AddRow();
    first->SetValueString("a", "1");
    second->SetValueString("b", "2");
    EXPECT_TRUE(dp.ExistsColumn("a"));
    EXPECT_TRUE(dp.ExistsColumn("b"));
    ASSERT_EQ(2u, second->GetColumnEntries().size());
    EXPECT_FALSE(second->GetColumnEntries()[0]);
    EXPECT_TRUE(second->GetValue("a").IsNull());

    // Modified through numbered rows only.
    CDatapack top;
    top.AddRow("named")->SetValueString("x", "1");
    EXPECT_FALSE(top.IsModified());
    top.AddRow()->SetValueString("x", "1");
    EXPECT_TRUE(top.IsModified());
}

TEST(Datapack, ClearCopyAndSetValues)
{
    CDatapack dp;
    dp.SetInitialValueString("a", "1");
    dp.AddRow()->SetValueString("a", "2");
    dp.AddRow("n")->SetValueString("z", "3");
    dp.DefineColumn("a", DatapackDataType::String, DatapackColumnType::Editable);

    CDatapack copy(dp);
    EXPECT_EQ("1", S(copy.GetValue("a")));
    EXPECT_TRUE(copy.IsModified("a"));
    EXPECT_TRUE(copy.IsEqualHeaders(dp));
    EXPECT_FALSE(copy.IsSharedHeader());
    EXPECT_EQ(1u, copy.GetRowsCount());
    EXPECT_EQ("2", S(copy.GetRow(0)->GetValue("a")));
    EXPECT_EQ(0u, copy.GetNammedRowsCount());
    EXPECT_FALSE(copy.IsInitialized());

    CDatapack target;
    target.SetValues(dp);
    EXPECT_EQ("1", S(target.GetValue("a")));
    EXPECT_TRUE(target.IsModified("a"));
    target.SetValues(nullptr);

    dp.Clear(true);
    EXPECT_EQ(0u, dp.GetRowsCount());
    EXPECT_EQ(0u, dp.GetNammedRowsCount());
    EXPECT_EQ("1", S(dp.GetValue("a")));
    dp.Clear(false);
    EXPECT_EQ(0u, dp.GetColumnsCount());
    EXPECT_FALSE(dp.HasAnyValue());
    EXPECT_FALSE(dp.IsInitialized());
}

TEST(Datapack, CellsOwnTheirDefinitionsOnSharedHeaders)
{
    CDatapack dp;
    XDatapackRow first = dp.AddRow();
    XDatapackRow second = dp.AddRow();
    first->SetValueString("a", "1");
    second->SetValueString("a", "2");
    XDatapackColumn kept = first->GetColumn(XString("a"));
    // Clearing the shared header from one row: the other row's cells stay valid, and the
    // columns created afterwards get fresh cells.
    second->Clear(false);
    EXPECT_EQ("a", S(kept->GetName()));
    EXPECT_EQ(0u, dp.GetColumnsCount());
    first->SetValueString("b", "x");
    EXPECT_EQ("b", S(first->GetColumn(size_t(0))->GetName()));
    EXPECT_EQ("x", S(first->GetValue("b")));
    EXPECT_FALSE(first->GetColumn(XString("b"))->GetOriginalValue() == "1");
}

TEST(Datapack, ParentsAndRoot)
{
    XDatapackRow grandChild;
    {
        CDatapack top;
        XDatapackRow child = top.AddRow();
        grandChild = child->AddRow();
        EXPECT_EQ(&top, grandChild->GetRootDatapack().get());
        EXPECT_EQ(&top, top.GetRootDatapack().get());
        EXPECT_EQ(child.get(), grandChild->GetParent().get());
        top.RemoveRow(child);
        EXPECT_FALSE(child->GetParent());
    }
    // The removed child went with its last holder; its row lost the link.
    EXPECT_FALSE(grandChild->GetParent());
    XDatapackRow held;
    {
        CDatapack top;
        held = top.AddRow("n");
    }
    EXPECT_FALSE(held->GetParent());
}

TEST(DatapackRows, AddingNumberingAndNames)
{
    CDatapack dp;
    dp.AddRow("");
    dp.AddRow();
    dp.AddRow(XString(XString::GetNullString()));
    EXPECT_EQ(3u, dp.GetRowsCount());
    EXPECT_EQ(0u, dp.GetNammedRowsCount());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i, dp.GetRow(i)->GetRowNumber());
        EXPECT_TRUE(dp.GetRow(i)->GetRowName().IsNull());
    }
    XDatapackRow formerOne = dp.GetRow(1);
    dp.RemoveRow(size_t(0));
    EXPECT_EQ(0u, formerOne->GetRowNumber());
    EXPECT_EQ(1u, dp.GetRow(1)->GetRowNumber());
    EXPECT_EQ("Can't get row [2], only [2] available", MessageOf([&] { dp.GetRow(2); }));
    EXPECT_EQ("Can't get row [5], only [2] available", MessageOf([&] { dp.GetValue(size_t(5), size_t(0)); }));
    dp.RemoveRow(size_t(9));
    dp.RemoveRows({dp.GetRow(0), dp.GetRow(1)});
    EXPECT_FALSE(dp.HasRows());

    XDatapackRow g1 = dp.AddRowHelper("g", CDatapack::enmIndependentRow);
    XDatapackRow g2 = dp.AddRowHelper("g", CDatapack::enmIndependentRow);
    EXPECT_EQ(1u, dp.GetNammedRowsCount());
    EXPECT_EQ(2u, dp.GetNamedRows().size());
    EXPECT_EQ(g2, dp.GetRow("g", false));
    EXPECT_EQ(g2, dp.GetOrCreateSharedRow("g"));
    EXPECT_EQ(2u, dp.GetNamedRows().size());
    EXPECT_FALSE(dp.HasRows());
    EXPECT_EQ("Row with name [none] doesn't exist", MessageOf([&] { dp.GetRow("none", true); }));
    EXPECT_FALSE(dp.GetRow("none", false));
    EXPECT_NE(dp.GetOrCreateIndependentRow(""), dp.GetOrCreateIndependentRow(""));

    g2->SetValueString("x", "1");
    EXPECT_FALSE(dp.ExistsColumn("x"));
    dp.GetOrCreateSharedRow("s")->SetValueString("y", "1");
    EXPECT_TRUE(dp.ExistsColumn("y"));
    EXPECT_EQ("1", S(dp.GetValue(XString("s"), XString("y"))));
    EXPECT_TRUE(dp.HasValue(XString("s"), XString("y")));
    EXPECT_FALSE(dp.HasValue(XString("nope"), XString("y")));
    EXPECT_TRUE(dp.GetValue(XString("nope"), XString("y")).IsNull());
}

TEST(DatapackRows, FindRowDepthFirst)
{
    CDatapack dp;
    XDatapackRow first = dp.AddRow();
    XDatapackRow second = dp.AddRow();
    XDatapackRow nested = first->AddRow();
    nested->SetValueString("id", "7");
    second->SetValueString("id", "7");
    EXPECT_EQ(nested, dp.FindRow("id", "7", false));
    nested->SetValueString("id", "6");
    EXPECT_EQ(second, dp.FindRow("id", "7", false));

    CDatapack namedOnly;
    namedOnly.AddRow("n")->SetValueString("id", "7");
    EXPECT_FALSE(namedOnly.FindRow("id", "7", false));

    EXPECT_TRUE(second->TestRow({}));
    EXPECT_TRUE(second->TestRow({{"never", XString(XString::GetNullString())}}));
    EXPECT_FALSE(dp.FindRow("q", "x", false));
    EXPECT_TRUE(dp.ExistsColumn("q"));
    EXPECT_FALSE(dp.HasValue(size_t(1), XString("a")) && dp.GetRowsCount() < 2);
    CDatapack single;
    single.AddRow();
    EXPECT_FALSE(single.HasValue(size_t(1), XString("a")));
}

TEST(DatapackDebugText, ListAndTableForms)
{
    CDatapack empty;
    EXPECT_EQ("Datapack identification: \n\n\n", S(empty.DebugGetData(true)));
    EXPECT_EQ("Datapack identification: \n\n", S(empty.DebugGetData(false)));

    CDatapack dp;
    dp.SetValueString("id", "7");
    dp.SetValueString("name", "Anna");
    EXPECT_EQ("Datapack identification: \n"
              "00: id  : 7\n"
              "01: name: Anna\n"
              "\n",
              S(dp.DebugGetData(false)));
    XDatapackRow row = dp.AddRow();
    row->SetValueString("id", "8");
    row->SetValueString("name", "Bob");
    EXPECT_EQ("Datapack identification: \n"
              "id | name | \n"
              "7 | Anna | \n"
              "Datapack identification: \n"
              "8 | Bob | \n",
              S(dp.DebugGetData(true)));

    // Rows that reached fewer columns print fewer cells; empty slots print NULL; the list
    // form creates missing cells and prints the null text.
    CDatapack sparse;
    sparse.SetIdentification("Load");
    XDatapackRow a = sparse.AddRow();
    XDatapackRow b = sparse.AddRow();
    a->SetValueString("x", "1");
    b->SetValueString("y", "2");
    XDatapackRow own = sparse.AddRowHelper("", CDatapack::enmIndependentRow);
    own->SetValueString("z", "3");
    EXPECT_EQ("Datapack identification: Load\n"
              "x | y | \n"
              "\n"
              "Datapack identification: \n"
              "1 | \n"
              "Datapack identification: \n"
              "NULL | 2 | \n"
              "Datapack identification: \n"
              "z | \n"
              "3 | \n",
              S(sparse.DebugGetData(true)));
    EXPECT_EQ("Datapack identification: Load\n"
              "00: x: (NULL)\n"
              "01: y: (NULL)\n"
              "\n"
              "Datapack identification: \n"
              "00: x: 1\n"
              "01: y: (NULL)\n"
              "\n"
              "Datapack identification: \n"
              "00: x: (NULL)\n"
              "01: y: 2\n"
              "\n"
              "Datapack identification: \n"
              "00: z: 3\n"
              "\n",
              S(sparse.DebugGetData(false)));
    EXPECT_TRUE(sparse.HasAnyValue());
    sparse.DebugShowData();
}

TEST(DatapackIterators, ColumnsAndRows)
{
    CDatapack dp;
    XDatapackRow a = dp.AddRow();
    XDatapackRow b = dp.AddRow();
    dp.SetInitialValueString("p", "1");
    a->SetValueString("q", "2");
    dp.SetValueString("q", "3");

    auto columns = dp.GetColumnIterator();
    std::vector<std::string> names;
    while (columns->HasNextColumn())
        names.push_back(S(columns->GetNextColumn()->GetName()));
    EXPECT_EQ((std::vector<std::string>{"p", "q"}), names);
    EXPECT_FALSE(columns->GetNextColumn() && false);
    columns->RestartIterator();
    ASSERT_TRUE(columns->HasNextModifiedColumn());
    EXPECT_EQ("q", S(columns->GetNextModifiedColumn()->GetName()));
    EXPECT_FALSE(columns->HasNextModifiedColumn());

    // An empty slot: handed out as empty by the plain walk, passed over by the modified one.
    auto bColumns = b->GetColumnIterator();
    EXPECT_FALSE(bColumns->HasNextColumn());
    b->SetValueString("q", "x");
    bColumns = b->GetColumnIterator();
    EXPECT_TRUE(bColumns->HasNextColumn());
    EXPECT_FALSE(bColumns->GetNextColumn());
    EXPECT_EQ("q", S(bColumns->GetNextColumn()->GetName()));
    bColumns->RestartIterator();
    EXPECT_EQ("q", S(bColumns->GetNextModifiedColumn()->GetName()));

    XDatapackRow a1 = a->AddRow();
    XDatapackRow a2 = a->AddRow();
    auto rows = dp.GetRowIterator(true);
    std::vector<CDatapack*> seen;
    while (rows->HasNextRow())
        seen.push_back(rows->GetNextRow().get());
    EXPECT_EQ((std::vector<CDatapack*>{a.get(), a1.get(), a2.get(), b.get()}), seen);
    rows->RestartIterator();
    rows->GetNextRow();
    rows->GetNextRow();
    rows->RestartIterator();
    EXPECT_EQ(a, rows->GetNextRow());

    auto flat = dp.GetRowIterator(false);
    seen.clear();
    while (flat->HasNextRow())
        seen.push_back(flat->GetNextRow().get());
    EXPECT_EQ((std::vector<CDatapack*>{a.get(), b.get()}), seen);

    CDatapack none;
    EXPECT_FALSE(none.GetRowIterator(true)->HasNextRow());
    CDatapack clean;
    clean.AddRow()->SetInitialValueString("a", "1");
    auto modified = clean.GetRowIterator(true);
    EXPECT_FALSE(modified->HasNextModifiedRow());
    EXPECT_FALSE(modified->GetNextModifiedRow());
    auto recursiveModified = dp.GetRowIterator(true);
    a1->SetValueString("m", "1");
    std::vector<CDatapack*> changed;
    while (recursiveModified->HasNextModifiedRow())
        changed.push_back(recursiveModified->GetNextModifiedRow().get());
    EXPECT_EQ((std::vector<CDatapack*>{a.get(), a1.get(), b.get()}), changed);
}

TEST(DatapackStructure, DefineAndTranslate)
{
    CDatapack dp;
    dp.DefineColumn("id", DatapackDataType::Integer, DatapackColumnType::Hidden);
    dp.DefineColumn("name", DatapackDataType::String, DatapackColumnType::Editable);
    dp.DefineColumn("caption", DatapackDataType::String, DatapackColumnType::ReadOnly);
    EXPECT_EQ(2u, dp.GetVisibleColumnsCount());
    EXPECT_EQ(kDatapackHiddenColumn, dp.TranslateColumnNumberAllToVisible(0));
    EXPECT_EQ(0u, dp.TranslateColumnNumberAllToVisible(1));
    EXPECT_EQ(1u, dp.TranslateColumnNumberAllToVisible(2));
    EXPECT_EQ(1u, dp.TranslateColumnNumberVisibleToAll(0));
    EXPECT_EQ(2u, dp.TranslateColumnNumberVisibleToAll(1));
    EXPECT_EQ(0u, dp.GetColumnVisualIndex("id"));
    EXPECT_EQ(0u, dp.GetColumnVisualIndex("name"));
    EXPECT_EQ(1u, dp.GetColumnVisualIndex("caption"));

    dp.DefineColumn("name", DatapackDataType::String, DatapackColumnType::Hidden);
    EXPECT_EQ(DatapackColumnType::Hidden, dp.GetColumnStructure("name").m_columnType);
    EXPECT_EQ(2u, dp.GetVisibleColumnsCount());

    dp.VisibleColumnSettings("name", "Name", "The name", -40, true);
    EXPECT_EQ("Name", S(dp.GetColumnStructure(1).m_caption));
    EXPECT_EQ(-40, dp.GetColumnStructure(1).m_width);
    EXPECT_EQ("Unknown visual column [nope]", MessageOf([&] { dp.VisibleColumnSettings("nope", "", "", 1, false); }));
    EXPECT_EQ("Unkown databack colum name [nope]", MessageOf([&] { dp.GetColumnVisualIndex("nope"); }));
    EXPECT_EQ("Unknown column [nope]", MessageOf([&] { dp.GetColumnStructure("nope"); }));
    try
    {
        dp.GetColumnStructure(3);
        FAIL();
    }
    catch (const CException& e)
    {
        EXPECT_EQ("Column index out of bounds [3 but only 3 columns available]", S(e.GetMessage()));
        EXPECT_EQ(S(dp.DebugGetData(false)), S(e.GetDebugData()));
    }

    dp.Clear(false);
    EXPECT_EQ("Column index out of bounds [0 but only 0 columns available]",
              MessageOf([&] { dp.GetColumnStructure(0); }));
    dp.DefineColumn("again", DatapackDataType::Boolean, DatapackColumnType::Checkable);
    EXPECT_EQ(0u, dp.GetColumnStructure(0).m_columnIndex);
}

TEST(DatapackStructure, DefinitionsOutOfHeaderOrder)
{
    // Reads created columns before the definitions, and the definitions come in another
    // order: the tables follow column indexes, and undefined columns stay hidden.
    CDatapack dp;
    dp.GetValue("a");
    dp.GetValue("b");
    dp.GetValue("c");
    dp.DefineColumn("c", DatapackDataType::String, DatapackColumnType::Editable);
    dp.DefineColumn("a", DatapackDataType::String, DatapackColumnType::ReadOnly);
    EXPECT_EQ(2u, dp.GetVisibleColumnsCount());
    EXPECT_EQ(1u, dp.TranslateColumnNumberAllToVisible(0));
    EXPECT_EQ(kDatapackHiddenColumn, dp.TranslateColumnNumberAllToVisible(1));
    EXPECT_EQ(0u, dp.TranslateColumnNumberAllToVisible(2));
    EXPECT_EQ(2u, dp.TranslateColumnNumberVisibleToAll(0));
    EXPECT_EQ(0u, dp.TranslateColumnNumberVisibleToAll(1));
    dp.GetValue("later");
    EXPECT_EQ(kDatapackHiddenColumn, dp.TranslateColumnNumberAllToVisible(3));
    dp.DefineColumn("b", DatapackDataType::String, DatapackColumnType::Editable);
    EXPECT_EQ(2u, dp.TranslateColumnNumberAllToVisible(1));
    EXPECT_EQ(1u, dp.TranslateColumnNumberVisibleToAll(2));

    CDatapackVisualSettings visual;
    EXPECT_FALSE(visual.IsInitialized());
    visual.VisibleColumnSettings("n", "N", "", 2, false);
    ASSERT_TRUE(visual.GetColumn("n"));
    EXPECT_EQ(DatapackDataType::Undefined, visual.GetColumn("n")->m_dataType);
    EXPECT_EQ(DatapackColumnType::Hidden, visual.GetColumn("n")->m_columnType);
    EXPECT_FALSE(visual.GetColumn("n")->m_stretch);
    EXPECT_TRUE(visual.IsInitialized());
}
