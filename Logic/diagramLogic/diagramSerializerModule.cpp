/*
 * Loads the modules of a project as region boxes placed directly under the model, and writes their
 * geometry back. The query supplies names, stored geometry, background colour and dirty flag;
 * FillDiagram finds or creates a box by uid and leaves the common filling to
 * DiagramBox::FillRegionBox. Layout input, colours and saving go through DiagramBox helpers that
 * the region serializer uses too, so a change in those affects both kinds. The class also names
 * the child kinds of a module, in an order that puts boxes ahead of what is attached to them.
 */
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
#include "Logic/diagramLogic/diagramSerializerBox.h"
#include "Logic/diagramLogic/diagramSerializerQuery.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramQuery;
using namespace DiagramRows;
using PM = OrmModel::ProjectModel;

// The join reaches the one project that owns the module, so it adds no further rows and the query
// needs no grouping.
void CDiagramSerializerModule::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    SelectIdentity<PM::Module>(builder, "m");
    builder.SelectField<PM::Project::Uid>("p", "uidParent");
    builder.SelectField<PM::Module::Name>("m", "name");
    builder.SelectField<PM::Module::LocalName>("m", "localName");
    builder.SelectField<PM::Module::Namespace>("m", "namespace");
    // Adds the columns sizeX, sizeY, sizeX2, sizeY2, positionX and positionY.
    SelectBoxGeometry<PM::Module>(builder, "m");
    builder.SelectField<PM::Module::VisBgColor>("m", "colorBg");
    builder.SelectField<PM::Module::TmpDirtyFlag>("m", "dirtyFlag");
    builder.FromEntity<PM::Module>("m");
    builder.JoinEntity<PM::Module::Associations::OwnerProject>("p", "m");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    // Modules are filtered on ProjectId, whereas the shared FilterProject compares OwnerProjectId,
    // so that helper is not a drop-in replacement for these conditions.
    conditions.AddFieldCondition<PM::Module::ProjectId>("m", projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Module::TmpDirtyFlag>("m", 1, Velkor::Orm::enmOperatorEqual);
}

// Only the background colour is handed over for completion. A missing size or position is not
// dealt with in this step.
void CDiagramSerializerModule::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                          CDiagramSerializerFixMissingValues& fixer)
{
    DiagramBox::PaletteColour(rows, fixer, typeid(PM::Module::VisBgColor).name());
}

// Works through the rows one at a time; an exception on one row ends the load and leaves the boxes
// of earlier rows in the model.
void CDiagramSerializerModule::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                           stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                           bool& changed)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long uid = RowUid(rows, i);
        // The visible caption is built from localName and the namespace, not from the name column.
        const XString caption = CaptionWithNamespace(Text(rows, i, "localName"), Text(rows, i, "namespace"));
        // Skipping happens before the model is touched, so a clean module neither creates a box
        // nor alters an existing one.
        if (!Bool(rows, i, "dirtyFlag"))
            continue;
        bool isNew = false;
        // The box is a direct child of the model, so no parent lookup is needed, unlike for a
        // region, which has to find its parent first.
        auto* box = model.FindOrCreateChild<Diagram::ERD::CRegion>(uid, isNew);
        if (!box)
            VK_THROW_EXCEPTION_MSG("Error while getting/creating model object [module] with uid [%d]", uid);
        // A module box stays where it is in the hierarchy, while a region can be given a new
        // parent through ChangeDiagramObjectParent. The setting is applied to new and existing
        // boxes alike.
        box->SetMovableBetweenParents(false);
        // isNew and changed travel along so that the shared code can tell a fresh box from a
        // refreshed one and report back to the caller.
        DiagramBox::FillRegionBox(*this, *box, rows, i, 2, caption, isNew, settings, initter, changed);
    }
}

// Uses the same helper as regions but with false and 100, where regions pass true and 50.
void CDiagramSerializerModule::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                Area::CAreaManager& areas)
{
    DiagramBox::RegionLayoutInput(model, rows, areas, false, 100);
}

// Entities have to come before associations and many-to-many associations, because those look up
// entity boxes by uid. A new kind that draws lines or rows belongs after the boxes it refers to.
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

// The diagram type is CRegion because module boxes are regions on the diagram; only the model
// type, XModule, sets this apart from saving a region.
void CDiagramSerializerModule::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    DiagramBox::StoreGeometry<Diagram::ERD::CRegion, OrmModel::XModule>(object, modelObject);
}

// Overwrites the caller's geometry completely and returns true, since a module box has a geometry
// to give.
bool CDiagramSerializerModule::GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry)
{
    geometry = DiagramBox::BoxGeometry<Diagram::ERD::CRegion>(object);
    return true;
}

// CDiagramSerializerProject lists this name as its child kind, which is how modules hang below the
// project.
Velkor::Orm::StaticObjectType CDiagramSerializerModule::GetEntityType()
{
    return typeid(PM::Module).name();
}

// The base class adds its part only when AddMenuItems returns true; otherwise the menu is left as
// it is. Edit and remove are passed as two separate lists.
void CDiagramSerializerModule::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    if (AddMenuItems(object, settings, "Logic::CDiagramSerializerModule::FillDiagramContextMenu context menu",
                     {{2, 0x25, "ModuleEdit", "", 0, 0}}, {{2, 0x21, "ModuleRemove", "", 0, 0}}))
        CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
