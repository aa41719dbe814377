#pragma once

// The model class of a row of the table AttributeType.

#include "EditorBase/OrmModel/ormAttribute/CBaseAttributeType.h"

namespace OrmModel
{
class CAttributeType : public BaseObjects::CBaseAttributeType
{
};
} // namespace OrmModel
