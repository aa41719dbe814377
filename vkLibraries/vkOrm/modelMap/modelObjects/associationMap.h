/*
 * Describes how entities are tied together: by indexes over their fields, by associations between
 * two entities, and by inheritance hierarchies. Parts are built from the outside in, because an
 * index needs its entity, and an association's fields and aliases need the association. The parts
 * then reach their parent through onRegister methods, which are const and write to mutable
 * members, since the maps refer to each other by const reference. Those links are plain references
 * and pointers without ownership, so the linked maps have to stay alive and at the same address.
 */
#pragma once

// Index, association, alias and inheritance maps.

#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CIndexFieldMap;
class CAssociationAliasMap;

class CIndexMap : public IModelMapObject
{
public:
    CIndexMap(const CEntityMap& entity, XString name, bool unique);
    // Index fields keep a reference to this very object. A copy would be a second index to which
    // none of them points back.
    CIndexMap(const CIndexMap&) = delete;
    CIndexMap& operator=(const CIndexMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeIndex; }
    XString GetName() const override { return m_name; }
    const CEntityMap& GetEntity() const { return m_entity; }
    const CModelMap& GetModel() const { return m_entity.GetModel(); }
    // Callable on a const index, as an index field knows its index only by const reference; the
    // two vectors are mutable for this reason.
    void onRegisterIndexField(const CIndexFieldMap& field) const;
    const std::vector<const CIndexFieldMap*>& GetIndexFields() const { return m_indexFields; }
    const std::vector<const CFieldMap*>& GetFields() const { return m_fields; }
    bool IsUnique() const { return m_unique; }

private:
    const CEntityMap& m_entity;
    mutable std::vector<const CIndexFieldMap*> m_indexFields;
    mutable std::vector<const CFieldMap*> m_fields;
    XString m_name;
    bool m_unique;
};

class CIndexFieldMap : public IModelMapObject
{
public:
    CIndexFieldMap(const CIndexMap& index, const CFieldMap& field);
    // Index fields have no static type of their own. A container keyed by static type, like the
    // one of the priority levels, would put all of them under the same null key.
    StaticObjectType GetStaticObjectType() const override { return nullptr; }
    TenmObjectType GetObjectType() const override { return ObjectTypeIndexField; }
    XString GetName() const override { return XString(""); }
    const CIndexMap& GetIndex() const { return m_index; }
    const CFieldMap& GetField() const { return m_field; }
    const CModelMap& GetModel() const { return m_index.GetModel(); }

private:
    const CIndexMap& m_index;
    const CFieldMap& m_field;
};

// The kind decides how strongly an association orders its two entities. In the priority
// calculation a required one first lifts the owning entity at least 1000 above the inverse one,
// while an optional one only adds a step of 1 between entities on an equal level.
enum TenmAssociationType
{
    AssociationRequired = 0,
    AssociationOptional = 1
};

class CAssociationMap : public IModelMapObject
{
public:
    CAssociationMap(const CEntityMap& owning, const CEntityMap& inverse, XString name, TenmAssociationType type);
    CAssociationMap(const CAssociationMap&) = delete;
    CAssociationMap& operator=(const CAssociationMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeAssociation; }
    XString GetName() const override { return m_name; }
    const CModelMap& GetModel() const { return m_owning.GetModel(); }

    void onRegisterAssociationField(const CAssociationFieldMap& field) const;
    // Keeps one pointer per direction, so a second alias registered for the same direction
    // replaces the first without notice.
    void onRegisterOwnerAlias(const CAssociationAliasMap& alias) const { m_owningAlias = &alias; }
    void onRegisterInverseAlias(const CAssociationAliasMap& alias) const { m_inverseAlias = &alias; }

    const CEntityMap& GetOwningEntity() const { return m_owning; }
    const CEntityMap& GetInverseEntity() const { return m_inverse; }
    bool HasOwningAlias() const { return m_owningAlias != nullptr; }
    bool HasInverseAlias() const { return m_inverseAlias != nullptr; }
    // Returns a reference, so there is no null to test for; HasOwningAlias tells beforehand
    // whether an alias was registered. The inverse getter pairs with HasInverseAlias.
    const CAssociationAliasMap& GetOwningAlias() const;
    const CAssociationAliasMap& GetInverseAlias() const;
    // Returns a pointer, unlike the two getters above, which leaves room for an association that
    // has an alias on one side only.
    const CAssociationAliasMap* GetReverseAlias(const CAssociationAliasMap& alias) const;
    const std::vector<const CAssociationFieldMap*>& GetAssociationFields() const { return m_fields; }
    // Same number as GetAssociationFieldsCount: the column pairs, for example 2 for a key over two
    // columns.
    size_t GetAssociationSize() const { return m_fields.size(); }
    size_t GetAssociationFieldsCount() const { return m_fields.size(); }
    size_t GetAssociationPosition() const { return m_position; }
    size_t GetAssociationCompletePosition() const;
    TenmAssociationType GetAssociationType() const { return m_type; }
    bool IsRequired() const { return m_type == AssociationRequired; }
    bool IsDeferred() const { return m_deferred; }
    const XString& GetOnUpdate() const { return m_onUpdate; }
    const XString& GetOnDelete() const { return m_onDelete; }

protected:
    // Set by the generated association class.
    void SetDeferred(bool value) { m_deferred = value; }
    // Reachable only from a derived class, thus after this base constructor has finished. Code
    // that runs during base construction does not see the rule yet.
    void SetOnUpdate(XString value) { m_onUpdate = value; }
    void SetOnDelete(XString value) { m_onDelete = value; }

private:
    const CEntityMap& m_owning;
    const CEntityMap& m_inverse;
    // Null stands for "no alias in this direction", which is what the two Has methods test.
    mutable const CAssociationAliasMap* m_owningAlias;
    mutable const CAssociationAliasMap* m_inverseAlias;
    mutable std::vector<const CAssociationFieldMap*> m_fields;
    size_t m_position;
    XString m_name;
    TenmAssociationType m_type;
    bool m_deferred;
    XString m_onUpdate;
    XString m_onDelete;
};

class CAssociationFieldMap : public IModelMapObject
{
public:
    // The owning side comes first, then the inverse side. Both have the same type, so swapped
    // arguments compile and turn the key around.
    CAssociationFieldMap(const CAssociationMap& association, const CFieldMap& owningField,
                         const CFieldMap& inverseField);
    StaticObjectType GetStaticObjectType() const override { return nullptr; }
    TenmObjectType GetObjectType() const override { return ObjectTypeAssociationField; }
    XString GetName() const override { return XString(""); }
    const CAssociationMap& GetAssociation() const { return m_association; }
    const CFieldMap& GetOwningField() const { return m_owningField; }
    const CFieldMap& GetInverseField() const { return m_inverseField; }
    size_t GetIndex() const { return m_index; }
    // Flat position of this column pair: the start of its association plus its place within it.
    // With a start of 3, the second pair (index 1) is at 4.
    size_t GetAssociationFieldPosition() const { return m_association.GetAssociationCompletePosition() + m_index; }
    const CModelMap& GetModel() const { return m_association.GetModel(); }

private:
    const CAssociationMap& m_association;
    const CFieldMap& m_owningField;
    const CFieldMap& m_inverseField;
    size_t m_index;
};

class CAssociationAliasMap : public IModelMapObject
{
public:
    CAssociationAliasMap(const CAssociationMap& association, const CEntityMap& directionEntity, XString name,
                         bool toOwnerDirection);
    CAssociationAliasMap(const CAssociationAliasMap&) = delete;
    CAssociationAliasMap& operator=(const CAssociationAliasMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeAssociationAlias; }
    XString GetName() const override { return m_name; }
    // Climbs from alias to association, owning entity, module and model on each call. Nothing is
    // cached, so every step of that chain must still exist.
    const CModelMap& GetModel() const { return m_association.GetModel(); }
    const CAssociationMap& GetAssociation() const { return m_association; }
    const CEntityMap& GetDirectionEntity() const { return m_direction; }
    // This and IsToInverseDirection read the same flag, so exactly one of them is true for an
    // alias.
    bool IsToOwnerDirection() const { return m_toOwner; }
    bool IsToInverseDirection() const { return !m_toOwner; }
    const CEntityMap& GetSourceEntity() const;
    bool IsCascadeRemove() const { return m_cascadeRemove; }
    bool IsCascadeSetNull() const { return m_cascadeSetNull; }

protected:
    // The two cascade flags are independent: setting one leaves the other as it is.
    void SetCascadeRemove(bool value) { m_cascadeRemove = value; }
    void SetCascadeSetNull(bool value) { m_cascadeSetNull = value; }

private:
    const CAssociationMap& m_association;
    const CEntityMap& m_direction;
    XString m_name;
    bool m_toOwner;
    bool m_cascadeRemove;
    bool m_cascadeSetNull;
};

// Describes a hierarchy whose entities are told apart by the value of one discriminator field. The
// base entity and the derived ones register separately, each with its own value.
class CInheritanceMap : public IModelMapObject
{
public:
    CInheritanceMap(const CEntityMap& baseEntity, const CFieldMap& discriminatorField);
    CInheritanceMap(const CInheritanceMap&) = delete;
    CInheritanceMap& operator=(const CInheritanceMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeInheritance; }
    XString GetName() const override { return XString("Inheritance"); }
    const CModelMap& GetModel() const { return m_base.GetModel(); }
    void onRegisterBaseEntity(const CEntityMap& entity, XString value) const;
    void onRegisterDerivedEntity(const CEntityMap& entity, XString value) const;
    const CEntityMap& GetBaseEntity() const { return m_base; }
    const CFieldMap& GetDiscriminatorField() const { return m_discriminator; }
    // The base entity's value has its own getter. Code that resolves a discriminator value should
    // compare it with this one as well as look in GetDerivedByValue.
    const XString& GetBaseDiscriminatorValue() const { return m_baseValue; }
    const std::map<XString, const CEntityMap*>& GetDerivedByValue() const { return m_derivedByValue; }
    const std::vector<const CEntityMap*>& GetDerivedEntities() const { return m_derived; }
    const std::vector<const CEntityMap*>& GetAllEntities() const { return m_all; }

private:
    const CEntityMap& m_base;
    const CFieldMap& m_discriminator;
    mutable XString m_baseValue;
    // Holds one entity per value, because a std::map has no room for a second entry under the same
    // key. The vectors below have no such limit.
    mutable std::map<XString, const CEntityMap*> m_derivedByValue;
    mutable std::vector<const CEntityMap*> m_derived;
    mutable std::vector<const CEntityMap*> m_all;
};
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
