#pragma once

// The object factory of a model: by entity type key, a function that creates an object of the
// entity's model class and one that creates an empty list for its objects.
//
// The list is the ORM's list of IOrmObject: a typed list of one model class is another
// instance of the list template, never taken for this one. Typed list handles are filled
// from it element by element, and the typed list checks each element's class as it is added.

#include "vkLibraries/vkOrm/interfaces/ormHandles.h"
#include "vkCore/vkExceptions/exception.h"

#include <functional>
#include <map>
#include <utility>

namespace Velkor
{
namespace Orm
{
template <class TMemoryManager>
class COrmObjectFactory : public IOrmObjectFactory
{
public:
    typedef IOrmObject* (*create_object_function)();
    typedef COrmObjectBaseArray* (*create_array_function)();

    COrmObjectFactory() {}
    COrmObjectFactory(const COrmObjectFactory&) = delete;
    COrmObjectFactory& operator=(const COrmObjectFactory&) = delete;

    // Files the model class T under the key; a second registration of the key replaces the first.
    template <class T>
    void RegisterType(StaticObjectType type)
    {
        m_types[type] = std::make_pair(&CreateObjectOf<T>, GetCreateOrmArrayFuction<T>());
    }
    template <class T>
    static create_array_function GetCreateOrmArrayFuction()
    {
        return &CreateArrayOf<T>;
    }

    IOrmObject* CreateOrmObject(StaticObjectType type) const override
    {
        auto found = m_types.find(type);
        if (found == m_types.end())
            VK_THROW_EXCEPTION_MSG("CreateOrmObject failed. Unknown class name [%ts]", XString(type ? type : "(null)"));
        return found->second.first();
    }
    COrmObjectBaseArray* CreateOrmObjectArray(StaticObjectType type) const override
    {
        auto found = m_types.find(type);
        if (found == m_types.end())
            VK_THROW_EXCEPTION_MSG("CreateOrmObject failed. Unknown class name [%ts]", XString(type ? type : "(null)"));
        return found->second.second();
    }
    size_t GetSize() const { return m_types.size(); }

private:
    template <class T>
    static IOrmObject* CreateObjectOf()
    {
        TMemoryManager::Instance();
        return new T();
    }
    template <class T>
    static COrmObjectBaseArray* CreateArrayOf()
    {
        TMemoryManager::Instance();
        return new COrmObjectBaseArray();
    }

    std::map<StaticObjectType, std::pair<create_object_function, create_array_function>, std::less<const void*>>
        m_types;
};
} // namespace Orm
} // namespace Velkor
