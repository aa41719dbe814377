/*
 * Checks how links between stored rows are loaded, moved and cleared, for to-one links, lists and
 * one-to-one links with a back side. A test fetches rows by id through the repositories, works on
 * their accessors or directly on their holders, and then asks Selects() how many queries that
 * cost. Selects() empties the log as it counts, so a bare call to it starts a new measured stretch
 * and an expected number covers only what ran since the call before. Nothing is flushed to the
 * store during a test, so after a move the store and the rows in memory disagree on purpose, and
 * several checks depend on that.
 */
#include "fixtureStoreSupport.h"
#include "ormTestSupport.h"
#include "schema/testEntityManager.h"
#include "schema/testRepositories.h"

#include <algorithm>

using namespace TestSchema;
using OrmTest::S;
using OrmTest::ThrownMessage;

namespace
{
// The cast is unchecked, so the list may hold CDiagram rows only.
std::vector<int> IdsOf(const std::vector<IOrmObject*>& objects)
{
    std::vector<int> ids;
    for (IOrmObject* object : objects)
        ids.push_back(static_cast<CDiagram*>(object)->GetId());
    return ids;
}

// Keeps the order of the list, which lets a test look at the entry added last. The handle is
// dereferenced without a check and must hold a list; a list without rows gives an empty vector.
std::vector<int> IdsOf(XDiagramArray list)
{
    std::vector<int> ids;
    for (CDiagram* diagram : *list)
        ids.push_back(diagram->GetId());
    return ids;
}

// Works on its own copy, so the comparisons do not depend on the order in which rows were read or
// attached.
std::vector<int> Sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A store made by the structure creator with the fixture rows (projects 1 to 3, diagrams 10 to 14; project 1 has
// diagrams 10, 11 and 13 and main diagram 10) behind the test entity manager with the schema's repositories. Queries
// are counted through the connection's statement trace.
struct OrmLinks : ::testing::Test, OrmTest::stFixtureStore
{
    // Made in the constructor body because it is given the raw pointer of the repository map,
    // which is declared after it and so does not exist yet when this member is initialised.
    std::unique_ptr<CTestEntityManager> manager;
    std::unique_ptr<Velkor::Orm::CRepositoryMap> repositories{CreateTestRepositoryMap()};
    OrmTest::CChannelCapture log{Velkor::MessageCenter::g_channelLog};
    // Handles for the rows that Fetch and New give out as raw pointers. Those pointers can be used
    // until the destructor clears this vector.
    std::vector<XOrmObjectBase> kept;

    OrmLinks() : stFixtureStore("links.db")
    {
        // Gives project 2 a main diagram key that names no row, since the diagrams are 10 to 14.
        // The change is made before the manager is created, so no row in memory can still show an
        // earlier value.
        OrmTest::RunSqlite(path, "UPDATE Project SET main_diagram_id = 99 WHERE id = 2;");
        manager.reset(new CTestEntityManager(path, repositories.get()));
    }
    ~OrmLinks() override
    {
        // The rows go first, then the manager, while the repository map is still there. Left to
        // the implicit order, the reverse of the declarations, the map would be destroyed before
        // the manager that was given its pointer.
        kept.clear();
        manager.reset();
    }
    // Counts the captured texts that begin with "SQLite" and contain SELECT in capitals, one per
    // text however many SELECTs it holds. The log is cleared on the way out, so a second call
    // right after the first gives 0.
    size_t Selects()
    {
        size_t count = 0;
        for (const std::string& text : log.Texts("vkDatabase"))
            if (text.compare(0, 6, "SQLite") == 0 && text.find("SELECT") != std::string::npos)
                ++count;
        log.Clear();
        return count;
    }
    // Looks the row up by id through the repository, after handing that repository the test's
    // manager. T has to be the class the repository creates, because the cast at the end is
    // unchecked.
    template <class T>
    T* Fetch(CRepository& repository, int id)
    {
        repository.SetEntityManager(manager.get());
        CRepositoryParamList params;
        params.AddParam(Velkor::VariantValue(id));
        XOrmObjectBase found = repository.GetByIdParams(params, false);
        // The local handle ends with this call, so a second one is stored before the raw pointer
        // is returned.
        kept.push_back(found);
        return static_cast<T*>(found.GetPtr());
    }
    CProject* Project(int id)
    {
        return Fetch<CProject>(static_cast<CRepository&>(
                                   repositories->GetRepositoryInterface(CProjectEntity::Get().GetStaticObjectType())),
                               id);
    }
    CDiagram* Diagram(int id)
    {
        return Fetch<CDiagram>(static_cast<CRepository&>(
                                   repositories->GetRepositoryInterface(CDiagramEntity::Get().GetStaticObjectType())),
                               id);
    }
    // Gives a row that was never stored and has no key: its id reads 0x7FFFFFFE until SetId is
    // called. It goes into kept first, so a handle holds it before the manager is set.
    template <class T>
    T* New()
    {
        T* object = new T();
        kept.emplace_back(object);
        object->SetOwnerEntityManager(manager.get());
        return object;
    }
};
} // namespace

// Takes one link through its states. For diagram 11 the key 1 answers GetProjectId without a
// query, the first GetProject costs one SELECT, and later reads cost none because the link then
// holds the row.
TEST_F(OrmLinks, ToOneLinkOfAStoredRowLoadsOnceOnDemand)
{
    CDiagram* detail = Diagram(11);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Selects(), 1u);
    EXPECT_TRUE(detail->HasProject());
    EXPECT_TRUE(detail->GetHolder().m_project.IsNotLoaded());
    EXPECT_EQ(detail->GetProjectId(), 1);
    EXPECT_EQ(Selects(), 0u) << "the stored key answers";

    XProject project = detail->GetProject(false);
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ(project->GetId(), 1);
    EXPECT_EQ(Selects(), 1u);
    EXPECT_FALSE(detail->GetHolder().m_project.IsModified()) << "loading is no change";
    EXPECT_EQ(detail->GetProject(false).GetPtr(), project.GetPtr());
    EXPECT_EQ(Selects(), 0u);
    // A reload looks the row up again by its key: the identity map answers while the row is
    // there, the store once it is not.
    EXPECT_EQ(detail->GetProject(true).GetPtr(), project.GetPtr());
    EXPECT_EQ(Selects(), 0u);
    // With project 1 out of the identity map the forced reload has to go to the store, hence one
    // SELECT. The local handle still holds the earlier object, so only the id of the reread row is
    // checked, not its address.
    manager->GetIdentityMap().RemoveObject(project.GetPtr());
    XProject reread = detail->GetProject(true);
    EXPECT_EQ(Selects(), 1u);
    ASSERT_FALSE(reread.IsEmpty());
    EXPECT_EQ(reread->GetId(), 1);

    // identity map only: no query, and the link stays waiting on its key
    CDiagram* other = Diagram(12);
    Selects();
    // Project 2 is not in memory, so the identity map has no answer. That must not be taken as "no
    // such row": the link keeps its key and can still be loaded later, unlike a link whose key was
    // looked up in the store and not found.
    EXPECT_TRUE(other->GetHolder().m_project.GetAssociatedBaseObject(true, false).IsEmpty());
    EXPECT_EQ(Selects(), 0u);
    EXPECT_TRUE(other->GetHolder().m_project.IsNotLoaded());
    EXPECT_TRUE(other->HasProject());
}

// An empty answer from the store settles the link. HasMainDiagram turns from true to false, and
// the second GetMainDiagram runs no query because the link counts as loaded even though it holds
// nothing.
TEST_F(OrmLinks, AKeyThatNamesNoRowGivesAnEmptyLink)
{
    CProject* second = Project(2); // main_diagram_id 99
    Selects();
    EXPECT_TRUE(second->HasMainDiagram());
    EXPECT_EQ(second->GetMainDiagramId(), 99);
    EXPECT_TRUE(second->GetMainDiagram(false).IsEmpty());
    EXPECT_EQ(Selects(), 1u);
    EXPECT_FALSE(second->HasMainDiagram());
    EXPECT_FALSE(second->GetHolder().m_mainDiagram.IsNotLoaded());
    // Once the link is loaded the id comes from its empty target and no longer from the key. It
    // therefore reads 0x7FFFFFFE, as for a row without a key, while the key itself still holds 99.
    EXPECT_EQ(second->GetMainDiagramId(), 0x7FFFFFFE);
    EXPECT_TRUE(second->GetMainDiagram(false).IsEmpty());
    EXPECT_EQ(Selects(), 0u);
    // the stored value stays the loaded key
    EXPECT_EQ(S(second->GetHolder()
                    .m_mainDiagram.GetPrimaryKey(SerializationLoaded)
                    ->GetPropertyList()
                    .GetHolder(size_t(0))
                    .GetValueAsString(SerializationCurrent)),
              "99");
}

// The target gets its key only after it was linked. Until then the link holds an object but no key
// value; SetId(77) shows through the link at once, and the association key follows only when the
// owner's modified flags are reset.
TEST_F(OrmLinks, ALinkToANewRowStoresItsKeyAtTheReset)
{
    CProject* third = Project(3);
    CDiagram* fresh = New<CDiagram>();
    third->SetMainDiagram(fresh);
    auto& link = third->GetHolder().m_mainDiagram;
    EXPECT_TRUE(link.IsModified());
    EXPECT_TRUE(link.HasAssociatedObject(false));
    // HasAssociatedObject asks for the object and IsNull for the key, so both are true for a
    // target that has no id yet.
    EXPECT_TRUE(link.IsNull()) << "the target has no key yet";
    EXPECT_TRUE(link.GetAssociationKey().IsNull());
    // The state is pending because there is no key value to write for the link so far.
    EXPECT_EQ(link.IsAssociationEligibleToStore(SerializationModified), SerializationStateOptionalPending);
    Selects();
    EXPECT_EQ(third->GetMainDiagram(true).GetPtr(), fresh) << "a null key asks no repository";
    EXPECT_EQ(Selects(), 0u);
    fresh->SetId(77); // what the flush does to the inserted row
    EXPECT_EQ(third->GetMainDiagramId(), 77) << "the target's own key shows at once";
    EXPECT_TRUE(link.GetAssociationKey().IsNull());
    // This reset copies the target's id into the association key, which was null on the line
    // before and is 77 after it. It also clears the modified flags of the link and of the key.
    third->GetDataHolder().ResetModifiedFlag(SerializeAll);
    EXPECT_EQ(link.GetAssociationKey().GetColumn().GetCurrentValue(), 77);
    EXPECT_FALSE(link.IsModified());
    EXPECT_FALSE(link.GetAssociationKey().IsModified());

    // cleared with an empty row: loaded, empty, modified; the key keeps the old value
    third->SetMainDiagram(nullptr);
    EXPECT_FALSE(third->HasMainDiagram());
    EXPECT_EQ(third->GetMainDiagramId(), 0x7FFFFFFE);
    EXPECT_EQ(link.GetAssociationKey().GetColumn().GetCurrentValue(), 77);
}

// An owner without a key has nothing to query by. Even a forced load gives an empty list and
// leaves it marked not loaded, and a row added in memory survives such a load. AddDiagrams also
// sets the diagram's own link to the project.
TEST_F(OrmLinks, ANewOwnersListNeverQueries)
{
    CProject* fresh = New<CProject>();
    CDiagram* diagram = New<CDiagram>();
    Selects();
    EXPECT_TRUE(IdsOf(fresh->GetDiagrams(false)).empty());
    EXPECT_TRUE(IdsOf(fresh->GetDiagrams(true)).empty());
    EXPECT_FALSE(fresh->GetHolder().m_diagrams.HasAnyAssociatedObject(true));
    EXPECT_TRUE(fresh->GetHolder().m_diagrams.IsNotLoaded());
    fresh->AddDiagrams(diagram);
    EXPECT_EQ(fresh->GetDiagrams(true)->GetCount(), 1u);
    EXPECT_EQ(Selects(), 0u);
    EXPECT_EQ(diagram->GetProject(), fresh);
}

TEST_F(OrmLinks, AddMovesARowBetweenListsAndKeepsOneEntry)
{
    CProject* first = Project(1);
    CProject* second = Project(2);
    CDiagram* moved = Diagram(12); // of project 2
    Selects();
    // The list of project 2 is read before the move, so that the move has a loaded list to take
    // diagram 12 out of.
    EXPECT_EQ(Sorted(IdsOf(second->GetDiagrams(false))), std::vector<int>({12}));
    EXPECT_EQ(Selects(), 1u);

    first->AddDiagrams(moved);
    EXPECT_EQ(Selects(), 1u) << "the stored list is read before the first attach";
    EXPECT_EQ(Sorted(IdsOf(first->GetDiagrams(false))), std::vector<int>({10, 11, 12, 13}));
    EXPECT_TRUE(IdsOf(second->GetDiagrams(false)).empty());
    EXPECT_EQ(moved->GetProject(), first);
    EXPECT_TRUE(moved->GetHolder().m_project.IsModified());
    // Adding a row that is already in the list changes nothing: the count stays 4 instead of
    // becoming 5, and no query runs.
    first->AddDiagrams(moved);
    EXPECT_EQ(first->GetDiagrams(false)->GetCount(), 4u);
    EXPECT_EQ(Selects(), 0u);

    // A reload keeps the row that moved here and leaves out the one that moved away.
    EXPECT_EQ(Sorted(IdsOf(first->GetDiagrams(true))), std::vector<int>({10, 11, 12, 13}));
    EXPECT_TRUE(IdsOf(second->GetDiagrams(true)).empty());
    EXPECT_EQ(Selects(), 2u);

    // Remove: the row leaves the list, its link is cleared
    first->RemoveDiagrams(moved);
    EXPECT_EQ(Sorted(IdsOf(first->GetDiagrams(false))), std::vector<int>({10, 11, 13}));
    EXPECT_FALSE(moved->HasProject());
    // Clearing a to-one link with SetMainDiagram(nullptr) makes its id read 0x7FFFFFFE, but a
    // removal from a list leaves an id to read: 1, the project just left, and not the 2 that is in
    // the store.
    EXPECT_EQ(moved->GetProjectId(), 1) << "the key keeps the removed row's id";
}

TEST_F(OrmLinks, SetMovesTheRowAndLeavesATargetNotInMemoryAlone)
{
    CDiagram* detail = Diagram(12); // of project 2, which is not in memory
    CProject* first = Project(1);
    Selects();
    detail->SetProjectLinked(first);
    EXPECT_EQ(Selects(), 1u) << "only the new target's list is read";
    EXPECT_EQ(detail->GetProject(), first);
    EXPECT_EQ(Sorted(IdsOf(first->GetDiagrams(false))), std::vector<int>({10, 11, 12, 13}));

    CProject* third = Project(3);
    EXPECT_EQ(Sorted(IdsOf(third->GetDiagrams(false))), std::vector<int>({14}));
    Selects();
    detail->SetProjectLinked(third);
    // The lists of projects 1 and 3 are both loaded by now, so moving diagram 12 from one to the
    // other takes no query.
    EXPECT_EQ(Selects(), 0u);
    EXPECT_EQ(Sorted(IdsOf(first->GetDiagrams(false))), std::vector<int>({10, 11, 13}));
    EXPECT_EQ(Sorted(IdsOf(third->GetDiagrams(false))), std::vector<int>({12, 14}));

    // Project 2 read now does not list the row that left it in memory.
    CProject* second = Project(2);
    EXPECT_TRUE(IdsOf(second->GetDiagrams(false)).empty());
}

TEST_F(OrmLinks, AStoredListKeepsItsRowsWhenARowIsAdded)
{
    CProject* first = Project(1); // three diagrams in the store
    CDiagram* added = New<CDiagram>();
    added->SetName("added");
    Selects();
    // The stored rows are read before the new one is attached, giving 3 + 1 = 4. Without that read
    // the list would count as loaded with only the new row in it.
    first->AddDiagrams(added);
    EXPECT_EQ(Selects(), 1u);
    EXPECT_EQ(first->GetDiagrams(false)->GetCount(), 4u);
    EXPECT_EQ(first->GetDiagrams(true)->GetCount(), 4u) << "a reload keeps the row without a key";
    EXPECT_EQ(Selects(), 1u);
    EXPECT_EQ(IdsOf(first->GetDiagrams(false)).back(), 0x7FFFFFFE);

    // The holder's own attach (the result-set mapper's path) still marks the list loaded.
    CProject* third = Project(3);
    CDiagram* another = New<CDiagram>();
    Selects();
    // No stored rows are read here. Project 3 has diagram 14 in the store, yet the list ends up
    // with one entry and counts as loaded, so code that attaches this way has to supply the
    // complete list itself.
    third->GetHolder().m_diagrams.AttachAssociatedObject(another);
    EXPECT_FALSE(third->GetHolder().m_diagrams.IsNotLoaded());
    EXPECT_EQ(third->GetDiagrams(false)->GetCount(), 1u);
    EXPECT_EQ(Selects(), 0u);
}

TEST_F(OrmLinks, ListViewsAreListsOfTheirOwnWithTheSameRows)
{
    CProject* first = Project(1);
    auto& list = first->GetHolder().m_diagrams;
    XOrmObjectBaseArray untyped = list.GetAssociatedBaseObjectsArray(false);
    ASSERT_EQ(untyped->GetCount(), 3u);
    EXPECT_EQ(Sorted(IdsOf(list.GetAssociatedObjectList(false))), std::vector<int>({10, 11, 13}));
    XDiagramArray typed = first->GetDiagrams(false);
    // The base-typed array is a separate list object that holds the same row pointers. The typed
    // handle names the holder's own list, so two calls give the same address.
    EXPECT_NE(static_cast<void*>(untyped.GetPtr()), static_cast<void*>(typed.GetPtr()));
    for (CDiagram* diagram : *typed)
        EXPECT_TRUE(untyped->Contains(diagram));
    EXPECT_EQ(first->GetDiagrams(false).GetPtr(), typed.GetPtr()) << "the list handle shares the holder's list";
}

TEST_F(OrmLinks, OneToOneAttachDetachesEarlierPartners)
{
    CProject* first = Project(1); // main diagram 10
    CProject* third = Project(3);
    CDiagram* overview = Diagram(10);
    Selects();
    // Diagram 10 is already in memory and is found by its key without a query. The single SELECT
    // belongs to the back link.
    EXPECT_EQ(first->GetMainDiagram(false).GetPtr(), overview);
    XProject back = overview->GetMainOfProject(false);
    EXPECT_EQ(back.GetPtr(), first);
    EXPECT_EQ(Selects(), 1u) << "the back link is read once";

    // Moves diagram 10 from project 1 to project 3. Three ends have to agree afterwards: the new
    // owner, the diagram's back link and the earlier owner, which is also marked modified.
    third->SetMainDiagramLinked(overview);
    EXPECT_EQ(third->GetMainDiagram(false).GetPtr(), overview);
    EXPECT_EQ(overview->GetMainOfProject(false).GetPtr(), third);
    EXPECT_FALSE(first->HasMainDiagram()) << "the earlier owner lets go";
    EXPECT_TRUE(first->GetHolder().m_mainDiagram.IsModified());

    CDiagram* zeta = Diagram(14);
    Selects();
    // The same move made from the diagram's side: project 3 changes from diagram 10 to 14, and the
    // back link of 10 is emptied without a query. Only the back link of 14 has to be read, as the
    // store might name another owner for it.
    zeta->SetMainOfProject(third); // the owner's earlier partner lets go
    EXPECT_EQ(third->GetMainDiagram(false).GetPtr(), zeta);
    EXPECT_TRUE(overview->GetMainOfProject(false).IsEmpty());
    EXPECT_EQ(zeta->GetMainOfProject(false).GetPtr(), third);
    EXPECT_EQ(Selects(), 1u) << "the stored back link of the new partner is read first";

    // empty sides clear the other side
    TProjectMainDiagramMapper::AttachRef(zeta, nullptr);
    EXPECT_TRUE(zeta->GetMainOfProject(false).IsEmpty());
    EXPECT_FALSE(third->HasMainDiagram());
}

// Neither side of the stored pair is loaded, so nothing in memory connects diagram 10 with project
// 1. The attach has to read the diagram's back link first; otherwise projects 1 and 3 would both
// claim diagram 10.
TEST_F(OrmLinks, AStoredPartnerNotReadYetIsFoundBeforeTheAttach)
{
    CProject* first = Project(1); // main diagram 10, link not loaded
    CProject* third = Project(3);
    CDiagram* overview = Diagram(10);
    EXPECT_TRUE(overview->GetHolder().m_mainOfProject.IsNotLoaded());
    third->SetMainDiagramLinked(overview);
    EXPECT_FALSE(first->HasMainDiagram()) << "project 1 no longer claims diagram 10";
    EXPECT_EQ(overview->GetMainOfProject(false).GetPtr(), third);
}

// Every refused call must raise before it touches a link. The checks after the calls prove it: no
// query ran, both links are still waiting on their keys, nothing is marked modified and the
// project id is still 1.
TEST_F(OrmLinks, MapperPreconditionsRaiseBeforeAnythingChanges)
{
    CProject* first = Project(1);
    CDiagram* detail = Diagram(11);
    Selects();
    EXPECT_FALSE(ThrownMessage([&] { TDiagramProjectMapper::AttachRef(first, nullptr); }).empty());
    EXPECT_FALSE(ThrownMessage([&] { TDiagramProjectMapper::Detach(nullptr, detail); }).empty());
    EXPECT_FALSE(ThrownMessage([&] { TDiagramProjectMapper::Detach(first, nullptr); }).empty());
    EXPECT_FALSE(ThrownMessage([&] { TDiagramProjectMapper::DetachExistingOwner(nullptr); }).empty());
    // This mapper raises when both sides are null. One null side is valid for it and clears the
    // link of the other, whereas the list mapper above refuses a null diagram.
    EXPECT_FALSE(ThrownMessage([&] { TProjectMainDiagramMapper::AttachRef(nullptr, nullptr); }).empty());
    EXPECT_FALSE(ThrownMessage([&] { TProjectMainDiagramMapper::DetachExistingInverse(nullptr); }).empty());
    EXPECT_FALSE(ThrownMessage([&] {
                     CAssociationMapper1WO<CDiagram, CProject, CDiagramProjectAlias>::AttachRef(first, nullptr);
                 }).empty());
    EXPECT_EQ(Selects(), 0u);
    EXPECT_TRUE(first->GetHolder().m_diagrams.IsNotLoaded());
    EXPECT_TRUE(detail->GetHolder().m_project.IsNotLoaded());
    EXPECT_FALSE(detail->GetHolder().m_project.IsModified());
    EXPECT_EQ(detail->GetProjectId(), 1);

    // A row of another class raises the handle's conversion error and changes nothing.
    CDiagram* other = Diagram(12);
    const std::string message = ThrownMessage([&] { detail->GetHolder().m_project.AttachAssociatedObject(other); });
    // The 22 characters compared are the whole literal, so the rest of the message may vary. An
    // empty message, meaning that nothing was raised, fails the check too.
    EXPECT_EQ(message.compare(0, 22, "Can't convert ISmartOb"), 0) << message;
    EXPECT_TRUE(detail->GetHolder().m_project.IsNotLoaded());
    EXPECT_FALSE(detail->GetHolder().m_project.IsModified());
    EXPECT_EQ(ThrownMessage([&] {
                  first->GetHolder().m_diagrams.AttachAssociatedObject(first);
              }).compare(0, 22, "Can't convert ISmartOb"),
              0);
}

// The holder kinds share one set of calls. A call that does not fit the kind raises "not
// implemented" instead of returning an empty result, which could be mistaken for a link without
// rows.
TEST_F(OrmLinks, OperationsAHolderKindDoesNotSupportRaise)
{
    CProject* first = Project(1);
    CDiagram* detail = Diagram(11);
    auto& toOne = detail->GetHolder().m_project;
    auto& list = first->GetHolder().m_diagrams;
    auto& backLink = detail->GetHolder().m_mainOfProject;
    EXPECT_EQ(ThrownMessage([&] { toOne.GetAssociatedBaseObjectsArray(false); }), "not implemented");
    EXPECT_EQ(ThrownMessage([&] { toOne.HasAssociatedObject(first, false); }), "not implemented");
    EXPECT_EQ(ThrownMessage([&] { toOne.RemoveAssociatedObject(first); }), "not implemented");
    EXPECT_EQ(ThrownMessage([&] { list.GetAssociatedBaseObject(false, false); }), "not implemented");
    EXPECT_EQ(ThrownMessage([&] { list.RemoveAssociatedObject(); }), "not implemented");
    EXPECT_EQ(ThrownMessage([&] { backLink.GetAssociatedBaseObjectsArray(false); }), "not implemented");
    EXPECT_EQ(ThrownMessage([&] { backLink.RemoveAssociatedObject(first); }), "not implemented");
    EXPECT_TRUE(list.IsToMany());
    EXPECT_FALSE(toOne.IsToMany());
    EXPECT_TRUE(toOne.IsRequired());
    EXPECT_TRUE(detail->GetHolder().m_parent.IsSelfReferring());
    EXPECT_EQ(list.GetStaticObjectType(), CProjectDiagramsAlias::Get().GetStaticObjectType());
    // The back link has no key column of its own, since the key of this pair is kept in the
    // project's row; its key list is therefore empty.
    EXPECT_EQ(backLink.GetPrimaryKey(1)->GetPropertyList().GetSize(), 0u);

    // Reading the owner's keys again marks the lists and back links not loaded.
    EXPECT_EQ(list.GetAssociatedObjectList(false).size(), 3u);
    list.GetPrimaryKeyForLoad();
    EXPECT_TRUE(list.IsNotLoaded());
}

TEST_F(OrmLinks, AKeyReadAgainReplacesTheRowInMemory)
{
    CProject* first = Project(1);
    CDiagram* overview = Diagram(10);
    EXPECT_EQ(first->GetMainDiagram(false).GetPtr(), overview);
    auto& link = first->GetHolder().m_mainDiagram;
    // The row's keys are read again (a reload of the row) and name diagram 11 now.
    OrmTest::CStringList keys;
    keys.Insert(XString("11"));
    link.LoadAssociationKeyFromVector(static_cast<const Velkor::Orm::string_iterable_type&>(keys));
    // A reset copies the id of an attached target into the key, as the test with id 77 shows.
    // Loading the key must therefore let go of diagram 10 first, or this call would write 10 back
    // over the 11 just read.
    link.ResetModifiedFlag();
    EXPECT_TRUE(link.IsNotLoaded());
    EXPECT_EQ(link.GetAssociatedObject(), nullptr) << "the key, not the earlier row, stands for the link";
    EXPECT_EQ(link.GetAssociationKey().GetColumn().GetCurrentValue(), 11) << "not overwritten by the earlier row";
    EXPECT_EQ(first->GetMainDiagramId(), 11);
    XDiagram detail = first->GetMainDiagram(false);
    ASSERT_FALSE(detail.IsEmpty());
    EXPECT_EQ(detail->GetId(), 11);
}
