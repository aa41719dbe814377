// Each modal box or menu is closed from a zero-time timer, as a user would close it.

#include "Diagram/Extension/ManagerEditorQt.h"
#include "testing/vkTestRuntimeFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Diagram;
using namespace Diagram::Extension;

namespace
{
class Editor : public CManagerEditorQt
{
public:
    Editor() : CManagerEditorQt(true, nullptr) {}
};
} // namespace

// Each case pairs a flags value with the buttons, icon and answer expected of it. The answer
// follows the button clicked: Ok gives 1, Cancel 2, Yes 3 and No 4, so the four cases reach each
// answer once.
TEST(QtEditorMessages, ButtonsIconsAndAnswers)
{
    struct Case
    {
        unsigned int flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton click;
        unsigned int answer;
    };
    for (Case const& c :
         {Case{0x00, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, 1},
          Case{0x14, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical, QMessageBox::Cancel, 2},
          Case{0x21, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, 3},
          Case{0x2A, QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No, QMessageBox::Information, QMessageBox::No,
               4}})
    {
        Editor editor;
        // No case expects NoButton, so a box that never came up fails the comparison of buttons.
        QMessageBox::StandardButtons shown = QMessageBox::NoButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        // OnShowMessage blocks until the box closes, so the timer is set first and fires in the
        // box's own event loop. The reference captures hold because these locals outlive that
        // call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->standardButtons();
            icon = box->icon();
            title = box->windowTitle();
            // The click comes last because it closes the box, which must not be read afterwards.
            box->button(c.click)->click();
        });
        EXPECT_EQ(editor.OnShowMessage("Caption", "Text", c.flags), c.answer) << c.flags;
        EXPECT_EQ(shown, c.buttons) << c.flags;
        EXPECT_EQ(icon, c.icon) << c.flags;
        EXPECT_EQ(title.toStdString(), "Caption");
    }
}

TEST(QtEditorMessages, MenusCarryItemIdsAndMissingCallbacks)
{
    Editor editor;
    void* menu = editor.OnContextMenuCreate();
    EXPECT_TRUE(editor.OnContextMenuIsEmpty(menu));
    editor.OnContextMenuAppendItem(menu, 25681, "First", 0, false);
    editor.OnContextMenuAppendSeparator(menu);
    editor.OnContextMenuAppendItem(menu, 25682, "Second", 0, false);
    // An item whose callback name is not known still takes a place in the menu, with a text that
    // names it.
    editor.OnContextMenuAppendItemCallback(menu, 7, "doIt");
    void* sub = editor.OnContextMenuCreateSubMenu(menu, "More", 0);
    ASSERT_NE(sub, nullptr);
    // The five actions are First, the separator, Second, the missing callback and the submenu, at
    // indexes 0 to 4.
    QList<QAction*> const actions = static_cast<QMenu*>(menu)->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[3]->text().toStdString(), "Missing callback [doIt]");
    EXPECT_FALSE(editor.OnContextMenuIsEmpty(menu));
    EXPECT_FALSE(editor.OnContextMenuIsEmpty(nullptr));
    EXPECT_EQ(editor.OnContextMenuShow(CPosition(0, 0), nullptr), 0);

    // Return triggers the active action, so choosing index 2 must give back the id 25682.
    QTimer::singleShot(0, [&] {
        auto* shown = static_cast<QMenu*>(menu);
        shown->setActiveAction(actions[2]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(shown, &enter);
    });
    EXPECT_EQ(editor.OnContextMenuShow(CPosition(0, 0), menu), 25682);
    // Closing without a choice gives 0, the same answer as for a null menu.
    QTimer::singleShot(0, [&] { static_cast<QMenu*>(menu)->close(); });
    EXPECT_EQ(editor.OnContextMenuShow(CPosition(0, 0), menu), 0);
    editor.OnContextMenuDestroy(menu);
}

int main(int argc, char** argv)
{
    // Qt reads the platform when the application is constructed, so this comes first. The last
    // argument 0 keeps a platform already set by the caller.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    VkTest::CStartupRuntimeFolder runtime;
    runtime.Provide();
    QApplication app(argc, argv);
    runtime.Withdraw();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
