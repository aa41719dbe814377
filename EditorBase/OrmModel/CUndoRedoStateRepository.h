#pragma once

// The repository of the table UndoRedoState.

#include "EditorBase/OrmModel/CUndoRedoStateBaseRepository.h"

namespace OrmModel
{
class CUndoRedoStateRepository : public BaseObjects::CUndoRedoStateBaseRepository
{
};
} // namespace OrmModel
