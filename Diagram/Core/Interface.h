#pragma once

#include <set>

// Base of every capability interface: the objects that currently hold it.
template <class TObject>
class Interface
{
public:
    virtual ~Interface() = default;

    std::set<TObject*> const& GetObjects() const { return m_objects; }
    void InsertObject(TObject* object) { m_objects.insert(object); }
    void EraseObject(TObject* object) { m_objects.erase(object); }

    // One interface slot of an object: the registered interface or null.
    template <class P, class A = void, class B = void>
    class Declaration
    {
    public:
        virtual ~Declaration() = default;
        P m_interface = nullptr;
    };

protected:
    std::set<TObject*> m_objects;
};

// Adds the owner: the first object that registered the interface. On destruction the
// interface leaves every object that still holds it.
template <class I, class TObject>
class InterfaceConcrete : public Interface<TObject>
{
public:
    ~InterfaceConcrete() override
    {
        std::set<TObject*> const objects = this->m_objects;
        for (TObject* object : objects)
            object->SetInterface(static_cast<I*>(nullptr));
    }

    TObject* GetOwner() const { return m_owner; }
    void SetOwner(TObject* owner) { m_owner = owner; }

protected:
    TObject* m_owner = nullptr;
};
