#pragma once

// The model class of a row of the table Association.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociation.h"

namespace OrmModel
{
class CAssociation : public BaseObjects::CBaseAssociation
{
};
} // namespace OrmModel
