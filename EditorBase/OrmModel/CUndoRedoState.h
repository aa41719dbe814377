#pragma once

// The model class of a row of the table UndoRedoState.

#include "EditorBase/OrmModel/CBaseUndoRedoState.h"

namespace OrmModel
{
class CUndoRedoState : public BaseObjects::CBaseUndoRedoState
{
};
} // namespace OrmModel
