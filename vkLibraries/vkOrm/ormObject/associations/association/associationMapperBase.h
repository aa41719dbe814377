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

// A row for a message: its caption or name when it has one, else its key, else "new".
inline XString DescribeRow(IOrmObject* row)
{
    const CPropertyListHolder& properties = row->GetDataHolder().GetPropertyList();
    for (const char* column : {"caption", "name"})
        for (size_t i = 0; i < properties.GetSize(); ++i)
        {
            const IOrmObjectProperty& property = properties.GetHolder(i);
            if (property.GetFieldMap().GetName() == XString(column) && !property.IsNull())
                return property.GetValueAsString(SerializationCurrent);
        }
    IOrmObjectPrimaryKey* key = row->GetPrimaryKeyInterface();
    if (!key->IsNull())
        return XString("id ") + row->GetDataHolder().GetPrimaryKeyHash(PrimaryKeyCurrent);
    return XString("new");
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
