/*
 * Keeps controllers under string names and answers lookups, with other collections attached as
 * places to search further. A registered controller is held twice: in a map by name, where one
 * controller can have several names, and in a vector in order of registration, which drives
 * events. Attached collections are asked after the own map, in the order they were attached, and
 * pass the question on to their own attachments.
 */
#include "vkCore/vkControllers/controller/controllerCollection.h"

#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>

namespace Velkor
{
namespace Controllers
{

CControllerCollection::~CControllerCollection()
{
    m_attached.clear();
    m_registered.clear();
    m_controllers.clear();
}

IController& CControllerCollection::RegisterExistingController(XController controller, const char* id,
                                                               const char* alias)
{
    // Without an id the key is the type name of IController, not of the controller's own class, so
    // a collection takes one such controller.
    const XString key(id ? id : typeid(IController).name());
    if (!VK_CHECK(controller.get() != nullptr, "RegisterExistingController"))
        VK_THROW_EXCEPTION_MSG("Controller [%s] is empty", key.GetString());
    if (m_controllers.find(key) != m_controllers.end())
        VK_THROW_EXCEPTION_MSG("Controller [%s] already exists in controllers map", key.GetString());
    m_controllers[key] = controller;
    m_registered.push_back(controller);
    // Unlike the id, the alias is not checked: a name already in the map now leads to this
    // controller.
    if (alias)
        m_controllers[XString(alias)] = controller;
    controller->SetOwnerControllerCollection(this);
    return *controller;
}

void CControllerCollection::RegisterAliasForController(const char* alias, const char* id)
{
    // Looks in the own map alone, so a controller of an attached collection cannot be given an
    // alias here.
    auto original = m_controllers.find(XString(id));
    if (original == m_controllers.end())
        VK_THROW_EXCEPTION_MSG("Invalid original controller id [%s]", id);
    if (m_controllers.find(XString(alias)) != m_controllers.end())
        VK_THROW_EXCEPTION_MSG(
            "Controller of this type already registered. Controller [%s] already exists in controllers map", alias);
    XController controller = original->second;
    m_controllers[XString(alias)] = controller;
}

IController* CControllerCollection::GetControllerIfExists(const char* name) const
{
    auto found = m_controllers.find(XString(name));
    if (found != m_controllers.end())
        return found->second.get();
    // The search goes down through attachments of attachments, so collections must not be attached
    // in a loop.
    for (const XControllerCollection& attached : m_attached)
        if (IController* controller = attached->GetControllerIfExists(name))
            return controller;
    return nullptr;
}

IController& CControllerCollection::GetController(const char* name) const
{
    IController* controller = GetControllerIfExists(name);
    if (!controller)
        VK_THROW_EXCEPTION_MSG("Controller [%s] doesn't exist in controllers map", name);
    return *controller;
}

bool CControllerCollection::HasController(const char* name) const
{
    return GetControllerIfExists(name) != nullptr;
}

void CControllerCollection::SendControllerEvent(int event)
{
    // Goes over the registrations, not the map, so a controller with three names gets the event
    // once. A handler must not register in this collection, as the vector could reallocate under
    // the loop.
    for (const XController& controller : m_registered)
        controller->onControllerEvent(event);
    for (const XControllerCollection& attached : m_attached)
        attached->SendControllerEvent(event);
}

void CControllerCollection::AttachCollection(XControllerCollection collection)
{
    m_attached.push_back(collection);
}

void CControllerCollection::DetachCollection(XControllerCollection collection)
{
    // Compares by address and stops at the first match, so a collection attached twice stays
    // attached once.
    auto found = std::find_if(m_attached.begin(), m_attached.end(),
                              [&](const XControllerCollection& c) { return c.get() == collection.get(); });
    if (found == m_attached.end())
        VK_THROW_EXCEPTION_MSG("Can't find required collection for removal");
    m_attached.erase(found);
}

void CControllerCollection::DetachAllCollections()
{
    m_attached.clear();
}

} // namespace Controllers
} // namespace Velkor
