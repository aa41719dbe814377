/*
 * Keeps three maps in step: type string to creator, type string to type name, and type name back
 * to type string. Creation goes through the first map, and the two translations are plain look-ups
 * in the others.
 */
#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3ObjectFactory.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Containers
{

void CHc3ObjectFactory::RegisterCreator(const XString& typeString, const XString& typeName,
                                        std::unique_ptr<IHc3ObjectCreator> creator)
{
    m_creators[typeString] = std::move(creator);
    m_stringToType[typeString] = typeName;
    // Two type strings registered for one type name both stay usable for creation, while this map
    // leads back to the one registered last.
    m_typeToString[typeName] = typeString;
}

CBase* CHc3ObjectFactory::Create(const XString& typeString) const
{
    auto found = m_creators.find(typeString);
    // A null creator stored under the string counts as unknown too.
    if (found == m_creators.end() || !found->second)
        VK_THROW_EXCEPTION_MSG("Unknown type [%s]. It's not registered in factory", typeString.GetString());
    return found->second->Create();
}

XString CHc3ObjectFactory::TranslateStringToType(const XString& typeString) const
{
    auto found = m_stringToType.find(typeString);
    return found == m_stringToType.end() ? XString("") : found->second;
}

XString CHc3ObjectFactory::TranslateTypeToString(const XString& typeName) const
{
    auto found = m_typeToString.find(typeName);
    return found == m_typeToString.end() ? XString("") : found->second;
}

} // namespace Containers
} // namespace Velkor
