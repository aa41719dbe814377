#include "vqlTestUtil.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Velkor::Orm;
using namespace Velkor::Orm::Vql;
using VqlTest::Prefix;
using VqlTest::Xml;

TEST(VqlDataTypes, TextsAndValues)
{
    using namespace Velkor::Orm::DataTypes;
    EXPECT_EQ(TranslateColumnDataTypeStringToEnum("float"), enmDataTypeDouble);
    EXPECT_EQ(TranslateColumnDataTypeStringToEnum("boolean"), enmDataTypeBool);
    EXPECT_EQ(TranslateColumnDataTypeStringToEnum(nullptr), enmDataTypeString);
    EXPECT_EQ(TranslateColumnDataTypeStringToEnum("tribool"), enmDataTypeTriBool);
    EXPECT_STREQ(TranslateColumnDataTypeEnumToString(enmDataTypeDouble).GetString(), "double");
    EXPECT_STREQ(TranslateColumnDataTypeEnumToString(enmDataTypeBool).GetString(), "bool");
    EXPECT_TRUE(TranslateColumnDataTypeEnumToString(enmDataTypeNone).IsNull());
    for (const char* bad : {"String", "", "blob"})
        EXPECT_THROW(TranslateColumnDataTypeStringToEnum(bad), Velkor::CException) << bad;
    try
    {
        TranslateColumnDataTypeEnumToString(static_cast<TenmColumnDataType>(9));
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_STREQ(e.GetMessage().GetString(), "Missing convertor for datatype[9] from enum to string.");
    }
}

TEST(VqlNodes, InsertXmlAndPrefix)
{
    InsertCommand insert("contact");
    insert.GetColumnValuePairList().Add("name", Constant("'text'"));
    EXPECT_EQ(Prefix(insert),
              "[InsertCommand [Table contact; ColumnValuePairList [ColumnValuePair [Column name; Constant 'text']]]]");
    EXPECT_EQ(Xml(insert),
              "<insert-command table=\"contact\"><column-value-pair-list><column-value-pair column=\"name\">"
              "<constant>'text'</constant></column-value-pair></column-value-pair-list></insert-command>");
    EXPECT_EQ(Xml(InsertCommand(nullptr)), "<insert-command/>");
}

TEST(VqlNodes, DisabledPairsLeaveNoTrace)
{
    InsertCommand insert("t");
    ColumnValuePairList& pairs = insert.GetColumnValuePairList();
    pairs.Add("a", Constant("1"));
    pairs.Add("b", Constant("2")).SetEnabled(false);
    pairs.Add("c", Constant("3"));
    EXPECT_EQ(Xml(insert), "<insert-command table=\"t\"><column-value-pair-list>"
                           "<column-value-pair column=\"a\"><constant>1</constant></column-value-pair>"
                           "<column-value-pair column=\"c\"><constant>3</constant></column-value-pair>"
                           "</column-value-pair-list></insert-command>");
    EXPECT_EQ(Prefix(insert).find("Column b"), std::string::npos);
}

TEST(VqlNodes, VariablesAndAtoms)
{
    Equal condition(Constant("e.name"), Variable(XString("O'Neil"), true));
    EXPECT_EQ(Xml(condition),
              "<equal><constant>e.name</constant><variable encapsuled=\"true\">[[?]][E]</variable></equal>");
    EXPECT_EQ(Xml(condition, true),
              "<equal><constant>e.name</constant><variable encapsuled=\"true\">O'Neil</variable></equal>");
    EXPECT_EQ(Xml(Variable(XString(static_cast<const char*>(nullptr)), false)),
              "<variable encapsuled=\"false\">[[?]]</variable>");
    EXPECT_EQ(Prefix(Variable(XString("5"), false)), "[Variable [[?]][encapsuled false]]");

    // null value: no attribute; empty value: an empty attribute; "(NULL)" is null.
    EXPECT_EQ(Xml(SelectColumn(XString("count(*)"), XString(static_cast<const char*>(nullptr)))),
              "<column><constant>count(*)</constant></column>");
    EXPECT_EQ(Xml(SelectColumn(XString("t"), XString("name"), XString(""))),
              "<column alias=\"\"><object-name first=\"t\" second=\"name\"/></column>");
    EXPECT_EQ(Xml(SelectColumn(XString("x"), XString("(NULL)"))), "<column><constant>x</constant></column>");

    // atoms under a list become elements
    ColumnNameList names;
    names.Add(ColumnName("id"));
    names.Add(ColumnName(""));
    EXPECT_EQ(Xml(names), "<column-name-list><column>id</column><column/></column-name-list>");
}

TEST(VqlNodes, ObjectNameSplitsQualifiedNames)
{
    const XString null(static_cast<const char*>(nullptr));
    struct Case
    {
        XString first, second;
        const char* xml;
    } cases[] = {
        {XString("e.name"), null, "<object-name first=\"e\" second=\"name\"/>"},
        {XString("a.b.c"), XString(""), "<object-name first=\"a.b\" second=\"c\"/>"},
        {XString("name"), null, "<object-name first=\"name\"/>"},
        {XString("name"), XString(""), "<object-name first=\"name\" second=\"\"/>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Xml(ObjectName(c.first, c.second)), c.xml);
}

TEST(VqlNodes, CastChecksItsType)
{
    EXPECT_EQ(Xml(Cast(Constant("x"), "boolean")), "<cast data-type=\"boolean\"><constant>x</constant></cast>");
    EXPECT_EQ(Xml(Cast(Constant("x"), DataTypes::enmDataTypeNone)), "<cast><constant>x</constant></cast>");
    EXPECT_THROW(Cast(Constant("x"), "blob"), Velkor::CException);
}

TEST(VqlNodes, PairListIndex)
{
    ColumnValuePairList list;
    list.Add("a", Constant("1"));
    list.Add("b", Constant("2"));
    list.Add("a", Constant("3"));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(&list.GetByColumnName("a"), &list.GetByPosition(2));
    list.Add("Name", Constant("4"));
    EXPECT_THROW(list.GetByColumnName("name"), Velkor::CException);

    std::unique_ptr<ColumnValuePairList> source(new ColumnValuePairList(list));
    ColumnValuePairList copy(*source);
    source.reset();
    EXPECT_EQ(&copy.GetByColumnName("a"), &copy.GetByPosition(2));
    copy.GetByColumnName("b").SetValue(Constant("changed"));
    EXPECT_EQ(Xml(list.GetByPosition(1)), "<column-value-pair column=\"b\"><constant>2</constant></column-value-pair>");
}

TEST(VqlNodes, CopiesAreIndependent)
{
    SelectCommand select;
    select.GetColumnList().AddColumn(ObjectName(XString("e"), XString("name")), XString("e_name"));
    select.GetFromSource().SetTable(TableDefByName(XString("Entity"), XString("e")));
    Group& where = static_cast<Group&>(select.GetWhereConditions().SetCondition(Group(enmGroupOperatorAnd)));
    where.Add(Equal(Constant("e.id"), Variable(XString("1"), false)));
    select.GetResultModificators().GetSelectOffsetLimit().SetLimit(5);

    std::unique_ptr<SelectCommand> source(new SelectCommand(select));
    std::unique_ptr<Velkor::Containers::ITreeObject> clone(source->Clone());
    const std::string xml = Xml(*source);
    const std::string prefix = Prefix(*source);
    source->GetColumnList().AddColumn(Constant("x"), XString("x"));
    EXPECT_NE(Xml(*source), xml);
    source.reset();
    const SelectCommand& copy = dynamic_cast<const SelectCommand&>(*clone);
    EXPECT_EQ(Xml(copy), xml);
    EXPECT_EQ(Prefix(copy), prefix);
    EXPECT_EQ(Xml(copy), Xml(select));

    // a nested group is stored as a copy; the returned copy is the one in the tree
    Group outer(enmGroupOperatorOr);
    Group inner;
    Group& stored = static_cast<Group&>(outer.Add(inner));
    inner.Add(Constant("ignored"));
    stored.Add(Constant("kept"));
    EXPECT_EQ(Xml(outer), "<or><and><constant>kept</constant></and></or>");
}

TEST(VqlNodes, HolderFailures)
{
    SelectCommand select;
    EXPECT_THROW(select.Slot<0>().Get(), Velkor::CException);
    OrderByList orders;
    EXPECT_THROW(orders.GetByPosition(0), Velkor::CException);
    EXPECT_THROW(orders.GetChildObject(3), Velkor::CException);
    ResultModificators modifiers;
    EXPECT_THROW(modifiers.Slot<1>().Get(), Velkor::CException);
    EXPECT_FALSE(modifiers.HasChildObject(1));
    modifiers.GetOrderByList();
    EXPECT_TRUE(modifiers.HasChildObject(1));
}

TEST(VqlNodes, ResultModificators)
{
    SelectOffsetLimit none(0x7FFFFFFE, 0x7FFFFFFE);
    EXPECT_FALSE(none.IsSetAnyLimitation());
    EXPECT_EQ(Xml(none), "<select-offset-limit/>");
    SelectOffsetLimit limit;
    limit.SetLimit(0);
    EXPECT_TRUE(limit.IsSetLimit());
    EXPECT_FALSE(limit.IsSetOffset());
    limit.SetLimit(0x7FFFFFFE);
    EXPECT_FALSE(limit.IsSetLimit());

    OrderByList orders;
    orders.AddOrderBy(Constant("a"), false);
    orders.AddOrderBy(Constant("b"), true);
    EXPECT_EQ(Xml(orders), "<order-by-list><order-by order-direction=\"DESC\"><constant>a</constant></order-by>"
                           "<order-by order-direction=\"ASC\"><constant>b</constant></order-by></order-by-list>");
}

TEST(VqlNodes, DefinitionsXml)
{
    ColumnDefinition fresh;
    EXPECT_EQ(Xml(fresh), "<column-definition allows-null=\"true\" case-sensitive=\"true\"/>");
    ColumnListDefinition columns;
    columns.AddNewColumn("a", "float", 0, false, "0");
    columns.AddNewColumn("b", DataTypes::enmDataTypeDouble, ~0UL, true, nullptr);
    EXPECT_THROW(columns.AddNewColumn("c", "blob", 1, true, nullptr), Velkor::CException);
    EXPECT_EQ(Xml(columns),
              "<column-list-definition>"
              "<column-definition column=\"a\" data-type=\"float\" allows-null=\"false\" data-size=\"0\" default=\"0\" "
              "case-sensitive=\"true\"/>"
              "<column-definition column=\"b\" data-type=\"double\" allows-null=\"true\" case-sensitive=\"true\"/>"
              "</column-list-definition>");

    IndexDefinition index;
    EXPECT_EQ(Xml(index), "<index-definition type=\"INDEX\"><column-name-list/></index-definition>");
    IndexDefinitionList indexes;
    indexes.AddIndex("IX_POWER", enmIndex).AddIndexColumn("power");
    IndexDefinition& unique = indexes.AddIndex("IX_UID", enmIndex);
    unique.SetType(enmUnique);
    std::unique_ptr<Velkor::Containers::ITreeObject> copy(unique.Clone());
    EXPECT_EQ(Xml(indexes),
              "<index-definition-list><index-definition name=\"IX_POWER\" type=\"INDEX\"><column-name-list>"
              "<column>power</column></column-name-list></index-definition><index-definition name=\"IX_UID\" "
              "type=\"UNIQUE\"><column-name-list/></index-definition></index-definition-list>");
    EXPECT_EQ(Xml(dynamic_cast<IndexDefinition&>(*copy)), Xml(unique));
    EXPECT_EQ(DropIndex(XString("IX_UID")).GetType(), enmIndex);

    PrimaryKeyDefinition key;
    key.AddPrimaryKeyColumn("id");
    key.AddPrimaryKeyColumn("id2");
    EXPECT_EQ(Xml(key), "<primary-key-definition auto-increment=\"false\"><column-name-list><column>id</column>"
                        "<column>id2</column></column-name-list></primary-key-definition>");

    RelationDefinitionList relations;
    relations.AddRelation("FK_DEPARTMENT_ID", "department", "department_id", "id").SetOnDelete(XString("CASCADE"));
    relations.AddRelation("FK_X", "x", "only_one", nullptr);
    EXPECT_EQ(Xml(relations),
              "<relation-definition-list><relation-definition name=\"FK_DEPARTMENT_ID\" table=\"department\" "
              "deferred=\"false\" on-delete=\"CASCADE\"><column-pair-list><column-pair first=\"department_id\" "
              "second=\"id\"/></column-pair-list></relation-definition><relation-definition name=\"FK_X\" "
              "table=\"x\" deferred=\"false\"><column-pair-list/></relation-definition></relation-definition-list>");
    EXPECT_EQ(Xml(DropRelation()), "<drop-relation deferred=\"false\"><column-pair-list/></drop-relation>");
}

TEST(VqlNodes, TableCommandsAndSamples)
{
    EXPECT_EQ(Xml(CreateTable()), "<create-table/>");
    CreateTable table;
    table.SetTableName("");
    table.GetColumnListDefinition();
    EXPECT_EQ(Xml(table), "<create-table table=\"\"><column-list-definition/></create-table>");

    using namespace dataStructureExamples;
    CreateTable& fk = GetCreateWithFk();
    EXPECT_EQ(&fk, &GetCreateWithFk());
    EXPECT_EQ(GetSimpleCreateTable().GetColumnListDefinition().GetCount(), 4u);
    EXPECT_EQ(GetSimpleCreateWithPKCommand().GetColumnListDefinition().GetCount(), 4u);
    EXPECT_EQ(fk.GetColumnListDefinition().GetCount(), 6u);
    EXPECT_EQ(fk.GetRelationDefinitionList().GetCount(), 2u);
    std::unique_ptr<Velkor::Containers::ITreeObject> copy(GetSimpleCreateTable().Clone());
    dynamic_cast<CreateTable&>(*copy).GetColumnListDefinition().AddNewColumn("extra", "integer", ~0UL, true, nullptr);
    EXPECT_EQ(GetSimpleCreateTable().GetColumnListDefinition().GetCount(), 4u);
    EXPECT_EQ(Xml(GetDropTable()), "<drop-table table=\"Table1\"/>");
    EXPECT_EQ(Xml(GetCreateNewColumnCommand()),
              "<create-column table=\"Table\" column=\"Column\" data-type=\"integer\" "
              "allows-null=\"true\" case-sensitive=\"true\"/>");
    EXPECT_EQ(&dataManipulationExamples::GetSimpleInsertCommand(), &dataManipulationExamples::GetSimpleInsertCommand());
    EXPECT_EQ(dataManipulationExamples::GetSimpleInsertCommand().GetColumnValuePairList().GetCount(), 3u);
    EXPECT_EQ(Xml(dataManipulationExamples::GetSimpleDeleteCommand()),
              "<delete-command table=\"contact\"><where><equal><constant>Constant.ID</constant><constant>5</constant>"
              "</equal></where></delete-command>");
}
