#pragma once

// Velkor::Containers::IConvertable: the polymorphic base whose GetAs casts to a
// requested type or raises "Can't cast object [<object type>/<IConvertable>] to type [<target>]".
// The static form takes a pointer and raises the same way for a null object, naming the
// interface in place of the object's type.

#include "vkCore/vkExceptions/exception.h"

#include <typeinfo>

namespace Velkor
{
namespace Containers
{
class IConvertable
{
public:
    virtual ~IConvertable() {}

    template <class T>
    T& GetAs()
    {
        if (T* result = dynamic_cast<T*>(this))
            return *result;
        RaiseBadCast(typeid(*this), typeid(T));
    }

    template <class T>
    const T& GetAs() const
    {
        if (const T* result = dynamic_cast<const T*>(this))
            return *result;
        RaiseBadCast(typeid(*this), typeid(T));
    }

    template <class T>
    static T& GetAs(IConvertable* object)
    {
        if (!object)
            RaiseBadCast(typeid(IConvertable), typeid(T));
        return object->GetAs<T>();
    }

    template <class T>
    static const T& GetAs(const IConvertable* object)
    {
        if (!object)
            RaiseBadCast(typeid(IConvertable), typeid(T));
        return object->GetAs<T>();
    }

private:
    [[noreturn]] static void RaiseBadCast(const std::type_info& objectType, const std::type_info& requestedType)
    {
        VK_THROW_EXCEPTION_MSG("Can't cast object [%s/%s] to type [%s]", objectType.name(), typeid(IConvertable).name(),
                               requestedType.name());
    }
};
} // namespace Containers
} // namespace Velkor
