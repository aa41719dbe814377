#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// The objects that hold one interface, each once, in ascending order of address. Nearly always
// that is its one owner, kept in place; only a second object makes a list on the heap.
template <class TObject>
class CInterfaceObjects
{
public:
    using list_type = std::vector<TObject*>;

    list_type List() const
    {
        if (m_more)
            return *m_more;
        return m_one ? list_type{m_one} : list_type();
    }
    size_t Size() const { return m_more ? m_more->size() : (m_one ? 1 : 0); }
    bool Contains(TObject* object) const
    {
        if (!m_more)
            return object && object == m_one;
        return std::binary_search(m_more->begin(), m_more->end(), object, Less);
    }
    void Insert(TObject* object)
    {
        if (!object || Contains(object))
            return;
        if (!m_more && !m_one)
        {
            m_one = object;
            return;
        }
        if (!m_more)
        {
            m_more.reset(new list_type{m_one});
            m_one = nullptr;
        }
        m_more->insert(std::lower_bound(m_more->begin(), m_more->end(), object, Less), object);
    }
    void Erase(TObject* object)
    {
        if (!m_more)
        {
            if (object == m_one)
                m_one = nullptr;
            return;
        }
        auto found = std::lower_bound(m_more->begin(), m_more->end(), object, Less);
        if (found != m_more->end() && *found == object)
            m_more->erase(found);
    }

private:
    static bool Less(TObject* a, TObject* b) { return std::less<TObject*>()(a, b); }

    TObject* m_one = nullptr;
    std::unique_ptr<list_type> m_more;
};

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

    // One interface slot of an object: the registered interface or null.
    template <class P, class A = void, class B = void>
    class Declaration
    {
    public:
        virtual ~Declaration() = default;
        P m_interface = nullptr;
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
        for (TObject* object : this->m_objects.List())
            object->SetInterface(static_cast<I*>(nullptr));
    }

    TObject* GetOwner() const { return m_owner; }
    void SetOwner(TObject* owner) { m_owner = owner; }

protected:
    TObject* m_owner = nullptr;
};
