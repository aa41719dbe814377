/*
 * Maps the single project row onto the model object itself instead of creating a child.
 * FillDiagram sets name, identities and size on the model, FillAutoArranger turns the same four
 * extents into the root area of the layout, and SaveDiagramObject writes the extents back. The
 * extents are distances from the origin to the left, top, right and bottom edges, and the three
 * methods have to keep that order. Modules are the only child kind and follow from here.
 */
#include "Logic/diagramLogic/diagramSerializerProject.h"

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramRows;
using PM = OrmModel::ProjectModel;

// The parameter onlyDirty has no effect and no dirty flag is selected: the project row is
// delivered in a dirty-only load too, which FillDiagram depends on because it demands exactly one
// row.
void CDiagramSerializerProject::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Project::Id>("p", "id");
    builder.SelectField<PM::Project::Uid>("p", "uid");
    builder.SelectField<PM::Project::Name>("p", "name");
    builder.SelectField<PM::Project::VisSizeX>("p", "sizeX");
    builder.SelectField<PM::Project::VisSizeY>("p", "sizeY");
    builder.SelectField<PM::Project::VisSizeX2>("p", "sizeX2");
    builder.SelectField<PM::Project::VisSizeY2>("p", "sizeY2");
    builder.FromEntity<PM::Project>("p");
    builder.GetConditions().AddFieldCondition<PM::Project::Id>("p", projectId, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerProject::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                            stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                            bool& changed)
{
    const size_t count = Count(rows);
    // An unknown project id gives zero rows and ends here, before row 0 is read.
    if (count != 1)
        VK_THROW_EXCEPTION_MSG(
            "Invalid rows-count in XArrayResult for projet. There have to be exactly one row, not [%d]",
            static_cast<long>(count));
    const long sizeX = Long(rows, 0, "sizeX");
    const long sizeY = Long(rows, 0, "sizeY");
    const long sizeX2 = Long(rows, 0, "sizeX2");
    const long sizeY2 = Long(rows, 0, "sizeY2");
    const long uid = RowUid(rows, 0);
    const long id = Long(rows, 0, "id");
    const XString name = Text(rows, 0, "name");

    // The model exists before the load, so it is registered directly, with no find-or-create step
    // and no isNew flag.
    initter.CheckOrAddObjtoInit(&model);
    // The project's name is the seed, so renaming a project can change the colours generated
    // afterwards.
    CDiagramColorGenerator::SeedFromModel(name);
    model.m_name = name.AsQString(true);
    model.SetUID(uid);
    model.SetInternalID(id);
    model.SetCustomId(GetCustomIdForDiagram(id));
    // The size is applied only as a whole. With 400, 300 and 500 stored but the bottom extent
    // missing, none of them is used, the model keeps its present size, and changed tells the
    // caller that the diagram differs from the store.
    if (Stored(sizeX) && Stored(sizeY) && Stored(sizeX2) && Stored(sizeY2))
        model.SetSize(double(sizeX), double(sizeY), double(sizeX2), double(sizeY2));
    else
        changed = true;
    // Takes the place of the isNew test used for child objects, so that a reload of an initialized
    // model does not offer the menu again.
    if (!model.IsInitialized())
        OfferContextMenu(&model, settings);
}

// With no rows this returns without adding a root area, whereas FillDiagram throws in that case.
void CDiagramSerializerProject::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                 Area::CAreaManager& areas)
{
    if (Count(rows) == 0)
        return;
    const int l = static_cast<int>(Long(rows, 0, "sizeX", false));
    const int t = static_cast<int>(Long(rows, 0, "sizeY", false));
    const int r = static_cast<int>(Long(rows, 0, "sizeX2", false));
    const int b = static_cast<int>(Long(rows, 0, "sizeY2", false));
    const long uid = Long(rows, 0, "uid");
    QRectEx rect;
    // Left and top are distances, so they are negated to become coordinates. Extents of 400, 300,
    // 500 and 200 give a rectangle from (-400, -300) to (500, 200), which is 900 wide and 500
    // high.
    rect.top = -t;
    rect.left = -l;
    rect.bottom = b;
    rect.right = r;
    // The parent is 0 because the project is the root, and its position is the top left corner of
    // the rectangle.
    const Area::CArea* area = areas.AddArea(uid, 0, rect, QRectEx(), QPoint(-l, -t), QRectEx());
    areas.SetAreaToBinPackingMode(area);
}

void CDiagramSerializerProject::FillListOfChildSerializers(std::list<const char*>& children)
{
    children.push_back(typeid(PM::Module).name());
}

// Writes the four extents in the order in which FillDiagram passes them to SetSize. No position is
// stored, as the project has no position columns in its query.
void CDiagramSerializerProject::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    auto* rectangle = DiagramObjectAs<Diagram::CObjectRectangle>(object);
    OrmModel::XProject project = ModelObjectAs<OrmModel::XProject>(modelObject);
    const Diagram::CSizeQuarto& size = *rectangle->GetPtrRetrieveSize();
    project->SetVisSizeX(Truncate(size.GetSizeLeft()));
    project->SetVisSizeY(Truncate(size.GetSizeTop()));
    project->SetVisSizeX2(Truncate(size.GetSizeRight()));
    project->SetVisSizeY2(Truncate(size.GetSizeBottom()));
    // Persist hands the project to its own entity manager; this method does not flush or commit.
    project->GetOwnerEntityManagerRef().Persist(project.GetPtr());
}

Velkor::Orm::StaticObjectType CDiagramSerializerProject::GetEntityType()
{
    return typeid(PM::Project).name();
}

// Only an edit action is offered; unlike modules and regions, the project gets no remove action.
void CDiagramSerializerProject::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    if (AddMenuItems(object, settings, "Logic::CDiagramSerializerProject::FillDiagramContextMenu context menu",
                     {{2, 0x25, "ProjectEdit", "", 0, 0}}))
        CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
