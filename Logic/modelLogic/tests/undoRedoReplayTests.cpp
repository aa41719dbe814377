// Undo and redo replayed on a unique in-memory store: application-setting rows changed inside
// store transactions, the log written by the recording step, the position read back with the
// sqlite3 tool from a copy of the store.
#include "Logic/modelLogic/undoRedoLogic.h"

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "Logic/modelLogic/tests/frameworkTestSupport.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Logic::CUndoRedoLogic;
const long s_project = 41;

struct stReplayStore
{
    explicit stReplayStore(const char* name) : store(name), em(store)
    {
        const ModelTest::stDoctrineSymfony frameworks;
        frameworks.Configure(cfg);
        setting->SetName("naming");
        setting->SetValue("camelCase");
        setting->SetProjectCfg(cfg);
        for (Velkor::Orm::IOrmObject* object : std::vector<Velkor::Orm::IOrmObject*>{
                 frameworks.orm.GetPtr(), frameworks.mvc.GetPtr(), cfg.GetPtr(), setting.GetPtr()})
            em.Persist(object);
        em.Flush();
        logic.TurnUndoRedoOnOff(s_project, true);
        QObject::connect(&logic, &CUndoRedoLogic::onUndoRedoLogChanged, &logic, [this](bool back, bool forward) {
            emitted.push_back(std::string(back ? "back" : "-") + "/" + (forward ? "forward" : "-"));
        });
    }
    ~stReplayStore()
    {
        logic.TurnUndoRedoOnOff(s_project, false);
        QObject::disconnect(&logic, &CUndoRedoLogic::onUndoRedoLogChanged, &logic, nullptr);
    }

    // One store transaction of recorded updates; its id.
    long Transaction(const std::vector<std::pair<const char*, const char*>>& changes)
    {
        auto transaction = em.CreateTransaction();
        const long id = em.GetDatabaseConnection()->GetMainTransactionId();
        for (const auto& change : changes)
        {
            if (std::string(change.first) == "name")
                setting->SetName(change.second);
            else
                setting->SetValue(change.second);
            em.Persist(setting.GetPtr());
            logic.SaveObjectState(setting.GetPtr(), s_project, CUndoRedoLogic::enmActionUpdate);
            em.Flush();
        }
        transaction->CommitTransaction();
        return id;
    }
    std::vector<std::string> Rows(const std::string& sql) { return store.keeper.Rows(sql.c_str()); }
    std::vector<std::string> Settings() { return Rows("SELECT name, value FROM ApplicationSetting ORDER BY id"); }

    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager em;
    CUndoRedoLogic& logic = CUndoRedoLogic::Instance();
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XApplicationSetting setting{new OrmModel::CApplicationSetting()};
    std::vector<std::string> emitted;
};

} // namespace

TEST(UndoRedoReplay, UndoAppliesATransactionBackwardsAndRedoForwards)
{
    stReplayStore s("undoRedoReplay");
    EXPECT_FALSE(s.logic.DoUndoRedo(s.em, s_project, true));
    EXPECT_TRUE(s.emitted.empty());

    const long t = s.Transaction({{"name", "style"}, {"value", "Pascal, Case"}});
    EXPECT_EQ(s.Rows("SELECT count(*) FROM UndoRedoAction WHERE transactionId = " + std::to_string(t)),
              std::vector<std::string>{"2"});
    EXPECT_FALSE(s.logic.DoUndoRedo(s.em, s_project, false));
    s.emitted.clear();

    // Backwards: the second change's original state, then the first's. Forwards the reverse.
    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, true));
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"naming|camelCase"});
    EXPECT_EQ(s.emitted, std::vector<std::string>{"-/forward"});
    EXPECT_FALSE(s.logic.DoUndoRedo(s.em, s_project, true));

    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, false));
    // The value with a comma survives the state text.
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"style|Pascal, Case"});
    EXPECT_EQ(s.emitted.back(), "back/-");

    s.emitted.clear();
    s.logic.UpdateUndoRedoState(s.em, s_project);
    EXPECT_EQ(s.emitted, std::vector<std::string>{"back/-"});
}

TEST(UndoRedoReplay, ChangeAfterUndoDropsTheUndoneTransactions)
{
    stReplayStore s("undoRedoDrop");
    const long first = s.Transaction({{"value", "one"}});
    const long second = s.Transaction({{"value", "two"}});
    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, true));
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"naming|one"});

    // The position, read from a copy of the store.
    QTemporaryDir folder;
    const std::string copy = folder.path().toStdString() + "/copy.sqlite";
    ASSERT_EQ(OrmWriteTest::WriteStoreCopy(*s.em.GetDatabaseConnection(), copy), "");
    EXPECT_EQ(std::to_string(second - 1) + ".5\n",
              ModelTest::CommandOutput("sqlite3 '" + copy +
                                       "' 'SELECT transactionId FROM UndoRedoState WHERE projectId = 41'"));
    EXPECT_EQ("naming|one\n",
              ModelTest::CommandOutput("sqlite3 '" + copy + "' 'SELECT name, value FROM ApplicationSetting'"));

    const long third = s.Transaction({{"value", "three"}});
    EXPECT_EQ(s.Rows("SELECT transactionId FROM UndoRedoAction ORDER BY id"),
              (std::vector<std::string>{std::to_string(first), std::to_string(third)}));
    EXPECT_TRUE(s.Rows("SELECT * FROM UndoRedoState").empty());
    EXPECT_FALSE(s.logic.DoUndoRedo(s.em, s_project, false));
    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, true));
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"naming|one"});
    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, true));
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"naming|camelCase"});

    s.logic.ResetUndoRedo(s.em, s_project);
    EXPECT_TRUE(s.Rows("SELECT * FROM UndoRedoAction").empty());
    EXPECT_EQ(s.emitted.back(), "-/-");
}

TEST(UndoRedoReplay, InsertAndDeleteAreReplayedAndUnknownActionsRefused)
{
    stReplayStore s("undoRedoInsertDelete");
    long t = 0;
    {
        auto transaction = s.em.CreateTransaction();
        t = s.em.GetDatabaseConnection()->GetMainTransactionId();
        OrmModel::XApplicationSetting added(new OrmModel::CApplicationSetting());
        added->SetName("added");
        added->SetValue("a,b");
        added->SetProjectCfg(s.cfg);
        s.em.Persist(added.GetPtr());
        s.em.Flush();
        s.logic.SaveObjectState(added.GetPtr(), s_project, CUndoRedoLogic::enmActionInsert);
        s.logic.SaveObjectState(s.setting.GetPtr(), s_project, CUndoRedoLogic::enmActionDelete);
        s.em.Remove(s.setting.GetPtr());
        s.em.Flush();
        transaction->CommitTransaction();
    }
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"added|a,b"});
    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, true));
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"naming|camelCase"});
    ASSERT_TRUE(s.logic.DoUndoRedo(s.em, s_project, false));
    EXPECT_EQ(s.Settings(), std::vector<std::string>{"added|a,b"});

    s.em.GetDatabaseConnection()->ExecFmt("UPDATE UndoRedoAction SET action='rename' WHERE transactionId=%d", t);
    EXPECT_EQ("Unknown operation [rename]", OrmTest::ThrownMessage([&] { s.logic.DoUndoRedo(s.em, s_project, true); }));
    // The position did not move, and foreign keys are checked again.
    EXPECT_EQ(s.Rows("SELECT transactionId FROM UndoRedoState"), std::vector<std::string>{std::to_string(t) + ".5"});
    Velkor::Database::CConnection* connection = s.em.GetDatabaseConnection();
    ASSERT_TRUE(connection->Query("PRAGMA foreign_keys"));
    EXPECT_EQ("1", std::string(connection->GetRowData(size_t(0), size_t(0)).GetString()));

    EXPECT_EQ("Project [42] doesn't have undo/redo turned on",
              OrmTest::ThrownMessage([&] { s.logic.DoUndoRedo(s.em, 42, true); }));
}
