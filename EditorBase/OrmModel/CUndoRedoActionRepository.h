#pragma once

// The repository of the table UndoRedoAction.

#include "EditorBase/OrmModel/CUndoRedoActionBaseRepository.h"

namespace OrmModel
{
class CUndoRedoActionRepository : public BaseObjects::CUndoRedoActionBaseRepository
{
};
} // namespace OrmModel
