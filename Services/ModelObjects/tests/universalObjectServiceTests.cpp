// The universal-object service over the fixture project: creation in a module or region from
// the templates, the datapack with its parent namespace, validation, commit, removal, core
// attributes, and a project with edited objects saved and opened again.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelUniversalObject.h"
#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectRepository.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CUniversalObjectModelService;

// Passed in place of a module or region id when that end is not given.
const long kNoObjectId = Velkor::kNullInteger;

// Each test gets its own fixture object, and with it a session of its own, so objects created in
// one test are not met in another.
class UniversalObjectService : public CServiceTest<CUniversalObjectModelService>
{
protected:
    UniversalObjectService() : CServiceTest("universalObjectService") {}

    // Gives the id of a new, named and flushed object, or -1 after a recorded failure. At least
    // one of the two ids has to name something.
    long Create(long moduleId, long regionId)
    {
        // Filled inside the lambda; it stays empty when the creation raises, and the check below
        // then keeps it from being dereferenced.
        OrmModel::XUniversalObject object;
        EXPECT_EQ(Raised([&] { object = service.CreateNewUniversalObjectByTemplate(s.em, moduleId, regionId); }), "");
        if (object.IsEmpty())
            return -1;
        // The creation names nothing and names are unique in a project: the next one needs room.
        const XString name = XString("obj") + XString(XString::FromLong(object->GetId()));
        // The id makes the name unique: the object with id 7 becomes obj7, in both the full and
        // the local name.
        object->SetName(name);
        object->SetLocalName(name);
        s.em.Persist(object.GetPtr());
        // Flushed at once, since the tests read the tables with SQL and would otherwise see the
        // old row.
        s.em.Flush();
        return object->GetId();
    }
    OrmModel::XUniversalObject Object(long id)
    {
        return s.Load<OrmModel::XUniversalObject>(OrmModel::RepositoryList(s.em).GetUniversalObjectRepository(), id);
    }
    // The object changed and flushed.
    void Edit(long id, const std::function<void(OrmModel::CUniversalObject&)>& change)
    {
        // The change is made on the loaded object before it is persisted, so the caller only sets
        // values and leaves the writing to this method.
        OrmModel::XUniversalObject object = Object(id);
        change(*object);
        s.em.Persist(object.GetPtr());
        s.em.Flush();
    }
    // Module uuid, region uuid, class, type and description of an object's row.
    std::string Stored(long id)
    {
        // The region is joined from the left because an object may have none. The null marks keep
        // null apart from empty text, and the columns come back joined by bars.
        return s.Value("SELECT m.uuid, ifnull(r.uuid, '<none>'), ifnull(u.class, '<null>'), "
                       "ifnull(u.type, '<null>'), u.description FROM UniversalObject u JOIN Module m ON m.id = "
                       "u.module_id LEFT JOIN Region r ON r.id = u.region_id WHERE u.id = " +
                       std::to_string(id));
    }
    // Columns are set up before the row is generated. A datapack may be passed again: it then
    // holds the new row alone, which the test of the defaults relies on. The returned handle is
    // row 0 of the caller's datapack.
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long id, bool fillDefaults = false)
    {
        service.InitializeUniversalObjectDatapack(datapack);
        service.GenerateUniversalObjectDatapack(s.em, datapack, id, fillDefaults);
        return datapack.GetRow(0);
    }
};

// A region decides the module: with u-back alone, or with u-back and u-stock together, the object
// is stored under u-sales. The description comes from the module that was given, so the last case
// still reads Stock.
TEST_F(UniversalObjectService, CreationTakesTheRegionAsParentAndTheMarksFromTheModule)
{
    struct stCase
    {
        // A null pointer means that the end is not given and becomes kNoObjectId below.
        const char* module;
        const char* region;
        std::string stored;
    };
    const stCase cases[] = {
        {"u-sales", nullptr, "u-sales|<none>|<null>|<null>|object of Shop \\Shop"},
        {nullptr, "u-back", "u-sales|u-back|<null>|<null>|object of Shop \\Shop"},
        {"u-sales", "u-archive", "u-sales|u-archive|<null>|<null>|object of Shop \\Shop"},
        {"u-stock", "u-back", "u-sales|u-back|<null>|<null>|object of Stock \\Stock"},
    };
    for (const stCase& c : cases)
    {
        const long id =
            Create(c.module ? Id("Module", c.module) : kNoObjectId, c.region ? Id("Region", c.region) : kNoObjectId);
        EXPECT_EQ(Stored(id), c.stored) << (c.module ? c.module : "-") << " " << (c.region ? c.region : "-");
    }
}

// One real object is created first, so the checks after the failing calls can show that it was
// neither removed nor joined by another.
TEST_F(UniversalObjectService, IdsThatNameNothingRaiseBeforeAnyWrite)
{
    const long sales = Id("Module", "u-sales");
    const long existing = Create(sales, kNoObjectId);
    // Counted after the creation above, so the later comparison covers the failing calls alone.
    const std::string objects = s.Value("SELECT count(*) FROM UniversalObject");
    // The service's four methods are passed as member pointers with the texts they should raise,
    // so a changed signature shows up here when compiling.
    ExpectMissingIdsRaise(
        {"UniversalObject", "Can't create UniversalObject without correct module/region object", "name", true}, sales,
        &CUniversalObjectModelService::CreateNewUniversalObjectByTemplate,
        &CUniversalObjectModelService::CommitUniversalObjectDatapackRow,
        &CUniversalObjectModelService::GenerateUniversalObjectDatapack,
        &CUniversalObjectModelService::RemoveUniversalObject);
    EXPECT_EQ(s.Value("SELECT count(*) FROM UniversalObject"), objects);
    EXPECT_EQ(s.Count("UniversalObject", "id = " + std::to_string(existing)), 1);
}

// The same object is shown twice, first without defaults and then with them, and its name is empty
// both times.
TEST_F(UniversalObjectService, TheDatapackShowsTheParentNamespaceAndFillsDefaultsOnlyWhenAsked)
{
    const long id = Create(kNoObjectId, Id("Region", "u-back"));
    Edit(id, [](OrmModel::CUniversalObject& o) {
        o.SetNamespace("\\Shop\\Back\\Tools");
        o.SetLocalNamespace("Tools");
    });
    // The handle and the service work on the same managed object: names set here without a flush
    // are what the datapack shows, and what the service sets can be read back through this handle.
    OrmModel::XUniversalObject object = Object(id);
    // Unflushed: the store computes the full name from the local one.
    object->SetName("");
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, id);
    EXPECT_EQ(SessionStoreTest::RowTexts(
                  datapack, {"id", "moduleId", "regionId", "name", "namespace", "local-namespace", "parent-namespace"}),
              std::vector<std::string>{std::to_string(id) + "|" + std::to_string(Id("Module", "u-sales")) +
                                       "|<null>||\\Shop\\Back\\Tools|Tools|\\Shop\\Back\\"});
    EXPECT_FALSE(row->IsModified()) << "read values are initial values";

    object->SetLocalNamespace("");
    // Read before the defaults are filled, to compare with the table afterwards.
    const std::string stored = s.Value("SELECT name FROM UniversalObject WHERE id = " + std::to_string(id));
    {
        // The block limits the spy to this one call, the only one that should ask for the default
        // name.
        CTranslationsSpy spy(false);
        Row(datapack, id, true);
        EXPECT_EQ(spy.m_contexts["Unnamed UniversalObject"],
                  std::set<std::string>{"Services::CUniversalObjectModelService"});
    }
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"name", "parent-namespace"}),
              std::vector<std::string>{"Unnamed UniversalObject|\\Shop\\Back\\Tools"})
        << "without a local namespace the whole namespace is the parent's";
    // Filling defaults is not a pure read: it sets the name on the managed object. The next line
    // shows that the table still has the old name, but a later flush could write it.
    EXPECT_EQ(S(object->GetName()), "Unnamed UniversalObject") << "left on the object";
    EXPECT_EQ(s.Value("SELECT name FROM UniversalObject WHERE id = " + std::to_string(id)), stored) << "not flushed";
}

// Some columns of the row are taken and some are ignored: name, class, type and colour are
// written, while the module, region and parent namespace of the row have no effect.
TEST_F(UniversalObjectService, TheCommitWritesTheRowAndRunsTheUpdateTemplateWithoutMovingTheObject)
{
    const long id = Create(Id("Module", "u-sales"), Id("Region", "u-archive"));
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, id);
    row->SetValueString(XString("local-name"), XString("Clock"));
    row->SetValueString(XString("class"), XString("Widget"));
    row->SetValueString(XString("type"), XString("device"));
    row->SetValueString(XString("color-text"), XString("#111111"));
    // This and the next two values name another place on purpose; the object must stay in u-sales
    // and u-archive.
    row->SetValueString(XString("moduleId"), XString::FromLong(Id("Module", "u-stock")));
    row->SetValueString(XString("regionId"), XString::FromLong(Id("Region", "u-back")));
    row->SetValueString(XString("parent-namespace"), XString("\\Elsewhere"));
    EXPECT_EQ(service.CommitUniversalObjectDatapackRow(s.em, *row), id);
    const std::string stored = Stored(id);
    // Cuts the text before its second bar: the inner find gives the first bar and the outer one
    // starts just behind it. From u-sales|u-archive|Widget|... the part u-sales|u-archive is left.
    EXPECT_EQ(stored.substr(0, stored.find('|', stored.find('|') + 1)), "u-sales|u-archive");
    // The description now begins with "updated Clock", where creation had left "object of Shop".
    // The template therefore ran with the new name already on the object.
    EXPECT_NE(stored.find("|Widget|device|updated Clock "), std::string::npos) << stored;
    // The row's column color-text is stored in the table column visTxtColor.
    EXPECT_EQ(s.Value("SELECT visTxtColor FROM UniversalObject WHERE id = " + std::to_string(id)), "#111111");
}

TEST_F(UniversalObjectService, ValidationAndTheRemoveQuestion)
{
    struct stCase
    {
        const char* name;
        const char* objectClass;
        std::vector<std::string> items;
    };
    // Each item is a column and its message. With both values empty both items are reported, in
    // this order, so the check does not stop at the first. A null name counts as a missing one.
    const stCase cases[] = {
        {"Clock", "Widget", {}},
        {"", "", {"name: Please enter Universal object name", "class: Please enter Universal object class"}},
        {"Clock", "", {"class: Please enter Universal object class"}},
        {nullptr, "Widget", {"name: Please enter Universal object name"}},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapackRow row;
        // Both branches have to be of type XString for the conditional expression; the second
        // makes a null text and not an empty one.
        row.SetValueString(XString("name"), c.name ? XString(c.name) : XString(XString::GetNullString()));
        row.SetValueString(XString("class"), XString(c.objectClass));
        Velkor::XValidatorResult result = service.ValidateUniversalObjectDatapackRow(s.em, row);
        EXPECT_EQ(Items(result), c.items) << (c.name ? c.name : "<null>") << " " << c.objectClass;
        // A row without faults gives an empty result handle and not a result with an empty list,
        // so callers have to test the handle first.
        EXPECT_EQ(result.IsEmpty(), c.items.empty());
    }

    const long id = Create(Id("Module", "u-sales"), kNoObjectId);
    // The second object shows that the removal takes only the one asked for.
    const long kept = Create(Id("Module", "u-sales"), kNoObjectId);
    // Read from the table, as the question quotes the stored name.
    const std::string name = s.Value("SELECT name FROM UniversalObject WHERE id = " + std::to_string(id));
    // Asking removes nothing: the object is still there for the removal below, which returns true.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, id);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Remove UniversalObject");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove UniversalObject [" + name + "] from your model?");
    EXPECT_TRUE(service.RemoveUniversalObject(s.em, id));
    EXPECT_EQ(s.Count("UniversalObject", "id = " + std::to_string(id)), 0);
    EXPECT_EQ(s.Count("UniversalObject", "id = " + std::to_string(kept)), 1);
}

TEST_F(UniversalObjectService, CoreAttributesShowFiveRowsAndCommitThroughTheRow)
{
    const long id = Create(Id("Module", "u-sales"), kNoObjectId);
    // All four values are set directly on the object, so the rows below show what is stored and
    // not what a template filled in.
    Edit(id, [](OrmModel::CUniversalObject& o) {
        o.SetLocalName("Clock");
        o.SetLocalNamespace("Tools");
        o.SetClass("Widget");
        o.SetType("device");
    });
    // The five rows are expected in this order. The edits follow: an empty class is refused with
    // its message, then Gadget is accepted.
    ExpectCoreAttributes(id,
                         {"name|local-name|string|Clock", "namespace|local-namespace|string|Tools",
                          "type|type|string|device", "class|class|string|Widget",
                          "description|description|string|object of Shop \\Shop"},
                         {{"class", "", {"class: Please enter Universal object class"}}, {"class", "Gadget", {}}});
    // Only the accepted edit reached the table, and the type, which was not edited, kept its
    // value.
    EXPECT_EQ(s.Value("SELECT class, type FROM UniversalObject WHERE id = " + std::to_string(id)), "Gadget|device");
}

// Three objects cover the cases of a save: one left as created, one edited through the row and one
// removed before the file is written.
TEST_F(UniversalObjectService, EditedObjectsSurviveSaveAndReopen)
{
    Create(Id("Module", "u-sales"), kNoObjectId);
    const long inRegion = Create(kNoObjectId, Id("Region", "u-back"));
    const long removed = Create(Id("Module", "u-stock"), kNoObjectId);
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, inRegion);
    // A value found nowhere else in the test, so that the search in the file can pick out this
    // object.
    row->SetValueString(XString("class"), XString("SavedClass"));
    service.CommitUniversalObjectDatapackRow(s.em, *row);
    service.RemoveUniversalObject(s.em, removed);

    // No ids are selected, since the reopened store may number its rows differently. The order by
    // module, region and class makes the two lists comparable.
    const std::string query =
        "SELECT m.uuid, ifnull(r.uuid, '<none>'), u.name, u.localName, u.namespace, u.localNamespace, "
        "ifnull(u.class, '<null>'), ifnull(u.type, '<null>'), u.description FROM UniversalObject u JOIN Module m ON "
        "m.id = u.module_id LEFT JOIN Region r ON r.id = u.region_id ORDER BY 1, 2, 7";
    const std::vector<std::string> saved = s.Rows(query);
    // Three were created and one removed. The query reads the whole table, so an object added to
    // the fixture project would change this number.
    ASSERT_EQ(saved.size(), 2u);
    s.project->SetTmpModifiedFlag(1);
    ASSERT_TRUE(::Services::CProjectSerializerService().SaveProject(s.session));
    // Looks into the file itself, independently of the reader: the object must stand directly
    // inside its region. This needs xmllint on the machine; the count is printed with a line
    // break.
    EXPECT_EQ(ModelTest::CommandOutput("xmllint --xpath "
                                       "'count(//region[@uuid=\"u-back\"]/universal-object[@class=\"SavedClass\"])' " +
                                       Quoted(s.Path("fixture.maroka"))),
              "1\n");

    // A second store that shares nothing with the session but the file, so rows that agree must
    // have come through it.
    SessionStoreTest::CTestStoreSessions fresh("universalObjectsReopened", VK_MODEL_OBJECTS_STORE);
    fresh.Open(s.File("fixture.maroka"));
    EXPECT_EQ(fresh.m_store.keeper.Rows(query.c_str()), saved);
}
TEST_F(UniversalObjectService, UnnamedObjectsShareTheirProjectAndSurviveSaveAndReopen)
{
    // Only the growth is checked, so objects already in the fixture would do no harm here.
    const long before = s.Count("UniversalObject");
    // Created as the editor does, without a name: several may stand in one project.
    const std::pair<long, long> places[] = {{Id("Module", "u-sales"), kNoObjectId},
                                            {Id("Module", "u-sales"), kNoObjectId},
                                            {kNoObjectId, Id("Region", "u-back")}};
    // The service is called directly because Create would give each object a name.
    for (const auto& place : places)
        EXPECT_EQ(Raised([&] { service.CreateNewUniversalObjectByTemplate(s.em, place.first, place.second); }), "")
            << place.first << " " << place.second;
    EXPECT_EQ(s.Count("UniversalObject"), before + 3);
    // The missing names are stored as NULL and not as empty text. SQLite treats NULLs as different
    // from each other in a unique index, whereas equal empty texts would collide.
    EXPECT_EQ(s.Count("UniversalObject", "name IS NULL"), 3);

    // The mark for a null name keeps it apart from an empty one, so a reopening that turned NULL
    // into empty text would fail. The two objects in u-sales tie in this order, but their rows
    // read the same, so the tie does no harm.
    const std::string query = "SELECT m.uuid, ifnull(r.uuid, '<none>'), ifnull(u.name, '<null>'), u.description FROM "
                              "UniversalObject u JOIN Module m ON m.id = u.module_id LEFT JOIN Region r ON r.id = "
                              "u.region_id ORDER BY 1, 2, 3";
    const std::vector<std::string> saved = s.Rows(query);
    s.project->SetTmpModifiedFlag(1);
    ASSERT_TRUE(::Services::CProjectSerializerService().SaveProject(s.session));
    SessionStoreTest::CTestStoreSessions fresh("unnamedObjectsReopened", VK_MODEL_OBJECTS_STORE);
    // The opening is a check of its own: reading several unnamed objects back must not raise.
    EXPECT_EQ(Raised([&] { fresh.Open(s.File("fixture.maroka")); }), "");
    EXPECT_EQ(fresh.m_store.keeper.Rows(query.c_str()), saved);
}
TEST_F(UniversalObjectService, NewObjectsConfirmedWithTheirDefaultsGetNamesFreeInTheProject)
{
    // Each new object shown with its defaults and committed unchanged, as a dialog confirmed at once.
    const std::pair<long, long> places[] = {{Id("Module", "u-sales"), kNoObjectId},
                                            {Id("Module", "u-sales"), kNoObjectId},
                                            {kNoObjectId, Id("Region", "u-back")}};
    std::vector<std::string> shown;
    for (const auto& place : places)
    {
        // The whole round runs inside Raised, so an exception is reported with its place and the
        // next round still runs; the list of shown names is then shorter.
        const std::string raised = Raised([&] {
            OrmModel::XUniversalObject object =
                service.CreateNewUniversalObjectByTemplate(s.em, place.first, place.second);
            Velkor::CDatapack datapack;
            // Asked for with defaults, so the row already holds a name that is free at this
            // moment. Each round has to commit before the next one asks, or the second object
            // would be offered the first one's name.
            Velkor::XDatapackRow row = Row(datapack, object->GetId(), true);
            shown.push_back(S(row->GetValue(XString("name"))));
            // The only value set by hand; the last query finds the three objects by it.
            row->SetValueString(XString("class"), XString("Widget"));
            service.CommitUniversalObjectDatapackRow(s.em, *row);
        });
        EXPECT_EQ(raised, "") << place.first << " " << place.second;
    }
    // The first object takes the plain default. The second finds \Shop\Unnamed UniversalObject
    // taken and gets a 2 at the end. The third stands under \Shop\Back, where the plain name is
    // not used yet.
    EXPECT_EQ(shown, (std::vector<std::string>{"Unnamed UniversalObject", "Unnamed UniversalObject2",
                                               "Unnamed UniversalObject"}))
        << "in the region the plain default is free under its namespace";
    // The table holds the full names, namespace and local name together, which is why the first
    // and third can share a local name. Ordering by id gives the order of creation.
    EXPECT_EQ(s.Rows("SELECT name FROM UniversalObject WHERE class = 'Widget' ORDER BY id"),
              (std::vector<std::string>{"\\Shop\\Unnamed UniversalObject", "\\Shop\\Unnamed UniversalObject2",
                                        "\\Shop\\Back\\Unnamed UniversalObject"}));
}
} // namespace
