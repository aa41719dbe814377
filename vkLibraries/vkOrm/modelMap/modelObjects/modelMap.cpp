#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/modelMap/migrations/migrationRevisionMap.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
void CMigrationLogMapBase::onRegisterRevision(const CMigrationRevisionMap& revision) const
{
    m_revisions.push_back(&revision);
    m_revisionsByTime[revision.GetTime()].push_back(&revision);
}

CMigrationLogMap::CMigrationLogMap(const CModuleMap& module) : m_module(module), m_model(module.GetModel()) {}

XString CMigrationLogMap::GetName() const
{
    return m_module.GetName();
}

void CMigrationLogMap::onRegisterRevision(const CMigrationRevisionMap& revision) const
{
    CMigrationLogMapBase::onRegisterRevision(revision);
    m_model.onRegisterMigrationRevision(revision);
}

void CModelMap::onRegisterModule(const CModuleMap& module) const
{
    m_modules[module.GetName()] = &module;
}

void CModelMap::onRegisterModelObject(const IModelMapObject& object) const
{
    m_globalMap.Insert(global_key_type(object.GetObjectType(), object.GetName()), &object);
}

void CModelMap::onRegisterMigrationRevision(const CMigrationRevisionMap& revision) const
{
    m_globalLog.CMigrationLogMapBase::onRegisterRevision(revision);
}

const CModuleMap& CModelMap::GetModuleByName(XString name) const
{
    auto found = m_modules.find(name);
    if (found == m_modules.end())
        VK_THROW_EXCEPTION_MSG("Can't find module with name [%ts]", name);
    return *found->second;
}

const IModelMapObject& CModelMap::GetFromGlobalMap(TenmObjectType type, XString name) const
{
    return m_globalMap.GetByKey(global_key_type(type, name));
}

const IModelMapObject& CModelMap::GetFromGlobalMap(StaticObjectType type) const
{
    if (m_staticTypeMap.IsEmpty())
    {
        for (const auto& entry : m_globalMap)
            m_staticTypeMap.Set(entry.second->GetStaticObjectType(), const_cast<IModelMapObject*>(entry.second));
    }
    return m_staticTypeMap.GetByKey(type);
}

CModuleMap::CModuleMap(const CModelMap& model, XString name) : m_model(model), m_name(name)
{
    model.onRegisterModelObject(*this);
    model.onRegisterModule(*this);
}

void CModuleMap::onRegisterEntity(const CEntityMap& entity)
{
    m_entities[entity.GetName()] = &entity;
}

const CEntityMap& CModuleMap::GetEntityByName(XString name) const
{
    auto found = m_entities.find(name);
    if (found == m_entities.end())
        VK_THROW_EXCEPTION_MSG("Can't find entity with name [%ts] in module [%ts]", name, m_name);
    return *found->second;
}

CEntityMap::CEntityMap(const CModuleMap& module, XString name)
    : m_module(module), m_inheritance(nullptr), m_name(name), m_keyAttached(false), m_selfReferring(false)
{
    GetModel().onRegisterModelObject(*this);
    const_cast<CModuleMap&>(module).onRegisterEntity(*this);
}

void CEntityMap::onRegisterField(const CFieldMap& field) const
{
    if (field.IsPrimaryKey())
        m_primaryKeys.Add(&field);
    if (field.IsAssociationField())
        m_associationFields.Add(&field);
    if (!field.IsPrimaryKey() && !field.IsAssociationField())
        m_dataFields.Add(&field);
    m_fieldsByName[field.GetName()] = &field;
    m_allFields.Add(&field);
}

void CEntityMap::onRegisterIndex(const CIndexMap& index) const
{
    m_indexes[index.GetName()] = &index;
}

void CEntityMap::onRegisterAssociation(const CAssociationMap& association) const
{
    association.GetInverseEntity().onRegisterTargetingAssociation(association);
    m_ownedAssociations.push_back(&association);
    if (&association.GetInverseEntity() == this)
        m_selfReferring = true;
}

void CEntityMap::onRegisterBaseEntity(const CInheritanceMap& inheritance, XString value) const
{
    inheritance.onRegisterBaseEntity(*this, value);
}

void CEntityMap::onRegisterDerivedEntity(const CInheritanceMap& inheritance, XString value) const
{
    inheritance.onRegisterDerivedEntity(*this, value);
}

const CFieldMap& CEntityMap::GetPrimaryKey(size_t n) const
{
    if (n >= m_primaryKeys.GetCount())
        VK_THROW_EXCEPTION_MSG("Entity [%ts] has only %d PKs, requested was: %d", m_name, m_primaryKeys.GetCount(), n);
    return m_primaryKeys.GetByPosition(n);
}

const CFieldMap& CEntityMap::GetDataFieldByPosition(size_t n) const
{
    if (n >= m_dataFields.GetCount())
        VK_THROW_EXCEPTION_MSG("Invalid data field index [%d] - max %d", n, m_dataFields.GetCount());
    return m_dataFields.GetByPosition(n);
}

const CFieldMap& CEntityMap::GetFieldByName(XString name) const
{
    auto found = m_fieldsByName.find(name);
    if (found == m_fieldsByName.end())
        VK_THROW_EXCEPTION_MSG("Can't find field with name [%ts]", name);
    return *found->second;
}

bool CEntityMap::ExistsFieldByName(XString name) const
{
    return m_fieldsByName.find(name) != m_fieldsByName.end();
}

const CIndexMap& CEntityMap::GetIndexByName(XString name) const
{
    auto found = m_indexes.find(name);
    if (found == m_indexes.end())
        VK_THROW_EXCEPTION_MSG("Can't find index with name [%ts]", name);
    return *found->second;
}

bool CEntityMap::HasAutoIncrementPrimaryKey() const
{
    for (const CFieldMap* field : m_primaryKeys)
        if (field->IsAutoIncrement())
            return true;
    return false;
}

size_t CEntityMap::GetAllAssociationsSize() const
{
    size_t size = 0;
    for (const CAssociationMap* association : m_ownedAssociations)
        size += association->GetAssociationFieldsCount();
    return size;
}

const CAssociationMap& CEntityMap::GetFirstAssociationByDestination(const CEntityMap& destination) const
{
    for (const CAssociationMap* association : m_ownedAssociations)
        if (&association->GetInverseEntity() == &destination)
            return *association;
    for (const CAssociationMap* association : m_targetingAssociations)
        if (&association->GetOwningEntity() == &destination)
            return *association;
    VK_THROW_EXCEPTION_MSG("Association from entity [%ts] to specified destination [%ts] doesn't exists.", m_name,
                           destination.GetName());
}

bool CEntityMap::IsBaseEntity() const
{
    return m_inheritance && &m_inheritance->GetBaseEntity() == this;
}

bool CEntityMap::IsDerivedEntity() const
{
    return m_inheritance && &m_inheritance->GetBaseEntity() != this;
}

const CEntityMap& CEntityMap::GetBaseEntity() const
{
    return m_inheritance ? m_inheritance->GetBaseEntity() : *this;
}

const CInheritanceMap& CEntityMap::GetInheritanceMap() const
{
    if (!m_inheritance)
        VK_THROW_EXCEPTION_MSG("Entity doesn't have inheritance mapping");
    return *m_inheritance;
}

std::vector<const CEntityMap*> CEntityMap::GetAllEntitiesInInheritanceHierarchy() const
{
    if (m_inheritance)
        return m_inheritance->GetAllEntities();
    return std::vector<const CEntityMap*>(1, this);
}

bool CEntityMap::FillInsertOrderVectorForObjectSerialization(std::vector<int>& order, TenmSerializeParts parts) const
{
    if (!m_keyAttached)
        return true;
    if (parts == SerializePrimaryKey || parts == SerializeAll)
        FillInsertOrderVectorForObjectSerialization_PK(order);
    if (parts == SerializeProperties || parts == SerializeAll)
        FillInsertOrderVectorForObjectSerialization_Data(order);
    if (parts == SerializeAssociations || parts == SerializeAll)
        FillInsertOrderVectorForObjectSerialization_FK(order);
    return true;
}

bool CEntityMap::FillInsertOrderVectorForObjectSerialization_PK(std::vector<int>& order) const
{
    if (!m_keyAttached)
        return true;
    for (const CFieldMap* field : m_primaryKeys)
        order.push_back(field->IsAssociationField() ? -1 : -2);
    return true;
}

bool CEntityMap::FillInsertOrderVectorForObjectSerialization_Data(std::vector<int>& order) const
{
    if (!m_keyAttached)
        return true;
    order.insert(order.end(), m_dataFields.GetCount(), -2);
    return true;
}

bool CEntityMap::FillInsertOrderVectorForObjectSerialization_FK(std::vector<int>& order) const
{
    if (!m_keyAttached)
        return true;
    for (const CAssociationMap* association : m_ownedAssociations)
        for (const CAssociationFieldMap* field : association->GetAssociationFields())
        {
            const CFieldMap& owning = field->GetOwningField();
            order.push_back(owning.IsPrimaryKey() ? static_cast<int>(owning.GetFieldPosition()) : -2);
        }
    return true;
}

CFieldMap::CFieldMap(const CEntityMap& entity, XString name, XString dataType, unsigned long size, XString defaultValue,
                     bool allowNull, bool primaryKey, bool associationField, bool fourthFlag)
    : m_entity(entity), m_name(name), m_fieldPosition(entity.GetAllFieldsCount()),
      m_dataPosition(entity.GetDataFieldsCount()), m_dataType(dataType), m_size(size), m_allowNull(allowNull),
      m_textValue(false), m_primaryKey(primaryKey), m_autoIncrement(false), m_associationField(associationField),
      m_fourthFlag(fourthFlag), m_defaultValue(defaultValue), m_caseSensitive(true)
{
    GetModel().onRegisterModelObject(*this);
    entity.onRegisterField(*this);
}

// ---- indexes, associations, aliases, inheritance

CIndexMap::CIndexMap(const CEntityMap& entity, XString name, bool unique)
    : m_entity(entity), m_name(name), m_unique(unique)
{
    GetModel().onRegisterModelObject(*this);
    entity.onRegisterIndex(*this);
}

void CIndexMap::onRegisterIndexField(const CIndexFieldMap& field) const
{
    m_indexFields.push_back(&field);
    m_fields.push_back(&field.GetField());
}

CIndexFieldMap::CIndexFieldMap(const CIndexMap& index, const CFieldMap& field) : m_index(index), m_field(field)
{
    GetModel().onRegisterModelObject(*this);
    index.onRegisterIndexField(*this);
}

CAssociationMap::CAssociationMap(const CEntityMap& owning, const CEntityMap& inverse, XString name,
                                 TenmAssociationType type)
    : m_owning(owning), m_inverse(inverse), m_owningAlias(nullptr), m_inverseAlias(nullptr),
      m_position(owning.GetAllAssociationsSize()), m_name(name), m_type(type), m_deferred(false), m_onUpdate(""),
      m_onDelete("")
{
    GetModel().onRegisterModelObject(*this);
    owning.onRegisterAssociation(*this);
}

void CAssociationMap::onRegisterAssociationField(const CAssociationFieldMap& field) const
{
    m_fields.push_back(&field);
    if (field.GetOwningField().IsPrimaryKey())
        m_owning.SetKeyAttached();
}

namespace
{
// The alias the association has registered; without one, the message is raised.
const CAssociationAliasMap& RegisteredAlias(const CAssociationAliasMap* alias, const char* missing)
{
    if (!alias)
        VK_THROW_EXCEPTION_MSG(missing);
    return *alias;
}
} // namespace

const CAssociationAliasMap& CAssociationMap::GetOwningAlias() const
{
    return RegisteredAlias(m_owningAlias, "Missing owning alias");
}

const CAssociationAliasMap& CAssociationMap::GetInverseAlias() const
{
    return RegisteredAlias(m_inverseAlias, "Missing inverse alias");
}

const CAssociationAliasMap* CAssociationMap::GetReverseAlias(const CAssociationAliasMap& alias) const
{
    if (&alias == m_inverseAlias)
        return m_owningAlias;
    if (&alias == m_owningAlias)
        return m_inverseAlias;
    VK_THROW_EXCEPTION_MSG("Passed alias isn't alias from this association");
}

size_t CAssociationMap::GetAssociationCompletePosition() const
{
    return m_owning.GetPrimaryKeySize() + m_owning.GetDataFieldsCount() + m_position;
}

CAssociationFieldMap::CAssociationFieldMap(const CAssociationMap& association, const CFieldMap& owningField,
                                           const CFieldMap& inverseField)
    : m_association(association), m_owningField(owningField), m_inverseField(inverseField),
      m_index(association.GetAssociationFieldsCount())
{
    GetModel().onRegisterModelObject(*this);
    association.onRegisterAssociationField(*this);
    owningField.onRegisterAssociationField(*this);
}

CAssociationAliasMap::CAssociationAliasMap(const CAssociationMap& association, const CEntityMap& directionEntity,
                                           XString name, bool toOwnerDirection)
    : m_association(association), m_direction(directionEntity), m_name(name), m_toOwner(toOwnerDirection),
      m_cascadeRemove(false), m_cascadeSetNull(false)
{
    GetModel().onRegisterModelObject(*this);
    if (toOwnerDirection)
        association.onRegisterOwnerAlias(*this);
    else
        association.onRegisterInverseAlias(*this);
}

const CEntityMap& CAssociationAliasMap::GetSourceEntity() const
{
    return &m_direction == &m_association.GetOwningEntity() ? m_association.GetInverseEntity()
                                                            : m_association.GetOwningEntity();
}

CInheritanceMap::CInheritanceMap(const CEntityMap& baseEntity, const CFieldMap& discriminatorField)
    : m_base(baseEntity), m_discriminator(discriminatorField), m_baseValue(String::CStringBase::GetNullString())
{
    GetModel().onRegisterModelObject(*this);
}

void CInheritanceMap::onRegisterBaseEntity(const CEntityMap& entity, XString value) const
{
    if (value.IsNullOrEmpty())
        value = entity.GetName();
    m_baseValue = value;
    m_all.push_back(&entity);
    entity.SetInheritanceMap(this);
}

void CInheritanceMap::onRegisterDerivedEntity(const CEntityMap& entity, XString value) const
{
    if (value.IsNullOrEmpty())
        value = entity.GetName();
    m_derivedByValue[value] = &entity;
    m_all.push_back(&entity);
    m_derived.push_back(&entity);
    entity.SetInheritanceMap(this);
}
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
