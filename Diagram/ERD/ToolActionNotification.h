/*
 * Declares a purely abstract set of yes-or-no callbacks, so a host has to implement each of them
 * before it can be instantiated. The OnValidate calls receive boxes to be judged, while the
 * OnCreateNewEmpty calls receive the object to be created.
 */
#pragma once

#include "Diagram/ERD/RelationNames.h"

namespace Diagram
{
namespace ERD
{
// Forward declarations are enough, because the interface handles these types through pointers
// alone.
class CTable;
class CCollection;
class CRegion;
class CComment;
class CUniversalObject;

// The questions the creation tools ask their host.
class IToolActionNotification
{
public:
    virtual bool OnValidateForeginKeyFirstTable(CTable* table) = 0;
    virtual bool OnValidateEmbeddedFirstTable(CTable* table) = 0;
    virtual bool OnValidateCollectionEntity(CCollection* collection, CTable* table) = 0;
    virtual bool OnValidateInheritanceParent(CTable* table) = 0;
    virtual bool OnValidateInheritanceChild(CTable* parent, CTable* child) = 0;
    virtual bool OnValidateManyToManyTable(long index, CTable* table) = 0;
    virtual bool OnCreateNewEmptyModule(CRegion* region) = 0;
    virtual bool OnCreateNewEmptyTable(CTable* table) = 0;
    virtual bool OnCreateNewEmptyCollection(CCollection* collection) = 0;
    virtual bool OnCreateNewEmptyRegion(CRegion* region) = 0;
    virtual bool OnCreateNewEmptyForeginKey(CForeignKeyRelation* relation) = 0;
    virtual bool OnCreateNewEmptyCollectionEntity(CCollectionRelation* relation) = 0;
    virtual bool OnCreateNewEmptyEmbedded(CEmbeddedRelation* relation) = 0;
    virtual bool OnCreateNewEmptyInheritance(CInheritanceRelation* relation) = 0;
    virtual bool OnCreateNewEmptyComment(CComment* comment) = 0;
    virtual bool OnCreateNewEmptyUniversalObject(CUniversalObject* object) = 0;
    // Takes the two tables to be joined, not a relation object as the other relation callbacks do.
    virtual bool OnCreateNewManyToMany(CTable* first, CTable* second) = 0;

protected:
    // Protected and non-virtual, so a host cannot be deleted through this interface and its
    // lifetime stays with its owner.
    ~IToolActionNotification() = default;
};
} // namespace ERD
} // namespace Diagram
