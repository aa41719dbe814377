// The comment service over the fixture project: creation in a module or region from the
// templates, the comment datapack, validation, commit, removal, core attributes, and a project
// with edited comments saved and opened again.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelComment.h"
#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CCommentRepository.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CCommentModelService;

// Passed for a module or region that is not given. It is no error by itself: creation succeeds as
// long as the other argument names an existing object.
const long kNoCommentId = Velkor::kNullInteger;

// The service and the store session s come from the base class. The helpers here let a test create
// a comment, read its row back in SQL, and load its datapack without repeating those steps.
class CommentService : public CServiceTest<CCommentModelService>
{
protected:
    CommentService() : CServiceTest("commentService") {}

    // A new comment, flushed by the template, and its id.
    long Create(long moduleId, long regionId)
    {
        // Declared outside the lambda so that the new object outlives the call. Raised hands back
        // the text of the exception, and an empty text means that the creation went through.
        OrmModel::XComment comment;
        const std::string raised =
            Raised([&] { comment = service.CreateNewCommentByTemplate(s.em, moduleId, regionId); });
        EXPECT_EQ(raised, "");
        EXPECT_FALSE(comment.IsEmpty());
        // The EXPECT above doesn't end the function, so an empty comment can get this far; -1
        // avoids dereferencing it and lets the calling test go on to fail its own checks.
        return comment.IsEmpty() ? -1 : comment->GetId();
    }
    // Module uuid, region uuid, caption and description of a comment's row.
    std::string Stored(long id)
    {
        return s.Value("SELECT m.uuid, ifnull(r.uuid, '<none>'), c.caption, c.description FROM Comment c JOIN Module "
                       "m ON m.id = c.module_id LEFT JOIN Region r ON r.id = c.region_id WHERE c.id = " +
                       std::to_string(id));
    }
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long id, bool fillDefaults = false)
    {
        // The two calls belong together and in this order. Running them again on a datapack that
        // is already filled leaves one row, which the test of the defaults relies on, so row 0 is
        // the comment asked for.
        service.InitializeCommentDatapack(datapack);
        service.GenerateCommentDatapack(s.em, datapack, id, fillDefaults);
        return datapack.GetRow(0);
    }
};

TEST_F(CommentService, CreationTakesTheRegionAsParentAndTheMarksFromTheModule)
{
    struct stCase
    {
        const char* module;
        const char* region;
        std::string stored;
    };
    // With just a region given, the stored module is the one the region belongs to: no module and
    // u-back give u-sales|u-back. With both given the region decides the stored module as well, so
    // u-stock and u-back also store u-sales.
    const stCase cases[] = {
        {"u-sales", nullptr, "u-sales|<none>|note of Shop|comment of Shop \\Shop"},
        {nullptr, "u-back", "u-sales|u-back|note of Shop|comment of Shop \\Shop"},
        {"u-sales", "u-archive", "u-sales|u-archive|note of Shop|comment of Shop \\Shop"},
        // A region of another module is still the parent; the marks come from the module id.
        {"u-stock", "u-back", "u-sales|u-back|note of Stock|comment of Stock \\Stock"},
    };
    for (const stCase& c : cases)
    {
        // The uuids are turned into ids here, and a null pointer becomes the "not given" id
        // instead of being looked up.
        const long id =
            Create(c.module ? Id("Module", c.module) : kNoCommentId, c.region ? Id("Region", c.region) : kNoCommentId);
        EXPECT_EQ(Stored(id), c.stored) << (c.module ? c.module : "-") << " " << (c.region ? c.region : "-");
    }
}

TEST_F(CommentService, IdsThatNameNothingRaiseBeforeAnyWrite)
{
    // The methods go in as member pointers, so the shared check makes the calls itself. The id of
    // u-sales gives it one module that does exist.
    ExpectMissingIdsRaise({"Comment", "Can't create comment without correct module/region object", "caption", false},
                          Id("Module", "u-sales"), &CCommentModelService::CreateNewCommentByTemplate,
                          &CCommentModelService::CommitCommentDatapackRow,
                          &CCommentModelService::GenerateCommentDatapack, &CCommentModelService::RemoveComment);
}

TEST_F(CommentService, TheDatapackFillsDefaultsOnlyWhenAskedAndNeverTheRegion)
{
    const long id = Create(kNoCommentId, Id("Region", "u-back"));
    s.Sql("UPDATE Comment SET caption = '', visTxtColor = 'red' WHERE id = " + std::to_string(id));
    // The UPDATE goes past the entity manager, which may still hold the comment as created.
    // Without the Clear the service could work on that object, with its caption "note of Shop" and
    // no red text colour.
    s.em.Clear();
    // Loaded before the service runs, so that the last checks can look at the very object the
    // service changes.
    OrmModel::XComment comment = s.Load<OrmModel::XComment>(OrmModel::RepositoryList(s.em).GetCommentRepository(), id);
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, id);
    // The comment lies in u-back, yet regionId reads <null>, while moduleId is filled with
    // u-sales. The two bars in a row are the empty caption.
    EXPECT_EQ(
        SessionStoreTest::RowTexts(datapack, {"id", "moduleId", "regionId", "caption", "color-text"}),
        std::vector<std::string>{std::to_string(id) + "|" + std::to_string(Id("Module", "u-sales")) + "|<null>||red"});
    EXPECT_FALSE(row->IsModified()) << "read values are initial values";
    {
        // The block limits the spy to the generation with defaults, so the recorded context comes
        // from that call.
        CTranslationsSpy spy(false);
        Row(datapack, id, true);
        EXPECT_EQ(spy.m_contexts["Unnamed Comment"], std::set<std::string>{"Services::CCommentModelService"});
    }
    // The default replaces the empty caption, whereas the colour already holds a value and stays
    // red.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"caption", "color-text"}),
              std::vector<std::string>{"Unnamed Comment|red"});
    EXPECT_EQ(S(comment->GetCaption()), "Unnamed Comment") << "left on the object";
    // The object and its row differ at this point: "Unnamed Comment" in memory, an empty caption
    // in the table. Whoever asks for defaults must expect the loaded comment to be changed.
    EXPECT_EQ(s.Value("SELECT caption FROM Comment WHERE id = " + std::to_string(id)), "") << "not flushed";
}

TEST_F(CommentService, TheCommitWritesTheRowAndRunsTheUpdateTemplateWithoutMovingTheComment)
{
    const long id = Create(Id("Module", "u-sales"), Id("Region", "u-archive"));
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, id);
    row->SetValueString(XString("caption"), XString("Read me"));
    row->SetValueString(XString("color-text"), XString("#111111"));
    row->SetValueString(XString("color-background"), XString("#eeeeee"));
    // Both ids are set to other objects that exist, so the unchanged u-sales|u-archive below shows
    // that the commit leaves the parent alone, not that it failed to find the new one.
    row->SetValueString(XString("moduleId"), XString::FromLong(Id("Module", "u-stock")));
    row->SetValueString(XString("regionId"), XString::FromLong(Id("Region", "u-back")));
    EXPECT_EQ(service.CommitCommentDatapackRow(s.em, *row), id);
    // The caption comes from the row, and the description is written anew from it and the module:
    // "Read me" and Shop give "updated Read me Shop \Shop".
    EXPECT_EQ(Stored(id), "u-sales|u-archive|Read me|updated Read me Shop \\Shop");
    EXPECT_EQ(s.Value("SELECT visTxtColor, visBgColor FROM Comment WHERE id = " + std::to_string(id)),
              "#111111|#eeeeee");
}

TEST_F(CommentService, ValidationAndTheRemoveQuestion)
{
    struct stCase
    {
        XString caption;
        std::vector<std::string> items;
    };
    // An empty and a null caption are refused alike. The item is reported under "name" although
    // the value sits in the column "caption".
    const stCase cases[] = {{XString("A note"), {}},
                            {XString(""), {"name: Please enter comment caption"}},
                            {XString(XString::GetNullString()), {"name: Please enter comment caption"}}};
    for (const stCase& c : cases)
    {
        Velkor::CDatapackRow row;
        row.SetValueString(XString("caption"), c.caption);
        EXPECT_EQ(Items(service.ValidateCommentDatapackRow(s.em, row)), c.items) << S(c.caption);
    }

    const long id = Create(Id("Module", "u-sales"), kNoCommentId);
    // A second comment in the same module, so that the counts below show the removal takes one row
    // and leaves its neighbour.
    const long kept = Create(Id("Module", "u-sales"), kNoCommentId);
    // Asking the question removes nothing: the comment is still there for RemoveComment
    // afterwards. The message carries the present caption in brackets.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, id);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Remove Comment");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove comment [note of Shop] from your model?");
    EXPECT_TRUE(service.RemoveComment(s.em, id));
    EXPECT_EQ(s.Count("Comment", "id = " + std::to_string(id)), 0);
    EXPECT_EQ(s.Count("Comment", "id = " + std::to_string(kept)), 1);
}

TEST_F(CommentService, CoreAttributesShowAndCommitTheCaptionAndDescription)
{
    const long id = Create(Id("Module", "u-sales"), kNoCommentId);
    // The empty caption must come back with an item and "Renamed" without one. The row read
    // afterwards shows that the accepted edit was written and the description rebuilt from it.
    ExpectCoreAttributes(
        id, {"caption|caption|string|note of Shop", "description|description|string|comment of Shop \\Shop"},
        {{"caption", "", {"name: Please enter comment caption"}}, {"caption", "Renamed", {}}});
    EXPECT_EQ(Stored(id), "u-sales|<none>|Renamed|updated Renamed Shop \\Shop");
}

TEST_F(CommentService, EditedCommentsSurviveSaveAndReopen)
{
    const long inModule = Create(Id("Module", "u-sales"), kNoCommentId);
    const long inRegion = Create(kNoCommentId, Id("Region", "u-back"));
    const long removed = Create(Id("Module", "u-stock"), kNoCommentId);
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, inRegion);
    row->SetValueString(XString("caption"), XString("Saved caption"));
    service.CommitCommentDatapackRow(s.em, *row);
    service.RemoveComment(s.em, removed);

    // Module and region appear as uuids and the comment's own id is left out, because ids need not
    // be the same in another store. Sorting by caption and description gives both stores one
    // order.
    const std::string query = "SELECT m.uuid, ifnull(r.uuid, '<none>'), c.caption, c.description, "
                              "ifnull(c.visTxtColor, '<null>'), ifnull(c.visBgColor, '<null>') FROM Comment c JOIN "
                              "Module m ON m.id = c.module_id LEFT JOIN Region r ON r.id = c.region_id ORDER BY 3, 4";
    const std::vector<std::string> saved = s.Rows(query);
    // Three comments created and one removed leave two. The assertion also keeps the last
    // comparison from passing on two empty lists.
    ASSERT_EQ(saved.size(), 2u);
    s.project->SetTmpModifiedFlag(1);
    ASSERT_TRUE(::Services::CProjectSerializerService().SaveProject(s.session));
    // The path asks for the comment as a direct child of u-back, so it checks the nesting in the
    // file and not just the caption. The newline in the expected text is the one xmllint prints
    // after the count.
    EXPECT_EQ(ModelTest::CommandOutput("xmllint --xpath 'count(//region[@uuid=\"u-back\"]/comment[@caption=\"Saved "
                                       "caption\"])' " +
                                       Quoted(s.Path("fixture.maroka"))),
              "1\n")
        << ReadFile(s.File("fixture.maroka").toStdString());

    // The second store gets its comments from the saved file, so equal rows mean that the file
    // carries every compared column.
    SessionStoreTest::CTestStoreSessions fresh("commentsReopened", VK_MODEL_OBJECTS_STORE);
    fresh.Open(s.File("fixture.maroka"));
    EXPECT_EQ(fresh.m_store.keeper.Rows(query.c_str()), saved);
    (void)inModule;
}
} // namespace
