#pragma once

// The repository of the table UndoRedoAction: the newest record of the undo/redo log.

#include "EditorBase/OrmModel/CUndoRedoActionBaseRepository.h"

namespace OrmModel
{
class CUndoRedoActionRepository : public BaseObjects::CUndoRedoActionBaseRepository
{
public:
    // The action with the highest id over all projects, or an empty handle.
    XUndoRedoAction GetLastAction();
    // Whether the newest action concerns that object and action (texts byte for byte).
    bool ExistsLastAction(XString objectName, long objectId, XString action);
};
} // namespace OrmModel
