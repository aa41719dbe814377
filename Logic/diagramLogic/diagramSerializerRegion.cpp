#include "Logic/diagramLogic/diagramSerializerRegion.h"

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramRows;
using PM = OrmModel::ProjectModel;

void CDiagramSerializerRegion::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Region::Id>("r", "id");
    builder.SelectField<PM::Region::Uid>("r", "uid");
    builder.SelectField<PM::Module::Uid>("m", "uidParent");
    // The parent region's uid column, named through the module's uid field.
    builder.SelectField<PM::Module::Uid>("rp", "uidParent2");
    builder.SelectField<PM::Region::Caption>("r", "caption");
    builder.SelectField<PM::Region::Namespace>("r", "namespace");
    builder.SelectField<PM::Region::VisSizeX>("r", "sizeX");
    builder.SelectField<PM::Region::VisSizeY>("r", "sizeY");
    builder.SelectField<PM::Region::VisSizeX2>("r", "sizeX2");
    builder.SelectField<PM::Region::VisSizeY2>("r", "sizeY2");
    builder.SelectField<PM::Region::VisPositionX>("r", "positionX");
    builder.SelectField<PM::Region::VisPositionY>("r", "positionY");
    builder.SelectField<PM::Region::VisBgColor>("r", "colorBg");
    builder.SelectField<PM::Region::TmpDirtyFlag>("r", "dirtyFlag");
    builder.FromEntity<PM::Region>("r");
    builder.JoinEntity<PM::Region::Associations::Module>("m", "r");
    builder.JoinEntity<PM::Region::Associations::OwnerRegion>("rp", "r");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Region::OwnerProjectId>("r", projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Region::TmpDirtyFlag>("r", 1, Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<PM::Region::RegionId>("r", true, Velkor::Orm::DataTypes::enmDataTypeNone);
}

void CDiagramSerializerRegion::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                          CDiagramSerializerFixMissingValues& fixer)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        if (Color(rows, i, "colorBg").isValid())
            continue;
        const XString text = XString::FromQColor(CDiagramColorGenerator::GetRandomBackgroundColor());
        fixer.AddMissingValue(typeid(PM::Region::VisBgColor).name(), Long(rows, i, "id"), text);
        rows->ChangeRowData(i, "colorBg", text.GetString());
    }
}

void CDiagramSerializerRegion::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                           stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                           bool& changed)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long uidParent = Long(rows, i, "uidParent");
        const long uidParent2 = Long(rows, i, "uidParent2");
        const long sizeX = Long(rows, i, "sizeX");
        const long sizeY = Long(rows, i, "sizeY");
        const long sizeX2 = Long(rows, i, "sizeX2");
        const long sizeY2 = Long(rows, i, "sizeY2");
        const long positionX = Long(rows, i, "positionX");
        const long positionY = Long(rows, i, "positionY");
        const QColor color = Color(rows, i, "colorBg");
        const long uid = Long(rows, i, "uid");
        const long id = Long(rows, i, "id");
        const bool dirty = Bool(rows, i, "dirtyFlag");
        const XString caption =
            CaptionWithNamespace(XString(Text(rows, i, "caption").AsStringNN("")), Text(rows, i, "namespace"));
        if (uid == kNull || uid == 0)
            VK_THROW_EXCEPTION_MSG("Invalid UID object value. UID can't be NULL or 0");
        if (!dirty)
            continue;
        const long parentUid = Stored(uidParent2) ? uidParent2 : uidParent;
        auto* parent = dynamic_cast<Diagram::ERD::CRegion*>(model.GetObjectByUID(parentUid));
        if (!parent)
            VK_THROW_EXCEPTION_MSG("Invalid region parent. uuid not found [%d]", parentUid);
        bool isNew = false;
        auto* box = parent->FindOrCreateChild<Diagram::ERD::CRegion>(uid, isNew);
        if (!box)
            VK_THROW_EXCEPTION_MSG("Error while getting/creating model object [Region] with uid [%d]", uid);
        initter.CheckOrAddObjtoInit(box);
        box->SetDiagramType(3);
        box->SetUID(uid);
        box->SetInternalID(id);
        box->SetCustomId(GetCustomIdForDiagram(id));
        box->m_name = caption.AsQString(true);
        box->SetMinSize(50.0, 50.0);
        if (color.isValid())
            box->m_color = Rgb(color);
        if (Stored(positionX) && Stored(positionY))
            box->SetPosition(double(positionX), double(positionY));
        if (Stored(sizeX) && Stored(sizeY) && Stored(sizeX2) && Stored(sizeY2))
            box->SetSize(double(sizeX), double(sizeY), double(sizeX2), double(sizeY2));
        box->Update();
        if (isNew)
            FillDiagramContextMenu(box, settings);
        if (!Stored(sizeX) || !Stored(sizeY) || !Stored(sizeX2) || !Stored(sizeY2) || !Stored(positionX) ||
            !Stored(positionY))
            changed = true;
    }
}

void CDiagramSerializerRegion::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                Area::CAreaManager& areas)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const int sizeX = static_cast<int>(Long(rows, i, "sizeX"));
        const int sizeY = static_cast<int>(Long(rows, i, "sizeY"));
        const int sizeX2 = static_cast<int>(Long(rows, i, "sizeX2"));
        const int sizeY2 = static_cast<int>(Long(rows, i, "sizeY2"));
        const int positionX = static_cast<int>(Long(rows, i, "positionX"));
        const int positionY = static_cast<int>(Long(rows, i, "positionY"));
        const long uid = Long(rows, i, "uid");
        const long uidParent = Long(rows, i, "uidParent");
        const long uidParent2 = Long(rows, i, "uidParent2");
        const long parentId = Stored(uidParent2) ? uidParent2 : uidParent;
        auto* box = dynamic_cast<Diagram::ERD::CRegion*>(model.GetObjectByUID(uid));
        if (!box)
            VK_THROW_EXCEPTION_MSG("Diagram integrity error, invalid project uid [%d]", uid);
        const int m = Truncate(box->GetBoundingMargin());
        QRectEx inner;
        inner.top = 20;
        QRectEx outer;
        outer.top = outer.left = outer.bottom = outer.right = m;
        if (Stored(sizeX) && Stored(sizeY) && Stored(sizeX2) && Stored(sizeY2) && Stored(positionX) &&
            Stored(positionY))
        {
            QRectEx rect;
            rect.top = positionY - sizeY;
            rect.left = positionX - sizeX;
            rect.bottom = positionY + sizeY2;
            rect.right = positionX + sizeX2;
            areas.AddArea(uid, parentId, rect, outer, QPoint(-sizeX, -sizeY), inner);
        }
        else
        {
            const bool widthStored = Stored(sizeX) && Stored(sizeX2);
            const bool heightStored = Stored(sizeY) && Stored(sizeY2);
            areas.AddAreaForAutopositioning(uid, parentId, widthStored ? sizeX + sizeX2 : 50,
                                            heightStored ? sizeY + sizeY2 : 50, outer,
                                            QPoint(widthStored ? -sizeX : 0, heightStored ? -sizeY : 0), inner);
        }
    }
}

void CDiagramSerializerRegion::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    auto* box = dynamic_cast<Diagram::ERD::CRegion*>(object);
    if (!box)
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid diagram object cast.");
    OrmModel::XRegion region;
    region.Attach(modelObject.GetPtr());
    if (region.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
    const Diagram::CPosition& position = *box->GetPtrRetrievePosition();
    const Diagram::CSizeQuarto& size = *box->GetPtrRetrieveSize();
    region->SetVisPositionX(Truncate(position.x));
    region->SetVisPositionY(Truncate(position.y));
    region->SetVisSizeX(Truncate(size.GetSizeLeft()));
    region->SetVisSizeY(Truncate(size.GetSizeTop()));
    region->SetVisSizeX2(Truncate(size.GetSizeRight()));
    region->SetVisSizeY2(Truncate(size.GetSizeBottom()));
    region->GetOwnerEntityManagerRef().Persist(region.GetPtr());
}

void CDiagramSerializerRegion::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                         Velkor::Orm::XOrmObjectBase& parent,
                                                         Velkor::Orm::StaticObjectType parentType)
{
    OrmModel::XRegion region;
    region.Attach(object.GetPtr());
    if (region.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
    if (parentType == typeid(PM::Module).name())
    {
        OrmModel::XModule module;
        module.Attach(parent.GetPtr());
        if (module.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
        region->SetOwnerProject(module->GetOwnerProject(false));
        region->SetModule(module);
        region->SetOwnerRegion(OrmModel::XRegion());
    }
    else if (parentType == typeid(PM::Region).name())
    {
        OrmModel::XRegion parentRegion;
        parentRegion.Attach(parent.GetPtr());
        if (parentRegion.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
        OrmModel::XModule module = parentRegion->GetModule(false);
        region->SetOwnerProject(module->GetOwnerProject(false));
        region->SetModule(module);
        region->SetOwnerRegion(parentRegion);
    }
    else
        VK_THROW_EXCEPTION(Velkor::CException());
    region->GetOwnerEntityManagerRef().Persist(region.GetPtr());
}

Velkor::Orm::StaticObjectType CDiagramSerializerRegion::GetEntityType()
{
    return typeid(PM::Region).name();
}

void CDiagramSerializerRegion::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    Diagram::IObjectContextMenu* menu = object ? object->GetAs<Diagram::IObjectContextMenu>() : nullptr;
    if (!VK_CHECK(menu != nullptr, "Logic::CDiagramSerializerRegion::FillDiagramContextMenu context menu"))
        return;
    menu->AddContextMenuItemCallback(2, 0x25, "RegionEdit", "", 0, 0);
    if (!settings.m_bReadOnly)
        menu->AddContextMenuItemCallback(2, 0x21, "RegionRemove", "", 0, 0);
    CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
