/*
 * Loads entities as table boxes and links them to the serializers that fill their field rows. Rows
 * flow from ConstructQuery through CheckAndComputeMissingData, which patches colours in place,
 * into FillDiagram, which creates or updates the boxes. Layout, storing of geometry and change of
 * parent are delegated to the shared box templates. The steps share no members; they are tied
 * together by the column aliases, which must stay the same in each of them.
 */
#include "Logic/diagramLogic/diagramSerializerEntity.h"

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableSymbol.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBox.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramRows;
using PM = OrmModel::ProjectModel;

void CDiagramSerializerEntity::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Entity::Id>("e", "id");
    builder.SelectField<PM::Entity::Uid>("e", "uid");
    // The module's alias is uidParent without a number, and FillAutoArranger passes exactly this
    // name. The region follows as uidParent2.
    builder.SelectField<PM::Module::Uid>("m", "uidParent");
    builder.SelectField<PM::Region::Uid>("r", "uidParent2");
    builder.SelectField<PM::Entity::LocalName>("e", "name");
    builder.SelectField<PM::Entity::LocalNamespace>("e", "namespace");
    builder.SelectField<PM::Entity::VisSizeX>("e", "sizeX");
    builder.SelectField<PM::Entity::VisSizeY>("e", "sizeY");
    builder.SelectField<PM::Entity::VisSizeX2>("e", "sizeX2");
    builder.SelectField<PM::Entity::VisSizeY2>("e", "sizeY2");
    builder.SelectField<PM::Entity::VisPositionX>("e", "positionX");
    builder.SelectField<PM::Entity::VisPositionY>("e", "positionY");
    builder.SelectField<PM::Entity::VisBgColor>("e", "colorBg");
    builder.SelectField<PM::Entity::VisHdrColor>("e", "colorHdr");
    builder.SelectField<PM::Entity::TmpDirtyFlag>("e", "dirtyFlag");
    builder.FromEntity<PM::Entity>("e");
    builder.JoinEntity<PM::Entity::Associations::Module>("m", "e");
    builder.JoinEntity<PM::Entity::Associations::Region>("r", "e");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Entity::OwnerProjectId>("e", projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Entity::TmpDirtyFlag>("e", 1, Velkor::Orm::enmOperatorEqual);
}

// Gives entities without a usable colour the default one. Each value goes to two places: the
// fixer, under field name and entity id, and the row itself, so that a fill from the same rows
// sees the colour without a new query.
void CDiagramSerializerEntity::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                          CDiagramSerializerFixMissingValues& fixer)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long id = Long(rows, i, "id");
        // The two colours are checked independently. If entity 12 has a valid background but an
        // empty header colour, the fixer gets one entry, for the header of id 12, and the
        // background is left alone.
        if (!Color(rows, i, "colorBg").isValid())
        {
            const XString text = XString::FromQColor(CDiagramColorGenerator::GetDefaultEntityBackgroundColor());
            fixer.AddMissingValue(typeid(PM::Entity::VisBgColor).name(), id, text);
            rows->ChangeRowData(i, "colorBg", text.GetString());
        }
        if (!Color(rows, i, "colorHdr").isValid())
        {
            const XString text = XString::FromQColor(CDiagramColorGenerator::GetDefaultEntityHeaderColor());
            fixer.AddMissingValue(typeid(PM::Entity::VisHdrColor).name(), id, text);
            rows->ChangeRowData(i, "colorHdr", text.GetString());
        }
    }
}

void CDiagramSerializerEntity::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                           stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                           bool& changed)
{
    // The callback runs for a box together with its row index and the finished title. It captures
    // local names by reference, so it must not outlive this call.
    DiagramBox::NamedBoxFill<Diagram::ERD::CTable>(
        *this, model, rows, settings, initter, changed,
        "Error while getting/creating model object [Entity] with uid [%d]",
        [&](Diagram::ERD::CTable& box, size_t i, const XString& title) {
            // A box found in the model may still carry the associative symbol, which a plain
            // entity must not show. The type test is exact, so symbols of derived classes stay,
            // and it dereferences each pointer, so the list must not hold null.
            for (auto it = box.m_listSymbols.begin(); it != box.m_listSymbols.end(); ++it)
                if (typeid(**it) == typeid(Diagram::ERD::CTableSymbolAssociative))
                {
                    // The list holds raw pointers, so erasing an entry would not free the symbol;
                    // it is deleted first, while the iterator still leads to it.
                    delete *it;
                    box.m_listSymbols.erase(it);
                    // The erase invalidates the iterator, so the loop has to end here before its
                    // increment. At most one symbol is removed per fill.
                    break;
                }
            box.m_name = title.AsQString(true);
            const QColor background = Color(rows, i, "colorBg");
            const QColor header = Color(rows, i, "colorHdr");
            // An invalid colour leaves the box as it is, so an unreadable value does not overwrite
            // the colour it already has. Rows that went through CheckAndComputeMissingData
            // normally arrive with both colours set.
            if (background.isValid())
                box.m_colorBackground = Rgb(background);
            if (header.isValid())
                box.m_colorHeader = Rgb(header);
        });
}

void CDiagramSerializerEntity::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                Area::CAreaManager& areas)
{
    DiagramBox::LayoutInput<Diagram::ERD::CTable>(model, rows, areas, "uidParent",
                                                  "Integrity error, object with UUID [%d] not found in diagram.");
}

void CDiagramSerializerEntity::FillListOfChildSerializers(std::list<const char*>& children)
{
    // Inherited fields are listed ahead of the entity's own fields, so a caller walking the list
    // in order meets them first. The entries are registry keys compared by address, so they must
    // be typeid names.
    children.push_back(typeid(CustomSerializers::VirtualDerivedField).name());
    children.push_back(typeid(PM::Field).name());
}

void CDiagramSerializerEntity::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    // Storing needs nothing but the rectangle, so the diagram side is named by the general
    // rectangle class and not by the table class.
    DiagramBox::StoreGeometry<Diagram::CObjectRectangle, OrmModel::XEntity>(object, modelObject);
}

void CDiagramSerializerEntity::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                         Velkor::Orm::XOrmObjectBase& parent,
                                                         Velkor::Orm::StaticObjectType parentType)
{
    DiagramBox::Reparent<OrmModel::XEntity>(object, parent, parentType,
                                            "Unknown parent object in DiagramEntitySerializer");
}

Velkor::Orm::StaticObjectType CDiagramSerializerEntity::GetEntityType()
{
    return typeid(PM::Entity).name();
}

void CDiagramSerializerEntity::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    Diagram::IObjectContextMenu* menu = object ? object->GetAs<Diagram::IObjectContextMenu>() : nullptr;
    // A null object and an object without a context menu both give a null menu here. In either
    // case nothing is added, and the base class is not called.
    if (!VK_CHECK(menu != nullptr, "Logic::CDiagramSerializerEntity::FillDiagramContextMenu context menu"))
        return;
    menu->AddContextMenuItemCallback(2, 0x25, "EntityEdit", "", 0, 0);
    // Editing is offered even in a read-only diagram; removing and the two copy commands are held
    // back there.
    if (!settings.m_bReadOnly)
    {
        menu->AddContextMenuItemCallback(2, 0x21, "EntityRemove", "", 0, 0);
        menu->AddContextMenuItemCallback(4, 0x23, "EntityCopyName", "EntityCopyNameMulti", 3, 1);
        menu->AddContextMenuItemCallback(4, 0x23, "EntityCopyFieldNames", "EntityCopyFieldNames", 4, 3);
    }
    // The base class adds its part after the entity's own entries, in read-only diagrams as well,
    // so this call must stay outside the block above.
    CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
