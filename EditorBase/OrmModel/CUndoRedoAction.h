#pragma once

// The model class of a row of the table UndoRedoAction.

#include "EditorBase/OrmModel/CBaseUndoRedoAction.h"

namespace OrmModel
{
class CUndoRedoAction : public BaseObjects::CBaseUndoRedoAction
{
};
} // namespace OrmModel
