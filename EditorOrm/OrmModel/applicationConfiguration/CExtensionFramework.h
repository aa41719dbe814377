#pragma once

// The model class of a row of the table ExtensionFramework.

#include "EditorOrm/OrmModel/applicationConfiguration/CBaseExtensionFramework.h"

namespace OrmModel
{
class CExtensionFramework : public BaseObjects::CBaseExtensionFramework
{
};
} // namespace OrmModel
