#pragma once

// The records the arranger collects: modules by folder, the namespaces used in each and the
// objects of each namespace, each with custom data that holds what stands for it.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <typeinfo>

namespace XmlSerialization
{
class IInfoCustomData
{
public:
    virtual ~IInfoCustomData() {}

    template <class T>
    T& GetAs()
    {
        T* typed = dynamic_cast<T*>(this);
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Can't cast %s to %s", typeid(*this).name(), typeid(T).name());
        return *typed;
    }
};

struct stInfoObjectBase
{
    std::unique_ptr<IInfoCustomData> m_customData;

    // The custom data as the requested type; raises when there is none or it is of another type.
    template <class T>
    T& GetCustomDataAs() const
    {
        if (!m_customData)
            VK_THROW_EXCEPTION_MSG("Can't cast %s to %s", "null", typeid(T).name());
        return m_customData->GetAs<T>();
    }
};

struct stInfoObject : public stInfoObjectBase
{
    XString m_name;      // local name: the text after the last backslash
    XString m_namespace; // the namespace the object was filed under
};

struct stInfoNamespace : public stInfoObjectBase
{
    XString m_name;           // the full namespace, equal to its key
    XString m_localNamespace; // relative to the module's common namespace (computed)
    std::map<XString, stInfoObject> m_objects;
};

struct stInfoModule;
typedef boost::shared_ptr<stInfoModule> XInfoModule;

struct stInfoModule : public stInfoObjectBase
{
    Velkor::CFilePath m_path;
    XString m_commonNamespace;
    XString m_localNamespace;
    std::map<Velkor::CFilePath, XInfoModule> m_subModules;
    std::map<XString, stInfoNamespace> m_namespaces;
};
} // namespace XmlSerialization
