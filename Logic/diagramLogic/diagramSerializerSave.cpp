/*
 * Carries values worked out while a diagram loads or is arranged back into the model store, by
 * three routes. Missing visual values are queued as numbered rows and cells, grouped into UPDATE
 * text and run in one call. Box geometry is queued per table and written with bound parameters
 * over a SQLite connection; a box that Queue refuses leaves no trace there, so its caller has to
 * store it another way. The remaining saves look up the model object by type and UID and hand it
 * to the serializer of the object's kind. Both queues live in their instance, so nothing reaches
 * the store before CommitAllFixes or Write.
 */
#include "Logic/diagramLogic/diagramSerializerSave.h"

#include "Diagram/Core/Object.h"
#include "EditorBase/OrmModel/Behaviors/iModificable.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "Logic/diagramLogic/diagramModelObjects.h"
#include "Logic/diagramLogic/diagramObjectTypeTranslator.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

namespace Logic
{

namespace
{
// Raises instead of returning null, so callers can chain on the result without a check.
Velkor::Database::CConnection& ConnectionOf(Velkor::Orm::IOrmEntityManager& entityManager)
{
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    return *connection;
}
} // namespace

CDiagramSerializerFixMissingValues::CDiagramSerializerFixMissingValues(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
}

// The returned reference stays valid for the life of the fixer: map nodes don't move and m_targets
// is never erased from. Queued cells rely on this, since they keep the address of their target.
const CDiagramSerializerFixMissingValues::stTarget&
CDiagramSerializerFixMissingValues::TargetOf(Velkor::Orm::StaticObjectType field)
{
    auto found = m_targets.find(field);
    if (found != m_targets.end())
        return found->second;
    const auto& fieldMap =
        m_entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CFieldMap>(field);
    const XString table = fieldMap.GetEntity().GetName();
    const XString column = fieldMap.GetName();
    // The size is taken before the insertion, so a new table gets the next free number (0, 1,
    // 2...), while emplace leaves a known name alone and gives back its old number.
    const int tableIndex =
        m_tableOf.emplace(std::string(table.GetString()), static_cast<int>(m_tableOf.size())).first->second;
    // A number equal to the size of m_tables can only belong to a name just added; pushing it now
    // keeps m_tables[number] in step with m_tableOf.
    if (static_cast<size_t>(tableIndex) == m_tables.size())
        m_tables.push_back(table);
    // The table number is part of the key, so columns of the same name in two tables get different
    // numbers, and two field keys of one column share a number.
    const std::pair<int, std::string> columnKey(tableIndex, column.GetString());
    const int columnIndex = m_columnOf.emplace(columnKey, static_cast<int>(m_columnOf.size())).first->second;
    stTarget target{column, tableIndex, columnIndex};
    return m_targets.emplace(field, std::move(target)).first->second;
}

// Table, column and text are reduced to small numbers here, which lets GetPendingScript compare
// rows by integers. A null value becomes the bare keyword NULL and needs no connection; any other
// value raises when there is none.
void CDiagramSerializerFixMissingValues::AddMissingValue(Velkor::Orm::StaticObjectType field, long id, XString value)
{
    const stTarget& target = TargetOf(field);
    const XString literal =
        value.IsNull() ? XString("NULL") : ConnectionOf(m_entityManager).GetConnectionAdapter().EncapsuleString(value);
    const int text =
        m_literalOf.emplace(std::string(literal.GetString()), static_cast<int>(m_literals.size())).first->second;
    if (static_cast<size_t>(text) == m_literals.size())
        m_literals.push_back(literal);
    // A row already queued yields its existing place; otherwise the place is the index the push
    // below fills.
    auto row = m_rowOf.emplace(std::make_pair(target.table, id), m_rows.size());
    if (row.second)
        m_rows.push_back(stRow{target.table, id, -1});
    stRow& at = m_rows[row.first->second];
    // A row's cells form a chain through m_cells, newest first. If its values went in as cells 0
    // and 5, last is 5, cell 5 points to 0 and cell 0 to -1, which ends the walk.
    for (int cell = at.last; cell >= 0; cell = m_cells[cell].previous)
        if (m_cells[cell].target->column == target.column)
        {
            // Overwriting in place keeps the column's position in the row, so a replaced value
            // doesn't change the column order that grouping depends on.
            m_cells[cell].target = &target;
            m_cells[cell].text = text;
            return;
        }
    m_cells.push_back(stCell{&target, text, at.last});
    at.last = static_cast<int>(m_cells.size()) - 1;
}

void CDiagramSerializerFixMissingValues::CellsOf(const stRow& row, std::vector<const stCell*>& cells) const
{
    cells.clear();
    // The chain runs from the newest value to the oldest, hence the reversal afterwards.
    for (int cell = row.last; cell >= 0; cell = m_cells[cell].previous)
        cells.push_back(&m_cells[cell]);
    std::reverse(cells.begin(), cells.end());
}

// Builds the text without touching the queue. For rows 7, 8 and 9 of one table, where 7 and 9 get
// the same colour and 8 another, the result is one statement with WHERE ID IN (7,9), then one with
// WHERE ID=8. An empty queue gives an empty script.
XString CDiagramSerializerFixMissingValues::GetPendingScript() const
{
    // The rows that get the same values of one table, in the order of their first row; a row's
    // values are told apart by its table, each value's column and text.
    struct stGroup
    {
        // Points into m_rows, which doesn't change during this const method. Any row of the group
        // would do, as all have the same cells.
        const stRow* first;
        std::vector<long> ids;
    };
    std::vector<stGroup> groups;
    std::map<std::string, size_t> groupOf;
    std::vector<const stCell*> cells;
    std::string key;
    // Each number goes in as its raw bytes at a fixed width, so different sequences can't run
    // together into the same key. The key may hold zero bytes and must be handled by length, not
    // as a C string.
    const auto append = [&key](int number) { key.append(reinterpret_cast<const char*>(&number), sizeof(number)); };
    for (const stRow& row : m_rows)
    {
        CellsOf(row, cells);
        key.clear();
        append(row.table);
        // Column order is part of the key: two rows with the same values queued in a different
        // column order end up in separate groups.
        for (const stCell* cell : cells)
        {
            append(cell->target->column);
            append(cell->text);
        }
        auto group = groupOf.find(key);
        if (group == groupOf.end())
        {
            group = groupOf.emplace(key, groups.size()).first;
            groups.push_back(stGroup{&row, {}});
        }
        groups[group->second].ids.push_back(row.id);
    }
    std::string script;
    for (const stGroup& group : groups)
    {
        CellsOf(*group.first, cells);
        // Cuts long groups into pieces: 1200 ids give statements of 500, 500 and 200, and 501 ids
        // give one of 500 and one in the single-id form.
        for (size_t from = 0; from < group.ids.size(); from += kIdsPerStatement)
        {
            const size_t to = std::min(group.ids.size(), from + kIdsPerStatement);
            script += "UPDATE [";
            script += m_tables[group.first->table].GetString();
            script += "] SET ";
            for (size_t i = 0; i < cells.size(); ++i)
            {
                if (i != 0)
                    script += ", ";
                script += "[";
                script += cells[i]->target->name.GetString();
                script += "] = ";
                script += m_literals[cells[i]->text].GetString();
            }
            if (to - from == 1)
                script += " WHERE ID=" + std::to_string(group.ids[from]);
            else
            {
                script += " WHERE ID IN (";
                for (size_t i = from; i < to; ++i)
                {
                    if (i != from)
                        script += ",";
                    script += std::to_string(group.ids[i]);
                }
                script += ")";
            }
            script += ";\n";
        }
    }
    return XString(script.c_str());
}

void CDiagramSerializerFixMissingValues::CommitAllFixes()
{
    if (m_rows.empty())
        return;
    const XString script = GetPendingScript();
    // A failed run raises before the clearing below, so the queued values are still there
    // afterwards.
    if (!script.IsNullOrEmpty() && !ConnectionOf(m_entityManager).Exec(script.GetString(), nullptr))
        VK_THROW_EXCEPTION_MSG("Storing the missing diagram values failed");
    // These three go together: m_rowOf holds places in m_rows, and each row's last value is a
    // place in m_cells. The table, column and literal numbers stay, as they don't depend on the
    // queued rows and serve the next batch.
    m_rows.clear();
    m_rowOf.clear();
    m_cells.clear();
}

CDiagramSerializerSave::CDiagramSerializerSave(Velkor::Orm::IOrmEntityManager& entityManager)
    : CDiagramSerializerCore(entityManager)
{
}

CDiagramSerializerRowGeometry::CDiagramSerializerRowGeometry(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
    // An update through the model object records an undo step where a project records them.
    OrmModel::IModelHooks* hooks = OrmModel::GetModelHooks();
    // Decided once, at construction. With recording on, m_connection stays null and Queue refuses
    // every object.
    if (hooks && hooks->IsUndoRedoRecordingAny())
        return;
    // Null for a missing connection and for one of another engine, with the same effect on Queue.
    m_connection = dynamic_cast<Velkor::Database::CSqliteConnection*>(entityManager.GetDatabaseConnection());
}

// Returns null for a kind whose rows can't be written straight. The answer is remembered either
// way: an entry with empty sql stands for a refusal, so the schema is consulted once per type.
CDiagramSerializerRowGeometry::stTable* CDiagramSerializerRowGeometry::TableOf(Velkor::Orm::StaticObjectType type)
{
    auto found = m_tables.find(type);
    if (found != m_tables.end())
        return found->second.sql.IsNullOrEmpty() ? nullptr : &found->second;
    // The entry is created before the checks so that an early return leaves the remembered refusal
    // behind. Map nodes keep their address, which m_order relies on.
    stTable& table = m_tables[type];
    const auto& entity = m_entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(type);
    // The project's own kind stores another set of columns and has no owner project column.
    if (type == typeid(OrmModel::ProjectModel::Project).name() || !entity.GetIndexes().count(XString("Uid")))
        return nullptr;
    table.repository = &m_entityManager.GetRepositoriesMap().GetRepositoryInterface(type);
    table.repository->SetEntityManager(&m_entityManager);
    table.uidIndex = entity.GetIndexByName("Uid").GetStaticObjectType();
    std::string sql = "UPDATE [";
    // The order of the question marks is the order of the numbers array in Write; change both
    // together.
    sql += entity.GetName().GetString();
    sql += "] SET [visPositionX] = ?, [visPositionY] = ?, [visSizeX] = ?, [visSizeY] = ?, [visSizeX2] = ?, "
           "[visSizeY2] = ?, [tmpDirtyFlag] = 1 WHERE [uid] = ? AND [ownerProject_id] = ?";
    table.sql = XString(sql.c_str());
    return &table;
}

// The geometry is copied now, but the object's UID is read again in Write, so the object must live
// until then. Queuing an object twice adds two rows, and the later one, written last, wins.
bool CDiagramSerializerRowGeometry::Queue(Diagram::CObject* object, long projectId)
{
    if (!m_connection || !object || object->GetUID() == -1)
        return false;
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    stTable* table = TableOf(type);
    if (!table)
        return false;
    stBoxGeometry geometry;
    if (!CDiagramSerializerCore::GetSerializerForObject(type)->GetBoxGeometry(object, geometry))
        return false;
    // A held model object is written through: the identity map keeps what the row says.
    Velkor::Orm::CRepositoryParamList params;
    params.AddParam(Velkor::VariantValue(static_cast<int>(object->GetUID())));
    if (!table->repository->GetByUniqueIndex(table->uidIndex, params, true).IsEmpty())
        return false;
    // The first row since the last Write puts the table into m_order; later rows find it there
    // already.
    if (table->rows.empty())
        m_order.push_back(table);
    table->rows.push_back({object, projectId, geometry});
    return true;
}

void CDiagramSerializerRowGeometry::MarkProjectModified(long projectId)
{
    Velkor::Orm::IOrmObjectRepository& repository =
        m_entityManager.GetRepositoriesMap().GetRepositoryInterface(typeid(OrmModel::ProjectModel::Project).name());
    repository.SetEntityManager(&m_entityManager);
    Velkor::Orm::CRepositoryParamList params;
    params.AddParam(Velkor::VariantValue(static_cast<int>(projectId)));
    Velkor::Orm::XOrmObjectBase found = repository.GetByIdParams(params, false);
    OrmModel::XProject project;
    project.Attach(found.GetPtr());
    Logic::IModelObjectModificable::onOrmObjectModifiedStatic(project.GetPtr());
}

// Runs the table's statement once per queued row, then marks the projects that had at least one
// row written.
std::vector<Diagram::CObject*> CDiagramSerializerRowGeometry::Write()
{
    std::vector<Diagram::CObject*> missing;
    std::set<long> modified;
    // Eight values for the eight parameters: six of geometry, then the UID and the project id that
    // pick the row. The vector is reused, so the integer mark is set just once.
    std::vector<Velkor::Database::stBindValue> values(8);
    for (Velkor::Database::stBindValue& value : values)
        value.integer = true;
    for (stTable* table : m_order)
    {
        for (const stTable::stRow& row : table->rows)
        {
            const stBoxGeometry& g = row.geometry;
            const long long numbers[] = {g.positionX, g.positionY,          g.sizeX,      g.sizeY, g.sizeX2,
                                         g.sizeY2,    row.object->GetUID(), row.projectId};
            for (size_t i = 0; i < values.size(); ++i)
                values[i].number = numbers[i];
            if (!m_connection->ExecBound(table->sql.GetString(), values))
                VK_THROW_EXCEPTION_MSG("Flush statement failed: %ts", table->sql);
            // SQLite counts a matched row as changed even if its values stay the same, so zero
            // means that no row has this UID in this project.
            if (m_connection->GetChanges() == 0)
                missing.push_back(row.object);
            else
                modified.insert(row.projectId);
        }
        table->rows.clear();
    }
    m_order.clear();
    // The set holds each project once, however many of its boxes were written, and a project whose
    // rows were all missing isn't marked.
    for (long projectId : modified)
        MarkProjectModified(projectId);
    return missing;
}

// An object with UID -1 has no row to look up and is skipped, as is a null one.
void CDiagramSerializerSave::StoreRearrangedObjectInfo(Diagram::CObject* object)
{
    if (!object || object->GetUID() == -1)
        return;
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    Velkor::Orm::XOrmObjectBase modelObject =
        DiagramModelObjects::GetModelObjectByTypeAndUid(m_entityManager, type, static_cast<long>(object->GetUID()));
    GetSerializerForObject(type)->SaveDiagramObject(object, modelObject);
}

// Unlike the overload above, this one checks neither the object nor its UID, so the object must
// not be null.
void CDiagramSerializerSave::StoreRearrangedObjectInfo(Diagram::CObject* object,
                                                       Velkor::Orm::XOrmObjectBase modelObject)
{
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    GetSerializerForObject(type)->SaveDiagramObject(object, modelObject);
}

// A null object or one without a parent is reported by the check and left alone; UID -1 is skipped
// silently. The parent must already be set on the diagram object, since it is read from there.
void CDiagramSerializerSave::StoreObjectParentChange(Diagram::CObject* object)
{
    Diagram::CObject* parent = object ? object->GetParent() : nullptr;
    if (!VK_CHECK(parent != nullptr, "Logic::CDiagramSerializerSave::StoreObjectParentChange parent"))
        return;
    if (object->GetUID() == -1)
        return;
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    const Velkor::Orm::StaticObjectType parentType =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(parent->GetDiagramType()));
    Velkor::Orm::XOrmObjectBase modelObject =
        DiagramModelObjects::GetModelObjectByTypeAndUid(m_entityManager, type, static_cast<long>(object->GetUID()));
    Velkor::Orm::XOrmObjectBase parentObject = DiagramModelObjects::GetModelObjectByTypeAndUid(
        m_entityManager, parentType, static_cast<long>(parent->GetUID()));
    // The parent's type goes along because one kind of object can have parents of different kinds,
    // as a region sits in a region or in a module.
    GetSerializerForObject(type)->ChangeDiagramObjectParent(modelObject, parentObject, parentType);
}

} // namespace Logic
