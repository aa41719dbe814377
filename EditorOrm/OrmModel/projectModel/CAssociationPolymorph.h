#pragma once

// The model class of a row of the table AssociationPolymorph.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociationPolymorph.h"

namespace OrmModel
{
class CAssociationPolymorph : public BaseObjects::CBaseAssociationPolymorph
{
};
} // namespace OrmModel
