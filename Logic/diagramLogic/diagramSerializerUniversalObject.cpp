/*
 * Loads the universal objects of a project from the database into diagram boxes and stores moved
 * or re-parented boxes back. ConstructQuery sets the column aliases, and the later steps read the
 * rows by those aliases, so renaming one means changing its readers too. Missing colours are put
 * into the rows before FillDiagram turns them into boxes, and FillAutoArranger then needs those
 * boxes to exist when it describes them to the layout. The way back goes through SaveDiagramObject
 * for geometry and ChangeDiagramObjectParent for ownership. Each step hands the shared helpers the
 * types, columns and messages that belong to this kind.
 */
#include "Logic/diagramLogic/diagramSerializerUniversalObject.h"

#include "Diagram/ERD/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBox.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramBox;
using PM = OrmModel::ProjectModel;

void CDiagramSerializerUniversalObject::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                       bool onlyDirty)
{
    builder.SelectField<PM::UniversalObject::Id>("c", "id");
    builder.SelectField<PM::UniversalObject::Uid>("c", "uid");
    // The uids of both possible parents travel with the row. An object in a region carries both,
    // and the region's box wins; without a region uidParent2 is NULL and the module's box takes
    // the object.
    builder.SelectField<PM::Module::Uid>("m", "uidParent1");
    builder.SelectField<PM::Region::Uid>("r", "uidParent2");
    builder.SelectField<PM::UniversalObject::Class>("c", "class");
    builder.SelectField<PM::UniversalObject::Type>("c", "type");
    builder.SelectField<PM::UniversalObject::LocalName>("c", "name");
    builder.SelectField<PM::UniversalObject::LocalNamespace>("c", "namespace");
    builder.SelectField<PM::UniversalObject::VisSizeX>("c", "sizeX");
    builder.SelectField<PM::UniversalObject::VisSizeY>("c", "sizeY");
    builder.SelectField<PM::UniversalObject::VisSizeX2>("c", "sizeX2");
    builder.SelectField<PM::UniversalObject::VisSizeY2>("c", "sizeY2");
    builder.SelectField<PM::UniversalObject::VisPositionX>("c", "positionX");
    builder.SelectField<PM::UniversalObject::VisPositionY>("c", "positionY");
    builder.SelectField<PM::UniversalObject::VisBgColor>("c", "colorBg");
    builder.SelectField<PM::UniversalObject::VisTxtColor>("c", "colorTxt");
    builder.SelectField<PM::UniversalObject::TmpDirtyFlag>("c", "dirtyFlag");
    builder.FromEntity<PM::UniversalObject>("c");
    // The aliases "m" and "r" used in the selected fields above are bound here. An object without
    // a region must still give a row, otherwise it would vanish from the diagram instead of
    // landing in its module.
    builder.JoinEntity<PM::UniversalObject::Associations::Module>("m", "c");
    builder.JoinEntity<PM::UniversalObject::Associations::Region>("r", "c");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::UniversalObject::OwnerProjectId>("c", projectId, Velkor::Orm::enmOperatorEqual);
    // Narrows the project condition above to rows whose dirty flag is 1; without it the query
    // returns the project's clean rows as well.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::UniversalObject::TmpDirtyFlag>("c", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerUniversalObject::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                                   stLoaderSettings& settings,
                                                                   CDiagramSerializerFixMissingValues& fixer)
{
    // The alias names the row cell to fill and the typeid name the field to store, so a default
    // reaches both the box and the table: a NULL background becomes #FF820E in each.
    DefaultColour(rows, fixer, "colorBg", typeid(PM::UniversalObject::VisBgColor).name(),
                  CDiagramColorGenerator::GetDefaultUniversalObjectBackgroundColor());
    DefaultColour(rows, fixer, "colorTxt", typeid(PM::UniversalObject::VisTxtColor).name(),
                  CDiagramColorGenerator::GetDefaultUniversalObjectTextColor());
}

void CDiagramSerializerUniversalObject::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                    stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                                    bool& changed)
{
    // The lambda sets just the three texts that are particular to this kind; finding the parent
    // box is left to the shared helper.
    TextBoxFill<Diagram::ERD::CUniversalObject>(
        *this, model, rows, settings, initter, changed, "Error while creating universal object with uid [%d]",
        [&rows](Diagram::ERD::CUniversalObject& box, size_t row) {
            const XString name = TextOrEmpty(rows, row, "name");
            const XString ns = rows->GetRowData(row, "namespace");
            // The namespace goes in front of the name: "Acme" and "Logger" show as "Acme\Logger",
            // while a NULL namespace shows plain "Logger".
            const XString shown = ns.IsNullOrEmpty() ? name : CNamespaceHelper::ConcatNamespaces(ns, name);
            box.SetName(shown.AsQString(true));
            box.SetClass(TextOrEmpty(rows, row, "class").AsQString(true));
            box.SetType(TextOrEmpty(rows, row, "type").AsQString(true));
        });
}

void CDiagramSerializerUniversalObject::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                         Area::CAreaManager& areas)
{
    // The message is raised for a row whose uid has no box in the model, so the diagram must be
    // filled from the same rows first.
    LayoutInput<Diagram::ERD::CUniversalObject>(model, rows, areas, "uidParent1",
                                                "Integrity error, can't find object with uuid [%d]");
}

void CDiagramSerializerUniversalObject::SaveDiagramObject(Diagram::CObject* object,
                                                          Velkor::Orm::XOrmObjectBase& modelObject)
{
    // Coordinates are cut toward zero on the way to the integer columns: 10.9 is stored as 10 and
    // -3.7 as -3. A null box or an empty model handle raises instead of storing.
    StoreGeometry<Diagram::ERD::CUniversalObject, OrmModel::XUniversalObject>(object, modelObject);
}

void CDiagramSerializerUniversalObject::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                                  Velkor::Orm::XOrmObjectBase& parent,
                                                                  Velkor::Orm::StaticObjectType parentType)
{
    // A region as parent sets the region and the region's module; a module as parent sets the
    // module and clears the region. Another parent type raises the message given here.
    Reparent<OrmModel::XUniversalObject>(object, parent, parentType, "Unknown parent object of a universal object");
}

Velkor::Orm::StaticObjectType CDiagramSerializerUniversalObject::GetEntityType()
{
    // The kind is identified by the ProjectModel type, not by the OrmModel handle type that the
    // store-back methods use.
    return typeid(PM::UniversalObject).name();
}

void CDiagramSerializerUniversalObject::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // In read-only mode the remove entry is left out and the edit entry stays.
    BoxMenu(*this, object, settings, "UniversalObjectEdit", "UniversalObjectRemove");
}

} // namespace Logic
