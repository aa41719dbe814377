/*
 * Holds migration steps as objects in memory, in two roles. A revision collects steps marked add,
 * update or remove, and its builder methods return the new object so that the caller can complete
 * it. An entity is also used as an editable picture of a table, whose fields, indexes and foreign
 * keys can be added, replaced or removed before the table is built from it. Removing a field there
 * also adjusts the indexes and foreign keys that use it.
 */
#include "vkLibraries/vkOrm/modelMap/migrations/migrationObjects/migrationObjects.h"

#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace MigrationObjects
{
// Only one leading backslash goes and inner ones stay: \Shop\Item becomes Shop\Item. Null and
// empty names come back unchanged, and the length is tested before the first character is read.
XString CMigrationObject::ConvertNameToLocalName(XString name)
{
    if (!name.IsNull() && name.GetLength() > 0 && name.GetString()[0] == '\\')
        return XString(name.GetString() + 1);
    return name;
}

// The previous name, default and position start empty, which the other code reads as not given;
// callers set them afterwards.
CMigrationObjectField::CMigrationObjectField(EnmOperationType operation, XString entityName, XString name, XString type,
                                             unsigned long long size, EnmFieldType fieldType)
    : CMigrationObject(operation), entityName(ConvertNameToLocalName(entityName)), name(ConvertNameToLocalName(name)),
      previousName(""), type(type), size(size), defaultValue(""), fieldType(fieldType), position("")
{
}

CMigrationObjectIndex::CMigrationObjectIndex(EnmOperationType operation, XString name, XString entityName,
                                             vkListString fields, EnmIndexType type)
    : CMigrationObject(operation), name(ConvertNameToLocalName(name)), previousName(""),
      entityName(ConvertNameToLocalName(entityName)), fields(fields), indexType(type)
{
}

// Removes the first match only and does nothing when the field is not in the index.
void CMigrationObjectIndex::RemoveField(XString field)
{
    auto found = std::find(fields.begin(), fields.end(), field);
    if (found != fields.end())
        fields.erase(found);
}

CMigrationObjectAssociation::CMigrationObjectAssociation(EnmOperationType operation, XString name, XString ownerEntity,
                                                         XString referencedEntity)
    : CMigrationObject(operation), name(ConvertNameToLocalName(name)), previousName(""),
      ownerEntity(ConvertNameToLocalName(ownerEntity)), referencedEntity(ConvertNameToLocalName(referencedEntity)),
      onDelete(""), onUpdate("")
{
}

// The order of the calls is the order of the columns in the foreign key. The returned reference
// stays valid while the pair is in the list, since the list holds it by shared pointer.
CMigrationObjectAssociationField& CMigrationObjectAssociation::AddField(XString from, XString to)
{
    fields.push_back(std::make_shared<CMigrationObjectAssociationField>(OperationAdd, from, to));
    return *fields.back();
}

bool CMigrationObjectAssociation::HasFromField(XString name) const
{
    for (const auto& field : fields)
        if (field->from == name)
            return true;
    return false;
}

// Returns right after the erase, because the iterator is no longer valid then.
void CMigrationObjectAssociation::RemoveFromField(XString name)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if ((*it)->from == name)
        {
            fields.erase(it);
            return;
        }
}

CMigrationObjectEntity::CMigrationObjectEntity(EnmOperationType operation, XString name)
    : CMigrationObject(operation), name(ConvertNameToLocalName(name)), previousName("")
{
}

// Inserts the field behind the one named by the last argument. In id,title,price a new field after
// title gives id,title,new,price. A null or unknown name appends it.
CMigrationObjectField& CMigrationObjectEntity::AddField(XString fieldName, XString type, unsigned long long size,
                                                        EnmFieldType fieldType, XString after)
{
    // The field gets the name of this entity as its owner and is marked as an addition.
    auto field = std::make_shared<CMigrationObjectField>(OperationAdd, name, fieldName, type, size, fieldType);
    auto place = fields.end();
    if (!after.IsNull())
    {
        place = FindField(after);
        if (place != fields.end())
            ++place;
    }
    fields.insert(place, field);
    return *field;
}

// Makes a new field from a given one, using its position as the field to insert behind. An empty
// position matches no field, so the new one goes to the end. The previous name and the position
// itself are not carried over.
CMigrationObjectField& CMigrationObjectEntity::AddField(const CMigrationObjectField& field)
{
    CMigrationObjectField& added = AddField(field.name, field.type, field.size, field.fieldType, field.position);
    // Set separately because the overload called above has no parameter for the default.
    added.defaultValue = field.defaultValue;
    return added;
}

CMigrationObjectIndex& CMigrationObjectEntity::AddIndex(XString indexName, vkListString indexFields, EnmIndexType type)
{
    indexes.push_back(std::make_shared<CMigrationObjectIndex>(OperationAdd, indexName, name, indexFields, type));
    return *indexes.back();
}

CMigrationObjectAssociation& CMigrationObjectEntity::AddAssociation(XString associationName, XString referencedEntity)
{
    associations.push_back(
        std::make_shared<CMigrationObjectAssociation>(OperationAdd, associationName, name, referencedEntity));
    return *associations.back();
}

// Copies the pairs into new objects, so later changes to the given association do not reach this
// entity. The previous name is not copied.
CMigrationObjectAssociation& CMigrationObjectEntity::AddAssociation(const CMigrationObjectAssociation& association)
{
    CMigrationObjectAssociation& added = AddAssociation(association.name, association.referencedEntity);
    added.onDelete = association.onDelete;
    added.onUpdate = association.onUpdate;
    for (const auto& field : association.fields)
        added.AddField(field->from, field->to);
    return added;
}

// Shares the field objects instead of copying them: a change to a field afterwards shows in both
// entities, and the fields keep the owner name they had.
void CMigrationObjectEntity::AddFields(const migration_field_list& list)
{
    fields.insert(fields.end(), list.begin(), list.end());
}

void CMigrationObjectEntity::AddAssociations(const migration_association_list& list)
{
    // Shared in the same way as the fields.
    associations.insert(associations.end(), list.begin(), list.end());
}

// Gives the end iterator when nothing matches; callers must test for it before they use the
// result.
migration_field_list::iterator CMigrationObjectEntity::FindField(XString fieldName)
{
    return std::find_if(fields.begin(), fields.end(),
                        [&](const std::shared_ptr<CMigrationObjectField>& f) { return f->name == fieldName; });
}

const CMigrationObjectField& CMigrationObjectEntity::GetFieldByName(XString fieldName) const
{
    for (const auto& field : fields)
        if (field->name == fieldName)
            return *field;
    VK_THROW_EXCEPTION_MSG("Can't find field [%s]", fieldName.GetString());
}

// Takes the field out of the entity along with its part in indexes and foreign keys, since a
// rebuilt table could not refer to a missing column. The lookup comes first, so an unknown field
// throws before anything has changed.
void CMigrationObjectEntity::RemoveFieldByName(XString fieldName)
{
    auto found = FindField(fieldName);
    if (found == fields.end())
        VK_THROW_EXCEPTION_MSG("Integrity error, database doesn't contain field [%s] in entity [%s]",
                               fieldName.GetString(), name.GetString());
    fields.erase(found);

    // Names are collected first and removed later, because erasing from the list inside its own
    // range loop would invalidate the iterator.
    std::vector<XString> dropIndexes;
    for (const auto& index : indexes)
        if (std::find(index->fields.begin(), index->fields.end(), fieldName) != index->fields.end())
        {
            // An index on this field alone would end up empty and is dropped. One on a,b loses a
            // and stays as an index on b.
            if (index->fields.size() < 2)
                dropIndexes.push_back(index->name);
            else
                index->RemoveField(fieldName);
        }
    for (const XString& indexName : dropIndexes)
        RemoveIndexByName(indexName);

    // These shared pointers keep the associations alive while RemoveAssociationByObject, which
    // gets them by reference, erases them from the list.
    std::vector<std::shared_ptr<CMigrationObjectAssociation>> dropAssociations;
    for (const auto& association : associations)
        if (association->HasFromField(fieldName))
        {
            // The same rule as for indexes: a key with one pair goes entirely, a longer one loses
            // the pair.
            if (association->fields.size() < 2)
                dropAssociations.push_back(association);
            else
                association->RemoveFromField(fieldName);
        }
    for (const auto& association : dropAssociations)
        RemoveAssociationByObject(*association);
}

// An unknown name is ignored without an error.
void CMigrationObjectEntity::RemoveIndexByName(XString indexName)
{
    for (auto it = indexes.begin(); it != indexes.end(); ++it)
        if ((*it)->name == indexName)
        {
            indexes.erase(it);
            return;
        }
}

// Removes the first association with the same referenced entity whose pairs all occur in the given
// one. Names play no part, as those read from a database are generated. If nothing matches, the
// entity stays unchanged and no error is raised.
void CMigrationObjectEntity::RemoveAssociationByObject(const CMigrationObjectAssociation& association)
{
    for (auto it = associations.begin(); it != associations.end(); ++it)
    {
        if ((*it)->referencedEntity != association.referencedEntity)
            continue;
        // The order of the pairs does not matter, and extra pairs in the given association do not
        // prevent a match. Stored a-x,b-y matches given b-y,a-x, but given a-x alone leaves b-y
        // unfound.
        bool allFound = true;
        for (const auto& pair : (*it)->fields)
        {
            bool found = false;
            for (const auto& other : association.fields)
                found = found || (pair->from == other->from && pair->to == other->to);
            allFound = allFound && found;
        }
        if (allFound)
        {
            associations.erase(it);
            return;
        }
    }
}

// Swaps in a new definition for a field. Without a position the new field takes the old one's
// place in the column order; with one it moves behind the named field.
void CMigrationObjectEntity::ReplaceFieldByName(XString fieldName, const CMigrationObjectField& field)
{
    auto found = FindField(fieldName);
    if (found == fields.end())
        VK_THROW_EXCEPTION_MSG("Can't find field [%s]", fieldName.GetString());
    if (field.position.IsNullOrEmpty())
    {
        // A copy is stored, so setting the previous name does not alter the caller's field.
        auto copy = std::make_shared<CMigrationObjectField>(field);
        copy->previousName = (*found)->name;
        *found = copy;
        return;
    }
    // The new field is inserted while the old one is still in the list, so a position that names
    // the old field is found as well.
    std::shared_ptr<CMigrationObjectField> old = *found;
    AddField(field);
    // Removal goes by pointer and not by name: if the field keeps its name, both entries are
    // called the same at this point.
    fields.remove(old);
}

// The entity starts without fields; the caller adds them through the returned reference before the
// revision runs.
CMigrationObjectEntity& CMigrationObjectRevision::AddEntity(XString name)
{
    return Append(new CMigrationObjectEntity(OperationAdd, name));
}

// The previous name is kept as given, without the conversion the constructor applies to the name.
// The SQLite migrator strips its backslashes when it builds the SQL.
CMigrationObjectEntity& CMigrationObjectRevision::UpdateEntity(XString name, XString previousName)
{
    CMigrationObjectEntity& entity = Append(new CMigrationObjectEntity(OperationUpdate, name));
    entity.previousName = previousName;
    return entity;
}

CMigrationObjectEntity& CMigrationObjectRevision::RemoveEntity(XString name)
{
    return Append(new CMigrationObjectEntity(OperationRemove, name));
}

CMigrationObjectField& CMigrationObjectRevision::AddField(XString entity, XString name, XString type,
                                                          unsigned long long size, EnmFieldType fieldType)
{
    return Append(new CMigrationObjectField(OperationAdd, entity, name, type, size, fieldType));
}

// Name is the new name and previousName the one now in the database. For a change of type alone,
// both are the same.
CMigrationObjectField& CMigrationObjectRevision::UpdateField(XString entity, XString name, XString previousName,
                                                             XString type, unsigned long long size,
                                                             EnmFieldType fieldType)
{
    CMigrationObjectField& field =
        Append(new CMigrationObjectField(OperationUpdate, entity, name, type, size, fieldType));
    field.previousName = previousName;
    return field;
}

// The SQLite migrator finds the field to remove by entity and name; the type and size do not
// affect the result.
CMigrationObjectField& CMigrationObjectRevision::RemoveField(XString entity, XString name, XString type,
                                                             unsigned long long size, EnmFieldType fieldType)
{
    return Append(new CMigrationObjectField(OperationRemove, entity, name, type, size, fieldType));
}

// The entity comes first here, but the constructor takes the index name first. Both are strings,
// so the compiler would not notice a swap.
CMigrationObjectIndex& CMigrationObjectRevision::AddIndex(XString entity, XString name, vkListString fields,
                                                          EnmIndexType type)
{
    return Append(new CMigrationObjectIndex(OperationAdd, name, entity, fields, type));
}

CMigrationObjectIndex& CMigrationObjectRevision::UpdateIndex(XString entity, XString name, XString previousName,
                                                             vkListString fields, EnmIndexType type)
{
    CMigrationObjectIndex& index = Append(new CMigrationObjectIndex(OperationUpdate, name, entity, fields, type));
    index.previousName = previousName;
    return index;
}

// For a removal the SQLite migrator uses just the index name, since the DROP INDEX statement names
// no table or fields.
CMigrationObjectIndex& CMigrationObjectRevision::RemoveIndex(XString entity, XString name, vkListString fields,
                                                             EnmIndexType type)
{
    return Append(new CMigrationObjectIndex(OperationRemove, name, entity, fields, type));
}

// Here the association name comes before the owner, unlike the entity-first order of the field and
// index methods. Column pairs have to be added through the result, or the FOREIGN KEY clause would
// have empty lists.
CMigrationObjectAssociation& CMigrationObjectRevision::AddAssociation(XString name, XString ownerEntity,
                                                                      XString referencedEntity)
{
    return Append(new CMigrationObjectAssociation(OperationAdd, name, ownerEntity, referencedEntity));
}

CMigrationObjectAssociation& CMigrationObjectRevision::UpdateAssociation(XString name, XString previousName,
                                                                         XString ownerEntity, XString referencedEntity)
{
    CMigrationObjectAssociation& association =
        Append(new CMigrationObjectAssociation(OperationUpdate, name, ownerEntity, referencedEntity));
    association.previousName = previousName;
    return association;
}

// The pairs are needed for a removal too: the key in the database is matched by them, and an
// association without pairs matches no key that has some.
CMigrationObjectAssociation& CMigrationObjectRevision::RemoveAssociation(XString name, XString ownerEntity,
                                                                         XString referencedEntity)
{
    return Append(new CMigrationObjectAssociation(OperationRemove, name, ownerEntity, referencedEntity));
}
} // namespace MigrationObjects
} // namespace Orm
} // namespace Velkor
