/*
 * Keeps column values and links in plain members, with no store behind them. A value kind converts
 * between text and a C++ value and names its null; CKindPropertyHolder keeps a current and a
 * loaded value of such a kind and works out the modified state by comparing them. The integer key
 * wraps one of these columns, and the to-one link wraps a key, so a linked object's id reaches the
 * foreign-key column when ResetModifiedFlag runs. Linked objects and owners are raw pointers that
 * the holders do not delete.
 */
#pragma once

// Hand-made property and link holders, for tests that fake the holders (fetch counters).

#include "vkLibraries/vkOrm/ormObject/baseObject/ormObjectBase.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationInverseHolderBase.h"

#include <vector>

namespace TestSchema
{
using namespace Velkor::Orm;

// Value kinds: how a column's value is kept and written.
struct TextValue
{
    typedef XString value_type;
    static value_type Null() { return String::CStringBase::GetNullString(); }
    static bool IsNull(const value_type& v) { return v.IsNull(); }
    static XString ToText(const value_type& v) { return v; }
    static value_type FromText(const XString& t) { return t; }
    static bool Equal(const value_type& a, const value_type& b) { return a == b; }
};

struct IntegerValue
{
    typedef int value_type;
    // This number stands for null, so an integer column cannot hold 2147483646 as a real value.
    static value_type Null() { return 0x7FFFFFFE; }
    static bool IsNull(value_type v) { return v == Null(); }
    // Null becomes the null string, not digits, so that FromText turns it back into Null().
    static XString ToText(value_type v)
    {
        return IsNull(v) ? XString(String::CStringBase::GetNullString()) : XString(std::to_string(v).c_str());
    }
    static value_type FromText(const XString& t) { return t.IsNull() ? Null() : t.AsInt(true); }
    static bool Equal(value_type a, value_type b) { return a == b; }
};

// bool and tribool columns are written as 1 and 0; a tribool may be null.
struct BoolValue : IntegerValue
{
    // Hides the integer version; the property holder picks it through its TKind argument. Null is
    // tested first, then the words, and other text is read as a number: "0" gives 0 and "5" gives
    // 1.
    static value_type FromText(const XString& t)
    {
        if (t.IsNull())
            return Null();
        if (t == "true" || t == "TRUE")
            return 1;
        if (t == "false" || t == "FALSE")
            return 0;
        return t.AsInt(true) != 0 ? 1 : 0;
    }
};

template <class TKind>
class CKindPropertyHolder : public IOrmObjectProperty
{
public:
    typedef typename TKind::value_type value_type;

    // Both values start as null, so a new holder reads as unmodified. The field map is kept by
    // reference and must outlive the holder.
    explicit CKindPropertyHolder(const ModelMap::CFieldMap& field)
        : m_field(field), m_current(TKind::Null()), m_loaded(TKind::Null()), m_excluded(false)
    {
    }

    void SetValueFromText(const char* text) override { SetValue(XString(text)); }
    void SetValue(XString text) override { m_current = TKind::FromText(text); }
    XString GetValueAsString(TenmSerializationMode mode) const override
    {
        switch (mode)
        {
        case SerializationCurrent: return TKind::ToText(m_current);
        case SerializationLoaded: return TKind::ToText(m_loaded);
        case SerializationNull: return TKind::ToText(TKind::Null());
        default: VK_THROW_EXCEPTION_MSG("not implemented");
        }
    }
    // No flag is kept: with 3 loaded, setting 5 makes the column modified and setting 3 again
    // makes it unmodified.
    bool IsModified() const override { return !TKind::Equal(m_current, m_loaded); }
    void ResetModifiedFlag() override { m_loaded = m_current; }
    // Works by forgetting the loaded value, so a column whose current value is null still compares
    // as equal.
    void SetModified() override { m_loaded = TKind::Null(); }
    bool IsNull() const override { return TKind::IsNull(m_current); }
    void ResetToNull() override
    {
        m_current = m_loaded = TKind::Null();
        ResetModifiedFlag();
    }
    bool IsExcluded() const override { return m_excluded; }
    const ModelMap::IModelMapObject& GetFieldMap() const override { return m_field; }
    virtual void SetExcluded(bool excluded) { m_excluded = excluded; }

    const value_type& Get() const { return m_current; }
    void Set(const value_type& value) { m_current = value; }

private:
    const ModelMap::CFieldMap& m_field;
    value_type m_current;
    value_type m_loaded;
    bool m_excluded;
};

typedef CKindPropertyHolder<TextValue> CTextProperty;
typedef CKindPropertyHolder<IntegerValue> CIntegerProperty;
typedef CKindPropertyHolder<BoolValue> CBoolProperty;

// A one-column integer key over a column map.
class CIntegerKeyHolder : public CPrimaryKeyHolder
{
public:
    // The column is registered in the body because it is built after the base class.
    explicit CIntegerKeyHolder(const ModelMap::CFieldMap& field) : m_column(field) { RegisterKeyColumn(m_column); }
    CIntegerProperty& GetColumn() { return m_column; }
    const CIntegerProperty& GetColumn() const { return m_column; }

private:
    CIntegerProperty m_column;
};

// The owning side of a to-one link: its foreign-key column and the linked object, if any.
class COwnerOneHolder : public IOrmObjectAssociation
{
public:
    COwnerOneHolder(StaticObjectType aliasType, const ModelMap::CFieldMap& column, bool required, bool selfReferring)
        : m_aliasType(aliasType), m_key(column), m_object(nullptr), m_owner(nullptr), m_required(required),
          m_selfReferring(selfReferring), m_linkModified(false)
    {
    }

    // For a selector other than 2 the linked object's own key wins, since its id may not have been
    // copied into the column yet. Selector 2, or a link without an object, gives the foreign-key
    // column.
    IOrmObjectPrimaryKey* GetPrimaryKey(int selector) override
    {
        if (selector != 2 && m_object)
            return m_object->GetPrimaryKeyInterface();
        return &m_key;
    }
    IOrmObjectPrimaryKey* GetPrimaryKeyForLoad() override
    {
        // The pointer is forgotten, not deleted; from here on GetPrimaryKey answers with the
        // column's key for any selector.
        m_object = nullptr;
        return &m_key;
    }
    void SetOwner(Velkor::SmartObject3::ISmartObject* owner) override { m_owner = owner; }
    bool IsModified() const override { return m_linkModified || m_key.IsModified(); }
    void SetModified() override
    {
        // The separate flag is needed because a null key column would still read as unmodified.
        m_linkModified = true;
        m_key.GetColumn().SetModified();
    }
    void ResetModifiedFlag() override
    {
        // Copies the linked object's id into the column before the column's state is reset: an
        // object that has been given id 7 leaves 7 as both current and loaded value. An object
        // with a null key leaves the column as it was. The cast requires linked objects to use
        // CIntegerKeyHolder as their key.
        if (m_object && !m_object->GetPrimaryKeyInterface()->IsNull())
            m_key.GetColumn().Set(
                static_cast<const CIntegerKeyHolder*>(m_object->GetPrimaryKeyInterface())->GetColumn().Get());
        m_linkModified = false;
        m_key.ResetModifiedFlag();
    }
    bool IsNull() const override { return !HasAssociatedObject(false); }
    bool IsOwningSide() const override { return true; }
    StaticObjectType GetStaticObjectType() const override { return m_aliasType; }
    bool IsSelfReferring() const override { return m_selfReferring; }
    bool IsRequired() const override { return m_required; }
    // A non-null object leaves the column alone until ResetModifiedFlag; null clears the column at
    // once, or HasAssociatedObject would still see a link.
    void AttachAssociatedObject(IOrmObject* object) override
    {
        m_object = object;
        m_linkModified = true;
        if (!object)
            m_key.GetColumn().Set(IntegerValue::Null());
    }
    IOrmObject* GetAssociatedObject() const override { return m_object; }
    // A non-null key counts as a link even while no object is attached, so GetAssociatedObject may
    // return null when this is true.
    bool HasAssociatedObject(bool) const override { return m_object != nullptr || !m_key.IsNull(); }

    CIntegerKeyHolder& GetKey() { return m_key; }
    const CIntegerKeyHolder& GetKey() const { return m_key; }

private:
    StaticObjectType m_aliasType;
    CIntegerKeyHolder m_key;
    IOrmObject* m_object;
    Velkor::SmartObject3::ISmartObject* m_owner;
    bool m_required;
    bool m_selfReferring;
    bool m_linkModified;
};
// The inverse side of a link: the list of owning objects; it holds no key columns. TInterface:
// the association interface it implements (IOrmObjectAssociationList for a walkable list).
template <class TInterface = IOrmObjectAssociation>
class CInverseManyHolderOf : public CInverseAssociationFlags<TInterface>
{
public:
    explicit CInverseManyHolderOf(StaticObjectType aliasType)
        : m_aliasType(aliasType), m_owner(nullptr), m_loaded(false)
    {
    }

    IOrmObjectPrimaryKey* GetPrimaryKey(int) override { return &m_emptyKey; }
    IOrmObjectPrimaryKey* GetPrimaryKeyForLoad() override { return &m_emptyKey; }
    void SetOwner(Velkor::SmartObject3::ISmartObject* owner) override { m_owner = owner; }
    StaticObjectType GetStaticObjectType() const override { return m_aliasType; }
    // Attaching counts as loading, even for an object already in the list. Duplicates are dropped
    // by pointer: attaching A, B, A leaves A, B.
    void AttachAssociatedObject(IOrmObject* object) override
    {
        m_loaded = true;
        for (IOrmObject* held : m_objects)
            if (held == object)
                return;
        m_objects.push_back(object);
    }
    bool HasAssociatedObject(bool) const override { return !m_objects.empty(); }

    const std::vector<IOrmObject*>& GetObjects() const { return m_objects; }
    bool IsLoaded() const { return m_loaded; }

private:
    StaticObjectType m_aliasType;
    CPrimaryKeyHolder0 m_emptyKey;
    Velkor::SmartObject3::ISmartObject* m_owner;
    std::vector<IOrmObject*> m_objects;
    bool m_loaded;
};
typedef CInverseManyHolderOf<> CInverseManyHolder;
} // namespace TestSchema
