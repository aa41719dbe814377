#pragma once

namespace Diagram
{
class CDiagram;

// Base of the managers that work on one diagram (renderers, value stores, the editor).
class CManager
{
public:
    CManager() = default;
    CManager(CManager const&) = delete;
    CManager& operator=(CManager const&) = delete;
    virtual ~CManager() = default;

    CDiagram* GetDiagram() const { return m_diagram; }
    void SetManagerDiagram(CDiagram* diagram) { m_diagram = diagram; }

protected:
    CDiagram* m_diagram = nullptr;
};
} // namespace Diagram
