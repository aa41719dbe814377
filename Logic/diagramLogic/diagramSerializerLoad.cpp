/*
 * Walks the serializer tree from the project down, reads each kind's rows and hands them to that
 * kind's serializer to fill the diagram. One changed flag is passed by reference through the walk:
 * once it is up, the kinds still to come read all their rows and the earlier siblings are read
 * again. Layout input gathers in a member list during the walk and reaches the area manager
 * afterwards, then deleted objects go, and a changed diagram is laid out and its geometry stored.
 * The constructor holds editor updates back and the destructor lets them run, so the loader's
 * lifetime must enclose the whole load.
 */
#include "Logic/diagramLogic/diagramSerializerLoad.h"

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ManagerEditorUpdate.h"
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/ERD/Model.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorBase/OrmModel/Behaviors/iModelDiagramObject.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramLayoutRelations.h"
#include "Logic/diagramLogic/diagramModelObjects.h"
#include "Logic/diagramLogic/diagramObjectTypeTranslator.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerProject.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "Logic/modelLogic/rootTypesHelper.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerInnerNonUniformHeap.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <algorithm>
#include <set>
#include <string>

namespace Logic
{
namespace
{
void Progress(const char* text)
{
    // The location is that of this helper, so every message sent through it reports the same place
    // whoever calls.
    const Velkor::stLocationInfo location(__FILE__, __LINE__, __func__);
    Velkor::ProgressTranslated("status", location, text);
}

// Gives null when the model has no editor, so callers test the result before they use it.
Diagram::IManagerEditorUpdate* EditorUpdate(Diagram::ERD::CModel& model)
{
    Diagram::CManagerEditor* editor = model.GetManagerEditor();
    return editor ? editor->GetAs<Diagram::IManagerEditorUpdate>() : nullptr;
}

} // namespace

// The tables written since their kind last cleared its dirty flags, as the store tells them; where
// it can't (a store other than SQLite, or one opened again since) every table counts as written.
class CDiagramSerializerLoad::CWrittenTables
{
public:
    // The callback captures this, so the object must stay where it is while the recording runs.
    // Another kind of connection makes the cast null, and a store that refuses to record is
    // dropped as well; both leave m_store null, which Written takes as everything written.
    explicit CWrittenTables(Velkor::Orm::IOrmEntityManager& entityManager)
        : m_store(dynamic_cast<Velkor::Database::CSqliteConnection*>(entityManager.GetDatabaseConnection()))
    {
        if (m_store && !m_store->RecordRowWrites([this](const char* table) { Heard(table); }))
            m_store = nullptr;
    }
    ~CWrittenTables()
    {
        // The store would otherwise keep a callback into a destroyed object.
        if (m_store)
            m_store->RecordRowWrites(nullptr);
    }
    // A copy would share the connection, and its destructor would end the recording the first
    // object still relies on.
    CWrittenTables(const CWrittenTables&) = delete;
    CWrittenTables& operator=(const CWrittenTables&) = delete;

    void Cleared(const XString& table)
    {
        m_written.erase(Key(table.GetString()));
        // Without this a later write could be lost. If T is written, cleared and written again
        // while m_last still says T, Heard returns early and T never gets back into the set.
        m_last.clear();
    }
    bool Written(const XString& table) const
    {
        return !m_store || !m_store->IsRecordingRowWrites() || m_written.count(Key(table.GetString())) != 0;
    }

private:
    // Table names are compared as the store does, ignoring ASCII case.
    static std::string Key(const char* table)
    {
        std::string key(table);
        // Only A to Z are folded, so bytes outside ASCII stay as they are and the locale plays no
        // part: Orders and ORDERS both become orders.
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return key;
    }
    // Rows come mostly many of one table in a row: the name is kept only when it changes.
    void Heard(const char* table)
    {
        // This test is case sensitive, unlike the keys. A name that comes in another case merely
        // goes on to the insert, where the set drops the duplicate.
        if (m_last == table)
            return;
        m_last = table;
        m_written.insert(Key(table));
    }

    Velkor::Database::CSqliteConnection* m_store;
    std::set<std::string> m_written;
    std::string m_last;
};

namespace
{
// The rows all count as dirty: none of them is drawn yet.
void MarkDirty(Velkor::Orm::XArrayResult& rows)
{
    // Kinds without a result or without a dirtyFlag column are left as they are.
    if (!rows.Get() || rows->GetColumnPosition("dirtyFlag") < 0)
        return;
    for (size_t i = 0; i < rows->GetRowsCount(); ++i)
        rows->ChangeRowData(i, "dirtyFlag", "1");
}
} // namespace

// The model, settings and entity manager are held by reference and must outlive the loader.
CDiagramSerializerLoad::CDiagramSerializerLoad(Diagram::ERD::CModel& model,
                                               Velkor::Orm::IOrmEntityManager& entityManager,
                                               stLoaderSettings& settings)
    : CDiagramSerializerCore(entityManager), m_settings(settings), m_model(model),
      m_pAreaManager(new Area::CAreaManager())
{
    if (Diagram::IManagerEditorUpdate* update = EditorUpdate(m_model))
        update->EnableUpdate(false);
    Progress("Loading diagram objects");
}

CDiagramSerializerLoad::~CDiagramSerializerLoad()
{
    if (Diagram::CManagerEditor* editor = m_model.GetManagerEditor())
    {
        Progress("Updating all diagram objects");
        // Updates are switched on before the editor is notified. A model without an editor skips
        // both steps.
        if (Diagram::IManagerEditorUpdate* update = editor->GetAs<Diagram::IManagerEditorUpdate>())
            update->EnableUpdate(true);
        editor->NotifyToolArrowOperationHack(static_cast<Diagram::CManagerEditorToolArrow::TenmOperation>(2));
    }
    m_pAreaManager.reset();
}

// The order of the steps matters: the tree is read first, layout input is handed over only when
// every kind is loaded, and the second clearing of dirty flags comes after the last write of the
// load.
void CDiagramSerializerLoad::LoadFromProjectById(long projectId)
{
    CWrittenTables written(m_entityManager);
    m_pWritten = &written;
    // m_pWritten points at a local, so it has to be reset on every way out, exceptions included.
    // Being declared after written, this guard is destroyed first, and the member never points at
    // a dead object.
    struct stForget
    {
        CWrittenTables*& written;
        ~stForget() { written = nullptr; }
    } forget{m_pWritten};
    bool changed = false;
    stDiagramLoaderGroupInitter initter;
    CDiagramSerializerFixMissingValues fixer(m_entityManager);
    CDiagramSerializerProject root;
    // A load that threw may have left entries here and in the two containers cleared below, so
    // each load starts them empty.
    m_listLayoutInputs.clear();
    // The dirty flags say what changed since the diagram that was drawn last; a diagram that
    // holds nothing yet has drawn none of the rows.
    m_bNothingDrawn = m_model.GetAreas().GetChildren().empty() && m_model.GetRelations().GetChildren().empty();
    m_setFilled.clear();
    m_listReset.clear();
    LoadObjectsFromModel(projectId, root, changed, initter, fixer);
    for (auto& input : m_listLayoutInputs)
        input.first->FillAutoArranger(m_model, input.second, *m_pAreaManager);
    m_listLayoutInputs.clear();
    fixer.CommitAllFixes();
    RemoveDeletedObjectsFromDiagram(projectId);
    if (changed && !m_settings.m_bSkipRearrange)
    {
        Progress("Rearranging diagram objects");
        RearrangeDiagramObjects(projectId);
    }
    // The fixes and the stored layout are the diagram's own writes: what they marked is drawn. A
    // table no statement wrote since its kind cleared it has nothing to clear.
    for (CDiagramSerializerObjectBase* serializer : m_listReset)
        if (serializer->HasOwnTable() && written.Written(serializer->GetDatabaseEntityName(m_entityManager)))
            ResetDirtyFlag(*serializer, projectId);
    m_listReset.clear();
    if (m_model.GetManagerEditor())
    {
        Progress("Initializing all diagram objects");
        initter.InitAllRequired();
    }
}

void CDiagramSerializerLoad::LoadFromProjectObject(OrmModel::XProject& project)
{
    LoadFromProjectById(static_cast<long>(project->GetId()));
}

// Handles one kind and, by recursion, everything below it: own rows first, then the children, then
// the dirty flags and the layout input. The changed flag is both input and output; raised by an
// earlier kind, it makes this one read all rows instead of the dirty ones.
void CDiagramSerializerLoad::LoadObjectsFromModel(long projectId, CDiagramSerializerObjectBase& serializer,
                                                  bool& changed, stDiagramLoaderGroupInitter& initter,
                                                  CDiagramSerializerFixMissingValues& fixer)
{
    const XString rootType = CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(serializer.GetEntityType());
    Velkor::Debug::vkProgressAccessor().SetProgressMessageFmt("status", "Loading diagram objects [%ts]", rootType);
    // Kept because changed may rise further down, while the code after the children must know how
    // the rows were read at the start.
    const bool changedOnEntry = changed;
    const bool readAll = changedOnEntry || m_bNothingDrawn;
    Velkor::Orm::XArrayResult rows = GetObjectsVisualDataResult(projectId, serializer, !readAll);
    // The insert succeeds only on a serializer's first visit, so a repeated visit in the same load
    // doesn't mark its rows dirty again.
    if (m_bNothingDrawn && m_setFilled.insert(&serializer).second)
        MarkDirty(rows);
    if (rows.Get() && rows->GetRowsCount() != 0)
    {
        serializer.CheckAndComputeMissingData(rows, m_settings, fixer);
        serializer.FillDiagram(m_model, rows, m_settings, initter, changed);
    }
    // Fixes for this kind are committed before its children read their rows and before its own
    // flags are cleared.
    fixer.CommitAllFixes();

    std::list<const char*> children;
    serializer.FillListOfChildSerializers(children);
    for (auto child = children.begin(); child != children.end(); ++child)
    {
        CDiagramSerializerObjectBase* childSerializer = GetSerializerForObject(*child);
        // Take children A, B and C where B raises the flag. A is then loaded again in full, while
        // C enters with the flag already up, reads everything by itself and causes no further
        // repeat. A added no layout input the first time, because it returned with the flag down,
        // so the repeat doesn't enter it twice.
        const bool before = changed;
        LoadObjectsFromModel(projectId, *childSerializer, changed, initter, fixer);
        if (before || !changed)
            continue;
        // The change came late: the earlier siblings read their rows in full now.
        for (auto earlier = children.begin(); earlier != child; ++earlier)
            LoadObjectsFromModel(projectId, *GetSerializerForObject(*earlier), changed, initter, fixer);
    }

    ResetDirtyFlag(serializer, projectId);
    // A serializer visited again keeps its first place, so the final pass handles it once.
    if (std::find(m_listReset.begin(), m_listReset.end(), &serializer) == m_listReset.end())
        m_listReset.push_back(&serializer);
    if (!changed)
        return;
    // The rows at hand hold only the dirty ones if the flag rose in this kind or below it, but
    // layout needs every box, so they are read again in full.
    if (!readAll)
        rows = GetObjectsVisualDataResult(projectId, serializer, false);
    // Children have added their entries by now, so a parent's input follows that of its children.
    m_listLayoutInputs.emplace_back(&serializer, rows);
}

void CDiagramSerializerLoad::ResetDirtyFlag(CDiagramSerializerObjectBase& serializer, long projectId)
{
    serializer.ResetDirtyFlag(m_entityManager, projectId);
    // The note must follow the reset: a reset that writes the table is itself heard, and noting it
    // first would leave the table counted as written. The pointer is null when no
    // LoadFromProjectById is running.
    if (m_pWritten && serializer.HasOwnTable())
        m_pWritten->Cleared(serializer.GetDatabaseEntityName(m_entityManager));
}

Velkor::Orm::XArrayResult CDiagramSerializerLoad::GetObjectsVisualDataResult(long projectId,
                                                                             CDiagramSerializerObjectBase& serializer,
                                                                             bool onlyDirty)
{
    return serializer.ReadRows(m_entityManager, projectId, onlyDirty);
}

void CDiagramSerializerLoad::RemoveDeletedObjectsFromDiagram(long projectId)
{
    std::list<long> uids;
    DiagramModelObjects::GetAndClearListOfDeletedObjectUids(m_entityManager, uids, projectId);
    // Dependents are collected apart so that the loop doesn't walk over them; only one level is
    // followed. If 5 is deleted and has dependents 8 and 9, the list becomes 5, 8, 9, and
    // dependents of 8 are not looked up.
    std::list<long> derived;
    for (long uid : uids)
    {
        auto found = m_model.GetDependentUIDs().find(uid);
        if (found != m_model.GetDependentUIDs().end())
            derived.insert(derived.end(), found->second.begin(), found->second.end());
    }
    uids.splice(uids.end(), derived);
    for (long uid : uids)
        if (Diagram::CObject* object = m_model.GetObjectByUID(uid))
            object->Delete();
}

void CDiagramSerializerLoad::RearrangeDiagramObjects(long projectId)
{
    // Bit 0 stands for horizontal centring and bit 1 for vertical, so both together give 3.
    const int flags = (m_settings.m_bCenterHorizontally ? 1 : 0) | ((m_settings.m_bCenterVertically ? 1 : 0) << 1);
    FeedLayoutRelations(m_model, *m_pAreaManager);
    m_pAreaManager->RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, flags);
    const std::list<const Area::CArea*> areas = m_pAreaManager->GetListOfRepositionedAreas();

    // Boxes whose model objects are not in memory are written straight into their rows; the
    // others (and the project) through their model objects and the flush.
    CDiagramSerializerRowGeometry rows(m_entityManager);
    std::list<const Area::CArea*> throughObjects;
    for (const Area::CArea* area : areas)
    {
        const long uid = area->m_nId;
        Diagram::CObject* object = m_model.GetObjectByUID(uid);
        // Both checks throw before the storing steps below begin, though boxes earlier in the list
        // have already moved in the diagram.
        if (!object)
            VK_THROW_EXCEPTION_MSG("Integrity error, object with uuid [%d] is null", uid);
        auto* rectangle = dynamic_cast<Diagram::CObjectRectangle*>(object);
        if (!rectangle)
            VK_THROW_EXCEPTION_MSG("Diagram integrity error, cant convert object to CObjectRectange");
        QRectEx rect = *area;
        // The area includes its outer margins; they are taken off to get the rectangle of the box.
        Area::CArea::DeflateRectHelper(rect, area->m_rcOuterMargins);
        const int ox = area->m_ptOffset.x();
        const int oy = area->m_ptOffset.y();
        // With left 100, right 300 and a horizontal offset of 20, the position becomes 80 and
        // SetSize receives -20 and 220 for x.
        rectangle->SetPosition(double(rect.left - ox), double(rect.top - oy));
        rectangle->SetSize(double(-ox), double(-oy), double((rect.right - rect.left) + ox),
                           double((rect.bottom - rect.top) + oy));
        if (!rows.Queue(object, projectId))
            throughObjects.push_back(area);
    }

    CDiagramSerializerSave save(m_entityManager);
    // The container and the preloader live only inside this lambda, and the flush is called here
    // too, so the preloaded objects stay alive until they are written.
    const auto storeThroughObjects = [&]() {
        TDiagramHeapContainer container;
        CDiagramObjectPreloader preloader(m_model, m_entityManager);
        preloader.PreloadAreasFromDatabase(throughObjects, container);
        for (const Area::CArea* area : throughObjects)
        {
            Diagram::CObject* object = m_model.GetObjectByUID(area->m_nId);
            // An object whose uid is -1 is not looked up. It takes the overload without a model
            // object, as does any object the preload did not find.
            Velkor::Orm::IOrmObject* preloaded =
                object->GetUID() == -1 ? nullptr : preloader.GetPreloadedObject(area->m_nId);
            if (preloaded)
            {
                Velkor::Orm::XOrmObjectBase modelObject;
                modelObject.Attach(preloaded);
                save.StoreRearrangedObjectInfo(object, modelObject);
            }
            else
                save.StoreRearrangedObjectInfo(object);
        }
        m_entityManager.Flush();
    };
    // With no rows to write directly, the flush is the only write and no transaction is opened
    // here.
    if (rows.IsEmpty())
    {
        storeThroughObjects();
        return;
    }
    // The rows and the flush go in one transaction.
    Velkor::Database::CConnection& connection = *m_entityManager.GetDatabaseConnection();
    if (!connection.BeginTransaction())
        VK_THROW_EXCEPTION_MSG("Flush could not begin a transaction");
    try
    {
        // A row the store lacks fails as its model object's store-back fails.
        for (Diagram::CObject* object : rows.Write())
            save.StoreRearrangedObjectInfo(object);
        // Called even when throughObjects is empty, since its flush also has to carry the objects
        // stored by the loop above.
        storeThroughObjects();
    }
    catch (...)
    {
        // Undoes the row writes together with the flush and passes the error on. The boxes in the
        // diagram keep their new positions.
        connection.RollbackTransaction();
        throw;
    }
    if (!connection.CommitTransaction())
        VK_THROW_EXCEPTION_MSG("Flush could not commit its transaction");
}

CDiagramObjectPreloader::CDiagramObjectPreloader(Diagram::ERD::CModel& model,
                                                 Velkor::Orm::IOrmEntityManager& entityManager)
    : m_model(model), m_entityManager(entityManager)
{
}

bool CDiagramObjectPreloader::CreateObjectsGroups(
    const std::list<const Area::CArea*>& areas,
    std::map<Velkor::Orm::StaticObjectType, std::set<long>, std::less<const void*>>& groups)
{
    // Areas without a diagram object are skipped, and the set drops repeated uids. Three areas of
    // two types give two groups, hence two loads.
    for (const Area::CArea* area : areas)
    {
        Diagram::CObject* object = m_model.GetObjectByUID(area->m_nId);
        if (!object)
            continue;
        const Velkor::Orm::StaticObjectType type =
            CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
        groups[type].insert(area->m_nId);
    }
    return true;
}

bool CDiagramObjectPreloader::PreloadAreasFromDatabase(const std::list<const Area::CArea*>& areas,
                                                       TDiagramHeapContainer& container)
{
    std::map<Velkor::Orm::StaticObjectType, std::set<long>, std::less<const void*>> groups;
    CreateObjectsGroups(areas, groups);
    for (const auto& group : groups)
        LoadAllObjectsWithTypeByUids(group.first, group.second, container);
    return true;
}

bool CDiagramObjectPreloader::LoadAllObjectsWithTypeByUids(Velkor::Orm::StaticObjectType type,
                                                           const std::set<long>& uids, TDiagramHeapContainer& container)
{
    Velkor::Orm::XOrmObjectBaseArray objects =
        DiagramModelObjects::GetModelObjectsByTypeAndUids(m_entityManager, type, uids);
    for (Velkor::Orm::IOrmObject* object : *objects)
    {
        // The container keeps the object alive while m_byUid holds a bare pointer, so
        // GetPreloadedObject may be used only as long as the container exists.
        container.AddObject(object);
        // Objects without the diagram interface stay in the container but can't be found by uid.
        // For a repeated uid, emplace keeps the first object.
        if (auto* diagramObject = dynamic_cast<IModelDiagramObject*>(object))
            m_byUid.emplace(diagramObject->GetModelObjectUid(), object);
    }
    return true;
}

Velkor::Orm::IOrmObject* CDiagramObjectPreloader::GetPreloadedObject(long uid) const
{
    auto found = m_byUid.find(uid);
    return found == m_byUid.end() ? nullptr : found->second;
}

} // namespace Logic
