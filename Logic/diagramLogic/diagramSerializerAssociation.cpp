/*
 * Carries associations between the project model and the foreign-key lines of the diagram.
 * ConstructQuery defines the row layout, and the later steps find the values in those rows by the
 * aliases chosen there. The work common to relation lines sits in the DiagramRelation templates
 * and helpers; this code supplies what is particular to associations, namely the line and box
 * types, the end symbols, the colour source and the menu entries.
 */
#include "Logic/diagramLogic/diagramSerializerAssociation.h"

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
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
// The compile-time description RowFill works from: the line class, the box classes at both ends,
// and the two steps that differ between kinds of relation. Both ends are tables here.
struct stAssociationKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CForeignKeyRelation;
    using From = Diagram::ERD::CTable;
    using To = Diagram::ERD::CTable;

    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        // An existing line with this UID is reused, and isNew tells the caller which case
        // occurred, so filling a model again does not double its lines.
        return model.FindOrCreateForeignKey(uid, from, to, isNew);
    }
    // From end: many owners; to end: many inverse and parent required.
    static void SetEnds(Velkor::Orm::XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // The from end has no required flag of its own, hence the fixed false. With manyOwners
        // true, manyInverse false and parentRequired true, the first symbol is SymbolKind(true,
        // false) and the second SymbolKind(false, true).
        line.m_firstSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyOwners"), false);
        line.m_secondSymbol->m_symbolType =
            SymbolKind(Bool(rows, row, "manyInverse"), Bool(rows, row, "parentRequired"));
    }
};
} // namespace

void CDiagramSerializerAssociation::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Association::Id>("a", "id");
    builder.SelectField<PM::Association::Uid>("a", "uid");
    // The end UIDs come from the joined entities, not from the association, because the diagram's
    // boxes are found by UID. "fe" is the from side and "te" the to side; swapping them would turn
    // the line round.
    builder.SelectField<PM::Entity::Uid>("fe", "uidParentFrom");
    builder.SelectField<PM::Entity::Uid>("te", "uidParentTo");
    builder.SelectField<PM::Association::Caption>("a", "caption");
    builder.SelectField<PM::Association::VisSplit>("a", "split");
    builder.SelectField<PM::Association::VisCaption1PositionX>("a", "captionPosX");
    builder.SelectField<PM::Association::VisCaption1PositionY>("a", "captionPosY");
    builder.SelectField<PM::Association::VisCaption2PositionX>("a", "captionPosX2");
    builder.SelectField<PM::Association::VisCaption2PositionY>("a", "captionPosY2");
    builder.SelectField<PM::Association::VisCenterPositionX>("a", "centerPosX");
    builder.SelectField<PM::Association::VisCenterPositionY>("a", "centerPosY");
    builder.SelectField<PM::Association::VisColor>("a", "color");
    builder.SelectField<PM::Association::TmpDirtyFlag>("a", "dirtyFlag");
    // SetEnds reads these three columns by alias, so a renamed alias must be changed there as
    // well.
    builder.SelectField<PM::Association::ManyInverse>("a", "manyInverse");
    builder.SelectField<PM::Association::ManyOwners>("a", "manyOwners");
    builder.SelectField<PM::Association::ParentRequired>("a", "parentRequired");
    builder.FromEntity<PM::Association>("a");
    builder.JoinEntity<PM::Association::Associations::FromEntity>("fe", "a");
    builder.JoinEntity<PM::Association::Associations::ToEntity>("te", "a");
    // Grouping by the association's id keeps the result to one row per association.
    builder.AddGroupBy<PM::Association::Id>("a");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Association::OwnerProjectId>("a", projectId, Velkor::Orm::enmOperatorEqual);
    // The flag narrows the project's associations to those marked with 1; without onlyDirty the
    // whole project is read.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Association::TmpDirtyFlag>("a", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerAssociation::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                               stLoaderSettings& settings,
                                                               CDiagramSerializerFixMissingValues& fixer)
{
    // The generator is passed as a function together with the setting it takes: with varied
    // colours off it returns the fixed grey, with them on it advances the line palette that
    // embedded lines share.
    ColourFill(rows, typeid(PM::Association::VisColor).name(), &CDiagramColorGenerator::GetAssociationLineColor,
               settings.m_bVariedRelationLineColors, fixer);
}

void CDiagramSerializerAssociation::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                                bool& changed)
{
    RowFill<stAssociationKind>(*this, model, rows, settings, initter);
}

void CDiagramSerializerAssociation::SaveDiagramObject(Diagram::CObject* object,
                                                      Velkor::Orm::XOrmObjectBase& modelObject)
{
    // The line class must be the one stAssociationKind creates, as it names the type the diagram
    // object is stored back from.
    StoreBack<Diagram::ERD::CForeignKeyRelation, OrmModel::XAssociation>(object, modelObject);
}

Velkor::Orm::StaticObjectType CDiagramSerializerAssociation::GetEntityType()
{
    return typeid(PM::Association).name();
}

void CDiagramSerializerAssociation::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // The settings go along because they carry the read-only and no-context-menu choices; the
    // strings name the edit action and the list of removal actions.
    RelationMenu(*this, object, settings, "AssociationEntityEdit", {"AssociationEntityRemove"});
}

} // namespace Logic
