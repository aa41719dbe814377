#pragma once

// The repository of the table Embedded: an entity embedding another, matched by both ends and
// the aliases, alias conflicts of both ends and small look-ups.

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CEmbeddedRepository : public CNotifyDeleteRepository<BaseObjects::CEmbeddedBaseRepository, CEmbedded>
{
public:
    XEmbedded GetOrCreateEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias, XString inverseAlias);
    XEmbedded GetEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias, XString inverseAlias);
    XEmbedded CreateEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias, XString inverseAlias);
    // The from entity's name first, then the to entity's.
    XEmbedded GetFirstEmbeddedBetweenEntities(XString fromName, XString toName);
    long GetProjectId(long relationId);
    // A relation that starts at the entity with the inverse alias, or ends at it with the owner
    // alias (without ASCII case).
    XEmbedded FindEmbeddedAliasConflictForEntity(long entityId, XString alias, long ignoredId);
    XEmbedded FindEmbeddedAliasConflictForEntity(XEntity entity, XString alias, long ignoredId);
};
} // namespace OrmModel
