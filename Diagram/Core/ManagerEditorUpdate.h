#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/PointerSet.h"

#include <cstdint>
#include <vector>

namespace Diagram
{
class CManagerEditor;
class CObject;

// One call of a nesting disable switch over count: a disable counts up, an enable counts down.
// True for the enable that ends the outermost disable (the count is then 0); an enable with no
// disable open leaves the count alone and fails the check named what.
bool EndsOutermostDisable(int32_t& count, bool enable, char const* what);

// The editor's update part: while disabled (counted), objects asking for an update are
// queued once each, in first-request order, and updated when the last level is lifted.
class IManagerEditorUpdate : public InterfaceConcrete<IManagerEditorUpdate, CManagerEditor>
{
public:
    explicit IManagerEditorUpdate(CManagerEditor* editor);
    ~IManagerEditorUpdate() override;

    int32_t GetDisableCount() const { return m_disableCount; }
    void EnableUpdate(bool enable);
    void AddObjectForUpdate(CObject* object);
    void RemoveObjectForUdpate(CObject* object);

private:
    // In request order; a removed object's entry is null.
    std::vector<CObject*> m_queue;
    CPointerSet<CObject> m_queued;
    int32_t m_disableCount = 0;
    bool m_running = false;
    // The queue being run; objects removed meanwhile are dropped from it.
    CPointerSet<CObject>* m_runSet = nullptr;
};
} // namespace Diagram
