/*
 * Builds the serializers for the diagram's line types from small compile-time descriptions, so
 * that the steps are written once and only the differences are spelled out. A description supplies
 * the query, the function that finds or creates the line, the symbols at its ends, the colouring
 * and the menu entries; the serializer template passes these on to the shared relation helpers.
 * Data runs from the query through the colour completion to the lines, and edited lines are stored
 * back. The boxes at the ends must exist before the lines are filled. Registration puts the
 * serializers into the map under the type name of their table.
 */
#include "Logic/diagramLogic/diagramSerializerLines.h"

#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "Logic/diagramLogic/diagramSerializerRelation.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <initializer_list>
#include <typeinfo>

namespace Logic
{
using namespace DiagramRelation;
using PM = OrmModel::ProjectModel;
using Velkor::Orm::XArrayResult;
namespace ERD = Diagram::ERD;

namespace
{

// What a line kind names besides the defaults: its table, the row handle of its store-back, its
// line, and the boxes at its ends. Lines are coloured as associations unless a kind says otherwise.
template <class TTable, class THandle, class TLine, class TFrom, class TTo>
struct stLineKind : stRelationKindDefaults
{
    using Table = TTable;
    using Handle = THandle;
    using Line = TLine;
    using From = TFrom;
    using To = TTo;
    // A kind replaces this by declaring a member of the same name. A null pointer means that the
    // kind does not complete colours itself.
    static constexpr QColor (*colour)(bool) = &CDiagramColorGenerator::GetAssociationLineColor;
    // A pointer to the setting rather than its value, because the settings object is known only
    // when the rows are processed.
    static constexpr bool stLoaderSettings::*varied = &stLoaderSettings::m_bVariedRelationLineColors;
};

// A line from the entity "fe" to the box at toAlias (ToUid its uid, ToJoin the way to it), its
// own row at "a"; grouped by the row.
template <class T, class ToUid, class ToJoin>
void EndToEndQuery(CQueryBuilder& builder, const char* toAlias, long projectId, bool onlyDirty)
{
    // Covers the kinds whose own record refers directly to both ends. Callers add the columns
    // specific to their kind afterwards, which works because the rows are read by column name and
    // not by position.
    SelectLineColumns<T>(builder, "a");
    builder.SelectField<PM::Entity::Uid>("fe", "uidParentFrom");
    builder.SelectField<ToUid>(toAlias, "uidParentTo");
    builder.FromEntity<T>("a");
    // The from end is an entity in each kind that uses this function, so only the to end is a
    // parameter.
    builder.JoinEntity<typename T::Associations::FromEntity>("fe", "a");
    builder.JoinEntity<ToJoin>(toAlias, "a");
    builder.AddGroupBy<typename T::Id>("a");
    // Applies the project filter, and the dirty filter when asked for, to the table of the line
    // itself.
    FilterProject<T>(builder, "a", projectId, onlyDirty);
}

// From end: many owners; to end: many inverse and parent required.
struct stAssociationKind
    : stLineKind<PM::Association, OrmModel::XAssociation, ERD::CForeignKeyRelation, ERD::CTable, ERD::CTable>
{
    // Points to the model's method for this line class, so the shared filling can call it without
    // knowing the kind.
    static constexpr auto create = &ERD::CModel::FindOrCreateForeignKey;
    static constexpr const char* edit = "AssociationEntityEdit";
    static constexpr std::initializer_list<const char*> removes{"AssociationEntityRemove"};

    static void SetEnds(XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // The first argument of SymbolKind stands for "many", the second for "mandatory". With
        // manyOwners 1 this end becomes zero or many; it is never mandatory.
        line.m_firstSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyOwners"), false);
        line.m_secondSymbol->m_symbolType =
            SymbolKind(Bool(rows, row, "manyInverse"), Bool(rows, row, "parentRequired"));
    }
    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        // Both ends are entities, so the to end needs its own alias "te" next to "fe".
        EndToEndQuery<Table, PM::Entity::Uid, Table::Associations::ToEntity>(builder, "te", projectId, onlyDirty);
        builder.SelectField<Table::ManyInverse>("a", "manyInverse");
        builder.SelectField<Table::ManyOwners>("a", "manyOwners");
        builder.SelectField<Table::ParentRequired>("a", "parentRequired");
    }
};

// The entity end by many owners, the collection end by many inverse; neither is mandatory.
struct stAssociationCollectionKind : stLineKind<PM::AssociationCollection, OrmModel::XAssociationCollection,
                                                ERD::CForeignKeyRelation, ERD::CTable, ERD::CCollection>
{
    // Uses the same line class and model method as the association between entities; only the type
    // of the to box differs.
    static constexpr auto create = &ERD::CModel::FindOrCreateForeignKey;
    static constexpr const char* edit = "AssociationCollectionEdit";
    static constexpr std::initializer_list<const char*> removes{"AssociationCollectionRemove"};

    static void SetEnds(XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // The column parentRequired is neither selected nor read here, so both ends pass false for
        // "mandatory".
        line.m_firstSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyOwners"), false);
        line.m_secondSymbol->m_symbolType = SymbolKind(Bool(rows, row, "manyInverse"), false);
    }
    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        // The to end joins the collection table, and the UID selected from it has to lead to a
        // collection box in the model.
        EndToEndQuery<Table, PM::Collection::Uid, Table::Associations::ToCollection>(builder, "tc", projectId,
                                                                                     onlyDirty);
        builder.SelectField<Table::ManyInverse>("a", "manyInverse");
        builder.SelectField<Table::ManyOwners>("a", "manyOwners");
    }
};

// What an embedded kind names: its menu items, the alias of its to end and its column of many.
struct stEmbeddedNames
{
    // Gathered in one object so that the two embedded kinds can share a template and differ in a
    // single argument.
    const char* edit;
    const char* remove;
    // Serves as the alias of the joined table and as the place the UID is selected from, so it
    // must differ from "a" and "fe", which the query already uses.
    const char* toAlias;
    // Query gives the column this name and SetEnds reads it by the same one, so the two cannot
    // drift apart.
    const char* manyColumn;
};

// The embedding end exactly one; the embedded end (an entity, or a collection) zero or one, or
// zero or many, as the kind's column of many says.
template <class TTable, class THandle, class TTo, class ToUid, class ToJoin, const stEmbeddedNames& names>
struct stEmbeddedLineKind : stLineKind<TTable, THandle, ERD::CEmbeddedRelation, ERD::CTable, TTo>
{
    using Line = ERD::CEmbeddedRelation;
    using From = ERD::CTable;
    using To = TTo;
    // This and the colour below hide the members of the line kind base.
    static constexpr auto create = &ERD::CModel::FindOrCreateEmbedded;
    static constexpr QColor (*colour)(bool) = &CDiagramColorGenerator::GetEmbeddedLineColor;
    static constexpr const char* edit = names.edit;
    static constexpr std::initializer_list<const char*> removes{names.remove};

    static void SetEnds(XArrayResult& rows, size_t row, Line& line, From&, To&)
    {
        // With the many column at 1 the embedded end becomes zero or many, with 0 zero or one. The
        // embedding end passes "not many, mandatory", which is exactly one whatever the row says.
        line.m_secondSymbol->m_symbolType = SymbolKind(Bool(rows, row, names.manyColumn), false);
        line.m_firstSymbol->m_symbolType = SymbolKind(false, true);
    }
    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        EndToEndQuery<TTable, ToUid, ToJoin>(builder, names.toAlias, projectId, onlyDirty);
        // Both tables call the property Many; only the name in the result differs between the two
        // kinds.
        builder.SelectField<typename TTable::Many>("a", names.manyColumn);
    }
};

// These objects are template arguments by reference, so they need static storage; a local variable
// could not be used here.
constexpr stEmbeddedNames kEmbedded{"EmbeddedEntityEdit", "EmbeddedEntityRemove", "te", "many"};
constexpr stEmbeddedNames kEmbeddedCollection{"EmbeddedCollectionEdit", "EmbeddedCollectionRemove", "tc",
                                              "manyInverse"};
using stEmbeddedKind = stEmbeddedLineKind<PM::Embedded, OrmModel::XEmbedded, ERD::CTable, PM::Entity::Uid,
                                          PM::Embedded::Associations::ToEntity, kEmbedded>;
using stEmbeddedCollectionKind =
    stEmbeddedLineKind<PM::EmbeddedCollection, OrmModel::XEmbeddedCollection, ERD::CCollection, PM::Collection::Uid,
                       PM::EmbeddedCollection::Associations::ToCollection, kEmbeddedCollection>;

// The symbols keep their kinds; the child box shows its inherited rows unless hidden. Its colours
// follow a flag of their own.
struct stInheritanceKind
    : stLineKind<PM::InheritanceChild, OrmModel::XInheritanceChild, ERD::CInheritanceRelation, ERD::CTable, ERD::CTable>
{
    // Hides the default message, so a failed creation names the inheritance.
    static constexpr const char* createFailed = "Can't create child Inheritance with uid [%d]";
    static constexpr auto create = &ERD::CModel::FindOrCreateInheritance;
    // Hides the general flag of the relation lines. The colour function is still the one of the
    // associations.
    static constexpr bool stLoaderSettings::*varied = &stLoaderSettings::m_bVariedInheritanceLineColors;
    static constexpr const char* edit = "InheritanceEdit";
    static constexpr std::initializer_list<const char*> removes{"InheritanceRemove"};

    static void SetEnds(XArrayResult& rows, size_t row, Line&, From&, To& child)
    {
        // Negated, because the record stores "hide" and the box is told "show". The child is the
        // to end, as selected by the query below.
        child.SetShowDerivedFields(!Bool(rows, row, "hideDerived"));
    }
    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        SelectLineColumns<Table>(builder, "ich");
        // The ends use the same column names as the kinds built on EndToEndQuery, so this kind
        // needs no lookup of its own for the boxes.
        builder.SelectField<PM::Entity::Uid>("pe", "uidParentFrom");
        builder.SelectField<PM::Entity::Uid>("che", "uidParentTo");
        builder.SelectField<Table::VisHideDerived>("ich", "hideDerived");
        builder.FromEntity<Table>("ich");
        builder.JoinEntity<Table::Associations::InheritanceParent>("ip", "ich");
        builder.JoinEntity<Table::Associations::ChildEntity>("che", "ich");
        // The base entity is two steps away, over the inheritance parent. EndToEndQuery expects a
        // direct link to both ends and therefore cannot be used.
        builder.JoinEntity<PM::InheritanceParent::Associations::BaseEntity>("pe", "ip");
        FilterProject<Table>(builder, "ich", projectId, onlyDirty);
    }
};

// Captioned with both names and coloured with the collection's line colour, which the collection
// completes; the symbols keep the kinds the line was made with.
struct stCollectionEntityKind : stLineKind<PM::CollectionEntity, OrmModel::XCollectionEntity, ERD::CCollectionRelation,
                                           ERD::CCollection, ERD::CTable>
{
    static constexpr auto create = &ERD::CModel::FindOrCreateCollectionEntity;
    // Null switches the colour completion off for this kind, as the colour selected by the query
    // belongs to the collection's record and not to this one.
    static constexpr QColor (*colour)(bool) = nullptr;
    static constexpr const char* edit = "CollectionEntityEdit";
    static constexpr std::initializer_list<const char*> removes{"CollectionEntityRemove", "CollectionRemove"};

    // Filled when the row or its collection changed.
    static stDirtyColumns DirtyColumns(XArrayResult& rows)
    {
        // The second column is needed because caption and colour come from the collection: if only
        // the collection changes, the line still has to be filled again.
        return {Column(rows, "dirtyFlag"), Column(rows, "dirtyFlagParent")};
    }
    static bool IsDirty(XArrayResult& rows, size_t row, const stDirtyColumns& columns)
    {
        return Bool(rows, row, columns.flag) || Bool(rows, row, columns.parentFlag);
    }
    // The entity box is looked up first.
    template <class F, class T>
    static void Ends(ERD::CModel& model, XArrayResult& rows, size_t row, F*& from, T*& to)
    {
        // The numbers in the column names do not follow the line's direction: uidParent1 is the
        // entity at the to end, uidParent2 the collection at the from end. If both boxes are
        // missing, the exception reports the entity.
        to = EndBox<T>(model, Long(rows, row, "uidParent1"), "Invalid parent object `entity` UUID [%d]");
        from = EndBox<F>(model, Long(rows, row, "uidParent2"), "Invalid parent object `collection` UUID [%d]");
    }
    // Declared empty on purpose, so that the symbols are left alone on each fill.
    static void SetEnds(XArrayResult&, size_t, Line&, From&, To&) {}
    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        SelectIdentity<Table>(builder, "ce");
        builder.SelectField<PM::Entity::Uid>("e", "uidParent1");
        builder.SelectField<PM::Collection::Uid>("c", "uidParent2");
        // An entity named Order in a collection named Sales gives "Order in Sales". In SQL the
        // whole caption becomes NULL if either name is NULL.
        builder.SelectExpression("e.localName || ' in ' || c.localName", "caption");
        builder.SelectField<PM::Collection::VisLineColor>("c", "color");
        builder.SelectField<Table::TmpDirtyFlag>("ce", "dirtyFlag");
        builder.SelectField<PM::Collection::TmpDirtyFlag>("c", "dirtyFlagParent");
        SelectLinePlaces<Table>(builder, "ce");
        builder.SelectField<Table::VisSplit>("ce", "split");
        builder.FromEntity<Table>("ce");
        builder.JoinEntity<Table::Associations::Collection>("c", "ce");
        builder.JoinEntity<Table::Associations::Entity>("e", "ce");
        // The filter is written out here because dirtiness comes from two tables, while
        // FilterProject is given only one.
        Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
        conditions.AddFieldCondition<Table::OwnerProjectId>("ce", projectId, Velkor::Orm::enmOperatorEqual);
        if (onlyDirty)
        {
            // Has to select the same rows that IsDirty accepts. If the collection's flag were
            // missing here, a dirty-only read would never deliver the lines of a changed
            // collection. The separate group keeps the project condition in force for both
            // alternatives.
            Velkor::Orm::CQueryBuilderGroup& dirty = conditions.AddSubGroup(Velkor::Orm::enmGroupOperatorOr);
            dirty.AddFieldCondition<Table::TmpDirtyFlag>("ce", 1, Velkor::Orm::enmOperatorEqual);
            dirty.AddFieldCondition<PM::Collection::TmpDirtyFlag>("c", 1, Velkor::Orm::enmOperatorEqual);
        }
        builder.AddGroupBy<Table::Id>("ce");
    }
};

// A side of a many-to-many association: zero or many at the join entity, zero or one at the
// side's entity, captioned and coloured as the association; its colour the association's row
// completes.
struct stManyToManySideKind : stLineKind<PM::ManyToManyAssociationEntity, OrmModel::XManyToManyAssociationEntity,
                                         ERD::CForeignKeyRelation, ERD::CTable, ERD::CTable>
{
    // The store-back reaches the side's serializer through this number.
    static constexpr int64_t typeNumber = 14;
    static constexpr auto create = &ERD::CModel::FindOrCreateForeignKey;
    // Null as for the collection entities: the colour is the association's, so completing it on
    // the side's record would have no matching field to go to.
    static constexpr QColor (*colour)(bool) = nullptr;
    static constexpr const char* edit = "ManyToManyEntityEdit";
    static constexpr std::initializer_list<const char*> removes{"ManyToManyEntityRemove"};

    static void SetEnds(XArrayResult&, size_t, Line& line, From&, To&)
    {
        // Fixed for every row, so nothing is read from the result: the join entity's end is zero
        // or many and the other end zero or one.
        line.m_firstSymbol->m_symbolType = SymbolKind(true, false);
        line.m_secondSymbol->m_symbolType = SymbolKind(false, false);
    }
    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        SelectIdentity<Table>(builder, "mne");
        // Caption and colour are read through the association, so all its sides show the same
        // ones, while split and positions belong to the individual side.
        builder.SelectField<PM::ManyToManyAssociation::Caption>("mn", "caption");
        builder.SelectField<PM::ManyToManyAssociation::VisColor>("mn", "color");
        // The from end is the join entity of the association, shared by its sides; the to end is
        // the entity this side points to. An association with two sides is thus drawn as two lines
        // that start at one box.
        builder.SelectField<PM::Entity::Uid>("emn", "uidParentFrom");
        builder.SelectField<PM::Entity::Uid>("e", "uidParentTo");
        builder.SelectField<Table::TmpDirtyFlag>("mne", "dirtyFlag");
        builder.SelectField<Table::VisSplit>("mne", "split");
        SelectLinePlaces<Table>(builder, "mne");
        builder.FromEntity<Table>("mne");
        builder.JoinEntity<Table::Associations::ManyToManyAssociation>("mn", "mne");
        builder.JoinEntity<PM::ManyToManyAssociation::Associations::ManyToManyEntity>("emn", "mn");
        builder.JoinEntity<Table::Associations::DestinationEntity>("e", "mne");
        FilterProject<Table>(builder, "mne", projectId, onlyDirty);
        builder.AddGroupBy<Table::Id>("mne");
    }
};

// The serializer of one line kind: its query, colours, lines, store-back, type key and menu as
// the kind says.
template <class Kind>
class CDiagramSerializerLine : public CDiagramSerializerObjectBase
{
public:
    // Contains no logic that depends on the kind beyond calling it, so a new line type needs a new
    // kind and an entry in the registration, not another serializer class.
    void ConstructQuery(CQueryBuilder& builder, long projectId, bool onlyDirty) override
    {
        Kind::Query(builder, projectId, onlyDirty);
    }
    void CheckAndComputeMissingData(XArrayResult& rows, stLoaderSettings& settings,
                                    CDiagramSerializerFixMissingValues& fixer) override
    {
        // Decided at compile time: for a kind with a null colour the call is not instantiated at
        // all, so its table does not even need a VisColor property.
        if constexpr (Kind::colour != nullptr)
            ColourFill(rows, typeid(typename Kind::Table::VisColor).name(), Kind::colour, settings.*Kind::varied,
                       fixer);
    }
    void FillDiagram(ERD::CModel& model, XArrayResult& rows, stLoaderSettings& settings,
                     stDiagramLoaderGroupInitter& initter, bool& changed) override
    {
        // The serializer passes itself along with the kind, which gives the shared filling access
        // to the methods of the base class.
        RowFill<Kind>(*this, model, rows, settings, initter);
    }
    // Lines give the automatic arrangement nothing to place, and they have no child rows either.
    void FillAutoArranger(ERD::CModel&, XArrayResult&, Area::CAreaManager&) override {}
    void FillListOfChildSerializers(std::list<const char*>&) override {}
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override
    {
        StoreBack<typename Kind::Line, typename Kind::Handle>(object, modelObject);
    }
    // Must name the same type as the key in Register, so that a lookup by entity type and the
    // serializer's own answer agree.
    Velkor::Orm::StaticObjectType GetEntityType() override { return typeid(typename Kind::Table).name(); }
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override
    {
        // The remove entries come as a list because a kind may offer several: the line of a
        // collection entity can remove the entity from the collection or the collection itself.
        RelationMenu(*this, object, settings, Kind::edit, Kind::removes);
    }
};

// The fold expression runs the assignment for each kind from left to right. Assigning replaces an
// entry already stored under the same table name, and the shared pointer in the map owns the new
// serializer.
template <class... Kinds>
void Register(CDiagramSerializerCore::TSerializerMap& map)
{
    ((map[typeid(typename Kinds::Table).name()] =
          boost::shared_ptr<CDiagramSerializerObjectBase>(new CDiagramSerializerLine<Kinds>())),
     ...);
}

} // namespace

void RegisterLineSerializers(CDiagramSerializerCore::TSerializerMap& map)
{
    // A kind takes effect only once it is listed here. Two kinds with the same Table must not both
    // appear, because the later one would replace the earlier.
    Register<stAssociationKind, stAssociationCollectionKind, stEmbeddedKind, stEmbeddedCollectionKind,
             stInheritanceKind, stCollectionEntityKind, stManyToManySideKind>(map);
}

} // namespace Logic
