#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Interface.h"

namespace Diagram
{
class CManagerEditor;

// The editor's context-menu part.
class IManagerEditorContextMenu : public InterfaceConcrete<IManagerEditorContextMenu, CManagerEditor>
{
public:
    explicit IManagerEditorContextMenu(CManagerEditor* editor);
    ~IManagerEditorContextMenu() override;
};
} // namespace Diagram
