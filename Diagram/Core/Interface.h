#pragma once

#include "Diagram/Core/AddressSet.h"

#include <vector>

// The objects that hold one interface, each once, in ascending order of address. Nearly always
// that is its one owner.
template <class TObject>
using CInterfaceObjects = CAddressSet<TObject>;

// Base of every capability interface: the objects that currently hold it.
template <class TObject>
class Interface
{
public:
    virtual ~Interface() = default;

    // A copy, in ascending order of address: an object may leave while the list is walked.
    std::vector<TObject*> GetObjects() const { return m_objects.List(); }
    void InsertObject(TObject* object) { m_objects.Insert(object); }
    void EraseObject(TObject* object) { m_objects.Erase(object); }

    // One interface slot of an object: the registered interface or null. Not polymorphic, so that
    // a slot takes no more than its pointer; no slot is deleted on its own.
    template <class P, class A = void, class B = void>
    class Declaration
    {
    public:
        P m_interface = nullptr;

    protected:
        ~Declaration() = default;
    };

protected:
    CInterfaceObjects<TObject> m_objects;
};

// Adds the owner: the first object that registered the interface. On destruction the
// interface leaves every object that still holds it.
template <class I, class TObject>
class InterfaceConcrete : public Interface<TObject>
{
public:
    ~InterfaceConcrete() override
    {
        this->m_objects.ForEach([](TObject* object) { object->SetInterface(static_cast<I*>(nullptr)); });
    }

    TObject* GetOwner() const { return m_owner; }
    void SetOwner(TObject* owner) { m_owner = owner; }

protected:
    TObject* m_owner = nullptr;
};
