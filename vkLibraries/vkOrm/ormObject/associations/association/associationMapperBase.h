#pragma once

// What the association mappers share: a row's link holder by alias, and the typed handles
// that their operations take besides pointers.

#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkCore/vkDataStructures/smartObject/smartObject.h"
#include "vkCore/vkDebug/assertHook.h"

namespace Velkor
{
namespace Orm
{
namespace AssociationDetail
{
inline IOrmObjectAssociation& GetLink(IOrmObject* row, StaticObjectType alias)
{
    return row->GetDataHolder().GetAssociationList().GetAssociationHolder(alias);
}

template <class TAlias>
IOrmObjectAssociation& GetLink(IOrmObject* row)
{
    return GetLink(row, TAlias::Get().GetStaticObjectType());
}

// Loads a stored row's list before the first attach to it, so that the list is not marked
// loaded with only the rows added in memory.
inline void LoadListBeforeAttach(IOrmObjectAssociation& list, IOrmObject* row)
{
    if (list.IsNotLoaded() && !row->GetPrimaryKeyInterface()->IsNull())
        list.GetAssociatedBaseObjectsArray(false);
}

// The same for a stored row's back link, so that an earlier partner is known.
inline void LoadBackLinkBeforeAttach(IOrmObjectAssociation& backLink, IOrmObject* row)
{
    if (backLink.IsNotLoaded() && !row->GetPrimaryKeyInterface()->IsNull())
        backLink.GetAssociatedBaseObject(false, false);
}
} // namespace AssociationDetail
} // namespace Orm
} // namespace Velkor
