#pragma once

// The model class of a row of the table ManyToManyAssociationField.

#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociationField.h"

namespace OrmModel
{
class CManyToManyAssociationField : public BaseObjects::CBaseManyToManyAssociationField
{
};
} // namespace OrmModel
