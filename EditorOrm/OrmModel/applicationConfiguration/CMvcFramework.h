#pragma once

// The model class of a row of the table MvcFramework.

#include "EditorOrm/OrmModel/applicationConfiguration/CBaseMvcFramework.h"

namespace OrmModel
{
class CMvcFramework : public BaseObjects::CBaseMvcFramework
{
};
} // namespace OrmModel
