/*
 * Defines what a controller is and how controllers find each other through a collection.
 * Registering hands the controller a pointer to the collection, and a controller built on
 * CControllerBase then uses it to reach its neighbours by type. Typed lookups turn the type into
 * its typeid name, so a controller is found by type when it was registered under GetTypeName of
 * that same type.
 */
#pragma once

// Controllers and the collection that holds them by name (a run-time type name, or an alias).

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <typeinfo>
#include <vector>

namespace Velkor
{
namespace Controllers
{

class CControllerCollection;

class IController
{
public:
    virtual ~IController() {}
    virtual void SetOwnerControllerCollection(CControllerCollection* collection) = 0;
    virtual void onControllerEvent(int event) {}
};

typedef boost::shared_ptr<IController> XController;
typedef boost::shared_ptr<CControllerCollection> XControllerCollection;

class CControllerCollection
{
public:
    CControllerCollection() {}
    ~CControllerCollection();
    // Controllers point back to their collection, so a copy would hold controllers that still name
    // the first one as owner.
    VK_NO_COPY(CControllerCollection);

    IController& RegisterExistingController(XController controller, const char* id, const char* alias = nullptr);
    void RegisterAliasForController(const char* alias, const char* id);

    IController* GetControllerIfExists(const char* name) const;
    IController& GetController(const char* name) const;
    bool HasController(const char* name) const;

    void SendControllerEvent(int event);

    void AttachCollection(XControllerCollection collection);
    void DetachCollection(XControllerCollection collection);
    void DetachAllCollections();

    template <class T>
    T& GetController() const
    {
        const char* typeName = typeid(T).name();
        IController& controller = GetController(typeName);
        // A name is no proof of type, so the cast is checked. A static_cast could not go down from
        // a virtual base anyway.
        T* typed = dynamic_cast<T*>(&controller);
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Can't cast controller to required type [%s]", typeName);
        return *typed;
    }

    // The name a controller class is registered under and looked up by.
    template <class T>
    static const char* GetTypeName()
    {
        return typeid(T).name();
    }

private:
    // Declared in the order they are released: attached collections, list, map.
    std::map<XString, XController> m_controllers;
    // One entry per registration, without aliases; it also keeps a controller alive whose name was
    // taken over in the map.
    std::vector<XController> m_registered;
    std::list<XControllerCollection> m_attached;
};

// The virtual base lets a controller also implement interfaces that derive virtually from
// IController and still have a single IController part.
class CControllerBase : public virtual IController
{
public:
    explicit CControllerBase(CControllerCollection* owner = nullptr) : m_owner(owner) {}
    virtual ~CControllerBase() {}

    void SetOwnerControllerCollection(CControllerCollection* collection) override { m_owner = collection; }
    void onControllerEvent(int event) override {}
    virtual void onControllerReserved() {}

    CControllerCollection* GetOwnerControllerCollection() const { return m_owner; }

    template <class T>
    T& GetController() const
    {
        if (!m_owner)
            VK_THROW_EXCEPTION_MSG("Missing CollectionContainer for specified controller.");
        return m_owner->GetController<T>();
    }

private:
    // Does not keep the collection alive; null until registration unless given to the constructor.
    CControllerCollection* m_owner;
};

} // namespace Controllers
} // namespace Velkor
