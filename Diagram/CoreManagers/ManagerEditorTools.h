#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Key.h"

namespace Diagram
{
class CManagerEditor;

// The editor's tools part.
class IManagerEditorTools : public InterfaceConcrete<IManagerEditorTools, CManagerEditor>
{
public:
    IManagerEditorTools(CManagerEditor* editor, bool modelReadOnly);
    ~IManagerEditorTools() override;

    bool IsKeyPressed(CKey const& key) const { return false; }
    void SetModelReadOnly(bool readOnly) { m_modelReadOnly = readOnly; }
    bool IsModelReadOnly() const { return m_modelReadOnly; }

private:
    bool m_modelReadOnly = false;
};
} // namespace Diagram
