/*
 * Draws one line per membership row, from a collection's box to a member entity's box.
 * ConstructQuery names the columns, and the kind struct, together with the shared relation
 * templates that FillDiagram calls, reads the rows back by those names, so an alias and its reader
 * must change together. The boxes at both ends are looked up by uid in the model, so they have to
 * be there before the lines are filled. SaveDiagramObject goes the other way, from the line to its
 * ORM object.
 */
#include "Logic/diagramLogic/diagramSerializerCollectionEntity.h"

#include "Diagram/ERD/CollectionRelation.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/diagramLogic/diagramSerializerRelation.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramRelation;
using PM = OrmModel::ProjectModel;

namespace
{
// Plugs this relation into RowFill: the three type aliases pick the line and box classes, and the
// static functions replace the inherited defaults where this line differs.
struct stCollectionEntityKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CCollectionRelation;
    using From = Diagram::ERD::CCollection;
    using To = Diagram::ERD::CTable;

    // Filled when the row or its collection changed.
    static bool IsDirty(Velkor::Orm::XArrayResult& rows, size_t row)
    {
        // The line takes its colour and half of its caption from the collection, so a change there
        // must refresh the line too. With dirtyFlag 0 and dirtyFlagParent 1 the row still counts
        // as dirty.
        return Bool(rows, row, "dirtyFlag") || Bool(rows, row, "dirtyFlagParent");
    }
    // The entity box is looked up first.
    template <class F, class T>
    static void Ends(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, size_t row, F*& from, T*& to)
    {
        // The numbering runs against the direction of the line: uidParent1 is the entity, which is
        // the To end, and uidParent2 is the collection, which is the From end. Swapping the
        // aliases would look up each uid as the wrong kind of box.
        to = EndBox<T>(model, Long(rows, row, "uidParent1"), "Invalid parent object `entity` UUID [%d]");
        from = EndBox<F>(model, Long(rows, row, "uidParent2"), "Invalid parent object `collection` UUID [%d]");
    }
    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        return model.FindOrCreateCollectionEntity(uid, from, to, isNew);
    }
    // The symbols keep the kinds the line was made with.
    static void SetEnds(Velkor::Orm::XArrayResult&, size_t, Line&, From&, To&) {}
};
} // namespace

void CDiagramSerializerCollectionEntity::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                        bool onlyDirty)
{
    builder.SelectField<PM::CollectionEntity::Id>("ce", "id");
    builder.SelectField<PM::CollectionEntity::Uid>("ce", "uid");
    builder.SelectField<PM::Entity::Uid>("e", "uidParent1");
    builder.SelectField<PM::Collection::Uid>("c", "uidParent2");
    // This is a raw SQL expression, so it relies on the aliases e and c of the joins below. Entity
    // "Order" in collection "Sales" gives "Order in Sales".
    builder.SelectExpression("e.localName || ' in ' || c.localName", "caption");
    // The colour is read from the collection, not from the membership, so the lines of one
    // collection share it and no default colour is computed in this serializer.
    builder.SelectField<PM::Collection::VisLineColor>("c", "color");
    builder.SelectField<PM::CollectionEntity::TmpDirtyFlag>("ce", "dirtyFlag");
    builder.SelectField<PM::Collection::TmpDirtyFlag>("c", "dirtyFlagParent");
    builder.SelectField<PM::CollectionEntity::VisCaption1PositionX>("ce", "captionPosX");
    builder.SelectField<PM::CollectionEntity::VisCaption1PositionY>("ce", "captionPosY");
    builder.SelectField<PM::CollectionEntity::VisCaption2PositionX>("ce", "captionPosX2");
    builder.SelectField<PM::CollectionEntity::VisCaption2PositionY>("ce", "captionPosY2");
    builder.SelectField<PM::CollectionEntity::VisCenterPositionX>("ce", "centerPosX");
    builder.SelectField<PM::CollectionEntity::VisCenterPositionY>("ce", "centerPosY");
    builder.SelectField<PM::CollectionEntity::VisSplit>("ce", "split");
    builder.FromEntity<PM::CollectionEntity>("ce");
    builder.JoinEntity<PM::CollectionEntity::Associations::Collection>("c", "ce");
    builder.JoinEntity<PM::CollectionEntity::Associations::Entity>("e", "ce");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::CollectionEntity::OwnerProjectId>("ce", projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
    {
        // The two flags are alternatives, so they get an OR group of their own beside the project
        // condition. For project 7 the filter is: owner project 7, and either the membership or
        // its collection flagged 1.
        Velkor::Orm::CQueryBuilderGroup& dirty = conditions.AddSubGroup(Velkor::Orm::enmGroupOperatorOr);
        dirty.AddFieldCondition<PM::CollectionEntity::TmpDirtyFlag>("ce", 1, Velkor::Orm::enmOperatorEqual);
        dirty.AddFieldCondition<PM::Collection::TmpDirtyFlag>("c", 1, Velkor::Orm::enmOperatorEqual);
    }
    // Grouping by the membership id keeps one row, and so one line, per membership.
    builder.AddGroupBy<PM::CollectionEntity::Id>("ce");
}

void CDiagramSerializerCollectionEntity::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                     stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                                     bool& changed)
{
    // The changed flag is not handed on, so it keeps the value the caller gave it.
    RowFill<stCollectionEntityKind>(*this, model, rows, settings, initter);
}

void CDiagramSerializerCollectionEntity::SaveDiagramObject(Diagram::CObject* object,
                                                           Velkor::Orm::XOrmObjectBase& modelObject)
{
    StoreBack<Diagram::ERD::CCollectionRelation, OrmModel::XCollectionEntity>(object, modelObject);
}

Velkor::Orm::StaticObjectType CDiagramSerializerCollectionEntity::GetEntityType()
{
    // The serializer registry compares keys by address, so this has to be the typeid name of the
    // table type itself and not another string with the same text.
    return typeid(PM::CollectionEntity).name();
}

void CDiagramSerializerCollectionEntity::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "CollectionEntityEdit", {"CollectionEntityRemove", "CollectionRemove"});
}

} // namespace Logic
