#pragma once

// What the editors of the five relation kinds (associations, many-to-many relations, association
// collections, embedded objects and embedded collections) share: the table of the kinds, with
// the core attributes and the remove question each shows; the ends of a relation loaded and
// named, the create and update templates run for it, the datapack columns and queries of the
// editor and of an entity's list, the choosers, the storing of a new relation and of an edited
// row, and its removal. User texts are translated in the context of the kind's own service.

#include "Services/ModelObjects/serviceModelObjectBase.h"
#include "Services/ModelObjects/serviceModelObjectHelpers.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>
#include <vector>

namespace Services
{
class CModelObjectTemplateService;
}

namespace Services
{
namespace RelationEditors
{
enum class TenmRelationKind
{
    Association,
    ManyToMany,
    AssociationCollection,
    Embedded,
    EmbeddedCollection,
};

// What differs between the kinds, one row of the table each.
struct stRelationKind
{
    TenmRelationKind kind;
    // The kind's service class: its texts are translated in that context.
    const char* context;
    // The message of a relation that is not there, with its id.
    const char* missing;
    // The remove question's caption and message (the two ends' names fill it).
    const char *removeCaption, *removeQuestion;
    // The help text of its description, and its core attributes.
    const char* description;
    const std::vector<stCoreAttribute>* coreAttributes;
};

const stRelationKind& RelationKind(TenmRelationKind kind);
// The text translated in the kind's context.
XString KindText(const stRelationKind& kind, const char* text);
// The kind's core attributes in the table's order, from the relation's service datapack.
void GenerateCoreAttributes(const stRelationKind& kind, ICoreAttributesService& service, Velkor::CDatapack& data,
                            Velkor::CDatapack& coreAttributes);
// The kind's remove question over the names of the two ends.
Velkor::Services::XDataCommandResult RemoveRelationQuestion(const stRelationKind& kind, const XString& from,
                                                            const XString& to);

// The relation types and parent connections, translated in the model's context.
XString ModelText(const char* text);
// The id as text; the null text for the null integer.
XString IdText(long id);

// Empty handles for ids that name nothing.
OrmModel::XEntity EntityById(Velkor::Orm::IOrmEntityManager& entityManager, long id);
OrmModel::XCollection CollectionById(Velkor::Orm::IOrmEntityManager& entityManager, long id);
// The entity's module; an empty handle without an entity.
OrmModel::XModule ModuleOf(OrmModel::XEntity entity);
// The full name; the null text for an empty handle.
XString NameOf(OrmModel::XEntity entity);

// The entity's field of that name; an empty handle when it has none.
OrmModel::XField FieldByName(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity entity,
                             const XString& name);

// The polymorphic relation's field of that name on the entity, made by the "field" create template
// under the selector (with the name as "field" mark) when the entity has none, then persisted with
// the required flag.
OrmModel::XField MorphField(Velkor::Orm::IOrmEntityManager& entityManager, CModelObjectTemplateService& templates,
                            std::map<XString, XString>& marks, OrmModel::XEntity entity, const XString& name,
                            const char* selector, bool required);
XString NameOf(OrmModel::XCollection collection);
// The template marks of a relation between two entities; an end that is missing gives null names.
std::map<XString, XString> EntityMarks(OrmModel::XEntity owner, OrmModel::XEntity inverse);
// The name after its last backslash: the local part of a full name.
XString LocalPartOf(const XString& name);
// The template marks of a relation from an owner entity to a collection; an end that is missing
// gives null names.
std::map<XString, XString> CollectionMarks(OrmModel::XEntity owner, OrmModel::XCollection collection);

// "Template [element/create/none] created no object".
[[noreturn]] void ThrowCreatedNothing(const char* element);

// The attribute's text on the document's root element; empty when it is missing.
XString RootAttribute(Velkor::CXmlManipulator& document, XString attribute);
// The element's create template of the owner's module with the marks, "from" the owner's name,
// "to" the other end's and the "many" attribute true unless the template sets it.
void LoadCreateTemplate(Velkor::CXmlManipulator& document, Velkor::Orm::IOrmEntityManager& entityManager,
                        const char* element, OrmModel::XEntity owner, const std::map<XString, XString>& marks,
                        const XString& to, const char* many);
// The object the document's root element makes in the module of the owner (none without one).
Velkor::Orm::XOrmObjectBase CreateByTemplate(Velkor::CXmlManipulator& document,
                                             Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner);
// Runs the element's update template on the relation, raising "Invalid template function
// loader. Integrity error..." when it made another object; the update template's text.
XString UpdateByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, const char* element, OrmModel::XEntity owner,
                         const std::map<XString, XString>& marks, Velkor::Orm::XOrmObjectBase relation);
// Whether the template's element names the attribute: the template is that element, or holds
// it among others.
bool TemplateNames(const XString& text, const char* element, const char* attribute);

// The editor's columns: the relation's own, the owner entity's, the other end's ("<inverse>Name",
// "<inverse>Id"), the type columns, then the split flag and the line colour.
struct stColumn
{
    const char* name;
    Velkor::DatapackDataType data;
    Velkor::DatapackColumnType kind;
};
void DefineRelationColumns(Velkor::CDatapack& datapack, const char* inverse, std::initializer_list<stColumn> types);
// The row of an editor whose relation is not stored: the ids given and the default line colour.
Velkor::XDatapackRow AddUnstoredRow(Velkor::CDatapack& datapack, long projectId, long ownerEntityId,
                                    const char* inverseColumn, long inverseId);
// The type of embedded objects and collections: "embeddedTypeId" is "one2many" for a relation
// that holds many, else "one2one"; "embeddedTypeName" shows it.
const char* const kOneToOne = "one2one";
const char* const kOneToMany = "one2many";
void DefineEmbeddedRelationColumns(Velkor::CDatapack& datapack, const char* inverse);
// "embeddedTypeId" of the relation under the alias in a query.
XString EmbeddedTypeCase(const char* alias);
void NameEmbeddedType(Velkor::XDatapackRow row);
// The "many" flag of the row's type.
long EmbeddedManyOf(Velkor::CDatapackRow& row);
// The type chooser, one-to-many first when asked.
bool ListEmbeddedTypes(Velkor::CDatapack& datapack, bool withEmptyRow, bool withOneToMany);
// The hidden columns of an entity's list ("<prefix>Side", "<prefix>Type", ...) before its
// visible ones are described, the owner alias among them when asked; cleared.
void DefineEntityListColumns(Velkor::CDatapack& datapack, const char* prefix, bool withOwnerAlias);
// The captions and help of the visible columns of an entity's association list, translated in
// the kind's context.
void DescribeAssociationListColumns(const stRelationKind& kind, Velkor::CDatapack& datapack);

void DefineChooserColumns(Velkor::CDatapack& datapack, Velkor::DatapackDataType idType, bool withEmptyRow);
void AddChoice(Velkor::CDatapack& datapack, const char* id, const XString& name);
// The project's entities or collections by name.
bool ListProjectEntities(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId,
                         bool withEmptyRow);
bool ListProjectCollections(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId,
                            bool withEmptyRow);

// The alias check of the relation kind, nothing when neither alias is given; whether it ran.
bool ValidateAliases(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long inverseEntityId,
                     const XString& ownerAlias, const XString& inverseAlias, long id, const char* kind,
                     Velkor::XValidatorResult& result);

// The provisional relation of that id removed; the named check fails when it names nothing.
template <class THandle>
void RemoveProvisional(Velkor::Orm::IOrmEntityManager& entityManager, long id, THandle provisional, const char* check)
{
    if (id == Velkor::kNullInteger)
        return;
    if (VK_CHECK(!provisional.IsEmpty(), check))
    {
        entityManager.Remove(provisional.GetPtr());
        entityManager.Flush();
    }
}

// The new relation stored, with the default line colour when it has none; its id.
template <class THandle>
long StoreNew(Velkor::Orm::IOrmEntityManager& entityManager, THandle relation)
{
    if (relation->GetVisColor().IsNullOrEmpty())
    {
        relation->SetVisColor(CColorsService().GetDefaultAssociationLineColor());
        entityManager.Persist(relation.GetPtr());
    }
    entityManager.Flush();
    return relation->GetId();
}

// The editor's datapack of a new relation from the owner entity to the other end (found by
// `findInverse`): the provisional relation (found by `find`) removed, the `provisionalCheck`
// failing when it names nothing; with both ends given, a new relation from `create` stored and
// its row read by `exist`; with an end missing, the unstored row, its "embeddedTypeId" the type
// given. Ends that name nothing, or a template that makes nothing, raise "Template
// [element/create/none] created no object", before the provisional relation goes.
template <class TInverse, class TFindInverse, class TFind, class TCreate, class TExist>
bool NewRelationDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long provisionalId,
                         long projectId, long ownerId, long inverseId, const char* element, const char* inverseColumn,
                         const char* provisionalCheck, const char* differsCheck, TFindInverse findInverse, TFind find,
                         TCreate create, TExist exist, const char* unstoredType = nullptr)
{
    const bool bothEnds = ownerId != Velkor::kNullInteger && inverseId != Velkor::kNullInteger;
    OrmModel::XEntity owner;
    TInverse inverse;
    if (bothEnds)
    {
        owner = EntityById(entityManager, ownerId);
        inverse = findInverse(entityManager, inverseId);
        if (owner.IsEmpty() || inverse.IsEmpty())
            ThrowCreatedNothing(element);
    }
    RemoveProvisional(entityManager, provisionalId, find(provisionalId), provisionalCheck);
    long id = Velkor::kNullInteger;
    if (bothEnds)
    {
        auto relation = create(owner, inverse);
        if (relation.IsEmpty())
            ThrowCreatedNothing(element);
        id = StoreNew(entityManager, relation);
    }
    if (differsCheck)
        VK_CHECK(id != provisionalId || id == Velkor::kNullInteger, differsCheck);
    if (id != Velkor::kNullInteger)
        return exist(id);
    Velkor::XDatapackRow row = AddUnstoredRow(datapack, projectId, ownerId, inverseColumn, inverseId);
    if (unstoredType)
        row->SetInitialValueString(XString("embeddedTypeId"), XString(unstoredType));
    return true;
}

// The row's caption, description, aliases, split flag and line colour on the relation.
template <class THandle>
void WriteRow(THandle relation, Velkor::CDatapackRow& row)
{
    relation->SetCaption(row.GetValue(XString("caption")));
    relation->SetDescription(row.GetValue(XString("description")));
    relation->SetOwnerAlias(row.GetValue(XString("aliasOwner")));
    relation->SetInverseAlias(row.GetValue(XString("aliasInverse")));
    relation->SetVisSplit(ModelObjectHelpers::Flag(row.GetValue(XString("visSplit"))));
    relation->SetVisColor(row.GetValue(XString("colorLine")));
}

// The relation the row edits, with the row written on it: a new one from `create` (given the
// owner's and the other end's ids) for a row without an id, else the one `find` gives; the
// message `missing`, with the row's id, is raised when there is none.
template <class THandle, class TCreate, class TFind>
THandle EditedRelation(Velkor::CDatapackRow& row, const char* inverseColumn, const char* missing, TCreate create,
                       TFind find)
{
    const XString idText = row.GetValue(XString("id"));
    THandle relation = idText.IsNullOrEmpty() ? create(ModelObjectHelpers::IdOf(row.GetValue(XString("entityOwnerId"))),
                                                       ModelObjectHelpers::IdOf(row.GetValue(XString(inverseColumn))))
                                              : find(ModelObjectHelpers::IdOf(idText));
    if (relation.IsEmpty())
        VK_THROW_EXCEPTION_MSG(missing, idText.IsNull() ? "" : idText.GetString());
    WriteRow(relation, row);
    return relation;
}

// The relation's own columns of the editor, from the table under that alias.
template <class TTable>
void SelectRelationColumns(Velkor::Orm::CQueryBuilder& builder, const char* alias)
{
    builder.SelectField<typename TTable::Id>(alias, "id");
    builder.SelectField<typename TTable::OwnerProjectId>(alias, "projectId");
    builder.SelectField<typename TTable::Caption>(alias, "caption");
    builder.SelectField<typename TTable::Description>(alias, "description");
    builder.SelectField<typename TTable::OwnerAlias>(alias, "aliasOwner");
    builder.SelectField<typename TTable::InverseAlias>(alias, "aliasInverse");
    builder.SelectField<typename TTable::VisSplit>(alias, "visSplit");
    builder.SelectField<typename TTable::VisColor>(alias, "colorLine");
}

// The ends' columns of the editor: the owner entity under "ef", the other end's table under
// its alias.
template <class TInverseTable>
void SelectEnds(Velkor::Orm::CQueryBuilder& builder, const char* inverseAlias, const char* inverse)
{
    builder.SelectField<OrmModel::ProjectModel::Entity::Id>("ef", "entityOwnerId");
    builder.SelectField<OrmModel::ProjectModel::Entity::Name>("ef", "entityOwnerName");
    builder.SelectField<typename TInverseTable::Id>(inverseAlias, XString(inverse) + "Id");
    builder.SelectField<typename TInverseTable::Name>(inverseAlias, XString(inverse) + "Name");
}

// The editor's row of an embedded object or collection: the relation under "emb", its owner
// entity under "ef" and the other end, joined through TJoinTo, under its alias.
template <class TTable, class TJoinTo, class TInverseTable>
void AppendEmbeddedRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long id,
                       const char* inverseAlias, const char* inverse)
{
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.FromEntity<TTable>("emb");
    builder.JoinEntity<typename TTable::Associations::FromEntity>("ef", "emb");
    builder.JoinEntity<TJoinTo>(inverseAlias, "emb");
    SelectRelationColumns<TTable>(builder, "emb");
    builder.SelectExpression(EmbeddedTypeCase("emb"), "embeddedTypeId");
    SelectEnds<TInverseTable>(builder, inverseAlias, inverse);
    builder.GetConditions().AddFieldCondition<typename TTable::Id>("emb", XString::FromLong(id),
                                                                   Velkor::Orm::enmOperatorEqual);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
}

// The relations to collections the entity owns, as rows of its list ("<prefix>Side" "local",
// "<prefix>Type" and "<prefix>TypeV" the quoted texts given).
template <class TTable>
void AppendOwnedCollectionRelations(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                    long entityId, const char* prefix, const char* type, const char* shown)
{
    using CollectionTable = OrmModel::ProjectModel::Collection;
    const XString column(prefix);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<typename TTable::Id>("a", "id");
    builder.SelectExpression(XString("'local'"), column + "Side");
    builder.SelectExpression(XString(type), column + "Type");
    builder.SelectExpression(XString(shown), column + "TypeV");
    builder.SelectField<typename TTable::Caption>("a", "caption");
    builder.SelectField<typename TTable::Description>("a", "description");
    builder.SelectField<typename TTable::OwnerAlias>("a", "ownerAlias");
    builder.SelectField<typename TTable::InverseAlias>("a", "inverseAlias");
    builder.SelectField<OrmModel::ProjectModel::Entity::Name>("ef", "ownerEntity");
    builder.SelectField<CollectionTable::Name>("ct", "inverseEntity");
    builder.SelectField<CollectionTable::Name>("ct", "foreignEntity");
    builder.FromEntity<TTable>("a");
    builder.JoinEntity<typename TTable::Associations::FromEntity>("ef", "a");
    builder.JoinEntity<typename TTable::Associations::ToCollection>("ct", "a");
    builder.GetConditions().AddFieldCondition<typename TTable::FromEntityId>("a", XString::FromLong(entityId),
                                                                             Velkor::Orm::enmOperatorEqual);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
}
} // namespace RelationEditors
} // namespace Services
