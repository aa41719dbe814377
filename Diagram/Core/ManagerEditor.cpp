#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerDraw.h"

namespace Diagram
{
void CManagerEditor::SetDiagram(CDiagram* diagram)
{
    if (diagram == m_diagram)
        return;
    m_diagram = diagram;
    if (!diagram)
        return;
    if (m_renderer)
        m_renderer->SetManagerDiagram(diagram);
    diagram->SetManagerEditor(this);
}
} // namespace Diagram
