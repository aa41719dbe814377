/*
 * Keeps the in-memory description of a model's modules, entities and fields. Each child takes its
 * parent by reference in the constructor, so a module must exist before its entities and an entity
 * before its fields. An entity collects fields, indexes, associations and inheritance through its
 * onRegister methods, and the getters are complete only once that registration is over. The
 * collections store raw pointers and own nothing, so whoever creates the maps has to keep them
 * alive as long as the model is used.
 */
#pragma once

// Module, entity and field maps.

#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMap.h"

#include <list>
#include <map>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
// Forward declarations are enough since this header uses these classes only by reference or
// pointer. Including associationMap.h instead would make a circle, because that header includes
// this one.
class CEntityMap;
class CFieldMap;
class CIndexMap;
class CAssociationMap;
class CAssociationFieldMap;
class CInheritanceMap;

class CModuleMap : public IModelMapObject
{
public:
    CModuleMap(const CModelMap& model, XString name);
    CModuleMap(const CModuleMap&) = delete;
    CModuleMap& operator=(const CModuleMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeModule; }
    XString GetName() const override { return m_name; }
    const CModelMap& GetModel() const { return m_model; }

    // Not const, unlike the registration methods of the entity, because m_entities is not mutable.
    // The const module reference an entity keeps is therefore not enough to call it.
    void onRegisterEntity(const CEntityMap& entity);
    const CEntityMap& GetEntityByName(XString name) const;
    // Iterates in key order, not in the order of registration. The priority calculation looks for
    // its starting entities here.
    const std::map<XString, const CEntityMap*>& GetEntities() const { return m_entities; }

private:
    const CModelMap& m_model;
    std::map<XString, const CEntityMap*> m_entities;
    XString m_name;
};

typedef Containers::ListHolder<const CFieldMap> field_list_type;

// Sorts its fields into lists by role beside the list of all fields. The role flags of a field are
// independent, and a column can be both primary key and part of a foreign key, so take the total
// from GetAllFieldsCount rather than by adding up the role lists.
class CEntityMap : public IModelMapObject
{
public:
    CEntityMap(const CModuleMap& module, XString name);
    CEntityMap(const CEntityMap&) = delete;
    CEntityMap& operator=(const CEntityMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeEntity; }
    XString GetName() const override { return m_name; }
    const CModuleMap& GetModule() const { return m_module; }
    const CModelMap& GetModel() const { return m_module.GetModel(); }

    // Registration (called while the model is built).
    void onRegisterField(const CFieldMap& field) const;
    // Const like the other registration methods here: the maps hold the entity by const reference,
    // and the collections being filled are mutable.
    void onRegisterIndex(const CIndexMap& index) const;
    void onRegisterAssociation(const CAssociationMap& association) const;
    void onRegisterBaseEntity(const CInheritanceMap& inheritance, XString value) const;
    void onRegisterDerivedEntity(const CInheritanceMap& inheritance, XString value) const;
    // Works one way only: the class has no method that clears the flag again.
    void SetKeyAttached() const { m_keyAttached = true; }
    // Takes a pointer, so null is accepted and makes HasInheritance false.
    void SetInheritanceMap(const CInheritanceMap* inheritance) const { m_inheritance = inheritance; }
    void onRegisterTargetingAssociation(const CAssociationMap& association) const
    {
        // Appends without looking for duplicates; registering an association twice lists it twice.
        // The priority calculation follows this list from a referenced entity to the entities that
        // refer to it.
        m_targetingAssociations.push_back(&association);
    }

    const field_list_type& GetAllFields() const { return m_allFields; }
    const field_list_type& GetPrimaryKeyFields() const { return m_primaryKeys; }
    const field_list_type& GetAssociationFields() const { return m_associationFields; }
    const field_list_type& GetDataFields() const { return m_dataFields; }
    size_t GetAllFieldsCount() const { return m_allFields.GetCount(); }
    size_t GetPrimaryKeySize() const { return m_primaryKeys.GetCount(); }
    size_t GetAssociationFieldsCount() const { return m_associationFields.GetCount(); }
    size_t GetDataFieldsCount() const { return m_dataFields.GetCount(); }

    const CFieldMap& GetPrimaryKey(size_t n) const;
    const CFieldMap& GetDataFieldByPosition(size_t n) const;
    // Returns a reference, so a missing field cannot be reported as null. When the name may be
    // unknown, ask ExistsFieldByName first.
    const CFieldMap& GetFieldByName(XString name) const;
    bool ExistsFieldByName(XString name) const;
    const CIndexMap& GetIndexByName(XString name) const;
    const std::map<XString, const CIndexMap*>& GetIndexes() const { return m_indexes; }
    bool HasAutoIncrementPrimaryKey() const;
    size_t GetAllAssociationsSize() const;
    // Gives a single association even if several lead to the same entity. With two links from an
    // order to a person, say buyer and seller, this call cannot choose between them.
    const CAssociationMap& GetFirstAssociationByDestination(const CEntityMap& destination) const;
    // Associations in which this entity is the owning side; the targeting list has those in which
    // it is the inverse side. A link from an order to a customer is owned by the order and targets
    // the customer.
    const std::vector<const CAssociationMap*>& GetOwnedAssociations() const { return m_ownedAssociations; }
    const std::vector<const CAssociationMap*>& GetTargetingAssociations() const { return m_targetingAssociations; }

    bool IsKeyAttached() const { return m_keyAttached; }
    bool IsSelfReferring() const { return m_selfReferring; }

    bool HasInheritance() const { return m_inheritance != nullptr; }
    bool IsBaseEntity() const;
    bool IsDerivedEntity() const;
    const CEntityMap& GetBaseEntity() const;
    // Returns a reference although the stored pointer may be null, so check HasInheritance before
    // relying on a result.
    const CInheritanceMap& GetInheritanceMap() const;
    std::vector<const CEntityMap*> GetAllEntitiesInInheritanceHierarchy() const;

    bool FillInsertOrderVectorForObjectSerialization(std::vector<int>& order, TenmSerializeParts parts) const;
    bool FillInsertOrderVectorForObjectSerialization_PK(std::vector<int>& order) const;
    bool FillInsertOrderVectorForObjectSerialization_Data(std::vector<int>& order) const;
    bool FillInsertOrderVectorForObjectSerialization_FK(std::vector<int>& order) const;

private:
    const CModuleMap& m_module;
    mutable field_list_type m_primaryKeys;
    mutable field_list_type m_associationFields;
    mutable field_list_type m_dataFields;
    mutable field_list_type m_allFields;
    mutable std::map<XString, const CFieldMap*> m_fieldsByName;
    mutable std::vector<const CAssociationMap*> m_ownedAssociations;
    mutable std::vector<const CAssociationMap*> m_targetingAssociations;
    mutable std::map<XString, const CIndexMap*> m_indexes;
    // Null means that the entity takes part in no inheritance, which is the test HasInheritance
    // makes.
    mutable const CInheritanceMap* m_inheritance;
    XString m_name;
    mutable bool m_keyAttached;
    mutable bool m_selfReferring;
};

class CFieldMap : public IModelMapObject
{
public:
    // Ends in four bools in a row: null allowed, primary key, association field, fourth flag. The
    // compiler does not notice a changed order. Text value, auto increment and case sensitivity
    // are not parameters and come through the protected setters.
    CFieldMap(const CEntityMap& entity, XString name, XString dataType, unsigned long size, XString defaultValue,
              bool allowNull, bool primaryKey, bool associationField, bool fourthFlag);
    // Entities and association fields store the address of a field, so a copy would be a field
    // that no list knows.
    CFieldMap(const CFieldMap&) = delete;
    CFieldMap& operator=(const CFieldMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeField; }
    XString GetName() const override { return m_name; }
    const CEntityMap& GetEntity() const { return m_entity; }
    const CModelMap& GetModel() const { return m_entity.GetModel(); }

    void onRegisterAssociationField(const CAssociationFieldMap& field) const
    {
        // A list, because one column can serve several associations, for example a column shared
        // by two composite foreign keys.
        m_associationFieldsUsing.push_back(&field);
    }
    const std::vector<const CAssociationFieldMap*>& GetAssociationFieldsUsing() const
    {
        return m_associationFieldsUsing;
    }

    size_t GetFieldPosition() const { return m_fieldPosition; }
    size_t GetDataPosition() const { return m_dataPosition; }
    const XString& GetDataType() const { return m_dataType; }
    unsigned long GetSize() const { return m_size; }
    bool IsAllowNull() const { return m_allowNull; }
    bool IsTextValue() const { return m_textValue; }
    bool IsPrimaryKey() const { return m_primaryKey; }
    bool IsAutoIncrement() const { return m_autoIncrement; }
    bool IsAssociationField() const { return m_associationField; }
    bool GetFourthFlag() const { return m_fourthFlag; }
    const XString& GetDefaultValue() const { return m_defaultValue; }
    bool IsCaseSensitive() const { return m_caseSensitive; }

protected:
    // Set by the generated column class after construction.
    void SetTextValue(bool value) { m_textValue = value; }
    // Runs after the base constructor, so IsAutoIncrement has its final value only when the
    // derived constructor is done; do not read it during registration.
    void SetAutoIncrement(bool value) { m_autoIncrement = value; }
    void SetCaseSensitive(bool value) { m_caseSensitive = value; }

private:
    // Held by reference, so the entity has to outlive its fields.
    const CEntityMap& m_entity;
    mutable std::vector<const CAssociationFieldMap*> m_associationFieldsUsing;
    XString m_name;
    size_t m_fieldPosition;
    size_t m_dataPosition;
    XString m_dataType;
    unsigned long m_size;
    bool m_allowNull;
    bool m_textValue;
    bool m_primaryKey;
    bool m_autoIncrement;
    bool m_associationField;
    bool m_fourthFlag;
    XString m_defaultValue;
    bool m_caseSensitive;
};
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
