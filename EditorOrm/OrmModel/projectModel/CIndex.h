#pragma once

// The model class of a row of the table Index.

#include "EditorOrm/OrmModel/projectModel/CBaseIndex.h"

namespace OrmModel
{
class CIndex : public BaseObjects::CBaseIndex
{
};
} // namespace OrmModel
