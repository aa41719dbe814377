#pragma once

// The model class of a row of the table DeletedObject.

#include "EditorBase/OrmModel/CBaseDeletedObject.h"

namespace OrmModel
{
class CDeletedObject : public BaseObjects::CBaseDeletedObject
{
};
} // namespace OrmModel
