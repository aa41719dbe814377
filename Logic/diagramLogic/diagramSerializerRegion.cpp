/*
 * Loads regions as boxes nested in a module or in another region, saves their geometry and moves
 * them between parents. The query gives both possible parents, the module's uid and the parent
 * region's uid, and DiagramBox::RegionChild uses the row to create the box in its place. A parent
 * box has to be in the model before its children, so modules are loaded first and the order of the
 * rows matters. Colours, layout input and geometry go through the same DiagramBox helpers as for
 * modules. ChangeDiagramObjectParent keeps the links to project, module and owner region in step
 * when a region moves.
 */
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

// uidParent is the uid of the module and uidParent2 that of the enclosing region. The aliases m
// and rp keep the two apart.
void CDiagramSerializerRegion::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    SelectIdentity<PM::Region>(builder, "r");
    builder.SelectField<PM::Module::Uid>("m", "uidParent");
    // The parent region's uid column, named through the module's uid field.
    builder.SelectField<PM::Module::Uid>("rp", "uidParent2");
    builder.SelectField<PM::Region::Caption>("r", "caption");
    builder.SelectField<PM::Region::Namespace>("r", "namespace");
    SelectBoxGeometry<PM::Region>(builder, "r");
    builder.SelectField<PM::Region::VisBgColor>("r", "colorBg");
    builder.SelectField<PM::Region::TmpDirtyFlag>("r", "dirtyFlag");
    builder.FromEntity<PM::Region>("r");
    builder.JoinEntity<PM::Region::Associations::Module>("m", "r");
    builder.JoinEntity<PM::Region::Associations::OwnerRegion>("rp", "r");
    // Adds the project condition and, for a dirty-only load, the test of the dirty flag, both on
    // the region's own row.
    FilterProject<PM::Region>(builder, "r", projectId, onlyDirty);
    // FillDiagram walks the rows once in this order, so it decides which region boxes already
    // exist when a later row looks for its parent.
    builder.AddOrderBy<PM::Region::RegionId>("r", true, Velkor::Orm::DataTypes::enmDataTypeNone);
}

// Works on the background colour only, as for modules, so both kinds draw on the same palette
// code.
void CDiagramSerializerRegion::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                          CDiagramSerializerFixMissingValues& fixer)
{
    DiagramBox::PaletteColour(rows, fixer, typeid(PM::Region::VisBgColor).name());
}

// One pass over the rows: build the caption, skip clean regions, find or create the box below its
// parent, then let the shared code fill it.
void CDiagramSerializerRegion::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                           stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                           bool& changed)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long uid = RowUid(rows, i);
        // The caption gets a fallback text before the namespace is added; a module's localName is
        // passed on as it is.
        const XString caption =
            CaptionWithNamespace(XString(Text(rows, i, "caption").AsStringNN("")), Text(rows, i, "namespace"));
        if (!Bool(rows, i, "dirtyFlag"))
            continue;
        bool isNew = false;
        // Covers both the parent lookup and the creation, hence the two messages: the first for a
        // parent that is not in the model, the second for a box that could not be obtained.
        auto* box = DiagramBox::RegionChild<Diagram::ERD::CRegion>(
            model, rows, i, "uidParent", uid, "Invalid region parent. uuid not found [%d]",
            "Error while getting/creating model object [Region] with uid [%d]", isNew);
        // Keeps a region at no less than 50 by 50. It is set for new and existing boxes, before
        // the shared code fills in the rest.
        box->SetMinSize(50.0, 50.0);
        DiagramBox::FillRegionBox(*this, *box, rows, i, 3, caption, isNew, settings, initter, changed);
    }
}

// Passes true and 50 to the helper, where modules pass false and 100.
void CDiagramSerializerRegion::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                Area::CAreaManager& areas)
{
    DiagramBox::RegionLayoutInput(model, rows, areas, true, 50);
}

// The counterpart of the module's save with XRegion as the model type; the parent links are not
// written here but in ChangeDiagramObjectParent.
void CDiagramSerializerRegion::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    DiagramBox::StoreGeometry<Diagram::ERD::CRegion, OrmModel::XRegion>(object, modelObject);
}

// Accepts a module or a region as the new parent and sets project, module and owner region
// together in both cases. A region dropped into region R of module B ends up with B's project,
// module B and owner R.
void CDiagramSerializerRegion::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                         Velkor::Orm::XOrmObjectBase& parent,
                                                         Velkor::Orm::StaticObjectType parentType)
{
    OrmModel::XRegion region = ModelObjectAs<OrmModel::XRegion>(object);
    if (parentType == typeid(PM::Module).name())
    {
        OrmModel::XModule module = ModelObjectAs<OrmModel::XModule>(parent);
        region->SetOwnerProject(module->GetOwnerProject(false));
        region->SetModule(module);
        // The empty reference clears the owner region. Without it, a region moved out of another
        // region into a module would still point to its former parent.
        region->SetOwnerRegion(OrmModel::XRegion());
    }
    else if (parentType == typeid(PM::Region).name())
    {
        OrmModel::XRegion parentRegion = ModelObjectAs<OrmModel::XRegion>(parent);
        // The module is taken from the parent region, so a nested region and its parent name the
        // same module, and the project follows from that module.
        OrmModel::XModule module = parentRegion->GetModule(false);
        region->SetOwnerProject(module->GetOwnerProject(false));
        region->SetModule(module);
        region->SetOwnerRegion(parentRegion);
    }
    else
        VK_THROW_EXCEPTION(Velkor::CException());
    // Reached only for the two supported parent kinds; for others the exception above leaves the
    // region unmodified and not persisted.
    region->GetOwnerEntityManagerRef().Persist(region.GetPtr());
}

// Replaces the passed geometry with that of the box and reports that there is one.
bool CDiagramSerializerRegion::GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry)
{
    geometry = DiagramBox::BoxGeometry<Diagram::ERD::CRegion>(object);
    return true;
}

// The same name is compared with parentType in ChangeDiagramObjectParent and listed first among
// the module's children.
Velkor::Orm::StaticObjectType CDiagramSerializerRegion::GetEntityType()
{
    return typeid(PM::Region).name();
}

// The base class is called only if AddMenuItems returns true, as for modules.
void CDiagramSerializerRegion::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    if (AddMenuItems(object, settings, "Logic::CDiagramSerializerRegion::FillDiagramContextMenu context menu",
                     {{2, 0x25, "RegionEdit", "", 0, 0}}, {{2, 0x21, "RegionRemove", "", 0, 0}}))
        CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
