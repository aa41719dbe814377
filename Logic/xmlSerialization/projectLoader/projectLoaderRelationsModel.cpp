/*
 * Finds, creates and walks the links between the objects of an ORM project model: associations,
 * association collections, embedded relations, many-to-many relations and collections. Relation
 * lookups read the lists held by the model objects and compare linked objects by pointer, so a
 * caller has to pass handles to the same instances those lists lead to. When a lookup finds
 * nothing, the get-or-create functions make an object, link it to its owner project and its ends,
 * and persist it. A parent is persisted before the children that link to it, as with an
 * association and its field pairs. Questions about owner project and root attribute go through
 * visitors that pick the model class by dynamic_cast.
 */
#include "Logic/xmlSerialization/projectLoader/projectLoaderRelationsModel.h"

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderModelStandIn.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"

#include <set>
#include <string>

namespace XmlSerialization
{
namespace RelationsModel
{
namespace
{
// The repository comes from the manager's map and is bound to that same manager on each call,
// before the caller can run a query through it.
template <class TRepository>
TRepository& Repository(Orm::IOrmEntityManager& em)
{
    TRepository& repository = em.GetRepositoriesMap().GetRepository<TRepository>();
    repository.SetEntityManager(&em);
    return repository;
}

// Copies by length rather than up to the first zero character, so the whole text takes part in
// comparisons and searches.
std::string Std(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// Null and empty text are different here: a null alias does not equal "", while two nulls are
// equal.
bool SameText(const XString& a, const XString& b)
{
    return a.IsNull() == b.IsNull() && Std(a) == Std(b);
}

// Gives the part after the last backslash: "\App\Users" becomes "Users". A name without a
// backslash comes back unchanged, and one that ends in a backslash gives an empty text.
XString LastSegment(const XString& name)
{
    const std::string text = Std(name);
    const size_t at = text.rfind('\\');
    return at == std::string::npos ? name : XString(text.substr(at + 1).c_str());
}

// Identity is given before Persist, so the manager receives an object that already has one. The
// handle is returned so that a create function can end with this call.
template <class THandle>
THandle Persisted(Orm::IOrmEntityManager& em, THandle handle)
{
    ModelStandIn::GiveIdentity(handle.GetPtr());
    em.Persist(handle.GetPtr());
    return handle;
}

// Wraps a raw pointer, such as a list element, in a typed handle. A null pointer gives an empty
// handle, which callers test with IsEmpty.
template <class THandle, class T>
THandle Hold(T* object)
{
    THandle handle;
    if (object)
        handle.Attach(object);
    return handle;
}

// Does for the common base handle what Hold does for typed ones, so that parents of different
// classes can share one return type.
Orm::XOrmObjectBase Base(Orm::IOrmObject* object)
{
    Orm::XOrmObjectBase handle;
    if (object)
        handle.Attach(object);
    return handle;
}

// Turns a typed handle into a base handle. Emptiness is tested first, so GetPtr is not called on
// an empty handle and an unset link comes out as an empty parent.
template <class THandle>
Orm::XOrmObjectBase BaseOf(THandle handle)
{
    return Base(handle.IsEmpty() ? nullptr : handle.GetPtr());
}

// Calls visit with the object as its model class when it is one of the classes that link a
// root ORM attribute; false when it is none of them.
template <class TVisit>
bool VisitAttributable(Orm::IOrmObject* object, TVisit visit)
{
// Each use expands to a cast test that returns on the first match, so visit runs at most once per
// object. The visitor is compiled for each listed class, so a class added here must offer every
// member the visitors of this list call, such as GetOrmAttribute, SetOrmAttribute and an owner
// project.
#define VK_VISIT(T)                                                                                                    \
    if (auto* typed = dynamic_cast<OrmModel::T*>(object))                                                              \
    {                                                                                                                  \
        visit(*typed);                                                                                                 \
        return true;                                                                                                   \
    }
    VK_VISIT(CProject)
    VK_VISIT(CModule)
    VK_VISIT(CRegion)
    VK_VISIT(CComment)
    VK_VISIT(CUniversalObject)
    VK_VISIT(CEntity)
    VK_VISIT(CField)
    VK_VISIT(CIndex)
    VK_VISIT(CIndexField)
    VK_VISIT(CCollection)
    VK_VISIT(CCollectionEntity)
    VK_VISIT(CAssociation)
    VK_VISIT(CAssociationCollection)
    VK_VISIT(CEmbedded)
    VK_VISIT(CEmbeddedCollection)
    VK_VISIT(CInheritanceParent)
    VK_VISIT(CInheritanceChild)
    VK_VISIT(CManyToManyAssociation)
    VK_VISIT(CManyToManyAssociationEntity)
#undef VK_VISIT
    return false;
}

// Covers the classes with a link to an owner project: the attributable ones first, then four more
// that have an owner but take no root attribute. Both lists get the same visitor, so it must
// compile for all of these classes.
template <class TVisit>
bool VisitOwned(Orm::IOrmObject* object, TVisit visit)
{
    if (VisitAttributable(object, visit))
        return true;
// The macro is defined again because VisitAttributable undefines its own copy at its end.
#define VK_VISIT(T)                                                                                                    \
    if (auto* typed = dynamic_cast<OrmModel::T*>(object))                                                              \
    {                                                                                                                  \
        visit(*typed);                                                                                                 \
        return true;                                                                                                   \
    }
    VK_VISIT(CAssociationField)
    VK_VISIT(CAssociationPolymorph)
    VK_VISIT(CManyToManyAssociationField)
    VK_VISIT(CAttribute)
#undef VK_VISIT
    return false;
}

// A project is its own owner. This plain overload wins over the template below for CProject, so
// the visitor in GetOwnerProject can call OwnerOf for each class without a special case.
OrmModel::XProject OwnerOf(OrmModel::CProject& project)
{
    return Hold<OrmModel::XProject>(&project);
}

template <class T>
OrmModel::XProject OwnerOf(T& object)
{
    return object.GetOwnerProject(false);
}

// Compares a stored list of field pairs with the wanted from names. The counts must agree and each
// stored from field must exist and have its name in the set. Order does not matter, and to fields
// are not looked at: with names {a_id, b_id}, a list holding b_id then a_id matches, while a list
// holding just a_id fails on the count.
template <class TList>
bool ContainsAll(const std::set<std::string>& names, TList& list, size_t count)
{
    // The count test comes first, since a shorter list whose names are all in the set would
    // otherwise pass. An empty set matches an empty list.
    if (list->GetCount() != count)
        return false;
    for (size_t i = 0; i < list->GetCount(); ++i)
    {
        OrmModel::XField from = list->GetAt(i)->GetFromField(false);
        if (from.IsEmpty() || names.count(Std(from->GetName())) == 0)
            return false;
    }
    return true;
}

// Collects the from names in a set, which makes the later comparison independent of the order in
// which the pairs were given.
std::set<std::string> FromNames(const TlistFromToFields& fields)
{
    std::set<std::string> names;
    for (const stFromToField& pair : fields)
        names.insert(Std(pair.from));
    return names;
}
} // namespace

// Tests the class of the object, not the link: a field whose owner project is not set still gives
// true. Null gives false.
bool HasOwnerProject(Orm::IOrmObject* object)
{
    return object && VisitOwned(object, [](auto&) {});
}

// Empty when the object is null, when its class has no owner link, or when the link itself is
// empty. Use HasOwnerProject to tell the class case from the others.
OrmModel::XProject GetOwnerProject(Orm::IOrmObject* object)
{
    OrmModel::XProject project;
    if (object)
        VisitOwned(object, [&](auto& typed) { project = OwnerOf(typed); });
    return project;
}

// The empty visitor leaves just the class test, so the answer does not depend on whether an
// attribute is attached.
bool IsOrmAttributable(Orm::IOrmObject* object)
{
    return object && VisitAttributable(object, [](auto&) {});
}

// The result is also empty for an attributable object without an attribute, so an empty handle
// alone does not show that the class cannot carry one.
OrmModel::XAttribute GetRootOrmAttribute(Orm::IOrmObject* object)
{
    OrmModel::XAttribute root;
    if (object)
        VisitAttributable(object, [&](auto& typed) { root = typed.GetOrmAttribute(false); });
    return root;
}

// Does nothing, and reports nothing, for a null object or a class outside the attributable list. A
// caller that must know can ask IsOrmAttributable first. The object is not persisted here.
void AttachOrmAttribute(Orm::IOrmObject* object, OrmModel::XAttribute attribute)
{
    if (object)
        VisitAttributable(object, [&](auto& typed) { typed.SetOrmAttribute(attribute); });
}

// Goes one step up the model tree by testing the class of the object. A project leads to its
// configuration, and classes not listed, the configuration among them, have no parent, which is
// where an upward walk ends. A relation hangs below the entity it starts from, so an association's
// parent is its from entity and not its to entity.
Orm::XOrmObjectBase GetModelDirectParent(Orm::IOrmObject* object)
{
    if (!object)
        return Orm::XOrmObjectBase();
    if (auto* p = dynamic_cast<OrmModel::CProject*>(object))
        return BaseOf(p->GetProjectCfg(false));
    if (auto* m = dynamic_cast<OrmModel::CModule*>(object))
        return BaseOf(m->GetProject(false));
    // The nearest container wins: a nested region answers with its owner region, and a top one
    // with its module. Going straight to the module would make an upward walk skip the regions in
    // between.
    if (auto* r = dynamic_cast<OrmModel::CRegion*>(object))
        return r->HasOwnerRegion() ? BaseOf(r->GetOwnerRegion(false)) : BaseOf(r->GetModule(false));
    // The region is preferred here too, as it is for universal objects, entities and collections
    // below. The module is the direct parent just for objects placed outside a region.
    if (auto* c = dynamic_cast<OrmModel::CComment*>(object))
        return c->HasRegion() ? BaseOf(c->GetRegion(false)) : BaseOf(c->GetModule(false));
    if (auto* u = dynamic_cast<OrmModel::CUniversalObject*>(object))
        return u->HasRegion() ? BaseOf(u->GetRegion(false)) : BaseOf(u->GetModule(false));
    if (auto* e = dynamic_cast<OrmModel::CEntity*>(object))
        return e->HasRegion() ? BaseOf(e->GetRegion(false)) : BaseOf(e->GetModule(false));
    if (auto* c = dynamic_cast<OrmModel::CCollection*>(object))
        return c->HasRegion() ? BaseOf(c->GetRegion(false)) : BaseOf(c->GetModule(false));
    if (auto* f = dynamic_cast<OrmModel::CField*>(object))
        return BaseOf(f->GetEntity(false));
    if (auto* i = dynamic_cast<OrmModel::CIndex*>(object))
        return BaseOf(i->GetEntity(false));
    if (auto* i = dynamic_cast<OrmModel::CIndexField*>(object))
        return BaseOf(i->GetIndex(false));
    if (auto* c = dynamic_cast<OrmModel::CCollectionEntity*>(object))
        return BaseOf(c->GetCollection(false));
    if (auto* a = dynamic_cast<OrmModel::CAssociation*>(object))
        return BaseOf(a->GetFromEntity(false));
    if (auto* a = dynamic_cast<OrmModel::CAssociationCollection*>(object))
        return BaseOf(a->GetFromEntity(false));
    if (auto* a = dynamic_cast<OrmModel::CAssociationField*>(object))
        return BaseOf(a->GetAssociation(false));
    if (auto* a = dynamic_cast<OrmModel::CAssociationPolymorph*>(object))
        return BaseOf(a->GetAssociation(false));
    if (auto* e = dynamic_cast<OrmModel::CEmbedded*>(object))
        return BaseOf(e->GetFromEntity(false));
    if (auto* e = dynamic_cast<OrmModel::CEmbeddedCollection*>(object))
        return BaseOf(e->GetFromEntity(false));
    // The two inheritance classes use different ends: the child record belongs to its child entity
    // and the parent record to its base entity.
    if (auto* i = dynamic_cast<OrmModel::CInheritanceChild*>(object))
        return BaseOf(i->GetChildEntity(false));
    if (auto* i = dynamic_cast<OrmModel::CInheritanceParent*>(object))
        return BaseOf(i->GetBaseEntity(false));
    // The parent is the join entity, not the owner or inverse entity. From a field pair the walk
    // therefore goes to its side, then the relation, then the join entity.
    if (auto* m = dynamic_cast<OrmModel::CManyToManyAssociation*>(object))
        return BaseOf(m->GetManyToManyEntity(false));
    if (auto* m = dynamic_cast<OrmModel::CManyToManyAssociationEntity*>(object))
        return BaseOf(m->GetManyToManyAssociation(false));
    if (auto* m = dynamic_cast<OrmModel::CManyToManyAssociationField*>(object))
        return BaseOf(m->GetManyToManyAssociationEntity(false));
    return Orm::XOrmObjectBase();
}

// Walks up from the object until the wanted type is met. The object itself is tested first, so
// asking an entity for the entity type returns that entity. Asked for a module, a field in a
// region goes field, entity, region, module.
Orm::XOrmObjectBase FindParentObject(Orm::XOrmObjectBase object, Orm::StaticObjectType wanted)
{
    Orm::XOrmObjectBase current = object;
    // The limit of 256 steps ends the walk if parent links form a loop, for example a region that
    // is reached again through its own owner regions. The result is then empty, as when no parent
    // matches.
    for (int depth = 0; !current.IsEmpty() && depth < 256; ++depth)
    {
        if (current->GetStaticObjectType() == wanted)
            return current;
        current = GetModelDirectParent(current.GetPtr());
    }
    return Orm::XOrmObjectBase();
}

// ---------------------------------------------------------------------------------------------
// Associations

OrmModel::XAssociation GetAssociation(Orm::IOrmEntityManager&, OrmModel::XEntity from, OrmModel::XEntity to,
                                      const XString& ownerAlias, const XString& inverseAlias,
                                      const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph)
{
    // Three ways of matching follow, chosen by the arguments: by field pairs if there are some,
    // else by aliases if no morph id field is given, else by the morph fields. Each applies to
    // associations from this entity that lead to the given target.
    const std::set<std::string> names = FromNames(fields);
    OrmModel::XAssociationArray associations = from->GetFromAssociations(false);
    for (size_t i = 0; i < associations->GetCount(); ++i)
    {
        OrmModel::CAssociation* candidate = associations->GetAt(i);
        OrmModel::XEntity candidateTo = candidate->GetToEntity(false);
        if (candidateTo.IsEmpty() || candidateTo.GetPtr() != to.GetPtr())
            continue;
        // With field pairs given, the aliases are ignored and the from names decide. An
        // association whose aliases were changed is thus still found by its fields.
        if (!fields.empty())
        {
            OrmModel::XAssociationFieldArray pairs = candidate->GetAssociationFields(false);
            if (ContainsAll(names, pairs, names.size()))
                return Hold<OrmModel::XAssociation>(candidate);
            // Ends the test for this candidate, so that one with the wrong fields cannot match
            // through the alias test below.
            continue;
        }
        // An empty alias argument matches any stored alias. With both empty, the first association
        // to the target is taken.
        if (morph.idField.IsNullOrEmpty())
        {
            if (!ownerAlias.IsNullOrEmpty() && !SameText(ownerAlias, candidate->GetOwnerAlias()))
                continue;
            if (!inverseAlias.IsNullOrEmpty() && !SameText(inverseAlias, candidate->GetInverseAlias()))
                continue;
            return Hold<OrmModel::XAssociation>(candidate);
        }
        // A morph lookup needs a polymorph record with both fields set. Id and type names must
        // both match, as two morphs may lead to the same target entity.
        OrmModel::XAssociationPolymorph polymorph = candidate->GetAssociationPolymorph(false);
        if (polymorph.IsEmpty())
            continue;
        OrmModel::XField id = polymorph->GetMorphIdField(false);
        OrmModel::XField type = polymorph->GetMorphTypeField(false);
        if (!id.IsEmpty() && !type.IsEmpty() && SameText(id->GetName(), morph.idField) &&
            SameText(type->GetName(), morph.typeField))
            return Hold<OrmModel::XAssociation>(candidate);
    }
    return OrmModel::XAssociation();
}

// Names of new fields reach newPkFields just when an association is created. If one is found, the
// list stays as the caller passed it.
OrmModel::XAssociation GetOrCreateAssociation(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                              const XString& ownerAlias, const XString& inverseAlias,
                                              const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph,
                                              TlistNewPkFields* newPkFields)
{
    OrmModel::XAssociation found = GetAssociation(em, from, to, ownerAlias, inverseAlias, fields, morph);
    if (!found.IsEmpty())
        return found;
    return CreateAssociation(em, from, to, ownerAlias, inverseAlias, fields, morph, newPkFields);
}

// Makes a new association without looking for an existing one, so a caller that wants no
// duplicates goes through GetOrCreateAssociation. A pair with an empty name throws, and because
// this happens before the first field is created, the model is left unchanged.
OrmModel::XAssociation CreateAssociation(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                         const XString& ownerAlias, const XString& inverseAlias,
                                         const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph,
                                         TlistNewPkFields* newPkFields)
{
    // Every pair is checked before anything is made.
    for (const stFromToField& pair : fields)
        if (pair.from.IsNullOrEmpty() || pair.to.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG(
                "Can't create association from [%ts] to [%ts], because of invalid from[%ts] and to[%ts] fields",
                from->GetName(), to->GetName(), pair.from, pair.to);
    OrmModel::XAssociation association;
    association->SetOwnerProject(from->GetOwnerProject(false));
    association->SetFromEntity(from);
    association->SetToEntity(to);
    association->SetOwnerAlias(ownerAlias);
    association->SetInverseAlias(inverseAlias);
    // Persisted ahead of the pairs and the polymorph, which link to this association.
    Persisted(em, association);
    for (const stFromToField& pair : fields)
    {
        // Reset for each pair, so that a field created for one pair is not reported again for the
        // next.
        bool created = false;
        OrmModel::XField fromField = ModelStandIn::FieldGetOrCreate(em, from, pair.from);
        // Creation is tracked for the to field alone. A from field created on the line above is
        // not reported to the caller.
        OrmModel::XField toField = ModelStandIn::FieldGetOrCreate(em, to, pair.to, &created);
        OrmModel::XAssociationField field;
        field->SetOwnerProject(association->GetOwnerProject(false));
        field->SetAssociation(association);
        field->SetFromField(fromField);
        field->SetToField(toField);
        Persisted(em, field);
        // Set after Persisted, because that call gives the object an identity. In this order a
        // uuid supplied with the pair is the one that stays.
        if (!pair.uuid.IsNullOrEmpty())
            field->SetUuid(pair.uuid);
        if (created && newPkFields)
            newPkFields->push_back(toField->GetName());
    }
    // Both morph fields belong to the from entity, since it is the side that stores which object
    // it points to. They are created if missing.
    if (!morph.idField.IsNullOrEmpty())
    {
        OrmModel::XField id = ModelStandIn::FieldGetOrCreate(em, from, morph.idField);
        OrmModel::XField type = ModelStandIn::FieldGetOrCreate(em, from, morph.typeField);
        OrmModel::XAssociationPolymorph polymorph;
        polymorph->SetOwnerProject(association->GetOwnerProject(false));
        polymorph->SetAssociation(association);
        polymorph->SetMorphIdField(id);
        polymorph->SetMorphTypeField(type);
        // Replaces a null name with an empty text before the object is persisted. A name that is
        // already set is kept.
        if (polymorph->GetMorphName().IsNull())
            polymorph->SetMorphName("");
        Persisted(em, polymorph);
        if (!morph.uuid.IsNullOrEmpty())
            polymorph->SetUuid(morph.uuid);
    }
    return association;
}

// Derives the multiplicity and the required flag from the from fields of the pairs. One required
// field makes the parent required, and one unique field means that many owners cannot share a
// parent. A single from field that is required and not unique gives many owners true, many inverse
// false and parent required true.
void RecalculateAssociationTypeIfNecessary(Orm::IOrmEntityManager& em, OrmModel::XAssociation association)
{
    OrmModel::XAssociationFieldArray pairs = association->GetAssociationFields(false);
    const size_t count = pairs->GetCount();
    // Without pairs, as with an association that has just morph fields, there is nothing to derive
    // from and the stored values stay.
    if (count == 0)
        return;
    bool required = false;
    bool many = true;
    for (size_t i = 0; i < count; ++i)
    {
        OrmModel::XField from = pairs->GetAt(i)->GetFromField(false);
        // A pair without a from field has no say. If this holds for all pairs, the result is many
        // owners and a parent that is not required.
        if (from.IsEmpty())
            continue;
        required = required || from->GetRequired();
        if (from->GetUnique())
            many = false;
    }
    const Velkor::CBool manyOwners = association->GetManyOwners();
    const Velkor::CBool manyInverse = association->GetManyInverse();
    const Velkor::CBool parentRequired = association->GetParentRequired();
    // Returns before Persist when the stored values already agree, so an unchanged association is
    // not handed to the manager again.
    if (manyOwners == Velkor::CBool(many) && manyInverse == Velkor::CBool(false) &&
        parentRequired == Velkor::CBool(required))
        return;
    // With one pair, the field settles the multiplicity and stored values are overwritten. With
    // several pairs, just null values are filled in: if one of two fields is unique but many
    // owners is stored as true, it stays true. The required flag is updated in both cases.
    if (count == 1)
    {
        association->SetManyInverse(Velkor::CBool(false));
        association->SetManyOwners(Velkor::CBool(many));
    }
    else
    {
        if (manyInverse.IsNull())
            association->SetManyInverse(Velkor::CBool(false));
        if (manyOwners.IsNull())
            association->SetManyOwners(Velkor::CBool(many));
    }
    association->SetParentRequired(Velkor::CBool(required));
    em.Persist(association.GetPtr());
}

// ---------------------------------------------------------------------------------------------
// Association collections and embedded relations

namespace
{
// The first of the list whose to object is the given one and whose aliases equal the
// non-empty aliases given.
template <class THandle, class TList, class TTo, class TGetTo>
THandle FirstMatching(TList list, TTo to, const XString& ownerAlias, const XString& inverseAlias, TGetTo getTo)
{
    // The target is read through getTo because it is a collection for some relation classes and an
    // entity for others. List order decides between several matches.
    for (size_t i = 0; i < list->GetCount(); ++i)
    {
        auto* candidate = list->GetAt(i);
        TTo candidateTo = getTo(*candidate);
        if (candidateTo.IsEmpty() || candidateTo.GetPtr() != to.GetPtr())
            continue;
        if (!ownerAlias.IsNullOrEmpty() && !SameText(ownerAlias, candidate->GetOwnerAlias()))
            continue;
        if (!inverseAlias.IsNullOrEmpty() && !SameText(inverseAlias, candidate->GetInverseAlias()))
            continue;
        return Hold<THandle>(candidate);
    }
    return THandle();
}
} // namespace

// The aliases help to tell apart several links from one entity to the same collection. Calling
// with empty aliases returns the first such link, even if it has aliases of its own.
OrmModel::XAssociationCollection GetOrCreateAssociationCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity entity,
                                                                  OrmModel::XCollection collection,
                                                                  const XString& ownerAlias,
                                                                  const XString& inverseAlias)
{
    OrmModel::XAssociationCollection found = FirstMatching<OrmModel::XAssociationCollection>(
        entity->GetFromAssociationCollections(false), collection, ownerAlias, inverseAlias,
        [](OrmModel::CAssociationCollection& c) { return c.GetToCollection(false); });
    if (!found.IsEmpty())
        return found;
    return CreateAssociationCollection(em, entity, collection, ownerAlias, inverseAlias);
}

// Adds a link without checking for an equal one. The owner project is taken from the entity, not
// from the collection.
OrmModel::XAssociationCollection CreateAssociationCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity entity,
                                                             OrmModel::XCollection collection,
                                                             const XString& ownerAlias, const XString& inverseAlias)
{
    OrmModel::XAssociationCollection made;
    made->SetOwnerProject(entity->GetOwnerProject(false));
    made->SetFromEntity(entity);
    made->SetToCollection(collection);
    made->SetOwnerAlias(ownerAlias);
    made->SetInverseAlias(inverseAlias);
    return Persisted(em, made);
}

// Searches the embeddeds that start at the from entity. A found one is returned as it is,
// including its many value.
OrmModel::XEmbedded GetOrCreateEmbedded(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                        const XString& ownerAlias, const XString& inverseAlias)
{
    OrmModel::XEmbedded found =
        FirstMatching<OrmModel::XEmbedded>(from->GetFromEmbeddeds(false), to, ownerAlias, inverseAlias,
                                           [](OrmModel::CEmbedded& e) { return e.GetToEntity(false); });
    if (!found.IsEmpty())
        return found;
    return CreateEmbedded(em, from, to, ownerAlias, inverseAlias);
}

OrmModel::XEmbedded CreateEmbedded(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                   const XString& ownerAlias, const XString& inverseAlias)
{
    OrmModel::XEmbedded made;
    made->SetOwnerProject(from->GetOwnerProject(false));
    made->SetFromEntity(from);
    made->SetToEntity(to);
    made->SetOwnerAlias(ownerAlias);
    made->SetInverseAlias(inverseAlias);
    // A new embedded starts with many at 0. A caller that needs another value sets it on the
    // returned handle.
    made->SetMany(0);
    return Persisted(em, made);
}

// Works like GetOrCreateEmbedded, but the target is a collection, so it searches the separate list
// of embedded collections.
OrmModel::XEmbeddedCollection GetOrCreateEmbeddedCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity from,
                                                            OrmModel::XCollection to, const XString& ownerAlias,
                                                            const XString& inverseAlias)
{
    OrmModel::XEmbeddedCollection found = FirstMatching<OrmModel::XEmbeddedCollection>(
        from->GetFromEmbeddedCollections(false), to, ownerAlias, inverseAlias,
        [](OrmModel::CEmbeddedCollection& e) { return e.GetToCollection(false); });
    if (!found.IsEmpty())
        return found;
    return CreateEmbeddedCollection(em, from, to, ownerAlias, inverseAlias);
}

OrmModel::XEmbeddedCollection CreateEmbeddedCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity from,
                                                       OrmModel::XCollection to, const XString& ownerAlias,
                                                       const XString& inverseAlias)
{
    OrmModel::XEmbeddedCollection made;
    made->SetOwnerProject(from->GetOwnerProject(false));
    made->SetFromEntity(from);
    made->SetToCollection(to);
    made->SetOwnerAlias(ownerAlias);
    made->SetInverseAlias(inverseAlias);
    made->SetMany(0);
    return Persisted(em, made);
}

// Looks a collection up by full name, then optionally by local name near the module, and creates
// it if both fail. An empty name throws. Project and module may not both be empty, because a
// missing project is taken from the module.
OrmModel::XCollection CollectionGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project,
                                            OrmModel::XModule module, XString name, int searchMode,
                                            bool inTemporaryModule)
{
    if (name.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Can't get object[%s] with NULL name",
                               OrmModel::ProjectModel::Collection::Get().GetName());
    if (project.IsEmpty())
        project = module->GetOwnerProject(false);
    const std::string text = Std(name);
    // Brings a qualified name into the form with a leading backslash: "App\Users" becomes
    // "\App\Users". A plain "Users" stays as it is, which lets the local search below recognize
    // it.
    if (text.find('\\') != std::string::npos && text[0] != '\\')
        name = XString(("\\" + text).c_str());
    OrmModel::CCollectionRepository& collections = Repository<OrmModel::CCollectionRepository>(em);
    OrmModel::XCollection found = collections.GetByNameAndProject(name, project);
    // The search by local name is for unqualified names and has to be requested by a nonzero
    // searchMode. A qualified name states its namespace, so a miss is final.
    if (found.IsEmpty() && searchMode != 0 && Std(name).find('\\') == std::string::npos)
    {
        OrmModel::XCollectionArray candidates = collections.GetByLocalNameAndProject(name, project);
        std::string ns =
            module.IsEmpty() || module->GetNamespace().IsNull() ? std::string() : Std(module->GetNamespace());
        // Widens the search one namespace level per round, so the candidate nearest to the module
        // wins. For a module in "\App\Blog", candidates under "\App\Blog" are tried first, then
        // those under "\App", and then any candidate.
        while (found.IsEmpty() && !candidates.IsEmpty() && candidates->GetCount() > 0)
        {
            for (size_t i = 0; i < candidates->GetCount() && found.IsEmpty(); ++i)
            {
                OrmModel::CCollection* candidate = candidates->GetAt(i);
                const XString candidateNs = candidate->GetNamespace();
                // An empty namespace accepts the first candidate, one with a null namespace
                // included. Otherwise the candidate's namespace has to begin with the current one.
                if (ns.empty() || (!candidateNs.IsNull() && Std(candidateNs).compare(0, ns.size(), ns) == 0))
                    found.Attach(candidate);
            }
            // The empty namespace is the last round. Without this break there would be no shorter
            // namespace to go on with.
            if (ns.empty())
                break;
            const size_t at = ns.rfind('\\');
            // Cuts off the last segment. A backslash at position 0 or none at all means a single
            // segment is left, as in "\App", and the next round is the one without a namespace.
            ns = at == std::string::npos || at == 0 ? std::string() : ns.substr(0, at);
        }
    }
    if (!found.IsEmpty())
        return found;
    // Without a module, or on request, the new collection goes into the project's temporary
    // module.
    OrmModel::XModule target =
        (inTemporaryModule || module.IsEmpty()) ? ModelStandIn::GetTemporaryModule(em, project, true) : module;
    OrmModel::XCollection made = ModelStandIn::CollectionGetOrCreate(em, target, name);
    // The name may be qualified here, so the local name is set from its last segment: "Users" for
    // "\App\Users".
    made->SetLocalName(LastSegment(name));
    return made;
}

// ---------------------------------------------------------------------------------------------
// Many-to-many relations

OrmModel::XManyToManyAssociation ManyToManyGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity manyToManyEntity,
                                                       OrmModel::XEntity ownerEntity, OrmModel::XEntity inverseEntity)
{
    // The relations of the join entity, the identity map included.
    OrmModel::XManyToManyAssociationArray relations = manyToManyEntity->GetManyToManyAssociations(false);
    // Direction counts: a relation with owner User and inverse Group is not a match for owner
    // Group and inverse User. Relations with an unset end are passed over.
    for (size_t i = 0; i < relations->GetCount(); ++i)
    {
        OrmModel::CManyToManyAssociation* candidate = relations->GetAt(i);
        OrmModel::XEntity owner = candidate->GetOwnerEntity(false);
        OrmModel::XEntity inverse = candidate->GetInverseEntity(false);
        if (!owner.IsEmpty() && !inverse.IsEmpty() && owner.GetPtr() == ownerEntity.GetPtr() &&
            inverse.GetPtr() == inverseEntity.GetPtr())
            return Hold<OrmModel::XManyToManyAssociation>(candidate);
    }
    OrmModel::XManyToManyAssociation made;
    made->SetOwnerProject(manyToManyEntity->GetOwnerProject(false));
    made->SetManyToManyEntity(manyToManyEntity);
    made->SetOwnerEntity(ownerEntity);
    made->SetInverseEntity(inverseEntity);
    return Persisted(em, made);
}

// Finds or makes one side of a many-to-many relation. A side matches when its destination, its
// owning flag and the from names of its pairs all agree. Pairs and their uuids are written just
// for a new side, and a found one is returned untouched.
OrmModel::XManyToManyAssociationEntity ManyToManyEntityGetOrCreate(Orm::IOrmEntityManager& em,
                                                                   OrmModel::XManyToManyAssociation relation,
                                                                   OrmModel::XEntity destination, bool owning,
                                                                   const TlistFromToFields& fields)
{
    const std::set<std::string> names = FromNames(fields);
    OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
    for (size_t i = 0; i < sides->GetCount(); ++i)
    {
        OrmModel::CManyToManyAssociationEntity* side = sides->GetAt(i);
        OrmModel::XEntity target = side->GetDestinationEntity(false);
        if (target.IsEmpty() || target.GetPtr() != destination.GetPtr())
            continue;
        const int stored = side->GetIsOwningSide();
        // The stored flag is an int: 0 and 0x7FFFFFFE both count as not owning, and other values
        // as owning.
        const bool sideOwning = stored != 0 && stored != 0x7FFFFFFE;
        // Needed when an entity is related to itself: both sides then have the same destination,
        // and this flag tells them apart.
        if (sideOwning != owning)
            continue;
        auto pairs = side->GetManyToManyFields(false);
        if (ContainsAll(names, pairs, names.size()))
            return Hold<OrmModel::XManyToManyAssociationEntity>(side);
    }
    OrmModel::XManyToManyAssociationEntity made;
    made->SetOwnerProject(relation->GetOwnerProject(false));
    made->SetManyToManyAssociation(relation);
    made->SetDestinationEntity(destination);
    made->SetIsOwningSide(owning ? 1 : 0);
    // The side is persisted before its pairs, which are looked up through it and link to it.
    Persisted(em, made);
    OrmModel::XEntity joinEntity = relation->GetManyToManyEntity(false);
    for (const stFromToField& pair : fields)
    {
        // The from field is in the join entity and the to field in the destination. Either is
        // created if missing.
        OrmModel::XField from = ModelStandIn::FieldGetOrCreate(em, joinEntity, pair.from);
        OrmModel::XField to = ModelStandIn::FieldGetOrCreate(em, destination, pair.to);
        TManyToManyFieldHandle field = ManyToManyFieldGetOrCreate(em, made, from, to);
        if (!pair.uuid.IsNullOrEmpty())
            field->SetUuid(pair.uuid);
    }
    return made;
}

// A pair is the same when both fields are the same objects, so a from field paired with another to
// field gives a new entry. Pairs with an unset end do not match.
TManyToManyFieldHandle ManyToManyFieldGetOrCreate(Orm::IOrmEntityManager& em,
                                                  OrmModel::XManyToManyAssociationEntity side,
                                                  OrmModel::XField fromField, OrmModel::XField toField)
{
    auto pairs = side->GetManyToManyFields(false);
    for (size_t i = 0; i < pairs->GetCount(); ++i)
    {
        OrmModel::CManyToManyAssociationField* pair = pairs->GetAt(i);
        OrmModel::XField from = pair->GetFromField(false);
        OrmModel::XField to = pair->GetToField(false);
        if (!from.IsEmpty() && !to.IsEmpty() && from.GetPtr() == fromField.GetPtr() && to.GetPtr() == toField.GetPtr())
            return Hold<TManyToManyFieldHandle>(pair);
    }
    TManyToManyFieldHandle made(new OrmModel::CManyToManyAssociationField());
    made->SetOwnerProject(side->GetOwnerProject(false));
    made->SetManyToManyAssociationEntity(side);
    made->SetFromField(fromField);
    made->SetToField(toField);
    return Persisted(em, made);
}

// Gives the new object an identity but does not persist or link it. Owner project, association and
// morph fields are left to the caller.
OrmModel::XAssociationPolymorph NewAssociationPolymorph()
{
    OrmModel::XAssociationPolymorph made;
    ModelStandIn::GiveIdentity(made.GetPtr());
    return made;
}

// Keys come back in the order of the entity's field list, which matters when a composite key is
// paired field by field. An entity without a primary key gives an empty vector.
std::vector<OrmModel::XField> GetPrimaryKeyFields(Orm::IOrmEntityManager&, OrmModel::XEntity entity)
{
    std::vector<OrmModel::XField> keys;
    OrmModel::XFieldArray fields = entity->GetFields(false);
    for (size_t i = 0; i < fields->GetCount(); ++i)
        if (fields->GetAt(i)->GetPrimaryKey())
            keys.push_back(Hold<OrmModel::XField>(fields->GetAt(i)));
    return keys;
}

// Copies what defines how the value is stored, so that both ends of an association hold the same
// kind of value. Name, required, unique and primary key settings of the target stay as they are,
// and persisting the target is left to the caller.
void CopyAttributesRequiredForAssociation(OrmModel::XField target, OrmModel::XField source)
{
    target->SetType(source->GetType());
    target->SetSize(source->GetSize());
    target->SetUnsigned(source->GetUnsigned());
}
} // namespace RelationsModel
} // namespace XmlSerialization
