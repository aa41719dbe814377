#include "Diagram/Core/ManagerEditor.h"

namespace Diagram
{
IManagerEditorContextMenu::IManagerEditorContextMenu(CManagerEditor* editor)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorContextMenu::~IManagerEditorContextMenu() = default;
} // namespace Diagram
