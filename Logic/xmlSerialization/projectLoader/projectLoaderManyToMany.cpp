/*
 * Loads many-to-many relations in stages: a pass over the XML document, the loading of the single
 * elements, and a completion of missing field pairs. The first stage marks one side as owning and
 * one as inverse and folds repeated elements for the same join entity and sides into one. Loading
 * then finds or creates the relation, its join entity and its two sides, and adds the polymorph
 * part. The last stage pairs the primary key fields of a side's destination with fields of the
 * join entity, so the destination's fields must be loaded by then. The stages share the
 * owning-side marks in the XML and the loader's entity manager.
 */
#include "Logic/xmlSerialization/projectLoader/projectLoaderManyToMany.h"

#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeLoader.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociationHelper.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderInternals.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace XmlSerialization
{
using namespace LoaderDetail;
using Velkor::XmlElement;
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;

namespace
{
// A text of a relation key: the null string compares equal to another null string.
std::string KeyText(const XString& text)
{
    return text.IsNull() ? std::string(ProjectDocument::kNullText) : Std(text);
}

std::vector<XmlElement> Children(const XmlElement& element, const char* tag)
{
    // The result is a snapshot of handles, so callers can move fields to another parent while they
    // walk it. An element without such children gives an empty vector.
    std::vector<XmlElement> children;
    Velkor::XmlElementList list = element->GetChildElementsByTagName(tag);
    if (list)
        for (const XmlElement& child : *list)
            children.push_back(child);
    return children;
}

XmlElement FirstSelected(const XmlElement& element, const char* expression)
{
    // Gives an empty element when nothing matches; callers test for that before they use it.
    Velkor::XmlElementList list = element->GetXPathAsElements(expression, Velkor::XmlNamespaceList2());
    if (!list || list->empty())
        return XmlElement();
    return *list->begin();
}

const char* EntityKey()
{
    return OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
}
} // namespace

// The loader is borrowed and its entity manager is held by the class as well, so the loader has to
// outlive this object.
CProjectLoaderManyToMany::CProjectLoaderManyToMany(CProjectLoader* loader)
    : m_loader(loader), m_entityManager(loader->m_entityManager)
{
}

// ---------------------------------------------------------------------------------------------
// The pass before loading

void CProjectLoaderManyToMany::PreLoadManyToManyAssociationsProcesing(Velkor::CXmlManipulator& document)
{
    XString expression;
    expression.Format("//%ts", XString(Element::kManyToMany));
    Velkor::XmlElementList relations = document.GetXPathAsElements(expression.GetString(), Velkor::XmlNamespaceList2());
    if (!relations)
        return;
    typedef std::tuple<std::string, std::string, std::string> TKey;
    std::map<TKey, XmlElement> keys;
    for (const XmlElement& relation : *relations)
    {
        // The marks must be set before the sides are read, because GetOwningInverseSide selects by
        // the mark alone.
        FixOwningInverseSide(relation);
        const std::pair<XmlElement, XmlElement> sides = GetOwningInverseSide(relation);
        // A relation that still lacks one of the two sides can't be keyed; it stays in the
        // document as it is and takes no part in merging.
        if (!sides.first || !sides.second)
            continue;
        const std::string mnEntity = KeyText(Attr(relation, Attribute::kMnEntity));
        const std::string owning = KeyText(Attr(sides.first, Attribute::kName));
        const std::string inverse = KeyText(Attr(sides.second, Attribute::kName));
        // The relation is filed under both orders of its sides. With join entity UserGroup, an
        // element with User owning and Group inverse also matches a later one with Group owning
        // and User inverse.
        const TKey first(mnEntity, owning, inverse);
        const TKey second(mnEntity, inverse, owning);
        auto found = keys.find(first);
        if (found == keys.end())
            found = keys.find(second);
        if (found == keys.end())
        {
            keys.emplace(first, relation);
            // For a relation of an entity with itself both keys are equal, and this second
            // insertion changes nothing.
            keys.emplace(second, relation);
            continue;
        }
        // The map keeps pointing at the first element of a relation, so a third copy is also
        // merged into that one.
        const XmlElement kept = found->second;
        if (MergeTwoManyToManyAssociations(kept, relation))
        {
            relation->RemoveElement();
            continue;
        }
        // Sides that could not move stay in this element, which then names the kept element's
        // owning and inverse sides so that it loads onto the same relation.
        const std::pair<XmlElement, XmlElement> keptSides = GetOwningInverseSide(kept);
        const XString keptOwner = Attr(keptSides.first, Attribute::kName);
        const XString keptInverse = Attr(keptSides.second, Attribute::kName);
        // Example: the kept element has User as owning and Group as inverse, while this one has
        // them the other way round. User is marked true and Group false here, in line with the
        // kept element. When both kept sides bear the same name, the name can't tell them apart
        // and the marks are left alone.
        if (!SameText(keptOwner, keptInverse))
            for (const XmlElement& side : Children(relation, Element::kManyToManyEntity))
                side->SetAttribute(Attribute::kOwningSide,
                                   SameText(Attr(side, Attribute::kName), keptOwner) ? "true" : "false");
        if (Velkor::IsChannelActive(Velkor::MessageCenter::g_channelError))
            VK_TRACE(Velkor::MessageCenter::g_channelError,
                     "#WARNING: Many-to-many relation [%ts] between [%ts] and [%ts] is written twice with sides that "
                     "can't be merged; both elements are loaded into the one relation.\n",
                     Attr(relation, Attribute::kMnEntity), keptOwner, keptInverse);
    }
}

void CProjectLoaderManyToMany::FixOwningInverseSide(const XmlElement& relationElement)
{
    const std::vector<XmlElement> sides = Children(relationElement, Element::kManyToManyEntity);
    if (sides.size() < 2)
        return;
    XmlElement owning;
    XmlElement inverse;
    // With more than two sides, the last one of each kind is remembered here.
    for (const XmlElement& side : sides)
    {
        if (Attr(side, Attribute::kOwningSide).AsBool(false))
            owning = side;
        else
            inverse = side;
    }
    // No side claims to be owning, so document order decides: the first becomes owning and the
    // second inverse, replacing the inverse found by the loop.
    if (!owning)
    {
        owning = sides[0];
        inverse = sides[1];
    }
    // Every side reads as owning: there is no inverse side to mark, and nothing is changed.
    if (!inverse)
        return;
    // The selection by XPath compares the literal text, so both marks are written out even where
    // the attribute was absent or spelled differently.
    owning->SetAttribute(Attribute::kOwningSide, "true");
    inverse->SetAttribute(Attribute::kOwningSide, "false");
}

std::pair<XmlElement, XmlElement> CProjectLoaderManyToMany::GetOwningInverseSide(const XmlElement& relationElement)
{
    // The expressions are relative to the relation element. Either half of the pair is empty when
    // no side has that exact mark, so FixOwningInverseSide is to run first.
    XString owning;
    owning.Format("%ts[@%ts='true']", XString(Element::kManyToManyEntity), XString(Attribute::kOwningSide));
    XString inverse;
    inverse.Format("%ts[@%ts='false']", XString(Element::kManyToManyEntity), XString(Attribute::kOwningSide));
    return {FirstSelected(relationElement, owning.GetString()), FirstSelected(relationElement, inverse.GetString())};
}

void CProjectLoaderManyToMany::GetManyToManyEntityIdentification(const XmlElement& side, XString& name,
                                                                 XString& fromKey)
{
    // The key is built from the distinct `from` names in sorted order, so the order of the field
    // elements doesn't matter: fields b, a and b again give `a#b`. A null key stands for a side
    // without fields, which the merge treats as a case of its own.
    name = Attr(side, Attribute::kName);
    const std::vector<XmlElement> fields = Children(side, Element::kManyToManyField);
    if (fields.empty())
    {
        fromKey = String::NullString();
        return;
    }
    std::set<std::string> names;
    for (const XmlElement& field : fields)
        names.insert(KeyText(Attr(field, Attribute::kFrom)));
    std::string joined;
    for (const std::string& from : names)
        joined += (joined.empty() ? "" : "#") + from;
    fromKey = XString(joined.c_str());
}

bool CProjectLoaderManyToMany::MergeTwoManyToManyAssociations(const XmlElement& kept, const XmlElement& other)
{
    // Tells whether the other element can be removed. The merging happens along the way, so even
    // when the answer is false, matching sides and ORM attributes have already been carried over
    // to the kept element.
    std::set<xmlNode*> moved;
    const std::vector<XmlElement> otherSides = Children(other, Element::kManyToManyEntity);
    for (const XmlElement& keptSide : Children(kept, Element::kManyToManyEntity))
    {
        XString nameA;
        XString keyA;
        GetManyToManyEntityIdentification(keptSide, nameA, keyA);
        // The other element's sides are read again for each kept side, and their keys are computed
        // anew, so fields moved in an earlier round are no longer counted.
        for (const XmlElement& otherSide : Children(other, Element::kManyToManyEntity))
        {
            XString nameB;
            XString keyB;
            GetManyToManyEntityIdentification(otherSide, nameB, keyB);
            if (!SameText(nameA, nameB))
                continue;
            // Neither side has fields, so there is no key to match on. Such a side isn't recorded
            // as moved, and the check at the end decides whether it may be dropped.
            if (keyA.IsNull() && keyB.IsNull())
                continue;
            // Fields move only into a kept side that has none. With equal keys, or none on the
            // other side, the kept fields stand and only alias and ORM attributes are carried
            // over. Two different keys, such as `a` against `a#b`, are a conflict and leave the
            // side where it is.
            if (keyA.IsNull())
                MergeTwoManyToManyAssociationElements(keptSide, otherSide, true);
            else if (keyB.IsNull() || SameText(keyA, keyB))
                MergeTwoManyToManyAssociationElements(keptSide, otherSide, false);
            else
                continue;
            // The node pointer identifies the side, since separate reads of the children give
            // separate handles for one node.
            moved.insert(otherSide->GetNode());
        }
    }
    XmlElement keptElement = kept;
    XmlElement otherElement = other;
    CZurnAttributeLoader::MergeTwoOrmAttributesIfExists(keptElement, otherElement);
    // The polymorph part isn't merged, so an element that has one must stay in the document to be
    // loaded.
    if (other->GetFirstChildElemenByTagName(Element::kManyToManyPolymorph))
        return false;
    // A side that did not move is lost with its element unless it holds nothing beyond the name
    // of a kept side.
    std::set<std::string> keptNames;
    for (const XmlElement& keptSide : Children(kept, Element::kManyToManyEntity))
        keptNames.insert(KeyText(Attr(keptSide, Attribute::kName)));
    for (const XmlElement& side : otherSides)
    {
        if (moved.count(side->GetNode()))
            continue;
        // An alias, fields or ORM attributes that were not carried over would vanish with the
        // element. A bare side that only repeats a kept side's name loses nothing.
        const bool holds = side->HasAttribute(Attribute::kAlias) ||
                           side->ExistsAnyChildWithTagName(Element::kManyToManyField) ||
                           side->ExistsAnyChildWithTagName(Element::kOrmAttributes);
        if (holds || keptNames.count(KeyText(Attr(side, Attribute::kName))) == 0)
            return false;
    }
    return true;
}

void CProjectLoaderManyToMany::MergeTwoManyToManyAssociationElements(const XmlElement& keptSide,
                                                                     const XmlElement& otherSide, bool moveFields)
{
    // The other side's alias replaces the kept one, so among several copies the last alias given
    // wins.
    if (otherSide->HasAttribute(Attribute::kAlias))
        keptSide->SetAttribute(Attribute::kAlias, Std(Attr(otherSide, Attribute::kAlias)).c_str());
    if (moveFields)
        for (const XmlElement& field : Children(otherSide, Element::kManyToManyField))
            field->MoveToAnotherParent(keptSide);
    XmlElement keptElement = keptSide;
    XmlElement otherElement = otherSide;
    CZurnAttributeLoader::MergeTwoOrmAttributesIfExists(keptElement, otherElement);
}

// ---------------------------------------------------------------------------------------------
// Loading

OrmModel::XManyToManyAssociation CProjectLoaderManyToMany::LoadManyToManyAssociation(const XmlElement& element,
                                                                                     OrmModel::XModule module)
{
    const XString uid = Attr(element, Attribute::kUid);
    XString mnEntity = Attr(element, Attribute::kMnEntity);
    const XString description = Attr(element, Attribute::kDescription);
    const XString caption = Attr(element, Attribute::kCaption);
    // A relation known by its uid keeps its join entity and ends; the names in the element are
    // then not used to look for them.
    OrmModel::XManyToManyAssociation relation =
        ObjectByUid<OrmModel::CManyToManyAssociationRepository>(m_entityManager, uid);
    if (relation.IsEmpty())
    {
        // The name is needed for the join entity lookup below, and a missing one is derived from
        // the names of the child elements.
        if (mnEntity.IsNullOrEmpty())
            mnEntity = CalculateMissingManyToManyEntityName(element);
        // Repeats the marking for a relation that reaches this point without marks; one that is
        // already marked with a single owning and a single inverse side comes out the same.
        FixOwningInverseSide(element);
        const std::pair<XmlElement, XmlElement> sides = GetOwningInverseSide(element);
        if (!sides.first || !sides.second)
            VK_THROW_EXCEPTION_MSG("Can't load ManyToMany without defined owner/inverse side entity");
        // Both names are checked before the lookups below, so an unnamed side throws before a join
        // entity or placeholder is created.
        for (const XmlElement& side : {sides.first, sides.second})
            RequireSideName(side);
        // A relation has just two ends. Further sides are reported and not loaded; nodes are
        // compared because the sides come from different queries.
        for (const XmlElement& side : Children(element, Element::kManyToManyEntity))
            if (side->GetNode() != sides.first->GetNode() && side->GetNode() != sides.second->GetNode())
                m_loader->WarnManyToManySideLeftOut(side, Attr(sides.first, Attribute::kName),
                                                    Attr(sides.second, Attribute::kName));
        const XString owning = m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(
            Attr(sides.first, Attribute::kName), EntityKey());
        const XString inverse = m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(
            Attr(sides.second, Attribute::kName), EntityKey());
        OrmModel::XProject project = module->GetProject(false);
        OrmModel::CEntityRepository& entities = BoundRepository<OrmModel::CEntityRepository>(m_entityManager);
        // The join entity is looked up from the relation's module, while the two ends below are
        // looked up with no module given. No created flag is taken here, so a join entity made on
        // the spot gives no placeholder warning.
        OrmModel::XEntity joinEntity =
            entities.GetOrCreate(project, module, mnEntity, OrmModel::SearchLocalNameInParentNamespaces, false);
        bool inverseCreated = false, ownerCreated = false;
        OrmModel::XEntity inverseEntity = entities.GetOrCreate(
            project, OrmModel::XModule(), inverse, OrmModel::SearchLocalNameInParentNamespaces, false, &inverseCreated);
        OrmModel::XEntity ownerEntity = entities.GetOrCreate(
            project, OrmModel::XModule(), owning, OrmModel::SearchLocalNameInParentNamespaces, false, &ownerCreated);
        if (inverseCreated)
            m_loader->WarnPlaceholder(element, "entity", inverse);
        if (ownerCreated)
            m_loader->WarnPlaceholder(element, "entity", owning);
        relation = BoundRepository<OrmModel::CManyToManyAssociationRepository>(m_entityManager)
                       .GetOrCreate(joinEntity, ownerEntity, inverseEntity);
    }
    // Reached both for a relation found by uid and for one found or made by its names. The sides
    // and the polymorph part loaded next refer to this relation.
    m_entityManager.Persist(relation.GetPtr());
    // Only an attribute that reads as null leaves the relation's text as it was.
    if (!description.IsNull())
        relation->SetDescription(description);
    if (!caption.IsNull())
        relation->SetCaption(caption);
    LoadManyToManyAssociationEntities(element, relation);
    LoadAssociationMorph(element, relation);
    LoadObjectExtras(*m_loader, element, relation.GetPtr());
    return relation;
}

XString CProjectLoaderManyToMany::CalculateMissingManyToManyEntityName(const XmlElement& element)
{
    // Joins the local names of the children in document order: `App\User` and `App\Group` give
    // `UserGroup`. Children of whatever tag count if they have a name, and the result is empty
    // when none has.
    std::string name;
    Velkor::XmlElementList children = element->GetChildElements();
    if (children)
        for (const XmlElement& child : *children)
        {
            const XString childName = Attr(child, Attribute::kName);
            if (!childName.IsNullOrEmpty())
                name += Std(LocalPart(childName));
        }
    return XString(name.c_str());
}

void CProjectLoaderManyToMany::LoadManyToManyAssociationEntities(const XmlElement& element,
                                                                 OrmModel::XManyToManyAssociation relation)
{
    // With fewer than two sides in the element, the relation keeps the sides it already has.
    if (Children(element, Element::kManyToManyEntity).size() < 2)
        return;
    // A side without its mark (a document that skipped the pass) is not loaded.
    const std::pair<XmlElement, XmlElement> sides = GetOwningInverseSide(element);
    if (sides.first)
        LoadManyToManyAssociationEntity(sides.first, relation);
    if (sides.second)
        LoadManyToManyAssociationEntity(sides.second, relation);
}

// A side names the entity it joins; one without a name is a side not defined.
void CProjectLoaderManyToMany::RequireSideName(const XmlElement& side)
{
    if (Attr(side, Attribute::kName).IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Can't load ManyToMany without defined owner/inverse side entity: the [%ts] element "
                               "at line %d names no entity",
                               side->GetName(), side->GetElementLine());
}

OrmModel::XManyToManyAssociationEntity
CProjectLoaderManyToMany::LoadManyToManyAssociationEntity(const XmlElement& element,
                                                          OrmModel::XManyToManyAssociation relation)
{
    const XString uid = Attr(element, Attribute::kUid);
    const XString name = Attr(element, Attribute::kName);
    const XString alias = Attr(element, Attribute::kAlias);
    const XString owningText = Attr(element, Attribute::kOwningSide);
    const bool owning = owningText.AsBool(false);
    // As with the relation, the uid comes first. The name, destination and field pairs below are
    // read only when the uid leads to no side.
    OrmModel::XManyToManyAssociationEntity side =
        ObjectByUid<OrmModel::CManyToManyAssociationEntityRepository>(m_entityManager, uid);
    if (side.IsEmpty())
    {
        RequireSideName(element);
        const XString destinationName =
            m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(name, EntityKey());
        bool created = false;
        OrmModel::XEntity destination =
            BoundRepository<OrmModel::CEntityRepository>(m_entityManager)
                .GetOrCreate(relation->GetOwnerProject(false), OrmModel::XModule(), destinationName,
                             OrmModel::SearchLocalNameInParentNamespaces, false, &created);
        // The warning is placed at the enclosing relation element, or at the side itself when it
        // has no parent.
        if (created)
            m_loader->WarnPlaceholder(element->GetParent() ? element->GetParent() : element, "entity", destinationName);
        OrmModel::XEntity joinEntity = relation->GetManyToManyEntity(false);
        OrmModel::CManyToManyAssociationEntityRepository::TlistFromToFields fields;
        for (const XmlElement& pair : Children(element, Element::kManyToManyField))
        {
            XString from = Attr(pair, Attribute::kFrom);
            XString to = Attr(pair, Attribute::kTo);
            // Raise is false, so a pair that can't be completed is skipped instead of stopping the
            // load. Example: for a destination whose only primary key is `id`, a pair with from
            // `group_id` and no to becomes `group_id` to `id`.
            CProjectLoaderAssociationHelper::ProcessMissingAssociationField(m_entityManager, joinEntity, destination,
                                                                            from, to, false);
            if (!from.IsNullOrEmpty() && !to.IsNullOrEmpty())
                fields.emplace_back(from, to, Attr(pair, Attribute::kUuid));
        }
        side = BoundRepository<OrmModel::CManyToManyAssociationEntityRepository>(m_entityManager)
                   .GetOrCreate(relation, destination, owning, fields);
    }
    m_entityManager.Persist(side.GetPtr());
    // A written mark overrides the stored one, also on a side found by uid. Without the attribute
    // an existing flag is kept, and one that was never set becomes 0, so the flag is not left
    // null.
    if (!owningText.IsNull())
        side->SetIsOwningSide(owning ? 1 : 0);
    else if (side->GetIsOwningSide() == ProjectDocument::kNullInteger)
        side->SetIsOwningSide(0);
    if (!alias.IsNull())
        side->SetAlias(alias);
    LoadObjectExtras(*m_loader, element, side.GetPtr());
    return side;
}

void CProjectLoaderManyToMany::LoadAssociationMorph(const XmlElement& element,
                                                    OrmModel::XManyToManyAssociation relation)
{
    XmlElement polymorphElement = element->GetFirstChildElemenByTagName(Element::kManyToManyPolymorph);
    if (!polymorphElement)
        return;
    const XString uuid = Attr(polymorphElement, Attribute::kUuid);
    const XString name = Attr(polymorphElement, Attribute::kName);
    const XString id = Attr(polymorphElement, Attribute::kId);
    const XString idField = Attr(polymorphElement, Attribute::kIdField);
    const XString typeField = Attr(polymorphElement, Attribute::kTypeField);
    // Checked before the field lookups, so an incomplete polymorph element adds no field to the
    // join entity.
    if (idField.IsNullOrEmpty() || typeField.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing `id-field` or `type-field` attribute for `%ts`.", polymorphElement->GetName());
    OrmModel::XEntity joinEntity = relation->GetManyToManyEntity(false);
    OrmModel::CFieldRepository& fields = BoundRepository<OrmModel::CFieldRepository>(m_entityManager);
    // Both fields belong to the join entity and are created there if it doesn't have them yet.
    OrmModel::XField idFieldObject = fields.GetOrCreate(joinEntity, idField);
    OrmModel::XField typeFieldObject = fields.GetOrCreate(joinEntity, typeField);
    OrmModel::XAssociationPolymorph polymorph;
    if (!uuid.IsNullOrEmpty())
        polymorph->SetUuid(uuid);
    polymorph->SetManyToManyAssociation(relation);
    polymorph->SetMorphIdField(idFieldObject);
    polymorph->SetMorphTypeField(typeFieldObject);
    // A missing name is stored as an empty text, while the identification in the next step is
    // passed on as read, null included.
    polymorph->SetMorphName(name.IsNull() ? XString("") : name);
    polymorph->SetMorphIdentification(id);
    // The relation's own entity manager takes precedence, which keeps the polymorph part with the
    // manager that owns the relation; the loader's is the fallback.
    Velkor::Orm::IOrmEntityManager* manager = relation->GetOwnerEntityManager();
    Velkor::Orm::IOrmEntityManager& target = manager ? *manager : m_entityManager;
    target.Persist(polymorph.GetPtr());
    target.Persist(relation.GetPtr());
}

void CProjectLoaderManyToMany::PostLoadManyToManyAssociationsProcessing(OrmModel::XManyToManyAssociation relation)
{
    // A relation with a polymorph part gets no calculated pairs. For the others, only sides
    // without a single field pair are completed, so pairs from the document are not added to.
    if (relation->HasAssociationPolymorph())
        return;
    OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
    for (size_t i = 0; i < sides->GetCount(); ++i)
    {
        OrmModel::XManyToManyAssociationEntity side;
        side.Attach(sides->GetAt(i));
        if (!side->HasAnyManyToManyFields())
            CalculateMissingManyToManyFields(side);
    }
}

void CProjectLoaderManyToMany::CalculateMissingManyToManyFields(OrmModel::XManyToManyAssociationEntity side)
{
    OrmModel::XManyToManyAssociation relation = side->GetManyToManyAssociation(false);
    OrmModel::XEntity joinEntity = relation->GetManyToManyEntity(false);
    OrmModel::XEntity destination = side->GetDestinationEntity(false);
    OrmModel::CFieldRepository& fields = BoundRepository<OrmModel::CFieldRepository>(m_entityManager);
    // Reads the primary key as it stands at this moment: a composite key gives one pair for each
    // of its fields, and a destination without a key gives none.
    OrmModel::XFieldArray keys = fields.GetPrimaryKeyFields(destination);
    for (size_t i = 0; i < keys->GetCount(); ++i)
    {
        OrmModel::XField key = keys->Get(i);
        XString joined;
        // For destination User with key `id` the join entity is searched for `Userid` first and
        // then for `User_id`.
        joined.Format("%ts%ts", destination->GetLocalName(), key->GetName());
        OrmModel::XField field = fields.GetByNameAndEntity(joined, joinEntity);
        if (field.IsEmpty())
        {
            joined.Format("%ts_%ts", destination->GetLocalName(), key->GetName());
            field = fields.GetByNameAndEntity(joined, joinEntity);
        }
        if (field.IsEmpty())
        {
            // At this point the text holds the underscore form, so that is the name a new field
            // gets. Attributes are copied from the key only onto a field handled here as new; one
            // found by name keeps its own.
            field = fields.GetOrCreate(joinEntity, joined);
            field->CopyAttributesRequiredForAssociation(key);
        }
        // Find-or-create is used for the pair as well, and it links the side with the join
        // entity's field first and the destination's key second.
        BoundRepository<OrmModel::CManyToManyAssociationFieldRepository>(m_entityManager).GetOrCreate(side, field, key);
    }
}
} // namespace XmlSerialization
