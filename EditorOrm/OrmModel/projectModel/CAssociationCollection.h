#pragma once

// The model class of a row of the table AssociationCollection.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociationCollection.h"

namespace OrmModel
{
class CAssociationCollection : public BaseObjects::CBaseAssociationCollection
{
};
} // namespace OrmModel
