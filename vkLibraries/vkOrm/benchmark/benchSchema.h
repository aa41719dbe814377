/*
 * Declares a two-table ORM model and the classes that create and look up its rows.
 * RegisterBenchSchema touches the fields, indexes, association and aliases and returns the model.
 * The holders build their members from the same descriptors, CBenchFactory picks CParent or CChild
 * by entity type, and the repositories report that type and query by id or by parent.
 */
#pragma once

// The benchmark's schema: 1,000 parents and their children, each child with a required link to
// its parent, a unique uid, a name and three more data columns.
//   Parent  id, name
//   Child   id, uid (unique IX_Child_Uid), name, size, weight, note, parent_id -> Parent
//           (required, with the plain index IX_Child_ParentKey); the columns in the holder's order

#include "vkLibraries/vkOrm/tests/schema/testHolders.h"
#include "vkLibraries/vkOrm/tests/schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/repository/repository.h"

namespace BenchSchema
{
using namespace Velkor::Orm::ModelMap;
using TestSchema::CIntegerKeyHolder;
using TestSchema::CIntegerProperty;
using TestSchema::CInverseManyHolder;
using TestSchema::COwnerOneHolder;
using TestSchema::CTestObject;
using TestSchema::CTextProperty;
using Velkor::Orm::CObjectHolder;
using Velkor::Orm::IOrmObject;
using Velkor::Orm::StaticObjectType;

// Each declaration names types introduced above it: the module its model, entities the module,
// fields their entity, indexes and the association the fields, aliases the association. Keep that
// order when adding one.
TS_MODEL(CBenchModel)

TS_MODULE(CBenchModule, CBenchModel, "BenchModule")

TS_ENTITY_OF(CParentEntity, CBenchModule, "Parent")

TS_ENTITY_OF(CChildEntity, CBenchModule, "Child")

TS_FIELD(CParentId, CParentEntity, "id", "integer", -1, false, true, false)
TS_FIELD(CParentName, CParentEntity, "name", "string", 255, false, false, false)
TS_FIELD(CChildId, CChildEntity, "id", "integer", -1, false, true, false)
TS_FIELD(CChildParentId, CChildEntity, "parent_id", "integer", -1, false, false, true)
TS_FIELD(CChildUid, CChildEntity, "uid", "string", 64, false, false, false)
TS_FIELD(CChildName, CChildEntity, "name", "string", 255, false, false, false)
TS_FIELD(CChildSize, CChildEntity, "size", "integer", -1, true, false, false)
TS_FIELD(CChildWeight, CChildEntity, "weight", "integer", -1, true, false, false)
TS_FIELD(CChildNote, CChildEntity, "note", "text", -1, true, false, false)

TS_INDEX(CChildUidIndex, CChildEntity, "Uid", true, CChildUid)
TS_INDEX(CChildParentIndex, CChildEntity, "ParentKey", false, CChildParentId)

TS_ASSOCIATION(CChildParentAssociation, "FK_Child_Parent", CChildEntity, CParentEntity, AssociationRequired,
               CChildParentId, CParentId, false, "CASCADE")
TS_ALIAS(CChildParentAlias, CChildParentAssociation, CParentEntity, "Parent", false)
TS_ALIAS(CParentChildrenAlias, CChildParentAssociation, CChildEntity, "Children", true)

inline const CModelMap& RegisterBenchSchema()
{
    // The results are discarded, so the calls count for their effect and their order. Child
    // columns run from id and uid to parent_id last, as in CChildHolder, although parent_id is
    // declared second above.
    CParentId::Get();
    CParentName::Get();
    CChildId::Get();
    CChildUid::Get();
    CChildName::Get();
    CChildSize::Get();
    CChildWeight::Get();
    CChildNote::Get();
    CChildParentId::Get();
    CChildUidIndex::Get();
    CChildParentIndex::Get();
    CChildParentAssociation::Get();
    CChildParentAlias::Get();
    CParentChildrenAlias::Get();
    return CBenchModel::Get();
}

class CParentHolder : public CObjectHolder
{
public:
    explicit CParentHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CParentId::Get()), m_name(CParentName::Get()),
          m_children(CParentChildrenAlias::Get().GetStaticObjectType())
    {
        // The key is set first, then the property and the association; the owner goes to the
        // association list last, once m_children is registered.
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
        RegisterAssociation(m_children);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CTextProperty m_name;
    // Built from an alias, not a field: the Parent table has no column for its children, which are
    // tied to it by Child.parent_id.
    CInverseManyHolder m_children;
};

class CChildHolder : public CObjectHolder
{
public:
    explicit CChildHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CChildId::Get()), m_uid(CChildUid::Get()), m_name(CChildName::Get()),
          m_size(CChildSize::Get()), m_weight(CChildWeight::Get()), m_note(CChildNote::Get()),
          m_parent(CChildParentAlias::Get().GetStaticObjectType(), CChildParentId::Get(), true, false)
    {
        SetPrimaryKey(m_id);
        RegisterProperty(m_uid);
        RegisterProperty(m_name);
        RegisterProperty(m_size);
        RegisterProperty(m_weight);
        RegisterProperty(m_note);
        // parent_id has no RegisterProperty call: its column is reached through the key of
        // m_parent, built from CChildParentId.
        RegisterAssociation(m_parent);
        RegisterIndex(CChildUidIndex::Get().GetStaticObjectType(), true).RegisterPropertyHolder(m_uid);
        // Takes the column from the association's key, since no separate member holds parent_id.
        // The unique flags, true for uid and false here, repeat those of the TS_INDEX lines, so
        // change both together.
        RegisterIndex(CChildParentIndex::Get().GetStaticObjectType(), false)
            .RegisterPropertyHolder(m_parent.GetKey().GetColumn());
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CTextProperty m_uid;
    CTextProperty m_name;
    CIntegerProperty m_size;
    CIntegerProperty m_weight;
    CTextProperty m_note;
    COwnerOneHolder m_parent;
};

// Joins the holder to its entity; CBenchFactory creates this class for the Parent type.
class CParent : public CTestObject<CParent, CParentHolder, CParentEntity>
{
};

class CChild : public CTestObject<CChild, CChildHolder, CChildEntity>
{
};

class CBenchFactory : public Velkor::Orm::IOrmObjectFactory
{
public:
    IOrmObject* CreateOrmObject(StaticObjectType type) const override
    {
        // Types are matched with ==, against the value the entity's GetStaticObjectType returns.
        // The factory keeps no pointer to the new object.
        if (type == CParentEntity::Get().GetStaticObjectType())
            return new CParent();
        if (type == CChildEntity::Get().GetStaticObjectType())
            return new CChild();
        // Reached for an unknown or null type; null is shown as "(null)" in the message.
        VK_THROW_EXCEPTION_MSG("CreateOrmObject failed. Unknown class name [%ts]", XString(type ? type : "(null)"));
    }
    Velkor::Orm::COrmObjectBaseArray* CreateOrmObjectArray(StaticObjectType) const override
    {
        // The same base array serves both entities, so the type argument is unnamed and unchecked.
        return new Velkor::Orm::COrmObjectBaseArray();
    }
};

class CParentRepository : public Velkor::Orm::CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CParentEntity::Get().GetStaticObjectType(); }
};

class CChildRepository : public Velkor::Orm::CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CChildEntity::Get().GetStaticObjectType(); }
    Velkor::Orm::XOrmObjectBase GetById(int id) const
    {
        // One parameter is enough, as id alone is the key of Child.
        Velkor::Orm::CRepositoryParamList params;
        params.AddParam(Velkor::VariantValue(id));
        return GetByIdParams(params, false);
    }
    Velkor::Orm::XOrmObjectBaseArray GetByParent(int parentId) const
    {
        Velkor::Orm::CRepositoryParamList params;
        params.AddParam(Velkor::VariantValue(parentId));
        // The alias names the association from the parent's side, so the value is a Parent id:
        // GetByParent(7) asks for the children whose parent_id is 7.
        return GetByParentId(CParentChildrenAlias::Get().GetStaticObjectType(), params);
    }
};
} // namespace BenchSchema
