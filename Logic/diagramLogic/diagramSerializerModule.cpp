#include "Logic/diagramLogic/diagramSerializerModule.h"

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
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

void CDiagramSerializerModule::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Module::Id>("m", "id");
    builder.SelectField<PM::Module::Uid>("m", "uid");
    builder.SelectField<PM::Project::Uid>("p", "uidParent");
    builder.SelectField<PM::Module::Name>("m", "name");
    builder.SelectField<PM::Module::LocalName>("m", "localName");
    builder.SelectField<PM::Module::Namespace>("m", "namespace");
    builder.SelectField<PM::Module::VisSizeX>("m", "sizeX");
    builder.SelectField<PM::Module::VisSizeY>("m", "sizeY");
    builder.SelectField<PM::Module::VisSizeX2>("m", "sizeX2");
    builder.SelectField<PM::Module::VisSizeY2>("m", "sizeY2");
    builder.SelectField<PM::Module::VisPositionX>("m", "positionX");
    builder.SelectField<PM::Module::VisPositionY>("m", "positionY");
    builder.SelectField<PM::Module::VisBgColor>("m", "colorBg");
    builder.SelectField<PM::Module::TmpDirtyFlag>("m", "dirtyFlag");
    builder.FromEntity<PM::Module>("m");
    builder.JoinEntity<PM::Module::Associations::OwnerProject>("p", "m");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Module::ProjectId>("m", projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Module::TmpDirtyFlag>("m", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerModule::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                          CDiagramSerializerFixMissingValues& fixer)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        if (Color(rows, i, "colorBg").isValid())
            continue;
        const XString text = XString::FromQColor(CDiagramColorGenerator::GetRandomBackgroundColor());
        fixer.AddMissingValue(typeid(PM::Module::VisBgColor).name(), Long(rows, i, "id"), text);
        rows->ChangeRowData(i, "colorBg", text.GetString());
    }
}

void CDiagramSerializerModule::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                           stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                           bool& changed)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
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
        const XString caption = CaptionWithNamespace(Text(rows, i, "localName"), Text(rows, i, "namespace"));
        if (uid == kNull || uid == 0)
            VK_THROW_EXCEPTION_MSG("Invalid UID object value. UID can't be NULL or 0");
        if (!dirty)
            continue;
        bool isNew = false;
        auto* box = model.FindOrCreateChild<Diagram::ERD::CRegion>(uid, isNew);
        if (!box)
            VK_THROW_EXCEPTION_MSG("Error while getting/creating model object [module] with uid [%d]", uid);
        initter.CheckOrAddObjtoInit(box);
        box->SetDiagramType(2);
        box->SetUID(uid);
        box->SetInternalID(id);
        box->SetCustomId(GetCustomIdForDiagram(id));
        box->m_name = caption.AsQString(true);
        box->SetMovableBetweenParents(false);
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

void CDiagramSerializerModule::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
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
            areas.AddArea(uid, uidParent, rect, outer, QPoint(-sizeX, -sizeY), inner);
        }
        else
        {
            const bool widthStored = Stored(sizeX) && Stored(sizeX2);
            const bool heightStored = Stored(sizeY) && Stored(sizeY2);
            areas.AddAreaForAutopositioning(uid, uidParent, widthStored ? sizeX + sizeX2 : 100,
                                            heightStored ? sizeY + sizeY2 : 100, outer,
                                            QPoint(widthStored ? -sizeX : 0, heightStored ? -sizeY : 0), inner);
        }
    }
}

void CDiagramSerializerModule::FillListOfChildSerializers(std::list<const char*>& children)
{
    children.push_back(typeid(PM::Region).name());
    children.push_back(typeid(PM::Comment).name());
    children.push_back(typeid(PM::UniversalObject).name());
    children.push_back(typeid(PM::Entity).name());
    children.push_back(typeid(PM::Collection).name());
    children.push_back(typeid(PM::Association).name());
    children.push_back(typeid(PM::AssociationCollection).name());
    children.push_back(typeid(PM::ManyToManyAssociation).name());
    children.push_back(typeid(PM::InheritanceChild).name());
    children.push_back(typeid(PM::Embedded).name());
    children.push_back(typeid(PM::EmbeddedCollection).name());
}

void CDiagramSerializerModule::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    auto* box = dynamic_cast<Diagram::ERD::CRegion*>(object);
    if (!box)
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid diagram object cast.");
    OrmModel::XModule module;
    module.Attach(modelObject.GetPtr());
    if (module.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
    const Diagram::CPosition& position = *box->GetPtrRetrievePosition();
    const Diagram::CSizeQuarto& size = *box->GetPtrRetrieveSize();
    module->SetVisPositionX(Truncate(position.x));
    module->SetVisPositionY(Truncate(position.y));
    module->SetVisSizeX(Truncate(size.GetSizeLeft()));
    module->SetVisSizeY(Truncate(size.GetSizeTop()));
    module->SetVisSizeX2(Truncate(size.GetSizeRight()));
    module->SetVisSizeY2(Truncate(size.GetSizeBottom()));
    module->GetOwnerEntityManagerRef().Persist(module.GetPtr());
}

Velkor::Orm::StaticObjectType CDiagramSerializerModule::GetEntityType()
{
    return typeid(PM::Module).name();
}

void CDiagramSerializerModule::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    Diagram::IObjectContextMenu* menu = object ? object->GetAs<Diagram::IObjectContextMenu>() : nullptr;
    if (!VK_CHECK(menu != nullptr, "Logic::CDiagramSerializerModule::FillDiagramContextMenu context menu"))
        return;
    menu->AddContextMenuItemCallback(2, 0x25, "ModuleEdit", "", 0, 0);
    if (!settings.m_bReadOnly)
        menu->AddContextMenuItemCallback(2, 0x21, "ModuleRemove", "", 0, 0);
    CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
