#pragma once

// Velkor::Containers::IConvertable: the polymorphic base whose GetAs casts to a
// requested type or raises.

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

        private:
            [[noreturn]] static void RaiseBadCast(const std::type_info& objectType, const std::type_info& requestedType)
            {
                VK_THROW_EXCEPTION_MSG("Can't cast object [%s/%s] to type [%s]", objectType.name(),
                                       typeid(IConvertable).name(), requestedType.name());
            }
        };
    }
}
