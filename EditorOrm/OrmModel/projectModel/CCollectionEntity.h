#pragma once

// The model class of a row of the table CollectionEntity.

#include "EditorOrm/OrmModel/projectModel/CBaseCollectionEntity.h"

namespace OrmModel
{
class CCollectionEntity : public BaseObjects::CBaseCollectionEntity
{
};
} // namespace OrmModel
