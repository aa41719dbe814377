#pragma once

// The model class of a row of the table Collection.

#include "EditorOrm/OrmModel/projectModel/CBaseCollection.h"

namespace OrmModel
{
class CCollection : public BaseObjects::CBaseCollection
{
};
} // namespace OrmModel
