#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/Object.h"

#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>

namespace Diagram
{
IManagerEditorUpdate::IManagerEditorUpdate(CManagerEditor* editor)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorUpdate::~IManagerEditorUpdate() = default;

bool EndsOutermostDisable(int32_t& count, bool enable, char const* what)
{
    if (!enable)
    {
        ++count;
        return false;
    }
    if (count >= 2)
    {
        --count;
        return false;
    }
    if (count <= 0)
    {
        VK_CHECK(false, what);
        return false;
    }
    count = 0;
    return true;
}

void IManagerEditorUpdate::EnableUpdate(bool enable)
{
    if (m_running || !EndsOutermostDisable(m_disableCount, enable, "EnableUpdate"))
        return;
    // The run takes the queue over; an object removed meanwhile leaves runSet and is skipped.
    std::vector<CObject*> queue;
    queue.swap(m_queue);
    CPointerSet<CObject> runSet;
    runSet.Swap(m_queued);
    m_running = true;
    m_runSet = &runSet;
    struct Reset
    {
        IManagerEditorUpdate* part;
        ~Reset()
        {
            part->m_running = false;
            part->m_runSet = nullptr;
        }
    } reset{this};
    for (CObject* object : queue)
        if (object && runSet.Contains(object))
            object->Update();
}

void IManagerEditorUpdate::AddObjectForUpdate(CObject* object)
{
    if (!object || !object->IsInitialized())
        return;
    if (!m_queued.Insert(object))
        return;
    m_queue.push_back(object);
}

void IManagerEditorUpdate::RemoveObjectForUdpate(CObject* object)
{
    if (m_runSet)
        m_runSet->Erase(object);
    if (!m_queued.Erase(object))
        return;
    auto found = std::find(m_queue.begin(), m_queue.end(), object);
    if (found != m_queue.end())
        *found = nullptr;
}
} // namespace Diagram
