/*
 * Gives entities a numeric level so that an entity required by others ranks below them. The walk
 * starts at entities without required links of their own and follows associations backwards,
 * placing each owner at least 1000 above what it requires. Entities left on the same level are
 * then spread by steps of 1 along optional links. Two containers share the result: m_levels has
 * the current level per static type, while m_levelList is sorted by level and collects outdated
 * entries until it is consolidated. Everything is computed in the constructor, and later lookups
 * only read.
 */
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"

#include "vkCore/vkExceptions/exception.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
namespace
{
// The wide step leaves room between two required levels: up to 999 optional steps of 1 fit before
// the next one is reached.
const CModelEntityPriorityLevel::level_type c_requiredStep = 1000;
}

CModelEntityPriorityLevel::CModelEntityPriorityLevel(const CModelMap& model) : m_model(model)
{
    // The model has to be complete by now, as associations registered later do not change the
    // levels.
    CalculatePriorityLevels();
}

CModelEntityPriorityLevel::level_type CModelEntityPriorityLevel::GetPrioritLevel(StaticObjectType type) const
{
    auto found = m_levels.find(type);
    // An entity gets a level only if the walk reached it. Any other type ends in an exception
    // here, whereas LevelOrZero quietly answers 0.
    if (found == m_levels.end())
        VK_THROW_EXCEPTION_MSG("Entity static type [%ts] isn't in priority map", XString(type));
    return found->second;
}

bool CModelEntityPriorityLevel::IsRootEntity(const CEntityMap& entity)
{
    // Only owned associations count. An entity that owns none skips the loop and is a root,
    // however many others refer to it.
    for (const CAssociationMap* association : entity.GetOwnedAssociations())
        if (association->GetAssociationType() != AssociationOptional)
            return false;
    return true;
}

void CModelEntityPriorityLevel::CalculatePriorityLevels()
{
    for (const auto& module : m_model.GetModules())
        for (const auto& entity : module.second->GetEntities())
            if (IsRootEntity(*entity.second))
            {
                CheckRequiredCycles(*entity.second);
                WalkThroughEntityTreeAndMarkLevels(*entity.second);
            }
    // Must run before the grouping below: an entity raised from 1000 to 2000 still has its old
    // entry and would be grouped with entities it no longer shares a level with. The optional step
    // adds entries again, hence the second call.
    ConsolidateMultimapLevels();
    ProceedSameRequiredLevelsByOptional();
    ConsolidateMultimapLevels();
}

// The level walk would not end on a cycle of required associations: find one first, depth
// first against the direction of the required links, and name its entities.
void CModelEntityPriorityLevel::CheckRequiredCycles(const CEntityMap& root) const
{
    // One step of the explicit stack: the entity and the position in its targeting list at which
    // to go on when the search returns to it.
    struct stFrame
    {
        const CEntityMap* entity;
        size_t next;
    };
    std::map<const CEntityMap*, int> state; // 1 on the path, 2 done
    std::vector<stFrame> path{{&root, 0}};
    state[&root] = 1;
    while (!path.empty())
    {
        stFrame& top = path.back();
        const auto& targeting = top.entity->GetTargetingAssociations();
        if (top.next == targeting.size())
        {
            state[top.entity] = 2;
            path.pop_back();
            continue;
        }
        // The position advances before anything is pushed. A push_back may move the frames and
        // leave `top` dangling, so `top` must not be used after it.
        const CAssociationMap& association = *targeting[top.next++];
        const CEntityMap* owner = &association.GetOwningEntity();
        // A required link from an entity to itself is not reported as a cycle; the level walk
        // skips it too, so it cannot keep that walk running.
        if (association.GetAssociationType() == AssociationOptional || owner == top.entity)
            continue;
        // An entity not met before is created here with 0. Later insertions do not move map
        // elements, so the reference stays valid.
        int& ownerState = state[owner];
        if (ownerState == 2)
            continue;
        if (ownerState == 1)
        {
            XString names;
            size_t start = 0;
            // Ends without a bounds check because state 1 means the owner is on the path. With the
            // path A, B, C and the owner B, start becomes 1 and the message reads [B] -> [C] ->
            // [B].
            while (path[start].entity != owner)
                ++start;
            for (size_t i = start; i < path.size(); ++i)
                names += XString("[") + path[i].entity->GetName() + "] -> ";
            names += XString("[") + owner->GetName() + "]";
            VK_THROW_EXCEPTION_MSG("Required associations form a cycle: %ts", names);
        }
        ownerState = 1;
        path.push_back({owner, 0});
    }
}

// The level ends up as the longest chain of required links times 1000. If B requires A, and C
// requires both A and B, then A gets 0, B gets 1000, and C first gets 1000 through A and then 2000
// through B. A raised entity is pushed again so that its own owners move up with it.
void CModelEntityPriorityLevel::WalkThroughEntityTreeAndMarkLevels(const CEntityMap& root)
{
    std::vector<const CEntityMap*> stack{&root};
    while (!stack.empty())
    {
        const CEntityMap* entity = stack.back();
        stack.pop_back();
        // Applies to the root only, since owners are registered before they are pushed.
        if (m_levels.find(entity->GetStaticObjectType()) == m_levels.end())
            RegisterOrUpdateEntityLevel(*entity, 0);
        const level_type level = m_levels[entity->GetStaticObjectType()];
        for (const CAssociationMap* association : entity->GetTargetingAssociations())
        {
            if (association->GetAssociationType() == AssociationOptional)
                continue;
            const CEntityMap& owner = association->GetOwningEntity();
            if (&owner == entity)
                continue;
            const level_type candidate = level + c_requiredStep;
            // An owner without a level counts as 0 and always passes, as the candidate is at least
            // 1000. One that is already high enough is not pushed again, which lets the walk end.
            if (LevelOrZero(owner) >= candidate)
                continue;
            RegisterOrUpdateEntityLevel(owner, candidate);
            stack.push_back(&owner);
        }
    }
}

void CModelEntityPriorityLevel::ConsolidateMultimapLevels()
{
    std::set<StaticObjectType> seen;
    auto it = m_levelList.end();
    // Runs from the highest level down and keeps the first entry met for each type. Levels are
    // only ever raised, so that entry is the current one and the lower ones are outdated.
    while (it != m_levelList.begin())
    {
        --it;
        if (seen.insert(it->second.first).second)
            continue;
        // erase returns the element behind the removed one, so the decrement at the top of the
        // loop then reaches the one before it.
        it = m_levelList.erase(it);
    }
}

void CModelEntityPriorityLevel::ProceedSameRequiredLevelsByOptional()
{
    entity_set_type sameLevel;
    bool started = false;
    level_type current = 0;
    for (auto it = m_levelList.begin(); it != m_levelList.end(); ++it)
    {
        // A group is handled once the iterator stands on the next level. Entries added meanwhile
        // at one step higher land before it, so they are not grouped again, and inserting does not
        // invalidate the iterator.
        if (started && it->first != current)
        {
            if (sameLevel.size() > 1)
                ProceedObjectLevelsBySet(sameLevel);
            sameLevel.clear();
        }
        started = true;
        current = it->first;
        sameLevel.insert(it->second.second);
    }
    // No further entry follows to trigger the last group, so it is handled here.
    if (sameLevel.size() > 1)
        ProceedObjectLevelsBySet(sameLevel);
}

void CModelEntityPriorityLevel::ProceedObjectLevelsBySet(const entity_set_type& entities)
{
    for (const CEntityMap* entity : entities)
    {
        // Fresh for each start, so every entity of the group can lift the others. If X and Y at 0
        // link to each other optionally, starting at X lifts Y to 1, and starting at Y then lifts
        // X to 2.
        entity_set_type visited;
        RecursiveIncreaseLevel(entities, visited, *entity);
    }
}

void CModelEntityPriorityLevel::RecursiveIncreaseLevel(const entity_set_type& entities, entity_set_type& visited,
                                                       const CEntityMap& entity)
{
    visited.insert(&entity);
    const level_type base = LevelOrZero(entity);
    for (const CAssociationMap* association : entity.GetTargetingAssociations())
    {
        if (association->GetAssociationType() != AssociationOptional)
            continue;
        const CEntityMap& owner = association->GetOwningEntity();
        // Owners outside the group are left alone, and visited stops the recursion on a circle of
        // optional links, which CheckRequiredCycles does not reject.
        if (&owner == &entity || !entities.count(&owner) || visited.count(&owner))
            continue;
        // Already above the entity it refers to, so this link needs no further step.
        if (LevelOrZero(owner) > base)
            continue;
        RegisterOrUpdateEntityLevel(owner, base + 1);
        RecursiveIncreaseLevel(entities, visited, owner);
    }
}

void CModelEntityPriorityLevel::RegisterOrUpdateEntityLevel(const CEntityMap& entity, level_type level)
{
    m_levels[entity.GetStaticObjectType()] = level;
    // Adds an entry without removing the entity's earlier one, so the list can name an entity
    // twice until ConsolidateMultimapLevels runs. The hint places the entry behind those of equal
    // level.
    m_levelList.emplace_hint(m_levelList.upper_bound(level), level,
                             std::make_pair(entity.GetStaticObjectType(), &entity));
}

CModelEntityPriorityLevel::level_type CModelEntityPriorityLevel::LevelOrZero(const CEntityMap& entity) const
{
    auto found = m_levels.find(entity.GetStaticObjectType());
    return found == m_levels.end() ? 0 : found->second;
}
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
