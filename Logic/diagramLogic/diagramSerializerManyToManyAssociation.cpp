/*
 * Draws one line for each side of a many-to-many association, from the join entity's box to the
 * box of the side's entity. The query starts from the side rows and adds the uids of both end
 * boxes, and the shared RowFill template turns the rows into lines with the help of
 * stManyToManySideKind. That struct supplies what is special to this kind: the line and box types,
 * the end lookup, the creation call and the end symbols. Both boxes are found by uid, so they have
 * to be in the model before the lines are filled. Changes made in the diagram go back through
 * StoreBack into the side's own record.
 */
#include "Logic/diagramLogic/diagramSerializerManyToManyAssociation.h"

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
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
// The compile-time description that RowFill is instantiated with. Its functions are static and it
// holds no state; a name declared here hides one of the same name in stRelationKindDefaults.
struct stManyToManySideKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CForeignKeyRelation;
    using From = Diagram::ERD::CTable;
    using To = Diagram::ERD::CTable;
    // The store-back reaches the side's serializer through this number.
    static constexpr int64_t typeNumber = 14;

    // The direction is fixed: uidParent1 is the join entity and uidParent2 the side's entity.
    // SetEnds relies on it, because swapping the two would put the "many" symbol at the wrong box.
    template <class F, class T>
    static void Ends(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, size_t row, F*& from, T*& to)
    {
        from = EndBox<F>(model, Long(rows, row, "uidParent1"), "Invalid parent object UUID [%d]");
        to = EndBox<T>(model, Long(rows, row, "uidParent2"), "Invalid parent object UUID [%d]");
    }
    // Sides are drawn with the model's foreign-key line, so no separate line class exists for
    // them. The uid is handed to the model together with both ends, and isNew reports whether the
    // line was created by this call.
    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        return model.FindOrCreateForeignKey(uid, from, to, isNew);
    }
    // Zero or many at the join entity, zero or one at the side's entity.
    static void SetEnds(Velkor::Orm::XArrayResult&, size_t, Line& line, From&, To&)
    {
        // Only the first flag differs between the ends: true gives "many" at the join entity,
        // false gives "one" at the side's entity. The row is not consulted, so each side gets the
        // same pair of symbols.
        line.m_firstSymbol->m_symbolType = SymbolKind(true, false);
        line.m_secondSymbol->m_symbolType = SymbolKind(false, false);
    }
};
} // namespace

// One row stands for one side, so an association with three sides yields three rows and thus three
// lines. Each carries its own split, caption positions and centre.
void CDiagramSerializerManyToManyAssociation::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                             bool onlyDirty)
{
    builder.SelectField<PM::ManyToManyAssociationEntity::Id>("mne", "id");
    builder.SelectField<PM::ManyToManyAssociationEntity::Uid>("mne", "uid");
    // Caption and colour come from the association, not from the side, so the lines of one
    // association share them. A colour stored on the association therefore reaches its lines
    // without a copy in each side row.
    builder.SelectField<PM::ManyToManyAssociation::Caption>("mn", "caption");
    builder.SelectField<PM::ManyToManyAssociation::VisColor>("mn", "color");
    // The same uid field is read twice through different aliases, emn for the join entity and e
    // for the side's entity. Only the column names keep them apart in Ends.
    builder.SelectField<PM::Entity::Uid>("emn", "uidParent1");
    builder.SelectField<PM::Entity::Uid>("e", "uidParent2");
    builder.SelectField<PM::ManyToManyAssociationEntity::TmpDirtyFlag>("mne", "dirtyFlag");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisSplit>("mne", "split");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisCaption1PositionX>("mne", "captionPosX");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisCaption1PositionY>("mne", "captionPosY");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisCaption2PositionX>("mne", "captionPosX2");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisCaption2PositionY>("mne", "captionPosY2");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisCenterPositionX>("mne", "centerPosX");
    builder.SelectField<PM::ManyToManyAssociationEntity::VisCenterPositionY>("mne", "centerPosY");
    builder.FromEntity<PM::ManyToManyAssociationEntity>("mne");
    builder.JoinEntity<PM::ManyToManyAssociationEntity::Associations::ManyToManyAssociation>("mn", "mne");
    builder.JoinEntity<PM::ManyToManyAssociation::Associations::ManyToManyEntity>("emn", "mn");
    builder.JoinEntity<PM::ManyToManyAssociationEntity::Associations::DestinationEntity>("e", "mne");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::ManyToManyAssociationEntity::OwnerProjectId>("mne", projectId,
                                                                                  Velkor::Orm::enmOperatorEqual);
    // The flag tested is the side's own. In a dirty-only load, a change to the association's
    // caption or colour shows on its lines only if their side rows are flagged as well.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::ManyToManyAssociationEntity::TmpDirtyFlag>("mne", 1,
                                                                                    Velkor::Orm::enmOperatorEqual);
    // Grouping by the side's id keeps the result at one row per side, whatever the joins add.
    builder.AddGroupBy<PM::ManyToManyAssociationEntity::Id>("mne");
}

// Passes itself along so that the shared loop can work with this serializer. The parameter changed
// is not handed on, so this kind does not report a change through it.
void CDiagramSerializerManyToManyAssociation::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                          stLoaderSettings& settings,
                                                          stDiagramLoaderGroupInitter& initter, bool& changed)
{
    RowFill<stManyToManySideKind>(*this, model, rows, settings, initter);
}

// The model object has to be the side's record, not the association's: split and places are kept
// per side, while caption and colour are read from the association.
void CDiagramSerializerManyToManyAssociation::SaveDiagramObject(Diagram::CObject* object,
                                                                Velkor::Orm::XOrmObjectBase& modelObject)
{
    StoreBack<Diagram::ERD::CForeignKeyRelation, OrmModel::XManyToManyAssociationEntity>(object, modelObject);
}

// Matches the name that CDiagramSerializerManyToMany adds to its child list.
Velkor::Orm::StaticObjectType CDiagramSerializerManyToManyAssociation::GetEntityType()
{
    return typeid(PM::ManyToManyAssociationEntity).name();
}

// A line stands for one side, so its action names differ from ManyToManyEdit and ManyToManyRemove,
// which belong to the association's row.
void CDiagramSerializerManyToManyAssociation::FillDiagramContextMenu(Diagram::CObject* object,
                                                                     stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "ManyToManyEntityEdit", {"ManyToManyEntityRemove"});
}

} // namespace Logic
