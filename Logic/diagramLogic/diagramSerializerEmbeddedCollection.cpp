/*
 * Draws each embedded collection as a line from an entity's box to a collection's box. It follows
 * the same path as the relation between two embedded entities and uses the same line class, but
 * the target is another kind of box and the rows come from another table. The query sets the
 * aliases, missing colours are supplied in the row set, and the fill then turns the rows into
 * lines. Storing back pairs the shared line class with this table's ORM class.
 */
#include "Logic/diagramLogic/diagramSerializerEmbeddedCollection.h"

#include "Diagram/ERD/EmbeddedRelation.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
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
// The To type is what sets this kind apart from the one between two entities: the target uid has
// to be looked up as a collection box, not as a table. Looking up the ends and testing for changes
// come from the inherited defaults.
struct stEmbeddedCollectionKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CEmbeddedRelation;
    using From = Diagram::ERD::CTable;
    using To = Diagram::ERD::CCollection;

    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        return model.FindOrCreateEmbedded(uid, from, to, isNew);
    }
    // The entity end exactly one; the collection end zero or one, or zero or many.
    static void SetEnds(Velkor::Orm::XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // The multiplicity belongs to the collection end, which is the second symbol. A row with
        // manyInverse = 1 gives SymbolKind(true, false), zero or many, and with 0 it gives
        // SymbolKind(false, false), zero or one. The entity end stays exactly one whatever the row
        // holds.
        line.m_secondSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyInverse"), false);
        line.m_firstSymbol->m_symbolType = SymbolKind(false, true);
    }
};
} // namespace

void CDiagramSerializerEmbeddedCollection::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                          bool onlyDirty)
{
    builder.SelectField<PM::EmbeddedCollection::Id>("a", "id");
    builder.SelectField<PM::EmbeddedCollection::Uid>("a", "uid");
    // The two uids come from different tables, and their aliases name the direction: From is the
    // entity and To is the collection. They must agree with the From and To types of the kind
    // struct.
    builder.SelectField<PM::Entity::Uid>("fe", "uidParentFrom");
    builder.SelectField<PM::Collection::Uid>("tc", "uidParentTo");
    builder.SelectField<PM::EmbeddedCollection::Caption>("a", "caption");
    builder.SelectField<PM::EmbeddedCollection::VisSplit>("a", "split");
    builder.SelectField<PM::EmbeddedCollection::VisCaption1PositionX>("a", "captionPosX");
    builder.SelectField<PM::EmbeddedCollection::VisCaption1PositionY>("a", "captionPosY");
    builder.SelectField<PM::EmbeddedCollection::VisCaption2PositionX>("a", "captionPosX2");
    builder.SelectField<PM::EmbeddedCollection::VisCaption2PositionY>("a", "captionPosY2");
    builder.SelectField<PM::EmbeddedCollection::VisCenterPositionX>("a", "centerPosX");
    builder.SelectField<PM::EmbeddedCollection::VisCenterPositionY>("a", "centerPosY");
    builder.SelectField<PM::EmbeddedCollection::VisColor>("a", "color");
    builder.SelectField<PM::EmbeddedCollection::TmpDirtyFlag>("a", "dirtyFlag");
    // The model field is called Many, but its alias is manyInverse, and SetEnds reads it under
    // that name. Using "many" on one side alone would break the link between query and fill.
    builder.SelectField<PM::EmbeddedCollection::Many>("a", "manyInverse");
    builder.FromEntity<PM::EmbeddedCollection>("a");
    builder.JoinEntity<PM::EmbeddedCollection::Associations::FromEntity>("fe", "a");
    builder.JoinEntity<PM::EmbeddedCollection::Associations::ToCollection>("tc", "a");
    // Grouping by the id keeps a single row for each embedded collection.
    builder.AddGroupBy<PM::EmbeddedCollection::Id>("a");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::EmbeddedCollection::OwnerProjectId>("a", projectId, Velkor::Orm::enmOperatorEqual);
    // A partial reload goes by the flag of the embedded collection itself, so a change to the
    // entity or the target collection alone does not bring the line into the result.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::EmbeddedCollection::TmpDirtyFlag>("a", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerEmbeddedCollection::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                                      stLoaderSettings& settings,
                                                                      CDiagramSerializerFixMissingValues& fixer)
{
    // The colour function is the one the embedded entity lines use, so both kinds draw from the
    // same source of colours. The type name differs, because a computed colour has to be recorded
    // against this table's field.
    ColourFill(rows, typeid(PM::EmbeddedCollection::VisColor).name(), &CDiagramColorGenerator::GetEmbeddedLineColor,
               settings.m_bVariedRelationLineColors, fixer);
}

void CDiagramSerializerEmbeddedCollection::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                       stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                                       bool& changed)
{
    RowFill<stEmbeddedCollectionKind>(*this, model, rows, settings, initter);
}

void CDiagramSerializerEmbeddedCollection::SaveDiagramObject(Diagram::CObject* object,
                                                             Velkor::Orm::XOrmObjectBase& modelObject)
{
    // The line class does not reveal which of the two embedded tables a line came from; the ORM
    // type named here does. Copying this call to another serializer without changing that type
    // would address the wrong kind of object.
    StoreBack<Diagram::ERD::CEmbeddedRelation, OrmModel::XEmbeddedCollection>(object, modelObject);
}

Velkor::Orm::StaticObjectType CDiagramSerializerEmbeddedCollection::GetEntityType()
{
    // The key is an address as far as the registry is concerned, so it is taken from typeid and
    // not written as a literal.
    return typeid(PM::EmbeddedCollection).name();
}

void CDiagramSerializerEmbeddedCollection::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "EmbeddedCollectionEdit", {"EmbeddedCollectionRemove"});
}

} // namespace Logic
