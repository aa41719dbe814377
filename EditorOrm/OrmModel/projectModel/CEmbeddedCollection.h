#pragma once

// The model class of a row of the table EmbeddedCollection.

#include "EditorOrm/OrmModel/projectModel/CBaseEmbeddedCollection.h"

namespace OrmModel
{
class CEmbeddedCollection : public BaseObjects::CBaseEmbeddedCollection
{
};
} // namespace OrmModel
