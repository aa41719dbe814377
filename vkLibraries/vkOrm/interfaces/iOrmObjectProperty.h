#pragma once

// The holder interfaces of one column value, one primary key and one association.

#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMapObject.h"
#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"

#include <string>

namespace Velkor
{
namespace Orm
{
class CPropertyListHolder;
class CPropertyStates;
class CPropertyStatesReader;

typedef Containers::IIterator<XString> string_iterator_type;
typedef Containers::IIterable<XString> string_iterable_type;
typedef Containers::IInsertable<XString> string_insertable_type;

// Bit 0 of the load/save option: the exclusion flag of a property counts.
constexpr int c_optionHonourExclusion = 1;

class IOrmObjectProperty
{
public:
    virtual void SetValueFromText(const char* text) = 0;
    virtual void SetValue(XString text) = 0;
    // Takes the other's current value, as SetValue of its text does.
    virtual void SetValueFrom(const IOrmObjectProperty& other)
    {
        SetValue(other.GetValueAsString(SerializationCurrent));
    }
    virtual XString GetValueAsString(TenmSerializationMode mode) const = 0;
    // The value as a number where it is one (an integer or a flag as 1 or 0, not null): true
    // with the number whose decimal digits GetValueAsString gives.
    virtual bool GetValueAsInteger(TenmSerializationMode mode, long long& value) const { return false; }
    virtual bool IsModified() const = 0;
    virtual void ResetModifiedFlag() = 0;
    virtual void SetModified() = 0;
    virtual bool IsNull() const = 0;
    virtual bool IsNullValue() const { return IsNull(); }
    virtual void ResetToNull() = 0;
    virtual bool IsExcluded() const { return false; }
    virtual StaticObjectType GetStaticObjectType() const { return GetFieldMap().GetStaticObjectType(); }
    virtual const ModelMap::IModelMapObject& GetFieldMap() const = 0;
    virtual void LoadPropertyFromVector(string_iterator_type& it, int option);
    virtual void SavePropertyToVector(string_insertable_type& out, TenmSerializationMode mode, int option) const;
    // Keeps the value as stored and the current value; RestoreState puts back what SaveState kept,
    // read from the states at the reader's place (as texts here: a holder keeps its own form).
    virtual void SaveState(CPropertyStates& states) const;
    virtual void RestoreState(CPropertyStatesReader& reader);

    size_t GetSerializationSize(int) const { return 1; }

protected:
    ~IOrmObjectProperty() {}
};

class IOrmObjectPrimaryKey
{
public:
    virtual void ResetPrimaryKeyVector() = 0;
    virtual bool IsNull() const = 0;
    virtual CPropertyListHolder& GetPropertyList() = 0;
    virtual const CPropertyListHolder& GetPropertyList() const = 0;
    virtual bool IsModified() const = 0;
    virtual void ResetModifiedFlag() = 0;
    virtual long GetUniqueInternalNumber() const = 0;
    virtual bool LoadPrimaryKeyFromVector(string_iterator_type& it, int option);
    virtual bool LoadPrimaryKeyFromVector(const string_iterable_type& in, int option);
    virtual void SavePrimaryKeyToVector(string_insertable_type& out, TenmSerializationMode mode, int option) const;

    size_t GetSerializationSize(int option) const;
    int IsPrimaryKeyEligibleToStore(TenmSerializationMode) const { return SerializationStateReady; }
    XString GetPrimaryKeyHash(TenmPrimaryKeyType type) const;
    std::string GetPrimaryKeyHashText(TenmPrimaryKeyType type) const;
    void SetupPrimaryKeyZeroState() { ResetPrimaryKeyVector(); }

protected:
    ~IOrmObjectPrimaryKey() {}
};

class IOrmObjectAssociation
{
public:
    virtual IOrmObjectPrimaryKey* GetPrimaryKey(int selector) = 0; // 1
    virtual IOrmObjectPrimaryKey* GetPrimaryKeyForLoad() = 0;      // 2
    virtual void SetOwner(SmartObject3::ISmartObject* owner) = 0;  // 3
    virtual bool IsModified() const = 0;                           // 4
    virtual void SetModified() = 0;                                // 5
    virtual void ResetModifiedFlag() = 0;                          // 6
    virtual bool IsNull() const = 0;                               // 7
    virtual bool IsNullValue() const { return IsNull(); }          // 8
    virtual bool IsOwningSide() const = 0;                         // 9
    virtual bool IsToMany() const { return false; }                // 10
    virtual StaticObjectType GetStaticObjectType() const = 0;      // 11
    virtual bool IsSelfReferring() const = 0;                      // 12
    virtual bool IsRequired() const = 0;                           // 13
    // True while the stored key (to-one) or nothing yet (lists, back links) stands for the link.
    virtual bool IsNotLoaded() const { return false; } // 14
    // The linked row, loaded on demand (identity map only: no query). Lists raise "not implemented".
    virtual XOrmObjectBase GetAssociatedBaseObject(bool identityMapOnly, bool reload); // 15
    // The list's rows, loaded on demand, in a list of their own. To-one links raise.
    virtual XOrmObjectBaseArray GetAssociatedBaseObjectsArray(bool reload); // 16
    // Makes the object the link's row (to-one) or adds it (lists); a null object clears a to-one link.
    virtual void AttachAssociatedObject(IOrmObject* object) = 0; // 17
    // The row held in memory, without loading; lists answer null.
    virtual IOrmObject* GetAssociatedObject() const { return nullptr; } // 18
    // Clears a to-one link or back link; lists raise.
    virtual void RemoveAssociatedObject(); // 19
    // Whether the object is in the list (loading it first when asked); other links raise.
    virtual bool HasAssociatedObject(IOrmObject* object, bool load) const; // 20
    // Removes the object from the list; other links raise.
    virtual void RemoveAssociatedObject(IOrmObject* object); // 21
    // An object or a non-null key is set (the ORM core passes false).
    virtual bool HasAssociatedObject(bool load) const = 0; // 22
    // Whether the link holds any row: lists whether they are not empty, others as slot 22.
    virtual bool HasAnyAssociatedObject(bool load) const { return HasAssociatedObject(load); }

    void LoadAssociationKeyFromVector(string_iterator_type& it);
    void LoadAssociationKeyFromVector(const string_iterable_type& in);
    void SaveAssociationKeyToVector(string_insertable_type& out, TenmSerializationMode mode) const;
    size_t GetSerializationSize() const;
    int IsAssociationEligibleToStore(TenmSerializationMode mode) const;
    void SetupAssociationToZeroState();

    // The const view of the associated key; the holders answer it without changing state.
    const IOrmObjectPrimaryKey* GetPrimaryKeyConst(int selector) const
    {
        return const_cast<IOrmObjectAssociation*>(this)->GetPrimaryKey(selector);
    }

protected:
    ~IOrmObjectAssociation() {}
};
} // namespace Orm
} // namespace Velkor
