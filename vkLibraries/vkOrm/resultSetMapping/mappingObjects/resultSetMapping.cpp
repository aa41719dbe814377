#include "vkLibraries/vkOrm/resultSetMapping/mappingObjects/resultSetMapping.h"
#include "vkCore/vkDebug/assertHook.h"

namespace Velkor
{
namespace Orm
{
namespace ResultSetMapping
{
IResultSetMappingObject* IResultSetMappingObject::Duplicate() const
{
    VK_CHECK(false, "Duplicate");
    return nullptr;
}

CEntityMapping::CEntityMapping(CResultSetMapping& mapping, const ModelMap::CEntityMap& entity, XString alias)
    : m_rowIndex(0), m_mapping(mapping), m_entity(entity), m_alias(alias), m_offset(0)
{
    ReserveResultVector();
}

CEntityMapping::~CEntityMapping() {}

size_t CEntityMapping::GetReservationDataVectorSize() const
{
    return m_entity.GetPrimaryKeySize() + m_entity.GetDataFieldsCount() + m_entity.GetAssociationFieldsCount();
}

void CEntityMapping::ReserveResultVector()
{
    m_offset = m_mapping.ReserveResultVector(GetReservationDataVectorSize());
}

void CEntityMapping::AddField(XString name, const ModelMap::CFieldMap& field)
{
    if (&field.GetEntity() != &m_entity && &field.GetEntity().GetBaseEntity() != &m_entity)
        VK_THROW_EXCEPTION_MSG("Field [%ts] owned by entity [%ts] isn't field for entity [%ts] with type [%ts]",
                               field.GetName(), field.GetEntity().GetName(), m_alias, m_entity.GetName());
    m_mapping.SetToReservationVector(m_offset + field.GetFieldPosition(), name);
    if (field.IsAssociationField() && field.IsPrimaryKey())
        MarkFkPkField(field, name);
}

void CEntityMapping::MarkFkPkField(const ModelMap::CFieldMap& field, XString name)
{
    for (const ModelMap::CAssociationFieldMap* associationField : field.GetAssociationFieldsUsing())
    {
        if (!VK_CHECK(&associationField->GetOwningField() == &field, "MarkFkPkField owning field") ||
            !VK_CHECK(field.IsPrimaryKey(), "MarkFkPkField primary key"))
            continue;
        m_mapping.SetToReservationVector(m_offset + associationField->GetAssociationFieldPosition(), name);
    }
}

void CEntityMapping::AdoptDeepMapping(std::unique_ptr<CDeepEntityMapping> deep)
{
    m_deepMappings.push_back(std::move(deep));
}

CJoinedEntityMapping::CJoinedEntityMapping(CResultSetMapping& mapping, const ModelMap::CAssociationAliasMap& alias,
                                           XString name, CEntityMapping& joinedTo)
    : CEntityMapping(mapping, alias.GetDirectionEntity(), name), m_joinedTo(joinedTo), m_aliasMap(alias)
{
    if (mapping.HasAlias(name))
        VK_THROW_EXCEPTION_MSG("Each entity has to have unique alias. Alias [%ts] already exists", name);
    if (&joinedTo.GetEntityMap() != &alias.GetSourceEntity())
        VK_THROW_EXCEPTION_MSG("Passed association from [%ts] to [%ts] doesn't point to entity [%ts(%ts)]",
                               alias.GetSourceEntity().GetName(), alias.GetDirectionEntity().GetName(),
                               joinedTo.GetEntityMap().GetName(), joinedTo.GetAlias());
    FillResultVectorWithJoinFields();
    m_rowIndex = mapping.GetAliasCount();
}

void CJoinedEntityMapping::FillResultVectorWithJoinFields()
{
    const ModelMap::CAssociationMap& association = m_aliasMap.GetAssociation();
    const CEntityMapping& owner =
        m_aliasMap.IsToOwnerDirection() ? static_cast<const CEntityMapping&>(*this) : m_joinedTo;
    for (const ModelMap::CAssociationFieldMap* field : association.GetAssociationFields())
        GetResultSetMapping().SetToReservationVector(
            owner.GetResultVectorReservationOffset() + field->GetAssociationFieldPosition(), c_joinedSlot);
}

CDeepEntityMapping::CDeepEntityMapping(CResultSetMapping& mapping, const ModelMap::CAssociationMap& association,
                                       CEntityMapping& entity)
    : m_mapping(mapping), m_entity(entity), m_association(association)
{
    if (&entity.GetEntityMap() != &association.GetOwningEntity())
        VK_THROW_EXCEPTION_MSG("Can't use entity association from [%ts] to [%ts] with entity [%ts] with alias [%ts]",
                               association.GetInverseEntity().GetName(), association.GetOwningEntity().GetName(),
                               entity.GetEntityMap().GetName(), entity.GetAlias());
}

CResultSetMapping::~CResultSetMapping()
{
    m_aliases.clear();
    m_joined.clear();
    m_root.reset();
}

CEntityMapping& CResultSetMapping::SetRootEntity(const ModelMap::CEntityMap& entity, XString alias)
{
    if (m_root)
        VK_THROW_EXCEPTION_MSG("Result set Mapping already has root entity");
    m_root.reset(new CEntityMapping(*this, entity, alias));
    m_aliases[alias] = m_root.get();
    return *m_root;
}

CEntityMapping& CResultSetMapping::GetRootEntity() const
{
    if (!m_root)
        VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from empty SingleHolder",
                               XString(typeid(CEntityMapping).name()));
    return *m_root;
}

CEntityMapping& CResultSetMapping::AddJoinedEntity(const ModelMap::CAssociationAliasMap& alias, XString name,
                                                   XString joinedToAlias)
{
    CEntityMapping& joinedTo = GetEntityMappingByAlias(joinedToAlias);
    std::unique_ptr<CJoinedEntityMapping> joined(new CJoinedEntityMapping(*this, alias, name, joinedTo));
    m_joined.push_back(std::move(joined));
    m_aliases[name] = m_joined.back().get();
    return *m_joined.back();
}

CEntityMapping& CResultSetMapping::GetEntityMappingByAlias(XString alias) const
{
    auto found = m_aliases.find(alias);
    if (found == m_aliases.end())
        VK_THROW_EXCEPTION_MSG("Unknown entity alias [%ts]", alias);
    return *found->second;
}

CDeepEntityMapping& CResultSetMapping::AddDeepMappingEntity(XString alias, const ModelMap::CAssociationMap& association)
{
    CEntityMapping& entity = GetEntityMappingByAlias(alias);
    std::unique_ptr<CDeepEntityMapping> deep(new CDeepEntityMapping(*this, association, entity));
    CDeepEntityMapping& result = *deep;
    entity.AdoptDeepMapping(std::move(deep));
    return result;
}

void CResultSetMapping::AddField(XString alias, XString name, const ModelMap::CFieldMap& field)
{
    GetEntityMappingByAlias(alias).AddField(name, field);
}

size_t CResultSetMapping::ReserveResultVector(size_t count)
{
    const size_t first = m_resultVector.size();
    m_resultVector.insert(m_resultVector.end(), count, XString(String::CStringBase::GetNullString()));
    return first;
}

void CResultSetMapping::SetToReservationVector(size_t index, XString name)
{
    if (!VK_CHECK(index < m_resultVector.size(), "SetToReservationVector"))
        return;
    m_resultVector[index] = name;
}

bool CResultSetMapping::CheckReservationVector() const
{
    for (const XString& slot : m_resultVector)
        if (slot.IsNull())
            return false;
    return true;
}
} // namespace ResultSetMapping
} // namespace Orm
} // namespace Velkor
