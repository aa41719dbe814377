#pragma once

// The JSON form of introspectable object trees: properties as strings, child slots as arrays
// or objects, and a type member where the class is not implied by the slot.

#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3Object.h"
#include "vkCore/vkModernJson/modernJson.h"

namespace Velkor
{
namespace Containers
{

class CHc3ObjectFactory;

// Decides whether an object (and everything below it) is written.
class IConvertToJsonFilter
{
public:
    virtual ~IConvertToJsonFilter() = default;
    virtual bool IsAccepted(const XString& nameOrKey, CObject& object) = 0;
};

struct stConvertToJsonCfg
{
    bool m_exportDefaults = false;            // write properties that hold their default too
    XString m_typeKey{""};                    // member name of an object's type string
    IConvertToJsonFilter* m_filter = nullptr; // not owned; null: everything is written
};

class CHc3ContainerJsonSerializer
{
public:
    explicit CHc3ContainerJsonSerializer(const CHc3ObjectFactory& factory) : m_factory(factory) {}

    // False when the walk was stopped at the root.
    bool ConvertToJson(CObject& object, vkJson& output, const stConvertToJsonCfg& settings);
    // A new object tree owned by the caller; null for a null input, an empty array or object.
    CObject* ConvertFromJson(const vkJson& input, const stConvertToJsonCfg& settings);

private:
    const CHc3ObjectFactory& m_factory;
};

} // namespace Containers
} // namespace Velkor
