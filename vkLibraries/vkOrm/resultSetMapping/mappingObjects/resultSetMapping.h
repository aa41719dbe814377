#pragma once

// Which result columns belong to which entity of a query, and in which order the object holders
// read them: one block of the result vector per entity (key, data, then association columns).

#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"

#include <map>
#include <memory>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace ResultSetMapping
{
class CResultSetMapping;
class CDeepEntityMapping;

// The value of a slot that is not read from the row: the link is set by joining instead.
constexpr const char* c_joinedSlot = "@joined";

class IResultSetMappingObject
{
public:
    IResultSetMappingObject() {}
    IResultSetMappingObject(const IResultSetMappingObject&) = delete;
    IResultSetMappingObject& operator=(const IResultSetMappingObject&) = delete;
    virtual ~IResultSetMappingObject() {}
    // Mapping objects cannot be duplicated.
    virtual IResultSetMappingObject* Duplicate() const;
};

class CEntityMapping : public IResultSetMappingObject
{
public:
    CEntityMapping(CResultSetMapping& mapping, const ModelMap::CEntityMap& entity, XString alias);
    ~CEntityMapping() override;

    CResultSetMapping& GetResultSetMapping() const { return m_mapping; }
    const ModelMap::CEntityMap& GetEntityMap() const { return m_entity; }
    const XString& GetAlias() const { return m_alias; }
    size_t GetRowIndex() const { return m_rowIndex; }
    size_t GetReservationDataVectorSize() const;
    size_t GetResultVectorReservationOffset() const { return m_offset; }
    bool HasAnyDeepMapping() const { return !m_deepMappings.empty(); }
    const std::vector<std::unique_ptr<CDeepEntityMapping>>& GetDeepMappings() const { return m_deepMappings; }

    void ReserveResultVector();
    void AddField(XString name, const ModelMap::CFieldMap& field);
    void MarkFkPkField(const ModelMap::CFieldMap& field, XString name);
    void AdoptDeepMapping(std::unique_ptr<CDeepEntityMapping> deep);

protected:
    size_t m_rowIndex;

private:
    CResultSetMapping& m_mapping;
    const ModelMap::CEntityMap& m_entity;
    std::vector<std::unique_ptr<CDeepEntityMapping>> m_deepMappings;
    XString m_alias;
    size_t m_offset;
};

class CJoinedEntityMapping : public CEntityMapping
{
public:
    CJoinedEntityMapping(CResultSetMapping& mapping, const ModelMap::CAssociationAliasMap& alias, XString name,
                         CEntityMapping& joinedTo);
    CEntityMapping& GetJoinedToEntity() const { return m_joinedTo; }
    const ModelMap::CAssociationAliasMap& GetAssociationAliasMap() const { return m_aliasMap; }
    void FillResultVectorWithJoinFields();

private:
    CEntityMapping& m_joinedTo;
    const ModelMap::CAssociationAliasMap& m_aliasMap;
};

class CDeepEntityMapping : public IResultSetMappingObject
{
public:
    CDeepEntityMapping(CResultSetMapping& mapping, const ModelMap::CAssociationMap& association,
                       CEntityMapping& entity);
    CEntityMapping& GetEntity() const { return m_entity; }
    const ModelMap::CAssociationMap& GetAssociationMap() const { return m_association; }

private:
    CResultSetMapping& m_mapping;
    CEntityMapping& m_entity;
    const ModelMap::CAssociationMap& m_association;
};

class CResultSetMapping : public IResultSetMappingObject
{
public:
    CResultSetMapping() {}
    ~CResultSetMapping() override;

    CEntityMapping& SetRootEntity(const ModelMap::CEntityMap& entity, XString alias);
    bool HasRootEntity() const { return m_root != nullptr; }
    CEntityMapping& GetRootEntity() const;
    CEntityMapping& AddJoinedEntity(const ModelMap::CAssociationAliasMap& alias, XString name, XString joinedToAlias);
    CEntityMapping& GetEntityMappingByAlias(XString alias) const;
    bool HasAlias(const XString& alias) const { return m_aliases.find(alias) != m_aliases.end(); }
    size_t GetAliasCount() const { return m_aliases.size(); }
    CDeepEntityMapping& AddDeepMappingEntity(XString alias, const ModelMap::CAssociationMap& association);
    void AddField(XString alias, XString name, const ModelMap::CFieldMap& field);
    const std::vector<std::unique_ptr<CJoinedEntityMapping>>& GetJoinedEntities() const { return m_joined; }

    size_t ReserveResultVector(size_t count);
    void SetToReservationVector(size_t index, XString name);
    bool CheckReservationVector() const;
    const std::vector<XString>& GetResultVector() const { return m_resultVector; }

private:
    std::unique_ptr<CEntityMapping> m_root;
    std::vector<std::unique_ptr<CJoinedEntityMapping>> m_joined;
    std::map<XString, CEntityMapping*> m_aliases;
    std::vector<XString> m_resultVector;
};
} // namespace ResultSetMapping
} // namespace Orm
} // namespace Velkor
