#pragma once

// Write-priority levels of the entities of a model: rows are inserted after the rows they
// refer to (ascending levels) and deleted before them (descending levels).

#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CModelEntityPriorityLevel
{
public:
    typedef int64_t level_type;
    typedef std::multimap<level_type, std::pair<StaticObjectType, const CEntityMap*>> level_list_type;
    typedef std::pair<level_list_type::const_iterator, level_list_type::const_iterator> level_range_type;

    // Computes every level; a cycle of required associations reachable from a root entity throws.
    explicit CModelEntityPriorityLevel(const CModelMap& model);
    CModelEntityPriorityLevel(const CModelEntityPriorityLevel&) = delete;
    CModelEntityPriorityLevel& operator=(const CModelEntityPriorityLevel&) = delete;

    level_type GetPrioritLevel(StaticObjectType type) const;
    level_type GetPrioritLevel(const CEntityMap& entity) const { return GetPrioritLevel(entity.GetStaticObjectType()); }
    level_range_type GetEntitiesWithLevel(level_type level) const { return m_levelList.equal_range(level); }
    const level_list_type& GetEntititesOrderedByLevel() const { return m_levelList; }
    const CModelMap& GetModel() const { return m_model; }

    static bool IsRootEntity(const CEntityMap& entity);

private:
    typedef std::set<const CEntityMap*> entity_set_type;

    void CalculatePriorityLevels();
    void CheckRequiredCycles(const CEntityMap& root) const;
    void WalkThroughEntityTreeAndMarkLevels(const CEntityMap& root);
    void ConsolidateMultimapLevels();
    void ProceedSameRequiredLevelsByOptional();
    void ProceedObjectLevelsBySet(const entity_set_type& entities);
    void RecursiveIncreaseLevel(const entity_set_type& entities, entity_set_type& visited, const CEntityMap& entity);
    void RegisterOrUpdateEntityLevel(const CEntityMap& entity, level_type level);
    level_type LevelOrZero(const CEntityMap& entity) const;

    const CModelMap& m_model;
    std::map<StaticObjectType, level_type> m_levels;
    level_list_type m_levelList;
};
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
