#include "Logic/diagramLogic/diagramGroupInitter.h"

#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/Object.h"
#include "Diagram/Core/PointerSet.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"

namespace Logic
{

void stDiagramLoaderGroupInitter::CheckOrAddObjtoInit(Diagram::CObject* object)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Missing Object pointer!");
    if (object->IsInitialized())
        return;
    const long parentUid =
        object->GetParent() ? static_cast<long>(object->GetParent()->GetUID()) : Velkor::kNullInteger;
    if (m_setRegisteredUIDs.count(parentUid) == 0)
        m_lstObjectsToInit.push_back(object);
    m_setRegisteredUIDs.insert(static_cast<long>(object->GetUID()));
}

namespace
{
// True when an Init of the object would change nothing: it is initialised, updates are held (so
// its Init only queues its subtree's updates), and it or an ancestor was initialised earlier in
// this run, whose update walk queued its whole subtree already.
bool CoveredByEarlierInit(Diagram::CObject* object, const CPointerSet<const Diagram::CObject>& done)
{
    if (!object->IsInitialized())
        return false;
    Diagram::CManagerEditor* editor = object->GetManagerEditor();
    Diagram::IManagerEditorUpdate* update = editor ? editor->GetAs<Diagram::IManagerEditorUpdate>() : nullptr;
    if (!update || update->GetDisableCount() == 0)
        return false;
    for (const Diagram::CObject* o = object; o; o = o->GetParent())
        if (done.Contains(o))
            return true;
    return false;
}
} // namespace

void stDiagramLoaderGroupInitter::InitAllRequired()
{
    const std::list<Diagram::CObject*> objects = m_lstObjectsToInit;
    CPointerSet<const Diagram::CObject> done;
    for (Diagram::CObject* object : objects)
    {
        if (CoveredByEarlierInit(object, done))
            continue;
        object->Init();
        done.Insert(object);
    }
}

void stDiagramLoaderGroupInitter::Clear()
{
    m_setRegisteredUIDs.clear();
    m_lstObjectsToInit.clear();
}

} // namespace Logic
