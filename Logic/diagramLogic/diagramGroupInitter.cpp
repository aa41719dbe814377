#include "Logic/diagramLogic/diagramGroupInitter.h"

#include "Diagram/Core/Object.h"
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

void stDiagramLoaderGroupInitter::InitAllRequired()
{
    const std::list<Diagram::CObject*> objects = m_lstObjectsToInit;
    for (Diagram::CObject* object : objects)
        object->Init();
}

void stDiagramLoaderGroupInitter::Clear()
{
    m_setRegisteredUIDs.clear();
    m_lstObjectsToInit.clear();
}

} // namespace Logic
