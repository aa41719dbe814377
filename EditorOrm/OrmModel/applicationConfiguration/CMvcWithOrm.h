#pragma once

// The model class of a row of the table MvcWithOrm.

#include "EditorOrm/OrmModel/applicationConfiguration/CBaseMvcWithOrm.h"

namespace OrmModel
{
class CMvcWithOrm : public BaseObjects::CBaseMvcWithOrm
{
};
} // namespace OrmModel
