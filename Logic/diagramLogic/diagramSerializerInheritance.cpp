/*
 * Draws each inheritance of a project as a line between two entity boxes and writes changes to the
 * line back to its record. The query yields one row for an inheritance child with the UIDs of both
 * entities, missing colours are completed, and the shared row filling then creates or updates the
 * lines as the local kind structure directs. Both boxes must already be in the model. The column
 * names selected by the query are the contract with the kind structure and the shared helpers,
 * which read the rows by name.
 */
#include "Logic/diagramLogic/diagramSerializerInheritance.h"

#include "Diagram/ERD/InheritanceRelation.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "Logic/diagramLogic/diagramSerializerRelation.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramRelation;
using PM = OrmModel::ProjectModel;

namespace
{
// Supplies what RowFill needs to know about inheritances; everything not declared here comes from
// the defaults.
struct stInheritanceKind : stRelationKindDefaults
{
    using Line = Diagram::ERD::CInheritanceRelation;
    using From = Diagram::ERD::CTable;
    using To = Diagram::ERD::CTable;
    // The placeholder takes the UID of the inheritance.
    static constexpr const char* createFailed = "Can't create child Inheritance with uid [%d]";

    template <class F, class T>
    static void Ends(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, size_t row, F*& from, T*& to)
    {
        // F and T are the box types the caller expects at the ends. The base entity is the from
        // end and the derived entity the to end, and SetEnds relies on this order when it treats
        // the second box as the child.
        from = EndBox<F>(model, Long(rows, row, "uidParentEntity"), "Invalid parent object UUID [%d]");
        to = EndBox<T>(model, Long(rows, row, "uidChildEntity"), "Invalid parent object UUID [%d]");
    }
    static Line* Create(Diagram::ERD::CModel& model, long uid, From* from, To* to, bool& isNew)
    {
        // The model reports through isNew whether the line was created or already existed.
        return model.FindOrCreateInheritance(uid, from, to, isNew);
    }
    // The symbols keep their kinds; the child box shows its inherited rows unless hidden.
    static void SetEnds(Velkor::Orm::XArrayResult& rows, size_t row, Line&, From&, To& child)
    {
        // The stored flag says "hide" and the box expects "show", hence the negation: hideDerived
        // 1 gives false. The flag belongs to the inheritance, but it is applied to the child box
        // as a whole.
        child.SetShowDerivedFields(!Bool(rows, row, "hideDerived"));
    }
};
} // namespace

// The inheritance child holds the link to the derived entity, while the base entity is reached
// only through the inheritance parent. That is why three joins are needed for two ends.
void CDiagramSerializerInheritance::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::InheritanceChild::Id>("ich", "id");
    builder.SelectField<PM::InheritanceChild::Uid>("ich", "uid");
    // The same entity property is read through two aliases, pe for the base and che for the
    // derived entity; exchanging them would reverse the line.
    builder.SelectField<PM::Entity::Uid>("pe", "uidParentEntity");
    builder.SelectField<PM::Entity::Uid>("che", "uidChildEntity");
    builder.SelectField<PM::InheritanceChild::Caption>("ich", "caption");
    builder.SelectField<PM::InheritanceChild::VisSplit>("ich", "split");
    builder.SelectField<PM::InheritanceChild::VisHideDerived>("ich", "hideDerived");
    builder.SelectField<PM::InheritanceChild::VisCaption1PositionX>("ich", "captionPosX");
    builder.SelectField<PM::InheritanceChild::VisCaption1PositionY>("ich", "captionPosY");
    builder.SelectField<PM::InheritanceChild::VisCaption2PositionX>("ich", "captionPosX2");
    builder.SelectField<PM::InheritanceChild::VisCaption2PositionY>("ich", "captionPosY2");
    builder.SelectField<PM::InheritanceChild::VisCenterPositionX>("ich", "centerPosX");
    builder.SelectField<PM::InheritanceChild::VisCenterPositionY>("ich", "centerPosY");
    builder.SelectField<PM::InheritanceChild::VisColor>("ich", "color");
    builder.SelectField<PM::InheritanceChild::TmpDirtyFlag>("ich", "dirtyFlag");
    builder.FromEntity<PM::InheritanceChild>("ich");
    builder.JoinEntity<PM::InheritanceChild::Associations::InheritanceParent>("ip", "ich");
    builder.JoinEntity<PM::InheritanceChild::Associations::ChildEntity>("che", "ich");
    builder.JoinEntity<PM::InheritanceParent::Associations::BaseEntity>("pe", "ip");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::InheritanceChild::OwnerProjectId>("ich", projectId, Velkor::Orm::enmOperatorEqual);
    // Only the inheritance's own flag counts here, so a change to one of the two entities does not
    // bring the row into a dirty-only read.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::InheritanceChild::TmpDirtyFlag>("ich", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerInheritance::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows,
                                                               stLoaderSettings& settings,
                                                               CDiagramSerializerFixMissingValues& fixer)
{
    // The colour property is passed by its type name, so that a completed colour can be assigned
    // to the right field. Inheritances have a setting of their own for varied colours, although
    // they use the generator of the association lines.
    ColourFill(rows, typeid(PM::InheritanceChild::VisColor).name(), &CDiagramColorGenerator::GetAssociationLineColor,
               settings.m_bVariedInheritanceLineColors, fixer);
}

void CDiagramSerializerInheritance::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                                bool& changed)
{
    // Nothing specific to inheritances happens here; the differences are all in stInheritanceKind.
    RowFill<stInheritanceKind>(*this, model, rows, settings, initter);
}

void CDiagramSerializerInheritance::SaveDiagramObject(Diagram::CObject* object,
                                                      Velkor::Orm::XOrmObjectBase& modelObject)
{
    // The two template arguments name the expected line class and the handle of the record it is
    // stored in.
    StoreBack<Diagram::ERD::CInheritanceRelation, OrmModel::XInheritanceChild>(object, modelObject);
}

Velkor::Orm::StaticObjectType CDiagramSerializerInheritance::GetEntityType()
{
    return typeid(PM::InheritanceChild).name();
}

void CDiagramSerializerInheritance::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    RelationMenu(*this, object, settings, "InheritanceEdit", {"InheritanceRemove"});
}

} // namespace Logic
