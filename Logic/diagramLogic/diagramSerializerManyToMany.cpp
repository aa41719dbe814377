/*
 * Turns each dirty many-to-many association of a project into a text row inside the box of its
 * join entity. The query delivers one grouped row per association with the side names already
 * joined into a caption, and FillDiagram reads those columns by name to create or refresh the
 * child row. The box is looked up by the join entity's uid, so entity boxes have to be in the
 * model first. The lines to the side entities belong to the child kind listed in
 * FillListOfChildSerializers, and saving does nothing because a row has no geometry.
 */
#include "Logic/diagramLogic/diagramSerializerManyToMany.h"

#include "Diagram/ERD/TableChild.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "Logic/diagramLogic/diagramSerializerRelation.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramRelation;
using PM = OrmModel::ProjectModel;

namespace
{
// The local names of the sides' entities in the order of the side rows, so that a row reads
// the same in every load.
const char* const kSideNames = "(SELECT group_concat(n, ' <--> ') FROM (SELECT se.localName AS n "
                               "FROM [ManyToManyAssociationEntity] AS s JOIN [Entity] AS se "
                               "ON se.id = s.destinationEntity_id WHERE s.manyToManyAssociation_id = mn.id "
                               "ORDER BY s.id))";
} // namespace

// In the aliases, mn is the association, mne one of its sides, e that side's entity and emn the
// join entity. The column names given here are the ones FillDiagram asks for, so a renamed column
// has to change in both places.
void CDiagramSerializerManyToMany::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::ManyToManyAssociation::Id>("mn", "id");
    builder.SelectField<PM::ManyToManyAssociation::Uid>("mn", "uid");
    builder.SelectField<PM::ManyToManyAssociation::VisColor>("mn", "color");
    builder.SelectField<PM::Entity::Uid>("emn", "uidParent");
    builder.SelectField<PM::ManyToManyAssociation::TmpDirtyFlag>("mn", "dirtyFlag");
    // The subquery compares against mn.id of this outer query, so the association's alias must
    // stay mn. Sides stored in the order Order, Product give the caption "Order <--> Product".
    builder.SelectExpression(kSideNames, "caption");
    builder.FromEntity<PM::ManyToManyAssociation>("mn");
    builder.JoinEntity<PM::ManyToManyAssociation::Associations::ManyToManyEntities>("mne", "mn");
    builder.JoinEntity<PM::ManyToManyAssociationEntity::Associations::DestinationEntity>("e", "mne");
    builder.JoinEntity<PM::ManyToManyAssociation::Associations::ManyToManyEntity>("emn", "mn");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::ManyToManyAssociation::OwnerProjectId>("mn", projectId,
                                                                            Velkor::Orm::enmOperatorEqual);
    // A full load also brings clean associations, which is why the flag is selected as a column
    // too and tested again in FillDiagram.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::ManyToManyAssociation::TmpDirtyFlag>("mn", 1, Velkor::Orm::enmOperatorEqual);
    // The join to the sides yields one row per side, so an association with two sides would come
    // back twice. Grouping by its id folds these into the one row that FillDiagram expects.
    builder.AddGroupBy<PM::ManyToManyAssociation::Id>("mn");
}

// The colour reaches the lines of the sides through the store: the row keeps its cell.
void CDiagramSerializerManyToMany::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                              stLoaderSettings& settings,
                                                              CDiagramSerializerFixMissingValues& fixer)
{
    ColourFill(rows, typeid(PM::ManyToManyAssociation::VisColor).name(),
               &CDiagramColorGenerator::GetAssociationLineColor, settings.m_bVariedRelationLineColors, fixer, false);
}

// The parameter changed is left alone, since a row has no stored size or position that could turn
// out to be missing.
void CDiagramSerializerManyToMany::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                               stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                               bool& changed)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long uidParent = Long(rows, i, "uidParent");
        const long uid = RowUid(rows, i);
        const long id = Long(rows, i, "id");
        const XString caption = Text(rows, i, "caption");
        const bool dirty = Bool(rows, i, "dirtyFlag");
        // Clean associations are passed over before the box lookup, so they neither need their
        // parent box nor touch an existing row.
        if (!dirty)
            continue;
        auto* table = EndBox<Diagram::ERD::CTable>(model, uidParent, "Invalid parent object UUID [%d]");
        bool isNew = false;
        // The association's uid identifies the row within the table, so loading it again updates
        // the same row. The flag isNew tells the two cases apart for the menu below.
        auto* row = table->FindOrCreateChild<Diagram::ERD::CTableChildManyToManyRelation>(uid, isNew);
        if (!row)
            VK_THROW_EXCEPTION_MSG("Invalid object UUID [%d]", uid);
        initter.CheckOrAddObjtoInit(row);
        row->SetInternalID(id);
        row->SetCustomId(GetCustomIdForDiagram(id));
        // An association without sides names nothing, not the null text.
        row->m_name = caption.IsNull() ? QString() : caption.AsQString(true);
        row->m_imageName = "manyToMany";
        row->Update();
        // The menu is offered at creation only; a row that is merely refreshed is not offered one
        // again.
        if (isNew)
            OfferContextMenu(row, settings);
    }
}

// The name has to be the one that CDiagramSerializerManyToManyAssociation returns from
// GetEntityType, as that is the serializer that draws the sides.
void CDiagramSerializerManyToMany::FillListOfChildSerializers(std::list<const char*>& children)
{
    children.push_back(typeid(PM::ManyToManyAssociationEntity).name());
}

// A row has no stored place.
void CDiagramSerializerManyToMany::SaveDiagramObject(Diagram::CObject*, Velkor::Orm::XOrmObjectBase&) {}

// CDiagramSerializerModule lists this same type name among its children, so the two have to change
// together.
Velkor::Orm::StaticObjectType CDiagramSerializerManyToMany::GetEntityType()
{
    return typeid(PM::ManyToManyAssociation).name();
}

// The association has one edit action and a list of remove actions, here with a single entry.
void CDiagramSerializerManyToMany::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "ManyToManyEdit", {"ManyToManyRemove"});
}

} // namespace Logic
