/*
 * Loads the collections of a project into their diagram boxes and carries changes of geometry and
 * parent back to the model objects. ConstructQuery fixes the column aliases;
 * CheckAndComputeMissingData, FillDiagram and FillAutoArranger work on the resulting rows and
 * depend on those names. The shared box helpers do the common work, and the functions here supply
 * the collection's types, column names, messages and title rule. No state is kept in the class by
 * these functions: what they need arrives in their arguments.
 */
#include "Logic/diagramLogic/diagramSerializerCollection.h"

#include "Diagram/ERD/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBox.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramBox;
using PM = OrmModel::ProjectModel;

void CDiagramSerializerCollection::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Collection::Id>("c", "id");
    builder.SelectField<PM::Collection::Uid>("c", "uid");
    builder.SelectField<PM::Collection::LocalName>("c", "name");
    builder.SelectField<PM::Collection::LocalNamespace>("c", "namespace");
    // Read again under this alias in both CheckAndComputeMissingData and FillDiagram.
    builder.SelectField<PM::Collection::VisBgColor>("c", "colorBg");
    builder.SelectField<PM::Collection::VisSizeX>("c", "sizeX");
    builder.SelectField<PM::Collection::VisSizeY>("c", "sizeY");
    builder.SelectField<PM::Collection::VisSizeX2>("c", "sizeX2");
    builder.SelectField<PM::Collection::VisSizeY2>("c", "sizeY2");
    builder.SelectField<PM::Collection::VisPositionX>("c", "positionX");
    builder.SelectField<PM::Collection::VisPositionY>("c", "positionY");
    // The module's uid and the region's need separate aliases because both joined tables offer a
    // Uid. FillAutoArranger hands "uidParent" to LayoutInput by name.
    builder.SelectField<PM::Module::Uid>("m", "uidParent");
    builder.SelectField<PM::Region::Uid>("r", "uidParent2");
    builder.SelectField<PM::Collection::TmpDirtyFlag>("c", "dirtyFlag");
    builder.FromEntity<PM::Collection>("c");
    builder.JoinEntity<PM::Collection::Associations::Module>("m", "c");
    builder.JoinEntity<PM::Collection::Associations::Region>("r", "c");
    // Taken by reference, so the conditions added below land in the builder's own group; a copy
    // would leave the query unfiltered.
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Collection::OwnerProjectId>("c", projectId, Velkor::Orm::enmOperatorEqual);
    // For project 5 a full load has the single condition that the owner project equals 5; a load
    // of changes adds that the dirty flag equals 1.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Collection::TmpDirtyFlag>("c", 1, Velkor::Orm::enmOperatorEqual);
    // Keeps the result at one row per collection id.
    builder.AddGroupBy<PM::Collection::Id>("c");
}

void CDiagramSerializerCollection::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                              stLoaderSettings& settings,
                                                              CDiagramSerializerFixMissingValues& fixer)
{
    // The type name tells the fixer which column the default belongs to, while "colorBg" finds the
    // value in the rows.
    DefaultColour(rows, fixer, "colorBg", typeid(PM::Collection::VisBgColor).name(),
                  CDiagramColorGenerator::GetDefaultCollectionBackgroundColor());
}

void CDiagramSerializerCollection::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                               stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                               bool& changed)
{
    // The callback captures by reference and is meant for the duration of this call; it sets just
    // the title and the background.
    NamedBoxFill<Diagram::ERD::CCollection>(*this, model, rows, settings, initter, changed,
                                            "Error while getting/creating model object [Collection] with uid [%d]",
                                            [&](Diagram::ERD::CCollection& box, size_t i, const XString& title) {
                                                // A collection without name is drawn without title, not with the null
                                                // text.
                                                box.m_name = title.IsNull() ? QString() : title.AsQString(true);
                                                // If the row's colour is invalid, the box keeps the
                                                // background it already has.
                                                const QColor background = Color(rows, i, "colorBg");
                                                if (background.isValid())
                                                    box.m_colorBackground = Rgb(background);
                                            });
}

void CDiagramSerializerCollection::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                    Area::CAreaManager& areas)
{
    LayoutInput<Diagram::ERD::CCollection>(model, rows, areas, "uidParent",
                                           "Integrity error, object with UUID [%d] not found in diagram.");
}

void CDiagramSerializerCollection::FillListOfChildSerializers(std::list<const char*>& children)
{
    // Membership rows are the one child kind. The pointer stays usable because type_info objects
    // last until the program ends.
    children.push_back(typeid(PM::CollectionEntity).name());
}

void CDiagramSerializerCollection::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    // Geometry is taken from the plain rectangle class, not from the collection's box, so nothing
    // specific to collections takes part in storing it.
    StoreGeometry<Diagram::CObjectRectangle, OrmModel::XCollection>(object, modelObject);
}

void CDiagramSerializerCollection::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                             Velkor::Orm::XOrmObjectBase& parent,
                                                             Velkor::Orm::StaticObjectType parentType)
{
    Reparent<OrmModel::XCollection>(object, parent, parentType, "Unknown parent object of a collection");
}

Velkor::Orm::StaticObjectType CDiagramSerializerCollection::GetEntityType()
{
    // The compiler chooses the text of a type name, so it serves as a key within one build and not
    // as a lasting identifier.
    return typeid(PM::Collection).name();
}

void CDiagramSerializerCollection::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // A null object leads to a null menu without a call on it, so one check covers both a missing
    // object and one without a context menu. In either case the function returns before the base
    // class is reached.
    Diagram::IObjectContextMenu* menu = object ? object->GetAs<Diagram::IObjectContextMenu>() : nullptr;
    if (!VK_CHECK(menu != nullptr, "Logic::CDiagramSerializerCollection::FillDiagramContextMenu context menu"))
        return;
    menu->AddContextMenuItemCallback(2, 0x21, "CollectionEntityAdd", "", 0, 0);
    menu->AddContextMenuItemCallback(2, 0x25, "CollectionEdit", "", 0, 0);
    // A read-only diagram still gets the add and edit items, two in all; otherwise removal makes
    // it three.
    if (!settings.m_bReadOnly)
        menu->AddContextMenuItemCallback(2, 0x21, "CollectionRemove", "", 0, 0);
    // Runs after the collection's own items are in place. The class name in the call selects the
    // base version; without it the function would call itself.
    CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
