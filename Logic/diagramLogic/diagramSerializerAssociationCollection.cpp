/*
 * Turns association collections into foreign-key lines between a table box and a collection box,
 * and stores a line's state back. The inherited ReadRows runs the query built here, colours are
 * then completed in the rows, and FillDiagram hands the rows to RowFill with
 * stAssociationCollectionKind as the description of the line. The column aliases tie these steps
 * together: SetEnds reads its two flags by alias, so a renamed alias must change in both places.
 */
#include "Logic/diagramLogic/diagramSerializerAssociationCollection.h"

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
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
// Passed to RowFill as a template argument, with static functions only, so it carries no state.
// From and To follow the order of the query's uidParentFrom and uidParentTo.
struct stAssociationCollectionKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CForeignKeyRelation;
    using From = Diagram::ERD::CTable;
    using To = Diagram::ERD::CCollection;

    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        return model.FindOrCreateForeignKey(uid, from, to, isNew);
    }
    // The entity end by many owners, the collection end by many inverse; neither is mandatory.
    static void SetEnds(Velkor::Orm::XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // A row with manyOwners 1 and manyInverse 0 gives SymbolKind(true, false) at the entity
        // and SymbolKind(false, false) at the collection.
        line.m_firstSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyOwners"), false);
        line.m_secondSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyInverse"), false);
    }
};
} // namespace

void CDiagramSerializerAssociationCollection::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                             bool onlyDirty)
{
    builder.SelectField<PM::AssociationCollection::Id>("a", "id");
    builder.SelectField<PM::AssociationCollection::Uid>("a", "uid");
    // The end UIDs come from the joined rows, so fe and tc must match the aliases given to
    // JoinEntity below.
    builder.SelectField<PM::Entity::Uid>("fe", "uidParentFrom");
    builder.SelectField<PM::Collection::Uid>("tc", "uidParentTo");
    builder.SelectField<PM::AssociationCollection::Caption>("a", "caption");
    builder.SelectField<PM::AssociationCollection::VisSplit>("a", "split");
    builder.SelectField<PM::AssociationCollection::VisCaption1PositionX>("a", "captionPosX");
    builder.SelectField<PM::AssociationCollection::VisCaption1PositionY>("a", "captionPosY");
    builder.SelectField<PM::AssociationCollection::VisCaption2PositionX>("a", "captionPosX2");
    builder.SelectField<PM::AssociationCollection::VisCaption2PositionY>("a", "captionPosY2");
    builder.SelectField<PM::AssociationCollection::VisCenterPositionX>("a", "centerPosX");
    builder.SelectField<PM::AssociationCollection::VisCenterPositionY>("a", "centerPosY");
    builder.SelectField<PM::AssociationCollection::VisColor>("a", "color");
    // Selected in a full read too, so the rows still tell dirty from clear when onlyDirty is
    // false.
    builder.SelectField<PM::AssociationCollection::TmpDirtyFlag>("a", "dirtyFlag");
    builder.SelectField<PM::AssociationCollection::ManyInverse>("a", "manyInverse");
    builder.SelectField<PM::AssociationCollection::ManyOwners>("a", "manyOwners");
    builder.FromEntity<PM::AssociationCollection>("a");
    builder.JoinEntity<PM::AssociationCollection::Associations::FromEntity>("fe", "a");
    builder.JoinEntity<PM::AssociationCollection::Associations::ToCollection>("tc", "a");
    // Keeps one row for one association collection, whatever the joins yield.
    builder.AddGroupBy<PM::AssociationCollection::Id>("a");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::AssociationCollection::OwnerProjectId>("a", projectId,
                                                                            Velkor::Orm::enmOperatorEqual);
    // For project 7 the full read filters on the owner project alone; the dirty read also wants a
    // flag equal to 1, so code that marks a row must store exactly 1.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::AssociationCollection::TmpDirtyFlag>("a", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerAssociationCollection::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                                         stLoaderSettings& settings,
                                                                         CDiagramSerializerFixMissingValues& fixer)
{
    ColourFill(rows, typeid(PM::AssociationCollection::VisColor).name(),
               &CDiagramColorGenerator::GetAssociationLineColor, settings.m_bVariedRelationLineColors, fixer);
}

void CDiagramSerializerAssociationCollection::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                          stLoaderSettings& settings,
                                                          stDiagramLoaderGroupInitter& initter, bool& changed)
{
    // The changed flag is not passed on, so it keeps the value the caller gave it.
    RowFill<stAssociationCollectionKind>(*this, model, rows, settings, initter);
}

void CDiagramSerializerAssociationCollection::SaveDiagramObject(Diagram::CObject* object,
                                                                Velkor::Orm::XOrmObjectBase& modelObject)
{
    // The line class must stay the same as Line in stAssociationCollectionKind, since FillDiagram
    // creates the objects that come back here.
    StoreBack<Diagram::ERD::CForeignKeyRelation, OrmModel::XAssociationCollection>(object, modelObject);
}

Velkor::Orm::StaticObjectType CDiagramSerializerAssociationCollection::GetEntityType()
{
    // The base derives the table name, the owner column and the custom-id prefix from this key.
    // The text of a type name depends on the compiler, so it suits lookups in the running program,
    // not stored data.
    return typeid(PM::AssociationCollection).name();
}

void CDiagramSerializerAssociationCollection::FillDiagramContextMenu(Diagram::CObject* object,
                                                                     stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "AssociationCollectionEdit", {"AssociationCollectionRemove"});
}

} // namespace Logic
