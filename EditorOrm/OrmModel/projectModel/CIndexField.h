#pragma once

// The model class of a row of the table IndexField.

#include "EditorOrm/OrmModel/projectModel/CBaseIndexField.h"

namespace OrmModel
{
class CIndexField : public BaseObjects::CBaseIndexField
{
};
} // namespace OrmModel
