/*
 * Draws each embedded relation as a line between two entity boxes. The query joins the entity
 * table twice to get both ends, ColourFill supplies missing line colours, and RowFill creates or
 * finds the lines with the help of the kind struct. The aliases chosen in ConstructQuery are the
 * contract between these steps, since rows are read back by name.
 */
#include "Logic/diagramLogic/diagramSerializerEmbedded.h"

#include "Diagram/ERD/EmbeddedRelation.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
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
// Both ends are tables, so the compiler cannot catch swapped ends here; the direction rests on the
// order of the arguments. Finding the ends and testing for changes are left to the inherited
// defaults.
struct stEmbeddedKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CEmbeddedRelation;
    using From = Diagram::ERD::CTable;
    using To = Diagram::ERD::CTable;

    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        // The uid identifies the line, so filling the same row again reaches the existing line,
        // and isNew tells the caller which of the two happened.
        return model.FindOrCreateEmbedded(uid, from, to, isNew);
    }
    // The embedding end exactly one; the embedded end zero or one, or zero or many.
    static void SetEnds(Velkor::Orm::XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // The second symbol sits at the embedded end and follows the row: many = 1 gives
        // SymbolKind(true, false), zero or many, and many = 0 gives SymbolKind(false, false), zero
        // or one. The first symbol does not depend on the row.
        line.m_secondSymbol->m_symbolType = SymbolKind(Bool(rows, row, "many"), false);
        line.m_firstSymbol->m_symbolType = SymbolKind(false, true);
    }
};
} // namespace

void CDiagramSerializerEmbedded::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Embedded::Id>("a", "id");
    builder.SelectField<PM::Embedded::Uid>("a", "uid");
    // The same uid field is selected from two joins of the entity table, so the aliases fe and te
    // are what keeps the embedding and the embedded entity apart.
    builder.SelectField<PM::Entity::Uid>("fe", "uidParentFrom");
    builder.SelectField<PM::Entity::Uid>("te", "uidParentTo");
    builder.SelectField<PM::Embedded::Caption>("a", "caption");
    builder.SelectField<PM::Embedded::VisSplit>("a", "split");
    builder.SelectField<PM::Embedded::VisCaption1PositionX>("a", "captionPosX");
    builder.SelectField<PM::Embedded::VisCaption1PositionY>("a", "captionPosY");
    builder.SelectField<PM::Embedded::VisCaption2PositionX>("a", "captionPosX2");
    builder.SelectField<PM::Embedded::VisCaption2PositionY>("a", "captionPosY2");
    builder.SelectField<PM::Embedded::VisCenterPositionX>("a", "centerPosX");
    builder.SelectField<PM::Embedded::VisCenterPositionY>("a", "centerPosY");
    builder.SelectField<PM::Embedded::VisColor>("a", "color");
    builder.SelectField<PM::Embedded::TmpDirtyFlag>("a", "dirtyFlag");
    builder.SelectField<PM::Embedded::Many>("a", "many");
    builder.FromEntity<PM::Embedded>("a");
    builder.JoinEntity<PM::Embedded::Associations::FromEntity>("fe", "a");
    builder.JoinEntity<PM::Embedded::Associations::ToEntity>("te", "a");
    // One row per relation id, so that a relation is not filled twice in a pass.
    builder.AddGroupBy<PM::Embedded::Id>("a");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Embedded::OwnerProjectId>("a", projectId, Velkor::Orm::enmOperatorEqual);
    // The relation's own flag decides a partial reload; neither entity's flag is consulted.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Embedded::TmpDirtyFlag>("a", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerEmbedded::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                            CDiagramSerializerFixMissingValues& fixer)
{
    // The colour function is passed as a pointer and the setting for varied colours goes with it,
    // so the shared helper can choose colours without knowing which relation it serves. The type
    // name tells the fixer which model field the value belongs to.
    ColourFill(rows, typeid(PM::Embedded::VisColor).name(), &CDiagramColorGenerator::GetEmbeddedLineColor,
               settings.m_bVariedRelationLineColors, fixer);
}

void CDiagramSerializerEmbedded::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                             stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                             bool& changed)
{
    RowFill<stEmbeddedKind>(*this, model, rows, settings, initter);
}

void CDiagramSerializerEmbedded::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    // The two template types must match what FillDiagram and the table produce: the line class on
    // the diagram side and the ORM class of this table on the other.
    StoreBack<Diagram::ERD::CEmbeddedRelation, OrmModel::XEmbedded>(object, modelObject);
}

Velkor::Orm::StaticObjectType CDiagramSerializerEmbedded::GetEntityType()
{
    return typeid(PM::Embedded).name();
}

void CDiagramSerializerEmbedded::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "EmbeddedEntityEdit", {"EmbeddedEntityRemove"});
}

} // namespace Logic
