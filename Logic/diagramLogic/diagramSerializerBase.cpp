/*
 * Supplies the steps that serializers share: reading rows, clearing dirty flags, forming custom
 * ids and building context menus. The kind's own part comes in through virtual calls, with
 * ConstructQuery shaping the read and GetEntityType deciding the table, the owner column and the
 * id prefix. The prefix is the only state kept here, so a serializer's type key must not change
 * during its life. Menus start at OfferContextMenu and reach the object through AddMenuItems.
 */
#include "Logic/diagramLogic/diagramSerializerBase.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Object.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/modelLogic/rootTypesHelper.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <charconv>
#include <typeinfo>

namespace Logic
{

Velkor::Orm::XArrayResult CDiagramSerializerObjectBase::ReadRows(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long projectId, bool onlyDirty)
{
    // A new builder for each call, so conditions of an earlier read cannot carry over.
    Velkor::Orm::CQueryBuilder builder = entityManager.GetQueryBuilder();
    ConstructQuery(builder, projectId, onlyDirty);
    return builder.CreateQuery().GetArrayResult(Velkor::kNullInteger);
}

void CDiagramSerializerObjectBase::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                              stLoaderSettings& settings,
                                                              CDiagramSerializerFixMissingValues& fixer)
{
}

bool CDiagramSerializerObjectBase::GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry)
{
    // The geometry is left unwritten, so a caller must test the result before reading it.
    return false;
}

void CDiagramSerializerObjectBase::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                             Velkor::Orm::XOrmObjectBase& parent,
                                                             Velkor::Orm::StaticObjectType parentType)
{
}

// Works by one SQL statement on the connection, not through model objects. For project 7 and an
// ordinary kind the filter is [ownerProject_id] = 7; a null flag does not satisfy the <> 0 test
// and stays null.
void CDiagramSerializerObjectBase::ResetDirtyFlag(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    const XString table = GetDatabaseEntityName(entityManager);
    const XString column = GetOwnerProjectFieldName();
    // Rows already clear are left alone: the loader resets each kind again after its fixes.
    if (!connection->QueryFmt("update [%ts] set tmpDirtyFlag = 0 where [%ts] = %d and tmpDirtyFlag <> 0", table, column,
                              projectId))
        VK_THROW_EXCEPTION_MSG("Resetting the dirty flags of [%ts] failed", table);
}

XString CDiagramSerializerObjectBase::GetDatabaseEntityName(Velkor::Orm::IOrmEntityManager& entityManager)
{
    return entityManager.GetStaticMap()
        .GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(GetEntityType())
        .GetName();
}

XString CDiagramSerializerObjectBase::GetOwnerProjectFieldName()
{
    // A project row has no owner column to filter on; its own id takes that place, giving [id] = 7
    // for project 7.
    return XString(GetEntityType() == typeid(OrmModel::ProjectModel::Project).name() ? "id" : "ownerProject_id");
}

namespace
{
// The kind's part of a custom id: its root type name and the separator.
QString CustomIdPrefix(Velkor::Orm::StaticObjectType type)
{
    const XString name = CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(type);
    QString prefix = QString::fromUtf8(name.GetString(), static_cast<int>(name.GetLength()));
    prefix += QLatin1Char('|');
    return prefix;
}
} // namespace

QString CDiagramSerializerObjectBase::GetCustomIdForDiagram(long id)
{
    // An empty prefix means not built yet: a built one holds at least the separator, so the
    // translation runs once per serializer.
    if (m_customIdPrefix.isEmpty())
        m_customIdPrefix = CustomIdPrefix(GetEntityType());
    // The longest 64-bit value takes 20 characters with its sign, so 24 suffice and the conversion
    // cannot run out of room. No terminator is written; the length comes from end, 2 for id 42.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), id).ptr;
    QString customId;
    customId.reserve(m_customIdPrefix.size() + static_cast<int>(end - digits));
    customId += m_customIdPrefix;
    customId += QLatin1String(digits, static_cast<int>(end - digits));
    return customId;
}

QString CDiagramSerializerObjectBase::GetCustomIdForDiagramByObjectType(Velkor::Orm::StaticObjectType type, long id)
{
    // Must give the same text as GetCustomIdForDiagram, or ids formed without a serializer would
    // not match those set on boxes. It has no cache and translates the type on each call.
    return CustomIdPrefix(type) + QString::number(id);
}

QString CDiagramSerializerObjectBase::GetCustomIdForDiagramByRootType(const char* rootTypeName, long id)
{
    return GetCustomIdForDiagramByObjectType(CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(rootTypeName),
                                             id);
}

void CDiagramSerializerObjectBase::OfferContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // The setting is tested only here; a direct call to FillDiagramContextMenu builds the menu
    // regardless.
    if (!settings.m_bWithoutContextMenus)
        FillDiagramContextMenu(object, settings);
}

void CDiagramSerializerObjectBase::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // A read-only diagram gets LocateObject alone, a writable one all six items. An override that
    // wants these after its own must call this method by its qualified name, as BoxMenu does,
    // because a plain virtual call would come back to the override.
    AddMenuItems(object, settings, "Logic::CDiagramSerializerObjectBase::FillDiagramContextMenu context menu",
                 {{1, 0x21, "LocateObject", "", 0, 0}},
                 {{5, 0x23, "Cut", "Cut", 0, 0},
                  {5, 0x23, "Copy", "Copy", 0, 0},
                  {5, 0x23, "Paste", "Paste", 0, 0},
                  {5, 0x23, "Duplicate", "Duplicate", 0, 0},
                  {2, 0x22, "", "MultipleRemove", 0, 0}});
}

bool AddMenuItems(Diagram::CObject* object, const stLoaderSettings& settings, const char* caller,
                  std::initializer_list<stMenuItem> items, std::initializer_list<stMenuItem> writable)
{
    // A null object and one without a menu interface both end as a null menu, so one check covers
    // them and nothing is added.
    Diagram::IObjectContextMenu* menu = object ? object->GetAs<Diagram::IObjectContextMenu>() : nullptr;
    if (!VK_CHECK(menu != nullptr, caller))
        return false;
    for (const stMenuItem& item : items)
        menu->AddContextMenuItemCallback(item.group, item.flags, item.callback, item.several, item.id, item.order);
    if (!settings.m_bReadOnly)
        for (const stMenuItem& item : writable)
            menu->AddContextMenuItemCallback(item.group, item.flags, item.callback, item.several, item.id, item.order);
    // True even when the writable items were left out, so BoxMenu still goes on to the common
    // items in a read-only diagram.
    return true;
}

} // namespace Logic
