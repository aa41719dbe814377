/*
 * Builds queries through CQueryBuilder and the repositories, runs them on a SQLite store filled
 * with fixture rows, and compares both the returned objects and the SQL that was sent. A builder
 * collects selections, joins, conditions and bound values; ConvertVql turns its command into SQL
 * with marks, and CreateQuery gives the query that fetches the objects. Sent statements are read
 * back from a captured log channel, and reading empties that log, so a count covers just the time
 * since the previous read. Within a test the manager's identity map is shared state: an object
 * loaded early is handed out again later, which decides whether a lookup sends SQL. So rows are
 * added, objects loaded and the log drained before the call under test.
 */
#include "fixtureStoreSupport.h"
#include "ormTestSupport.h"
#include "schema/testEntityManager.h"
#include "schema/testRepositories.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/vql/vqlSelect.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"

#include <algorithm>
#include <set>

using namespace TestSchema;
using OrmTest::RunSqlite;
using OrmTest::S;
using OrmTest::ThrownMessage;
using Velkor::Orm::CQueryBuilder;
using Velkor::Orm::CQueryBuilderGroup;

namespace
{
// Runs of white space as one blank, without blanks at the ends.
std::string Norm(const std::string& text)
{
    // Leading blanks are dropped because result is still empty, and a blank after a blank is
    // skipped, so " a \n b " becomes "a b". Blanks inside quoted SQL values are folded as well, so
    // expected texts can't tell one blank there from several.
    std::string result;
    for (char c : text)
    {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (blank && (result.empty() || result.back() == ' '))
            continue;
        result += blank ? ' ' : c;
    }
    // The loop above leaves at most one blank at the end.
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

// A store made by the structure creator, with the fixture rows.
struct OrmQuery : ::testing::Test, OrmTest::stFixtureStore
{
    // Held by pointer so that the constructor body can make it and OrmRepository can replace it.
    std::unique_ptr<CTestEntityManager> manager;
    OrmTest::CChannelCapture log{Velkor::MessageCenter::g_channelLog};

    // The stFixtureStore base is built first and torn down last, so the store at path exists
    // before the manager is made and until after it is gone. The manager is made in the body, when
    // log is already capturing, so statements sent during its construction are recorded too.
    OrmQuery() : stFixtureStore("store.db") { manager.reset(new CTestEntityManager(path)); }
    // The statements the connections sent since the last call.
    std::vector<std::string> Statements()
    {
        std::vector<std::string> result;
        for (const std::string& text : log.Texts("vkDatabase"))
        {
            // The SQL starts after the first ": ", so "SQLite x: SELECT  1" gives "SELECT 1". A
            // later ": " inside the SQL stays part of it.
            const size_t colon = text.find(": ");
            if (text.compare(0, 6, "SQLite") == 0 && colon != std::string::npos)
                result.push_back(Norm(text.substr(colon + 2)));
        }
        // Emptying the log here is what makes two calls in a row count separate statements. Tests
        // also call this, or Selects(), with the result unused, just to forget the statements of
        // their preparation.
        log.Clear();
        return result;
    }
    // Goes through Statements(), so statements of other kinds are dropped from the log as well and
    // a later Statements() doesn't show them.
    std::vector<std::string> Selects()
    {
        std::vector<std::string> result;
        for (const std::string& s : Statements())
            if (s.compare(0, 6, "SELECT") == 0)
                result.push_back(s);
        return result;
    }
};

// The ids in the order of the list, so a comparison checks sorting too. The cast isn't checked: T
// must be the class of the query's root entity.
template <class T>
std::vector<int> Ids(Velkor::Orm::XOrmObjectBaseArray& list)
{
    std::vector<int> ids;
    for (IOrmObject* object : *list)
        ids.push_back(static_cast<T*>(object)->GetId());
    return ids;
}
} // namespace

TEST_F(OrmQuery, TypicalReadBuildsTheTreeAndRuns)
{
    CQueryBuilder builder = manager->GetQueryBuilder();
    EXPECT_TRUE(builder.IsEmpty());
    // The alias is selected before FromEntity or JoinEntity ties it to an entity. The other order
    // is refused, as SelectionRulesAndRootOfTheMapping shows; single fields, like fieldName below,
    // may be selected after it.
    builder.SelectEntity("e");
    builder.FromEntity<CProjectEntity>("e");
    builder.JoinEntity<CProjectDiagramsAlias>("f", "e");
    builder.SelectField<CDiagramName>("f", "fieldName");
    builder.GetConditions().AddFieldCondition<CProjectId>("e", 1, Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<CDiagramName>("f", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
    // GetConditions() gives the same root group on each call, so conditions added through separate
    // calls end up in one tree.
    EXPECT_EQ(&builder.GetConditions(), &builder.GetConditions());
    EXPECT_EQ(OrmTest::Strings(static_cast<const OrmTest::CStringList&>(builder.GetRegisteredVariables())),
              std::vector<std::string>{"1"});

    // The converted SQL still has the mark [[?]] where the value 1 belongs. The value is kept
    // apart in the registered variables and is put in when the query is sent, where the text reads
    // e.id = 1.
    const std::string sql = Norm(S(manager->GetVqlQueryGenerator().ConvertVql(builder.GetSelectCommand())));
    for (const char* part : {"SELECT [e].[id] AS e_id, [e].[name] AS e_name,",
                             "[e].[main_diagram_id] AS e_main_diagram_id, [f].[name] AS fieldName",
                             "FROM [Project] AS e LEFT JOIN [Diagram] AS f ON (f.project_id = e.id) WHERE (e.id = "
                             "[[?]]) ORDER BY [f].[name] ASC"})
        EXPECT_NE(sql.find(part), std::string::npos) << part << "\n" << sql;

    Velkor::Orm::CQuery query = builder.CreateQuery();
    Velkor::Orm::XOrmObjectBaseArray result = query.GetResult();
    // Project 1 has three diagrams, 10, 11 and 13, so the join yields several rows for it. They
    // are folded into one root object.
    EXPECT_EQ(Ids<CProject>(result), std::vector<int>{1});
    const std::vector<std::string> sent = Selects();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("WHERE (e.id = 1)"), std::string::npos) << sent[0];
    CProject* model = static_cast<CProject*>(result->GetAt(0));
    EXPECT_EQ(S(model->GetName()), "Model");
    EXPECT_EQ(model->GetActive(), 1);
    // 0x7FFFFFFE is how an integer or tribool field reports NULL from the store; project 1 has no
    // published value.
    EXPECT_EQ(model->GetPublished(), 0x7FFFFFFE);
    EXPECT_EQ(model->GetVersion(), 3);

    // A second run sends the same SQL and gives the same object.
    Velkor::Orm::XOrmObjectBaseArray again = query.GetResult();
    EXPECT_EQ(again->GetAt(0), model);
    EXPECT_EQ(Selects(), sent);
}

TEST_F(OrmQuery, SelectionRulesAndRootOfTheMapping)
{
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        // Selecting the same alias twice is allowed as long as no entity is in the builder yet.
        // The first FromEntity ends that phase, and selecting "e" after it throws although "e" is
        // a known alias by then.
        builder.SelectEntity("f");
        builder.SelectEntity("f");
        builder.FromEntity<CProjectEntity>("e");
        EXPECT_EQ(ThrownMessage([&] { builder.SelectEntity("e"); }),
                  "Query builder error. Can't set select entity after entity is already inserterd to builder!");
        builder.JoinEntity<CProjectDiagramsAlias>("f", "e");
        // The root follows the selected alias and not the FROM entity: the query starts at the
        // project e, but the objects that come back are the diagrams f.
        EXPECT_EQ(&builder.GetResultSetMapping().GetRootEntity().GetEntityMap(), &CDiagramEntity::Get());
        // The diagram has at least the columns id, name, project_id and parent_id, so four entries
        // mean that the repeated selection of f was counted once.
        EXPECT_EQ(builder.GetResultSetMapping().GetResultVector().size(), 4u);
        builder.GetConditions().AddFieldCondition<CProjectName>("e", "model", Velkor::Orm::enmOperatorEqual);
        // Column type 3 wraps the column in CAST(... AS integer), while type 0 in the other tests
        // leaves it bare. The bool is the direction: true gives ASC, false DESC, hence 13, 11, 10.
        builder.AddOrderBy<CDiagramId>("f", false, Velkor::Orm::DataTypes::TenmColumnDataType(3));
        Velkor::Orm::XOrmObjectBaseArray diagrams = builder.CreateQuery().GetResult();
        EXPECT_EQ(Ids<CDiagram>(diagrams), (std::vector<int>{13, 11, 10}));
        const std::string ordered = Selects().at(0);
        EXPECT_NE(ordered.find("ORDER BY CAST([f].[id] AS integer) DESC"), std::string::npos) << ordered;
    }
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        // Fields may be selected for an alias that has no entity yet; e is bound by the FromEntity
        // further down. With the null string as result name, the name is made from alias and
        // column, here e_name.
        builder.SelectField<CProjectName>("e", String::CStringBase::GetNullString());
        builder.SelectField<CProjectId>("e", "");
        EXPECT_EQ(ThrownMessage([&] {
                      builder.JoinEntity(CProjectDiagramsAlias::Get().GetStaticObjectType(),
                                         CTagDiagramTagsAlias::Get().GetStaticObjectType(), "x", "e", "e");
                  }),
                  "Invalid association MultiJoin. Different direction entity!");
        // The expected text is built with typeid because class names from it differ between
        // compilers. The refused calls leave the builder usable: the FromEntity that follows binds
        // the same alias e without an error.
        EXPECT_EQ(ThrownMessage([&] { builder.FromEntity(CProjectName::Get().GetStaticObjectType(), "e"); }),
                  std::string("Convert from IModelMapObject to [") + typeid(CEntityMap).name() + "] for type [" +
                      CProjectName::Get().GetStaticObjectType() + "] failed");
        builder.FromEntity<CProjectEntity>("e");
        const std::string sql = Norm(S(manager->GetVqlQueryGenerator().ConvertVql(builder.GetSelectCommand())));
        EXPECT_NE(sql.find("SELECT [e].[name] AS e_name, [e].[id] AS"), std::string::npos) << sql;
        // Without conditions the WHERE clause is left out entirely rather than sent with an empty
        // group.
        EXPECT_EQ(sql.find("WHERE"), std::string::npos) << sql;
    }
}

TEST_F(OrmQuery, SingleResultLimitsAndScalarResults)
{
    // GetSingleResult sets a limit of 1 when the builder has none, but keeps one that was set.
    // With LIMIT 5 the store may return five rows and the first, diagram 10, is still the result.
    // In this table 0x7FFFFFFE means that SetLimit isn't called.
    struct
    {
        int presetLimit;
        const char* limitText;
    } cases[] = {{0x7FFFFFFE, "LIMIT 1"}, {5, "LIMIT 5"}};
    for (const auto& c : cases)
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        builder.SelectEntity("d");
        builder.FromEntity<CDiagramEntity>("d");
        builder.AddOrderBy<CDiagramId>("d", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
        if (c.presetLimit != 0x7FFFFFFE)
            builder.SetLimit(c.presetLimit);
        Velkor::Orm::XOrmObjectBase first = builder.CreateQuery().GetSingleResult(false);
        ASSERT_FALSE(first.IsEmpty());
        EXPECT_EQ(static_cast<CDiagram*>(first.GetPtr())->GetId(), 10);
        const std::vector<std::string> sent = Selects();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find(c.limitText), std::string::npos) << sent[0];
    }
    CQueryBuilder none = manager->GetQueryBuilder();
    none.SelectEntity("d");
    none.FromEntity<CDiagramEntity>("d");
    none.GetConditions().AddFieldCondition<CDiagramId>("d", 999, Velkor::Orm::enmOperatorEqual);
    // No match gives an empty object rather than an exception, for both values of the flag.
    EXPECT_TRUE(none.CreateQuery().GetSingleResult(true).IsEmpty());
    EXPECT_TRUE(none.CreateQuery().GetSingleResult(false).IsEmpty());

    CQueryBuilder count = manager->GetQueryBuilder();
    // No entity is selected here, just expressions, so the results are read as scalars or rows and
    // not as objects.
    count.FromEntity<CDiagramEntity>("d");
    count.SelectExpression("COUNT(*)", "n");
    count.SelectExpression("MAX(d.id)", "top");
    Velkor::Orm::CQuery query = count.CreateQuery();
    // Without a name the first selected column is taken, here n with the five fixture diagrams;
    // with a name the column is looked up, here the highest id, 14.
    EXPECT_EQ(S(query.GetScalarResult()), "5");
    EXPECT_EQ(S(query.GetScalarResult("top")), "14");
    // The builder can be extended after a query was made from it; the next CreateQuery sees the
    // new condition. An aggregate without GROUP BY returns one row even when nothing matches, so
    // there is one row with n = 0 and not an empty result.
    count.GetConditions().AddFieldCondition<CDiagramId>("d", 999, Velkor::Orm::enmOperatorMore);
    Velkor::Orm::XArrayResult rows = count.CreateQuery().GetArrayResult(0x7FFFFFFE);
    EXPECT_EQ(rows->GetRowsCount(), 1u);
    EXPECT_EQ(S(rows->GetRowData(size_t(0), "n")), "0");
}

TEST_F(OrmQuery, ConditionGroupsBindValuesToTheirMarks)
{
    // (c1 AND c2) OR (c3 AND c4)
    CQueryBuilder builder = manager->GetQueryBuilder();
    builder.SelectEntity("d");
    builder.FromEntity<CDiagramEntity>("d");
    CQueryBuilderGroup& root = builder.GetConditions();
    // A group joins its members with AND unless told otherwise, so the root has to be switched for
    // the two subgroups to be alternatives.
    root.ChangeGroupOperator(Velkor::Orm::enmGroupOperatorOr);
    CQueryBuilderGroup& first = root.AddSubGroup(Velkor::Orm::enmGroupOperatorAnd);
    first.AddFieldCondition<CDiagramName>("d", "detail", Velkor::Orm::enmOperatorEqual);
    first.AddFieldCondition<CDiagramProjectId>("d", 2, Velkor::Orm::enmOperatorEqual);
    CQueryBuilderGroup& second = root.AddSubGroup(Velkor::Orm::enmGroupOperatorAnd);
    second.AddFieldCondition<CDiagramId>("d", 13, Velkor::Orm::enmOperatorEqualOrMore);
    second.AddFieldCondition<CDiagramName>("d", "Zeta", Velkor::Orm::enmOperatorNotEqual);
    builder.AddOrderBy<CDiagramId>("d", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
    Velkor::Orm::XOrmObjectBaseArray result = builder.CreateQuery().GetResult();
    // Diagram 12 is named Detail and belongs to project 2, so the first group takes it; 11 has the
    // same name but belongs to project 1. The second group takes 13 and drops 14, which is named
    // Zeta. A value bound to the wrong mark would change this set.
    EXPECT_EQ(Ids<CDiagram>(result), (std::vector<int>{12, 13}));
    const std::string sent = Selects().at(0);
    EXPECT_NE(sent.find("WHERE ((d.name = 'detail' AND d.project_id = 2) OR (d.id >= 13 AND d.name != 'Zeta'))"),
              std::string::npos)
        << sent;

    // Operator 0 with the null string is IS NULL and registers nothing; 2 and 3 ignore the value.
    CQueryBuilder nulls = manager->GetQueryBuilder();
    nulls.SelectEntity("d");
    nulls.FromEntity<CDiagramEntity>("d");
    nulls.GetConditions().AddFieldCondition<CDiagramParentId>("d", String::CStringBase::GetNullString(),
                                                              Velkor::Orm::enmOperatorEqual);
    nulls.GetConditions().AddFieldCondition<CDiagramName>("d", "ignored", Velkor::Orm::enmOperatorIsNotNull);
    // CreateIterator hands over a new iterator that the caller must delete, hence the unique_ptr.
    std::unique_ptr<Velkor::Containers::IIterator<XString>> it(nulls.GetRegisteredVariables().CreateIterator());
    EXPECT_TRUE(it->IsEnd());
    // Ids takes a non-const reference, which can't bind to the temporary that GetResult returns.
    // Dereferencing the unique_ptr gives an lvalue that lives until the end of this statement.
    EXPECT_EQ(Ids<CDiagram>(*std::make_unique<Velkor::Orm::XOrmObjectBaseArray>(nulls.CreateQuery().GetResult())),
              (std::vector<int>{10, 12, 14}));
    const std::string tests = Selects().at(0);
    EXPECT_NE(tests.find("WHERE (d.parent_id IS NULL AND d.name IS NOT NULL)"), std::string::npos) << tests;

    CQueryBuilderGroup& group = nulls.GetConditions();
    EXPECT_EQ(ThrownMessage([&] {
                  // The cast makes an operator value that has no handler. It is refused while the
                  // condition is being added, before any SQL is generated, and the same holds for
                  // the group operator below.
                  group.AddFieldCondition(CDiagramId::Get().GetStaticObjectType(), "d", "1",
                                          Velkor::Orm::EnmExpressionOperator(10));
              }),
              "Unknown expression operator. VQL operator without handler");
    EXPECT_EQ(ThrownMessage([&] { group.ChangeGroupOperator(Velkor::Orm::TenmGroupOperatorType(2)); }),
              "unknown operator");
}

TEST_F(OrmQuery, SetConditionsBindOneCheckedValuePerMember)
{
    // Members are split at commas and blanks around them are dropped, so "10,12, 14" becomes
    // (10,12,14). Names may come with or without quotes, and a quote inside a name is doubled:
    // it's is sent as 'it''s'. No diagram has that name, so the last case finds just Overview,
    // which is diagram 10.
    struct
    {
        StaticObjectType field;
        const char* set;
        Velkor::Orm::EnmExpressionOperator op;
        std::vector<int> ids;
        const char* sqlPart;
    } cases[] = {
        {CDiagramId::Get().GetStaticObjectType(),
         "10,12, 14",
         Velkor::Orm::enmOperatorInSet,
         {10, 12, 14},
         "d.id IN (10,12,14)"},
        {CDiagramId::Get().GetStaticObjectType(),
         "10,11,12,13",
         Velkor::Orm::enmOperatorNotInSet,
         {14},
         "NOT IN (10,11,12,13)"},
        {CDiagramName::Get().GetStaticObjectType(),
         "'Zeta','Other'",
         Velkor::Orm::enmOperatorInSet,
         {13, 14},
         "IN ('Zeta','Other')"},
        {CDiagramName::Get().GetStaticObjectType(),
         "it's,Overview",
         Velkor::Orm::enmOperatorInSet,
         {10},
         "IN ('it''s','Overview')"},
    };
    for (const auto& c : cases)
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        builder.SelectEntity("d");
        builder.FromEntity<CDiagramEntity>("d");
        builder.GetConditions().AddFieldCondition(c.field, "d", c.set, c.op);
        builder.AddOrderBy<CDiagramId>("d", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
        Velkor::Orm::XOrmObjectBaseArray result = builder.CreateQuery().GetResult();
        EXPECT_EQ(Ids<CDiagram>(result), c.ids) << c.set;
        EXPECT_NE(Selects().at(0).find(c.sqlPart), std::string::npos) << c.set;
    }
    // The text holds no comma, so it is one member, and the id column requires each member to be a
    // number. The check runs in AddFieldCondition, so the exception comes before a query exists.
    CQueryBuilder hostile = manager->GetQueryBuilder();
    hostile.FromEntity<CDiagramEntity>("d");
    EXPECT_EQ(ThrownMessage([&] {
                  hostile.GetConditions().AddFieldCondition<CDiagramId>("d", "1); DROP TABLE x; --",
                                                                        Velkor::Orm::enmOperatorInSet);
              }),
              "Value [1); DROP TABLE x; --] of the set for column [id] isn't a number");
    // Statements() and not Selects(), so that a statement of another kind would be noticed as
    // well.
    EXPECT_TRUE(Statements().empty());
}

// A set stands in the tree behind one variable whatever its size: every query of this shape has
// one conversion key, and the sent SQL lists each set's members at the set's place among the
// other values.
TEST_F(OrmQuery, SetsOfAnySizeShareOneConversionAndKeepTheirValuesInPlace)
{
    // The list has 305 members: 14 and 13, then 300 ids from 1000 to 1299 that no row has, then
    // 12, 11 and 10. Real ids stand at both ends, so a set cut short on either side would lose
    // rows.
    std::string many = "14,13";
    for (int absent = 1000; absent < 1300; ++absent)
        many += "," + std::to_string(absent);
    many += ",12,11,10";
    struct
    {
        std::string ids;
        const char* names;
        std::vector<int> found;
        const char* namesSql;
    } cases[] = {
        {"10", "'Zeta'", {10}, "d.name NOT IN ('Zeta')"},
        {"10,11, 12,13,14", "Detail,x", {10, 13, 14}, "d.name NOT IN ('Detail','x')"},
        {many, "Other,it's", {10, 11, 12, 14}, "d.name NOT IN ('Other','it''s')"},
    };
    // Used just to compute the conversion key of each command; nothing is converted or stored
    // through it here.
    Velkor::Orm::Vql::CVqlQueryGeneratorCacheSimple keys;
    std::set<std::string> shapes;
    for (const auto& c : cases)
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        builder.SelectEntity("d");
        builder.FromEntity<CDiagramEntity>("d");
        CQueryBuilderGroup& root = builder.GetConditions();
        // Single values stand before and after the two sets. If a set took more or fewer variables
        // than its one place, the names or the 14 of the last condition would land at the wrong
        // mark and the WHERE text below would differ.
        root.AddFieldCondition<CDiagramProjectId>("d", 1, Velkor::Orm::enmOperatorEqualOrMore);
        root.AddFieldCondition<CDiagramId>("d", c.ids.c_str(), Velkor::Orm::enmOperatorInSet);
        root.AddFieldCondition<CDiagramName>("d", c.names, Velkor::Orm::enmOperatorNotInSet);
        root.AddFieldCondition<CDiagramId>("d", 14, Velkor::Orm::enmOperatorEqualOrLess);
        builder.AddOrderBy<CDiagramId>("d", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
        shapes.insert(S(keys.CalculateHashFromQuery(builder.GetSelectCommand())));
        Velkor::Orm::XOrmObjectBaseArray result = builder.CreateQuery().GetResult();
        EXPECT_EQ(Ids<CDiagram>(result), c.found) << c.names;
        std::string ids = c.ids;
        // The sent SQL lists the members without blanks, so the blank in "10,11, 12,13,14" has to
        // go before the texts are compared.
        ids.erase(std::remove(ids.begin(), ids.end(), ' '), ids.end());
        const std::string where =
            "WHERE (d.project_id >= 1 AND d.id IN (" + ids + ") AND " + c.namesSql + " AND d.id <= 14)";
        EXPECT_NE(Selects().at(0).find(where), std::string::npos) << where;
    }
    // The sets of 1, 5 and 305 ids gave one and the same key. Were the size part of it, this would
    // be 3.
    EXPECT_EQ(1u, shapes.size());
}

TEST_F(OrmQuery, EveryValueKindIsBoundAndReadBack)
{
    // Integers, bool columns as 1 and 0, tribools with NULL, and texts with quotes.
    RunSqlite(path, "INSERT INTO [Project] ([id], [name], [description], [version], [active], [published]) VALUES "
                    "(7, 'O''Neil', 'a \"b\"', -4, 0, NULL);");
    // The value "(NULL)" stands for null and has to become an IS NULL test, since a comparison
    // with = NULL is true for no row in SQL. It finds projects 1 and 7, while "0" finds just 3, so
    // null and false stay apart. The name o'neil also shows that a quote in the value and a
    // difference in case don't hinder the match.
    struct
    {
        StaticObjectType field;
        const char* value;
        Velkor::Orm::EnmExpressionOperator op;
        std::vector<int> ids;
    } cases[] = {
        {CProjectVersion::Get().GetStaticObjectType(), "-4", Velkor::Orm::enmOperatorEqual, {7}},
        {CProjectActive::Get().GetStaticObjectType(), "0", Velkor::Orm::enmOperatorEqual, {2, 7}},
        {CProjectActive::Get().GetStaticObjectType(), "1", Velkor::Orm::enmOperatorEqual, {1, 3}},
        {CProjectPublished::Get().GetStaticObjectType(), "(NULL)", Velkor::Orm::enmOperatorEqual, {1, 7}},
        {CProjectPublished::Get().GetStaticObjectType(), "0", Velkor::Orm::enmOperatorEqual, {3}},
        {CProjectName::Get().GetStaticObjectType(), "o'neil", Velkor::Orm::enmOperatorEqual, {7}},
        {CProjectDescription::Get().GetStaticObjectType(), "a \"b\"", Velkor::Orm::enmOperatorEqual, {7}},
    };
    for (const auto& c : cases)
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        builder.SelectEntity("p");
        builder.FromEntity<CProjectEntity>("p");
        builder.GetConditions().AddFieldCondition(c.field, "p", c.value, c.op);
        builder.AddOrderBy<CProjectId>("p", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
        Velkor::Orm::XOrmObjectBaseArray result = builder.CreateQuery().GetResult();
        EXPECT_EQ(Ids<CProject>(result), c.ids) << c.value;
    }
    // The loop above loaded project 7, so the identity map can give it by entity type and key,
    // with the key passed as text. The result is used without a null check, so the lookup depends
    // on that loop.
    CProject* oneil = static_cast<CProject*>(manager->GetIdentityMap().GetObjectByPk(
        CProjectEntity::Get().GetStaticObjectType(), "7", Velkor::Orm::IdentityMapBoth, true));
    EXPECT_EQ(S(oneil->GetName()), "O'Neil");
    EXPECT_EQ(S(oneil->GetDescription()), "a \"b\"");
    EXPECT_EQ(oneil->GetVersion(), -4);
    EXPECT_EQ(oneil->GetActive(), 0);
    EXPECT_EQ(oneil->GetPublished(), 0x7FFFFFFE);
    // A text value in a plain mark is refused by the generator, not written into the SQL.
    CQueryBuilder wrong = manager->GetQueryBuilder();
    wrong.SelectEntity("p");
    wrong.FromEntity<CProjectEntity>("p");
    // Unlike a set, a single value isn't checked while the condition is added; the exception comes
    // when the query is made and run.
    wrong.GetConditions().AddFieldCondition<CProjectVersion>("p", "1 OR 1=1", Velkor::Orm::enmOperatorEqual);
    EXPECT_THROW(wrong.CreateQuery().GetResult(), Velkor::CException);
    // The log wasn't read since the loop, so it may hold the loop's seven queries. An eighth would
    // mean that the refused query was sent after all.
    EXPECT_TRUE(Selects().size() <= 7u);
}

TEST_F(OrmQuery, SqlSentByTheOrmGivesTheSameIdsInSqlite)
{
    // Each shape fills an empty builder. The loop then runs the query through the ORM, sends the
    // captured SQL to sqlite3 unchanged and compares the ids, so no list of expected ids is kept
    // here.
    typedef std::function<void(CQueryBuilder&)> shape_type;
    struct
    {
        const char* name;
        shape_type shape;
    } cases[] = {
        {"join and order",
         [](CQueryBuilder& b) {
             b.SelectEntity("d");
             b.FromEntity<CDiagramEntity>("d");
             b.JoinEntity<CDiagramProjectAlias>("p", "d");
             // The project is joined as a filter and isn't selected, so diagrams stay the root.
             // Projects 1 and 3 are active; diagram 12 falls out with project 2.
             b.GetConditions().AddFieldCondition<CProjectActive>("p", 1, Velkor::Orm::enmOperatorEqual);
             b.AddOrderBy<CDiagramName>("d", false, Velkor::Orm::DataTypes::TenmColumnDataType(0));
             b.AddOrderBy<CDiagramId>("d", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
         }},
        {"nested groups",
         [](CQueryBuilder& b) {
             b.SelectEntity("d");
             b.FromEntity<CDiagramEntity>("d");
             CQueryBuilderGroup& root = b.GetConditions();
             root.ChangeGroupOperator(Velkor::Orm::enmGroupOperatorOr);
             CQueryBuilderGroup& a = root.AddSubGroup(Velkor::Orm::enmGroupOperatorAnd);
             a.AddFieldCondition<CDiagramProjectId>("d", 1, Velkor::Orm::enmOperatorEqual);
             // Three levels of groups: within project 1 the inner OR takes 10, which has no
             // parent, and 13 by its id, but not 11. The last subgroup adds 14, because ZETA
             // matches Zeta regardless of case. In descending order that gives 14, 13, 10.
             CQueryBuilderGroup& inner = a.AddSubGroup(Velkor::Orm::enmGroupOperatorOr);
             inner.AddFieldCondition<CDiagramParentId>("d", String::CStringBase::GetNullString(),
                                                       Velkor::Orm::enmOperatorEqual);
             inner.AddFieldCondition<CDiagramId>("d", 13, Velkor::Orm::enmOperatorEqual);
             root.AddSubGroup(Velkor::Orm::enmGroupOperatorAnd)
                 .AddFieldCondition<CDiagramName>("d", "ZETA", Velkor::Orm::enmOperatorEqual);
             b.AddOrderBy<CDiagramId>("d", false, Velkor::Orm::DataTypes::TenmColumnDataType(0));
         }},
        {"in set, limit and offset",
         [](CQueryBuilder& b) {
             b.SelectEntity("d");
             b.FromEntity<CDiagramEntity>("d");
             b.GetConditions().AddFieldCondition<CDiagramProjectId>("d", "1,2", Velkor::Orm::enmOperatorInSet);
             b.AddOrderBy<CDiagramId>("d", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
             // Projects 1 and 2 hold the diagrams 10, 11, 12 and 13 at least. By ascending id, the
             // offset skips 10 and the limit keeps 11 and 12.
             b.SetLimit(2);
             b.SetOffset(1);
         }},
        {"joined children",
         [](CQueryBuilder& b) {
             // Both aliases are selected, so a row carries the columns of a project and of one
             // diagram, and a project is repeated for each of its diagrams.
             b.SelectEntity("p");
             b.SelectEntity("d");
             b.FromEntity<CProjectEntity>("p");
             b.JoinEntity<CProjectDiagramsAlias>("d", "p");
             b.AddOrderBy<CProjectName>("p", true, Velkor::Orm::DataTypes::TenmColumnDataType(0));
         }},
    };
    for (const auto& c : cases)
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        c.shape(builder);
        Velkor::Orm::XOrmObjectBaseArray result = builder.CreateQuery().GetResult();
        const std::vector<std::string> sent = Selects();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // The first column of the sent SQL is the root's key; sqlite3 lists it per row.
        std::string out = RunSqlite(path, sent[0] + "\n");
        // Takes the number before the first '|' of each line and keeps an id once, at its first
        // place. A project with three diagrams comes as three lines but counts once, as it does in
        // the ORM's result.
        std::vector<int> ids;
        for (size_t start = 0; start < out.size();)
        {
            const size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            const int id = std::stoi(line.substr(0, line.find('|')));
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
            // When the last line has no newline, end is npos: substr has already taken the rest of
            // the text, and start is set to the end to stop the loop. Adding 1 to npos would wrap
            // to 0 and start over.
            start = end == std::string::npos ? out.size() : end + 1;
        }
        // The root decides which class the objects have, and Ids casts without a check, so the
        // branch must fit it. Comparing addresses works because Get() refers to one map object per
        // entity.
        const bool projects = &builder.GetResultSetMapping().GetRootEntity().GetEntityMap() == &CProjectEntity::Get();
        EXPECT_EQ(projects ? Ids<CProject>(result) : Ids<CDiagram>(result), ids) << c.name << "\n" << sent[0];
        // Guards against a shape that matches nothing, where two empty lists would agree and prove
        // nothing.
        EXPECT_FALSE(ids.empty()) << c.name;
    }
}

TEST_F(OrmQuery, NameLookupsFoldCaseLikeTheStore)
{
    // NOCASE in SQLite folds just the ASCII letters, so Ä and ä stay different. That is why
    // "ärger" isn't found below, while "MODEL" is.
    EXPECT_EQ(RunSqlite(path, "SELECT 'Model' = 'MODEL' COLLATE NOCASE, 'Ä' = 'ä' COLLATE NOCASE;\n"), "1|0\n");
    struct
    {
        const char* name;
        bool found;
    } cases[] = {{"MODEL", true}, {"model", true}, {"ärger", false}, {"Ärger", true}};
    for (const auto& c : cases)
    {
        CQueryBuilder builder = manager->GetQueryBuilder();
        builder.SelectEntity("p");
        builder.FromEntity<CProjectEntity>("p");
        builder.GetConditions().AddFieldCondition<CProjectName>("p", c.name, Velkor::Orm::enmOperatorEqual);
        // Besides answering the question, a match loads the project into the identity map, which
        // the second loop needs.
        const bool inStore = !builder.CreateQuery().GetSingleResult(false).IsEmpty();
        EXPECT_EQ(inStore, c.found) << c.name;
    }
    // Both projects are now held; the identity map folds the same way.
    for (const auto& c : cases)
        EXPECT_EQ(manager->GetIdentityMap().ExistsObjectByIndex(CProjectEntity::Get().GetStaticObjectType(),
                                                                CProjectNameIndex::Get().GetStaticObjectType(), c.name,
                                                                Velkor::Orm::IdentityMapBoth),
                  c.found)
            << c.name;
}

namespace
{
// Adds repositories to the query fixture. The base constructor has already made a manager without
// them; reset builds the new manager first and then deletes that one. The manager gets a plain
// pointer, while the map stays owned here.
struct OrmRepository : OrmQuery
{
    std::unique_ptr<Velkor::Orm::CRepositoryMap> repositories{CreateTestRepositoryMap()};
    OrmRepository() { manager.reset(new CTestEntityManager(path, repositories.get())); }
    template <class T>
    const T& Repository(StaticObjectType type)
    {
        Velkor::Orm::IOrmObjectRepository& repository = manager->GetRepositoriesMap().GetRepositoryInterface(type);
        // A repository works only with an entity manager attached; without one, GetById throws, as
        // the unattached repository in the first test shows. The dynamic_cast to a reference
        // throws std::bad_cast if the map holds another class for this type.
        repository.SetEntityManager(manager.get());
        return dynamic_cast<const T&>(repository);
    }
    const CProjectBaseRepository& Projects()
    {
        return Repository<CProjectBaseRepository>(CProjectEntity::Get().GetStaticObjectType());
    }
    const CDiagramBaseRepository& Diagrams()
    {
        return Repository<CDiagramBaseRepository>(CDiagramEntity::Get().GetStaticObjectType());
    }
};
} // namespace

TEST_F(OrmRepository, GetByIdAsksTheIdentityMapFirst)
{
    // The first call has to load project 1 from the store. The second gets the same object from
    // the identity map and sends nothing, whereas the unknown id 99 can't be answered from memory
    // and costs a query.
    Velkor::Orm::XOrmObjectBase model = Projects().GetById(1);
    ASSERT_FALSE(model.IsEmpty());
    EXPECT_EQ(Selects().size(), 1u);
    EXPECT_EQ(Projects().GetById(1).GetPtr(), model.GetPtr());
    EXPECT_TRUE(Statements().empty());
    EXPECT_TRUE(Projects().GetById(99).IsEmpty());
    EXPECT_EQ(Selects().size(), 1u);
    CRepositoryParamList byKey;
    byKey.AddParam(VariantValue(2));
    // With true, just the identity map is asked. Project 2 is in the store but wasn't loaded yet,
    // so the result is empty and no statement is sent.
    EXPECT_TRUE(Projects().GetByIdParams(byKey, true).IsEmpty());
    EXPECT_TRUE(Statements().empty());

    EXPECT_EQ(ThrownMessage([&] {
                  manager->GetRepositoriesMap().GetRepositoryInterface(CDiagramTagEntity::Get().GetStaticObjectType());
              }),
              std::string("Missing repository for object [") + CDiagramTagEntity::Get().GetStaticObjectType() + "] ");
    CProjectBaseRepository unattached;
    EXPECT_EQ(ThrownMessage([&] { unattached.GetById(1); }),
              std::string("Entity manager for repository [") + typeid(CProjectBaseRepository).name() + "] is NULL.");
}

TEST_F(OrmRepository, UniqueIndexLookupsSendNothingTheyCannotMatch)
{
    Velkor::Orm::XOrmObjectBase model = Projects().GetByName("MODEL");
    ASSERT_FALSE(model.IsEmpty());
    EXPECT_EQ(static_cast<CProject*>(model.GetPtr())->GetId(), 1);
    EXPECT_EQ(Selects().size(), 1u);
    // Project 1 is held since the lookup above, and the index in memory folds case too, so "model"
    // and "Model" are answered without SQL.
    EXPECT_EQ(Projects().GetByName("model").GetPtr(), model.GetPtr());
    EXPECT_TRUE(Projects().ExistsByName("Model"));
    EXPECT_TRUE(Statements().empty());

    // The object has no id yet, so the list made from it holds a null key. A null can't match a
    // unique index, so the lookup ends with an empty result although false would allow it to ask
    // the store.
    CProject unflushed;
    CRepositoryParamList byObject;
    byObject.AddObject(&unflushed);
    EXPECT_TRUE(Projects().GetByUniqueIndex(CProjectNameIndex::Get().GetStaticObjectType(), byObject, false).IsEmpty());
    EXPECT_TRUE(Projects().GetByName(String::CStringBase::GetNullString()).IsEmpty());
    EXPECT_FALSE(Projects().ExistsByName(String::CStringBase::GetNullString()));
    EXPECT_TRUE(Statements().empty());

    // These names aren't held in memory, so the store is asked, once per name. It is asked for a
    // count and not for the row, so no object is loaded.
    EXPECT_TRUE(Projects().ExistsByName("third"));
    EXPECT_FALSE(Projects().ExistsByName("fourth"));
    const std::vector<std::string> counts = Selects();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NE(counts[0].find("count(*) AS cnt"), std::string::npos) << counts[0];

    EXPECT_EQ(ThrownMessage([&] {
                  Projects().GetByUniqueIndex(CProjectName::Get().GetStaticObjectType(),
                                              CRepositoryParamList(VariantValue(1), NullValue(), NullValue()), false);
              }),
              std::string("Convert from IModelMapObject to [") + typeid(CIndexMap).name() + "] for type [" +
                  CProjectName::Get().GetStaticObjectType() + "] failed");
    // Two values against the index on the name alone. The trailing NullValue() doesn't count as an
    // entry, so the list has size 2.
    CRepositoryParamList two(VariantValue(XString("a")), VariantValue(2), NullValue());
    CRepositoryParamList converted;
    two.ConvertToListOfVariantValues(converted);
    EXPECT_EQ(ThrownMessage([&] { converted.IsParamListQueryable(CProjectNameIndex::Get()); }),
              "Error while checking list of variant-values in index field list. Different list sizes");
}

TEST_F(OrmRepository, ParamListsHashAndStopAtTheFirstNull)
{
    // The constructor stops at the first NullValue(): of 5, NullValue() and 7 just the 5 is kept,
    // giving size 1 and hash "5". The integer 0x7FFFFFFE is different: it is kept as an entry,
    // hashes as "(NULL)" and makes the list unfit for a query.
    struct
    {
        CRepositoryParamList list;
        size_t size;
        const char* hash;
        bool queryable;
    } cases[] = {
        {CRepositoryParamList(VariantValue(5), NullValue(), VariantValue(7)), 1, "5", true},
        {CRepositoryParamList(VariantValue(XString("Main")), VariantValue(7), NullValue()), 2, "Main#7", true},
        {CRepositoryParamList(VariantValue(0x7FFFFFFE), NullValue(), NullValue()), 1, "(NULL)", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.list.size(), c.size);
        EXPECT_EQ(S(c.list.CalculateHashForRepositoryParamList()), c.hash);
        EXPECT_EQ(c.list.IsParamListQueryable(), c.queryable);
    }
    CDiagram keyed;
    keyed.SetId(4);
    CRepositoryParamList objects;
    objects.AddObject(&keyed);
    // Unlike NullValue() in the constructor, a null object is stored and keeps its place. The
    // first entry hashes by the object's id, giving "4#(NULL)", and the conversion to values keeps
    // both places.
    objects.AddObject(nullptr);
    EXPECT_EQ(S(objects.CalculateHashForRepositoryParamList()), "4#(NULL)");
    EXPECT_FALSE(objects.IsParamListQueryable());
    CRepositoryParamList values;
    objects.ConvertToListOfVariantValues(values);
    EXPECT_EQ(S(values.CalculateHashForRepositoryParamList()), "4#(NULL)");
}

TEST_F(OrmRepository, NonUniqueIndexAddsMemoryMatchesToTheRows)
{
    // The new row is unknown to the manager, so it can only come from the store. With diagram 11
    // held in memory and 12 not yet loaded, the lookup meets each kind of match.
    RunSqlite(path, "INSERT INTO [Diagram] ([id], [name], [project_id]) VALUES (15, 'Detail', 3);");
    Velkor::Orm::XOrmObjectBase held = Diagrams().GetById(11);
    ASSERT_FALSE(held.IsEmpty());
    // Mapped objects live in the object graph: the new one comes from the factory.
    CDiagram& unflushed = *static_cast<CDiagram*>(
        manager->GetObjectFactory().CreateOrmObject(CDiagramEntity::Get().GetStaticObjectType()));
    unflushed.SetName("Detail");
    // Puts the new object into the current identity map without saving it. The store has no row
    // for it, so a query alone couldn't find it.
    manager->GetIdentityMap().InsertOrUpdateObject(&unflushed, Velkor::Orm::IdentityMapCurrent);
    Selects();

    Velkor::Orm::XOrmObjectBaseArray all = Diagrams().GetByName("Detail");
    EXPECT_EQ(Selects().size(), 1u);
    std::vector<IOrmObject*> objects(all->begin(), all->end());
    ASSERT_EQ(objects.size(), 4u);
    // The three rows come first and the object known just to memory last, with 0x7FFFFFFE as it
    // has no id yet. Diagram 11 is in both places but appears once, as the object that was already
    // held.
    EXPECT_EQ(Ids<CDiagram>(all), (std::vector<int>{11, 12, 15, 0x7FFFFFFE}));
    EXPECT_EQ(objects[0], held.GetPtr());
    EXPECT_EQ(objects[3], &unflushed);

    // The query before has loaded 12 and 15, so by now memory alone knows all four, and the lookup
    // with true finds them without SQL.
    CRepositoryParamList byName(VariantValue(XString("detail")), NullValue(), NullValue());
    Velkor::Orm::XOrmObjectBaseArray memoryOnly =
        Diagrams().GetByIndex(CDiagramNameIndex::Get().GetStaticObjectType(), byName, true);
    EXPECT_TRUE(Statements().empty());
    EXPECT_EQ(memoryOnly->GetCount(), 4u);
    CRepositoryParamList none(VariantValue(XString("nothing")), NullValue(), NullValue());
    EXPECT_TRUE(Diagrams().GetByIndex(CDiagramNameIndex::Get().GetStaticObjectType(), none, true).IsEmpty());
}

TEST_F(OrmRepository, ParentLookupsAlwaysQueryAndReloadUsesTheLoadedKey)
{
    Velkor::Orm::XOrmObjectBase model = Projects().GetById(1);
    Velkor::Orm::XOrmObjectBase overview = Diagrams().GetById(10);
    // Changed but not saved, so memory and store now differ. Reading the row again through
    // GetByProject must not overwrite the new name.
    static_cast<CDiagram*>(overview.GetPtr())->SetName("changed in memory");
    Selects();
    // The second run sends a query as well, although all three children are held by then.
    for (int run = 0; run < 2; ++run)
    {
        Velkor::Orm::XOrmObjectBaseArray children = Diagrams().GetByProject(model.GetPtr());
        EXPECT_EQ(Selects().size(), 1u);
        std::vector<IOrmObject*> objects(children->begin(), children->end());
        ASSERT_EQ(objects.size(), 3u);
        EXPECT_NE(std::find(objects.begin(), objects.end(), overview.GetPtr()), objects.end());
    }
    EXPECT_EQ(S(static_cast<CDiagram*>(overview.GetPtr())->GetName()), "changed in memory");
    EXPECT_EQ(ThrownMessage([&] {
                  CRepositoryParamList params;
                  params.AddObject(overview.GetPtr());
                  // This alias leads from the diagram to its project, while GetByParentId needs
                  // the one that leads from the parent to its children.
                  Diagrams().GetByParentId(CDiagramProjectAlias::Get().GetStaticObjectType(), params);
              }),
              "Invalid association alias, can't use GetByParentId without correct owner direction alias");

    CDiagram* diagram = static_cast<CDiagram*>(overview.GetPtr());
    // The id in memory now names another existing row, 12. ReloadObject goes by the key the object
    // was loaded with, 10, so it restores this object, id and name included, instead of filling it
    // with the row of diagram 12.
    diagram->SetId(12);
    Velkor::Orm::XOrmObjectBase reloaded = Diagrams().ReloadObject(diagram);
    EXPECT_EQ(reloaded.GetPtr(), diagram);
    EXPECT_EQ(diagram->GetId(), 10);
    EXPECT_EQ(S(diagram->GetName()), "Overview");
    // After the reload the object counts as unmodified, so the changes to name and id are gone and
    // not left waiting to be saved.
    EXPECT_FALSE(diagram->GetDataHolder().IsModified(Velkor::Orm::SerializeAll));
    const std::vector<std::string> sent = Selects();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("WHERE (e.id = 10)"), std::string::npos) << sent[0];
    EXPECT_FALSE(Diagrams().GetFirstAvailableObject().IsEmpty());
}
