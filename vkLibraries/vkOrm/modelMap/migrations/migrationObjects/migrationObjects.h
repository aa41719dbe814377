/*
 * Records schema changes as a tree of plain objects: a revision keeps one ordered list of
 * operations, and an entity operation nests its own lists of fields, indexes and associations. The
 * kind of change is a value inside each object, so the same class describes an addition, an update
 * or a removal. The adding methods hand back a reference to the change object, through which a
 * caller can fill in what the call has no parameter for, such as a default value or a delete rule.
 * Objects refer to each other by name, not by pointer.
 */
#pragma once

// Declared schema changes: entities, fields, indexes and foreign keys to add, update or
// remove. The SQLite migrator also edits a table's description read from the catalogue
// with the entity operations here.

#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkString/vkString.h"

#include <list>
#include <memory>

namespace Velkor
{
namespace Orm
{
namespace MigrationObjects
{
enum EnmOperationType : int
{
    OperationAdd = 0,
    OperationUpdate = 1,
    OperationRemove = 2
};

// Nullability and key role share one value, so a field cannot be declared both nullable and
// primary key. A test for "is a key" has to accept both 2 and 3.
enum EnmFieldType : int
{
    FieldNotNull = 0,
    FieldNullable = 1,
    FieldPrimaryKey = 2,
    FieldPrimaryKeyAutoIncrement = 3
};

enum EnmIndexType : int
{
    IndexPlain = 0,
    IndexUnique = 1
};

// Common base that lets a revision hold entities, fields, indexes and associations in a single
// list. A reader of that list needs the concrete class as well as the operation to know what to
// do.
class CMigrationObject : public Containers::IConvertable
{
public:
    explicit CMigrationObject(EnmOperationType operation) : operation(operation) {}
    // Drops one leading backslash of a namespaced name.
    static XString ConvertNameToLocalName(XString name);

    EnmOperationType operation;
};

class CMigrationObjectField : public CMigrationObject
{
public:
    CMigrationObjectField(EnmOperationType operation, XString entityName, XString name, XString type,
                          unsigned long long size, EnmFieldType fieldType);

    XString entityName;
    XString name;
    // Not a constructor parameter, so it is assigned after construction; UpdateField of the
    // revision takes it as an argument.
    XString previousName;
    XString type;
    // Wider than the unsigned long size of CFieldMap where long has 32 bits; converting back to
    // that type can drop the high bits.
    unsigned long long size;
    XString defaultValue;
    EnmFieldType fieldType;
    XString position;
};

class CMigrationObjectIndex : public CMigrationObject
{
public:
    CMigrationObjectIndex(EnmOperationType operation, XString name, XString entityName, vkListString fields,
                          EnmIndexType type);
    void RemoveField(XString field);

    XString name;
    XString previousName;
    XString entityName;
    // Holds column names only, so renaming a field object elsewhere does not change the entries
    // here.
    vkListString fields;
    EnmIndexType indexType;
};

// One column pair of a foreign key. A key over two columns is two of these objects in the
// association's list.
class CMigrationObjectAssociationField : public CMigrationObject
{
public:
    CMigrationObjectAssociationField(EnmOperationType operation, XString from, XString to)
        : CMigrationObject(operation), from(from), to(to)
    {
    }
    XString from;
    XString to;
};

class CMigrationObjectAssociation : public CMigrationObject
{
public:
    CMigrationObjectAssociation(EnmOperationType operation, XString name, XString ownerEntity,
                                XString referencedEntity);
    CMigrationObjectAssociationField& AddField(XString from, XString to);
    bool HasFromField(XString name) const;
    void RemoveFromField(XString name);

    XString name;
    XString previousName;
    XString ownerEntity;
    XString referencedEntity;
    std::list<std::shared_ptr<CMigrationObjectAssociationField>> fields;
    XString onDelete;
    XString onUpdate;
};

// Copying one of these lists copies the pointers, so both lists then share the same change objects
// and an edit through one is seen through the other. The same holds for the lists inside a copied
// entity.
typedef std::list<std::shared_ptr<CMigrationObjectField>> migration_field_list;
typedef std::list<std::shared_ptr<CMigrationObjectIndex>> migration_index_list;
typedef std::list<std::shared_ptr<CMigrationObjectAssociation>> migration_association_list;

class CMigrationObjectEntity : public CMigrationObject
{
public:
    CMigrationObjectEntity(EnmOperationType operation, XString name);

    // Placed behind the first field named `after`; at the end when `after` is null or names
    // no field.
    CMigrationObjectField& AddField(XString name, XString type, unsigned long long size, EnmFieldType fieldType,
                                    XString after);
    // Takes a whole field object, which can also carry attributes the overload above has no
    // parameter for, such as defaultValue.
    CMigrationObjectField& AddField(const CMigrationObjectField& field);
    CMigrationObjectIndex& AddIndex(XString name, vkListString fields, EnmIndexType type);
    CMigrationObjectAssociation& AddAssociation(XString name, XString referencedEntity);
    CMigrationObjectAssociation& AddAssociation(const CMigrationObjectAssociation& association);
    void AddFields(const migration_field_list& list);
    void AddAssociations(const migration_association_list& list);

    const CMigrationObjectField& GetFieldByName(XString name) const;
    // Also shortens or removes the indexes and foreign keys that use the column.
    void RemoveFieldByName(XString name);
    void RemoveIndexByName(XString name);
    void RemoveAssociationByObject(const CMigrationObjectAssociation& association);
    void ReplaceFieldByName(XString name, const CMigrationObjectField& field);

    XString name;
    XString previousName;
    migration_field_list fields;
    migration_index_list indexes;
    migration_association_list associations;

private:
    // An iterator can be used for erasing or inserting at the found place. The method is not
    // const, so the const GetFieldByName cannot call it.
    migration_field_list::iterator FindField(XString name);
};

class CMigrationObjectRevision
{
public:
    CMigrationObjectEntity& AddEntity(XString name);
    // The new name comes first and the previous one second, as in the other update methods. Both
    // are XString, so swapped arguments still compile.
    CMigrationObjectEntity& UpdateEntity(XString name, XString previousName);
    CMigrationObjectEntity& RemoveEntity(XString name);
    CMigrationObjectField& AddField(XString entity, XString name, XString type, unsigned long long size,
                                    EnmFieldType fieldType);
    CMigrationObjectField& UpdateField(XString entity, XString name, XString previousName, XString type,
                                       unsigned long long size, EnmFieldType fieldType);
    CMigrationObjectField& RemoveField(XString entity, XString name, XString type, unsigned long long size,
                                       EnmFieldType fieldType);
    CMigrationObjectIndex& AddIndex(XString entity, XString name, vkListString fields, EnmIndexType type);
    CMigrationObjectIndex& UpdateIndex(XString entity, XString name, XString previousName, vkListString fields,
                                       EnmIndexType type);
    CMigrationObjectIndex& RemoveIndex(XString entity, XString name, vkListString fields, EnmIndexType type);
    // The name comes first here and the entity second, while the field and index methods take the
    // entity first. All of them are XString, so the compiler does not notice a mix-up.
    CMigrationObjectAssociation& AddAssociation(XString name, XString ownerEntity, XString referencedEntity);
    CMigrationObjectAssociation& UpdateAssociation(XString name, XString previousName, XString ownerEntity,
                                                   XString referencedEntity);
    CMigrationObjectAssociation& RemoveAssociation(XString name, XString ownerEntity, XString referencedEntity);

    // Append adds at the back, so changes stay in the order they were declared: an entity followed
    // by an index on it is also read in that order.
    std::list<std::shared_ptr<CMigrationObject>> objects;
    XString beforeQuery;
    XString afterQuery;

private:
    // Takes ownership of an object made with new; the caller must not delete it. T stays the
    // concrete class, so the result can be returned without a cast.
    template <class T>
    T& Append(T* object)
    {
        // The shared pointer is built from a T*, so it remembers to delete a T although the list
        // stores base class pointers.
        objects.emplace_back(object);
        return *object;
    }
};
} // namespace MigrationObjects
} // namespace Orm
} // namespace Velkor
