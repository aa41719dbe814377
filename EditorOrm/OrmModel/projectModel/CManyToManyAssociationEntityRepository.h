#pragma once

// The repository of the table ManyToManyAssociationEntity: the sides of a many-to-many
// association, matched by destination, side flag and the from-field names of their pairs.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

#include <list>
#include <tuple>

namespace OrmModel
{
class CManyToManyAssociationEntityRepository
    : public CNotifyDeleteRepository<BaseObjects::CManyToManyAssociationEntityBaseRepository,
                                     CManyToManyAssociationEntity>
{
public:
    // One field pair: from-field name (in the join entity), to-field name (in the destination),
    // uuid of the pair (may be empty).
    typedef std::list<std::tuple<XString, XString, XString>> TlistFromToFields;

    XManyToManyAssociationEntity GetOrCreate(XManyToManyAssociation association, XEntity destination, bool owningSide,
                                             const TlistFromToFields& fields);
    // The first side of the association with that destination and side flag whose pairs start
    // at exactly the distinct from-field names of the list.
    XManyToManyAssociationEntity GetAssociationEntityByMnAndDestinationEntityFields(XManyToManyAssociation association,
                                                                                    XEntity destination,
                                                                                    bool owningSide,
                                                                                    const TlistFromToFields& fields);
    // A new side with its pairs; missing fields are made in the join and destination entities.
    XManyToManyAssociationEntity CreateAssociationEntity(XManyToManyAssociation association, XEntity destination,
                                                         bool owningSide, const TlistFromToFields& fields);
    long GetOwnerManyToManyId(long associationEntityId);
};
} // namespace OrmModel
