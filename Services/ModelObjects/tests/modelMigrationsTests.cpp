// The model migrations service: the verbose export read into a datapack tree, and the change
// logs of the fixture's two modules committed, switched, removed and cleared in the store.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ProjectSession/serviceProjectModelMigrations.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <cstdlib>
#include <ctime>
#include <set>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CProjectModelMigrationsService;

// Fixes the local time zone while it lives.
class CZone
{
public:
    // The old zone is copied into m_old before setenv, because setenv may invalidate the pointer
    // that getenv returned. tzset then makes the C library read the new value. TZ belongs to the
    // whole process, so two overlapping objects must end in reverse order of their making to
    // restore the right zone.
    explicit CZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was unset is unset again, not set to an empty text, since the C library
    // treats an empty TZ differently from a missing one. The second tzset is needed for the
    // restored value to take effect.
    ~CZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from one that was set but empty; m_old is an empty string in both cases.
    bool m_had = false;
    std::string m_old;
};

// The seconds since the epoch for a local date, worked out by the shell's date command so that the
// expected value does not come from the service under test. The zone goes into the command
// unquoted and must be a plain word; the date holds a space and is quoted.
std::string Seconds(const char* zone, const char* date)
{
    std::string text = ModelTest::CommandOutput(std::string("TZ=") + zone + " date -d " + Quoted(date) + " +%s");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The columns' values in the order asked, with "|" between them: "u-item-id", "id" and "add" give
// "u-item-id|id|add". A missing value appears as "<null>", so every column keeps its place.
std::string Joined(Velkor::CDatapack& row, const std::vector<const char*>& columns)
{
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i)
        text += (i ? "|" : "") + S(row.GetValue(XString(columns[i])));
    return text;
}

// The tree as lines: revision rows with their own columns, element and parent rows indented
// under them, properties as "@name=value", with " (was previous)" where one is given.
void Flatten(Velkor::CDatapack& row, int depth, std::vector<std::string>& lines)
{
    for (const Velkor::XDatapackRow& child : row.GetNumberedRows())
    {
        // Two spaces a level. A property is indented one step further than its row, in line with
        // that row's children, and its "@" tells the two apart.
        const std::string indent(static_cast<size_t>(depth) * 2, ' ');
        if (S(child->GetValue(XString("type"))) == "revision")
            lines.push_back(indent +
                            Joined(*child, {"uuid", "name", "type", "icon", "timestamp", "module", "exportable"}));
        else
            lines.push_back(indent + Joined(*child, {"uuid", "name", "action", "type", "icon"}));
        // Properties are the named rows and children the numbered ones. A row's properties are
        // listed before the recursion goes down, so they stand directly under it: a size changed
        // from 255 to 200 gives "@size=200 (was 255)".
        for (const Velkor::XDatapackRow& property : child->GetNamedRows())
        {
            std::string text =
                indent + "  @" + S(property->GetRowName()) + "=" + S(property->GetValue(XString("value")));
            if (property->HasValue(XString("previous-value")))
                text += " (was " + S(property->GetValue(XString("previous-value"))) + ")";
            lines.push_back(text);
        }
        Flatten(*child, depth + 1, lines);
    }
}

// The datapack itself is only the container: its children start at depth 0 and it gets no line of
// its own.
std::vector<std::string> Tree(Velkor::XDatapack datapack)
{
    std::vector<std::string> lines;
    Flatten(*datapack, 0, lines);
    return lines;
}

// Reads the top level alone, in row order, and keeps duplicates so that a caller can detect them.
std::vector<std::string> Uuids(Velkor::XDatapack datapack)
{
    std::vector<std::string> uuids;
    for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
        uuids.push_back(S(row->GetValue(XString("uuid"))));
    return uuids;
}

// Searches depth first below the datapack given, whose own uuid is not compared. Nested rows count
// as well, so an element is found from its revision or from the whole tree.
bool HoldsRow(Velkor::CDatapack& datapack, const char* uuid)
{
    for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
        if (S(row->GetValue(XString("uuid"))) == uuid || HoldsRow(*row, uuid))
            return true;
    return false;
}

// Text that does not parse raises here, before the service is called, so a mistake in a test's own
// XML gives "not XML" rather than a conversion error.
Velkor::XDatapack Convert(const std::string& xml)
{
    Velkor::CXmlManipulator document;
    if (!document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath(XString(""))))
        throw std::runtime_error("not XML");
    return CProjectModelMigrationsService().ConvertChangelogXmlToDatapack(document);
}

const char kIcons[] = ":/ModelObjects/";

TEST(ModelMigrationsConversion, TheExportOfTwoModulesBecomesOneTreeOfRevisions)
{
    const char* zone = "Europe/Prague";
    // Must be in place before the conversion, whose timestamps are expected in this zone: in March
    // 08:15:30 in Prague is 07:15:30 UTC. The commands run by Seconds set the zone for themselves.
    CZone fixed(zone);
    const std::string first = Seconds(zone, "2026-03-01 08:15:30");
    const std::string second = Seconds(zone, "2026-03-02 09:00:00");
    // An empty text means that the date command gave no result; stopping here avoids a misleading
    // difference in the tree below.
    ASSERT_FALSE(first.empty());
    const std::string icons(kIcons);
    const std::vector<std::string> expected = {
        // One row for r-1, which both modules hold; its module is the first one's. The name is the
        // date without the fraction of a second.
        "r-1|2026-03-01 08:15:30|revision|" + icons + "revision_16.png|" + first + "|u-sales|true",
        // A region parent is not shown: the element sits under its revision.
        "  u-invoice|Invoice|add|entity|" + icons + "entity_add_16.png",
        "    @local-name=Invoice",
        "    @name=\\Shop\\Back\\Invoice",
        // An entity parent gets a row of its own, with the action "-", that its fields share.
        "  u-customer|\\Shop\\Customer|-|entity|" + icons + "entity_16.png",
        "    @name=\\Shop\\Customer",
        "    u-customer-email|field|update|field|" + icons + "field_edit_16.png",
        "      @size=200 (was 255)",
        "      @type=string",
        "    u-customer-id|field|update|field|" + icons + "field_edit_16.png",
        "      @name= (was id)",
        // Chained parents nest.
        "  u-mn|many-to-many|-|many-to-many|" + icons + "manyToMany_edit_16.png",
        "    u-mn-order|\\Shop\\Order|-|many-to-many-entity|" + icons + "manyToMany_16.png",
        "      @name=\\Shop\\Order",
        "      u-mn-order-pair|order_id|reorder|many-to-many-field|" + icons + "manyToMany_edit_16.png",
        "        @from=order_id",
        // The second module's part of r-1, with its nested element.
        "  u-item|\\Stock\\Item|add|entity|" + icons + "entity_add_16.png",
        "    @name=\\Stock\\Item",
        "    u-item-id|id|add|field|" + icons + "field_add_16.png",
        "      @name=id",
        // A date at a whole second is its own name.
        "r-2|2026-03-02 09:00:00|revision|" + icons + "revision_16.png|" + second + "|u-stock|false",
        "  u-order-customer|association|-|association|" + icons + "association_16.png",
        "    u-order-customer-pair|customer_id|delete|association-field|" + icons + "field_delete_16.png",
        "      @from=customer_id",
    };
    // Whole lists are compared, so a missing, extra or reordered row fails as well as a wrong
    // value.
    EXPECT_EQ(Tree(Convert(ReadFile(kDataFolder + "/changelog.xml"))), expected);
}

TEST(ModelMigrationsConversion, NamesIconsAndAnUnknownAction)
{
    CProjectModelMigrationsService service;
    // A null action and, below, an empty one both give the plain icon of the type, without an
    // action in its name.
    EXPECT_EQ(S(service.GetImageNameForObject("revision", XString(XString::GetNullString()))),
              ":/ModelObjects/revision_16.png");
    EXPECT_EQ(S(service.GetImageNameForObject("many-to-many", "")), ":/ModelObjects/manyToMany_16.png");
    // "reparent" has no picture of its own here and shares the edit one.
    EXPECT_EQ(S(service.GetImageNameForObject("index", "reparent")), ":/ModelObjects/index_edit_16.png");
    // Only the start of the message is checked; the enum's name after the last bracket is left
    // open.
    EXPECT_NE(Raised([&] {
                  service.GetImageNameForObject("entity", "rename");
              }).find("Unknown enum value [rename] for enum ["),
              std::string::npos);
    // Through the conversion too, with nothing half-built returned.
    EXPECT_NE(Raised([&] {
                  Convert("<changelog><migrations><revision uuid='r' date='2026-01-01 00:00:00'>"
                          "<element uuid='e' action='rename' type='entity'/></revision></migrations></changelog>");
              }).find("Unknown enum value [rename]"),
              std::string::npos);
    EXPECT_TRUE(service.GetDebugStorage("a", "b").GetAsString().IsNullOrEmpty());
    // A revision without a module around it and without a date.
    EXPECT_EQ(Tree(Convert("<changelog><revision uuid='r'/></changelog>")),
              std::vector<std::string>{"r|<null>|revision|:/ModelObjects/revision_16.png|<null>|<null>|<null>"});
}

// The fixture's two modules, whose logs share the revision r-0002.
class ModelMigrations : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so each has its own project folder and
    // session, and changes to the logs do not carry over to the next test.
    ModelMigrations() : s("modelMigrations") {}

    // The full log texts in a fixed order, u-sales before u-stock, so that two calls can be
    // compared to show that nothing was stored.
    std::vector<std::string> Logs() { return s.Rows("SELECT uuid, changelogs FROM Module ORDER BY uuid"); }
    std::string Log(const char* module)
    {
        return s.Value(std::string("SELECT changelogs FROM Module WHERE uuid = '") + module + "'");
    }
    // Through the entity editor's commit.
    void Rename(const char* entityUuid, const char* name)
    {
        ::Services::CEntityModelService entities;
        // The row is generated from the stored entity first, so the commit gets its other columns
        // with their present values and just the local name differs.
        Velkor::CDatapack datapack;
        entities.InitializeEntityDatapack(datapack);
        entities.GenerateEntityDatapack(s.em, datapack, s.IdOf("Entity", entityUuid), false);
        datapack.GetRow(0)->SetValueString(XString("local-name"), XString(name));
        entities.CommitEntityDatapackRow(s.em, *datapack.GetRow(0));
    }
    // The value the XPath gives on a module's log read with sqlite3 from a dump of the store.
    std::string LogXPath(const char* module, const std::string& xpath)
    {
        // sqlite3 needs a database file, hence the dump. It is made anew on each call, so the
        // answer reflects the store at that moment, and the log is read by a parser other than the
        // service's.
        const std::string dump = s.Dump();
        const std::string file = s.Path("log.xml");
        ModelTest::CommandOutput("sqlite3 " + Quoted(dump) + " " +
                                 Quoted(std::string("SELECT changelogs FROM Module WHERE uuid = '") + module + "'") +
                                 " > " + Quoted(file));
        std::string value = ModelTest::CommandOutput("xmllint --xpath " + Quoted(xpath) + " " + Quoted(file));
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
    // Looks at top-level rows only. The "<no row>" text keeps a missing revision from passing for
    // one that is switched off.
    std::string Exportable(Velkor::XDatapack datapack, const char* uuid)
    {
        for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
            if (S(row->GetValue(XString("uuid"))) == uuid)
                return S(row->GetValue(XString("exportable")));
        return "<no row>";
    }

    CFixtureSession s;
    CProjectModelMigrationsService service;
};

TEST_F(ModelMigrations, UncommittedChangesAreShownAndCommittedUnderOneUuid)
{
    Rename("u-customer", "Client");
    Rename("u-item", "Article");
    const std::vector<std::string> before = Logs();

    // The handle must outlive the reference to its first row taken below, which is still read
    // after the commit. The row count is asserted first because the reference needs a row to
    // exist.
    Velkor::XDatapack shown = service.GetVisualUncommitedMigrationChanges(s.project, false);
    ASSERT_EQ(shown->GetRowsCount(), 1u);
    Velkor::CDatapack& revision = *shown->GetRow(0);
    EXPECT_EQ(S(revision.GetValue("type")), "revision");
    EXPECT_TRUE(HoldsRow(revision, "u-customer"));
    EXPECT_TRUE(HoldsRow(revision, "u-item"));
    EXPECT_EQ(Logs(), before) << "showing stores nothing";

    service.AddChangesToMigrationLogs(s.project, false, true);
    const std::string uuid = S(revision.GetValue("uuid"));
    Velkor::XDatapack all = service.GetVisualAllMigrations(s.project);
    const std::vector<std::string> uuids = Uuids(all);
    EXPECT_EQ(std::set<std::string>(uuids.begin(), uuids.end()).size(), uuids.size()) << "each uuid once";
    // Stops the test before the indexing below, which needs three entries. The uuids and the rows
    // of the tree share their order, so uuids[1] belongs to GetRow(1).
    ASSERT_EQ(uuids.size(), 3u);
    EXPECT_EQ(uuids[0], "r-0001");
    EXPECT_EQ(uuids[1], "r-0002");
    const std::string added = uuids[2];
    EXPECT_NE(added, uuid) << "the display made a revision of its own";
    // One uuid in both logs is what lets the tree join the two parts into one revision; a count of
    // 1 also shows that neither log holds it twice.
    for (const char* module : {"u-sales", "u-stock"})
        EXPECT_EQ(LogXPath(module, "count(//revision[@uuid='" + added + "'])"), "1") << module;
    // r-0002 joins the two modules' parts.
    EXPECT_TRUE(HoldsRow(*all->GetRow(1), "u-invoice"));
    EXPECT_TRUE(HoldsRow(*all->GetRow(1), "u-item"));
    EXPECT_TRUE(HoldsRow(*all->GetRow(2), "u-customer"));
    EXPECT_TRUE(HoldsRow(*all->GetRow(2), "u-item"));

    // Nothing left to commit.
    EXPECT_EQ(service.GetVisualUncommitedMigrationChanges(s.project, false)->GetRowsCount(), 0u);
}

TEST_F(ModelMigrations, ARevisionIsSwitchedInTheModuleWhoseUuidSortsFirst)
{
    const std::vector<std::string> before = Logs();
    // An unknown uuid is ignored: it neither raises nor alters a log.
    service.EnableDisableRevision(s.project, "no-such-revision", false);
    EXPECT_EQ(Logs(), before);

    service.EnableDisableRevision(s.project, "r-0002", false);
    EXPECT_EQ(LogXPath("u-sales", "string(//revision[@uuid='r-0002']/@exportable)"), "false");
    // The copy in u-stock keeps its "true", yet the joined tree reports "false": the row shows the
    // flag of u-sales, the first module holding the revision.
    EXPECT_EQ(LogXPath("u-stock", "string(//revision[@uuid='r-0002']/@exportable)"), "true");
    EXPECT_EQ(Exportable(service.GetVisualAllMigrations(s.project), "r-0002"), "false");
    EXPECT_EQ(Exportable(service.GetVisualAllMigrations(s.project), "r-0001"), "true");

    service.EnableDisableRevision(s.project, "r-0002", true);
    EXPECT_EQ(LogXPath("u-sales", "string(//revision[@uuid='r-0002']/@exportable)"), "true");
    EXPECT_EQ(Exportable(service.GetVisualAllMigrations(s.project), "r-0002"), "true");
}

TEST_F(ModelMigrations, TheLastRevisionIsRemovedWhereItWasMade)
{
    // A first commit brings both logs up to the model.
    service.AddChangesToMigrationLogs(s.project, false, true);
    // Both baselines are taken after the first commit, so later differences come from the renames
    // alone.
    const std::string sales = Log("u-sales");
    const std::string stock = Log("u-stock");

    Rename("u-item", "Article");
    service.AddChangesToMigrationLogs(s.project, false, true);
    EXPECT_EQ(Log("u-sales"), sales) << "an unchanged module gets no revision";
    EXPECT_NE(Log("u-stock"), stock);
    // The newest revision exists in u-stock only. The log of u-sales must keep its own last entry,
    // which is an older revision, so removal goes by the revision and not by the end of each log.
    service.RemoveLastMigrationRevision(s.project);
    EXPECT_EQ(Log("u-sales"), sales);
    EXPECT_EQ(Log("u-stock"), stock);

    // Only an entity of u-sales is renamed here, but u-stock changes too: removing a revision did
    // not undo the rename of u-item in the model, so that change is pending again and is committed
    // with this one.
    Rename("u-customer", "Client");
    service.AddChangesToMigrationLogs(s.project, false, true);
    EXPECT_NE(Log("u-sales"), sales);
    EXPECT_NE(Log("u-stock"), stock);
    service.RemoveLastMigrationRevision(s.project);
    EXPECT_EQ(Log("u-sales"), sales);
    EXPECT_EQ(Log("u-stock"), stock);

    // Committing again after removing the last revision first replaces it.
    service.AddChangesToMigrationLogs(s.project, false, true);
    const std::string committed = Log("u-sales");
    // The first flag asks for the removal of the last revision, which makes both renames pending
    // again; the second, now false, leaves the new revision marked as not exportable in both logs.
    service.AddChangesToMigrationLogs(s.project, true, false);
    EXPECT_EQ(s.Count("Module", "changelogs LIKE '%exportable=\"false\"%'"), 2);
    EXPECT_NE(Log("u-sales"), committed);
}

TEST_F(ModelMigrations, ClearingEmptiesEveryLog)
{
    service.ClearMigrationLog(s.project);
    EXPECT_EQ(s.Rows("SELECT uuid, changelogs FROM Module ORDER BY uuid"),
              (std::vector<std::string>{"u-sales|", "u-stock|"}));
    // In SQL a NULL compared with '' is not true, so a NULL log would be left out of this count.
    EXPECT_EQ(s.Count("Module", "changelogs = ''"), 2) << "empty, not NULL";
    EXPECT_EQ(service.GetVisualAllMigrations(s.project)->GetRowsCount(), 0u);
}

TEST_F(ModelMigrations, ALogThatIsNotXmlStopsTheCommitBeforeAnyStore)
{
    OrmModel::XModule stock = s.Module("u-stock");
    // The revision tag is never closed, so the text cannot be parsed. The flush puts it into the
    // store before the commit reads the logs.
    stock->SetChangelogs("<migrations version=\"1.0\"><revision");
    s.em.Persist(stock.GetPtr());
    s.em.Flush();
    // Gives u-sales, whose log is sound, a change to commit. If each module were stored as soon as
    // it was done, this one could be written before the broken log was met, and the comparison at
    // the end would show it.
    Rename("u-customer", "Client");
    const std::vector<std::string> before = Logs();
    // Any raised text will do; an empty one would mean that the commit went through.
    EXPECT_NE(Raised([&] { service.AddChangesToMigrationLogs(s.project, false, true); }), "");
    EXPECT_EQ(Logs(), before);
}
} // namespace
