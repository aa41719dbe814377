#pragma once

// Maps the type strings of a document to classes: creates objects by type string and
// translates between type strings and run-time type names.

#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3Object.h"
#include "vkCore/vkDebug/noCopy.h"

#include <map>
#include <memory>
#include <typeinfo>

namespace Velkor
{
namespace Containers
{

class IHc3ObjectCreator
{
public:
    virtual ~IHc3ObjectCreator() = default;
    // A new object, owned by the caller (null when it cannot make one).
    virtual CBase* Create() = 0;
};

template <class T>
class CHc3ObjectCreator : public IHc3ObjectCreator
{
public:
    CBase* Create() override { return new T(); }
};

class CHc3ObjectFactory
{
public:
    CHc3ObjectFactory() = default;
    ~CHc3ObjectFactory() = default;
    VK_NO_COPY(CHc3ObjectFactory);

    // Enters the class in all three maps under the type string; a later registration of the
    // same type string replaces the earlier one.
    template <class T>
    void RegisterType(const XString& typeString)
    {
        RegisterCreator(typeString, XString(typeid(T).name()),
                        std::unique_ptr<IHc3ObjectCreator>(new CHc3ObjectCreator<T>()));
    }
    void RegisterCreator(const XString& typeString, const XString& typeName,
                         std::unique_ptr<IHc3ObjectCreator> creator);

    // Raises "Unknown type [%s]. It's not registered in factory" for an unknown type string.
    CBase* Create(const XString& typeString) const;
    // The empty string when not registered.
    XString TranslateStringToType(const XString& typeString) const;
    XString TranslateTypeToString(const XString& typeName) const;

private:
    std::map<XString, std::unique_ptr<IHc3ObjectCreator>> m_creators;
    std::map<XString, XString> m_stringToType;
    std::map<XString, XString> m_typeToString;
};

} // namespace Containers
} // namespace Velkor
