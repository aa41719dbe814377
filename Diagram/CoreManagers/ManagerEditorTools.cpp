#include "Diagram/Core/ManagerEditor.h"

namespace Diagram
{
IManagerEditorTools::IManagerEditorTools(CManagerEditor* editor, bool modelReadOnly) : m_modelReadOnly(modelReadOnly)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorTools::~IManagerEditorTools() = default;
} // namespace Diagram
