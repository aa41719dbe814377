#pragma once

// The model class of a row of the table Embedded.

#include "EditorOrm/OrmModel/projectModel/CBaseEmbedded.h"

namespace OrmModel
{
class CEmbedded : public BaseObjects::CBaseEmbedded
{
};
} // namespace OrmModel
