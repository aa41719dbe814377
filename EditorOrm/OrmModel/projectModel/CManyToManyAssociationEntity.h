#pragma once

// The model class of a row of the table ManyToManyAssociationEntity.

#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociationEntity.h"

namespace OrmModel
{
class CManyToManyAssociationEntity : public BaseObjects::CBaseManyToManyAssociationEntity
{
};
} // namespace OrmModel
