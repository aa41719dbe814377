#pragma once

// The model class of a row of the table ManyToManyAssociation.

#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociation.h"

namespace OrmModel
{
class CManyToManyAssociation : public BaseObjects::CBaseManyToManyAssociation
{
};
} // namespace OrmModel
