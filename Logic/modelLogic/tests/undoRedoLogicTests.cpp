// The undo/redo log's switches and its refusals that need no store.
#include "Logic/modelLogic/undoRedoLogic.h"

#include "vkLibraries/vkOrm/tests/ormTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Logic::CUndoRedoLogic;

TEST(UndoRedoLogic, OneLogPerProcessNotReplayingAndSwitchedOnPerProject)
{
    CUndoRedoLogic& logic = CUndoRedoLogic::Instance();
    EXPECT_EQ(&logic, &CUndoRedoLogic::Instance());
    EXPECT_FALSE(logic.IsReplaying());
    EXPECT_STREQ("Logic::CUndoRedoLogic", logic.metaObject()->className());

    EXPECT_FALSE(logic.IsAllowedUndoRedoForProject(7));
    const bool anyBefore = logic.IsAllowedUndoRedoForAnyProject();
    logic.TurnUndoRedoOnOff(7, true);
    logic.TurnUndoRedoOnOff(7, true);
    EXPECT_TRUE(logic.IsAllowedUndoRedoForProject(7));
    EXPECT_TRUE(logic.IsAllowedUndoRedoForAnyProject());
    EXPECT_FALSE(logic.IsAllowedUndoRedoForProject(8));
    logic.TurnUndoRedoOnOff(7, false);
    EXPECT_FALSE(logic.IsAllowedUndoRedoForProject(7));
    EXPECT_EQ(anyBefore, logic.IsAllowedUndoRedoForAnyProject());
    logic.TurnUndoRedoOnOff(9, false);
    EXPECT_FALSE(logic.IsAllowedUndoRedoForProject(9));
}

TEST(UndoRedoLogic, NullObjectIsRefusedEvenWhileReplaying)
{
    CUndoRedoLogic& logic = CUndoRedoLogic::Instance();
    EXPECT_EQ("Can't save state of NULL object",
              OrmTest::ThrownMessage([&] { logic.SaveObjectState(nullptr, 1, CUndoRedoLogic::enmActionInsert); }));
    logic.SetReplaying(true);
    EXPECT_EQ("Can't save state of NULL object",
              OrmTest::ThrownMessage([&] { logic.SaveObjectState(nullptr, 1, CUndoRedoLogic::enmActionInsert); }));
    logic.SetReplaying(false);
}
} // namespace
