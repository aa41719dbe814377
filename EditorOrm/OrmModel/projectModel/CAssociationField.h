#pragma once

// The model class of a row of the table AssociationField.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociationField.h"

namespace OrmModel
{
class CAssociationField : public BaseObjects::CBaseAssociationField
{
};
} // namespace OrmModel
