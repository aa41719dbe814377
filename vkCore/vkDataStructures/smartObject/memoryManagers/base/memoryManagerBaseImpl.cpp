#include "vkCore/vkDataStructures/smartObject/memoryManagers/base/memoryManagerBaseImpl.h"

#include "vkCore/vkDataStructures/singleton/Singleton.h"
#include "vkCore/vkDebug/assertHook.h"

#include <vector>

namespace Velkor
{
namespace SmartObject3
{
CMemoryManagerBaseImpl::CMemoryManagerBaseImpl() : m_references(new std::map<ISmartObject*, int64_t>()) {}

CMemoryManagerBaseImpl::~CMemoryManagerBaseImpl()
{
    Clear();
    delete m_references;
}

CMemoryManagerBaseImpl& CMemoryManagerBaseImpl::Instance()
{
    return TPhoenixSingleton<CMemoryManagerBaseImpl>::Instance();
}

int64_t CMemoryManagerBaseImpl::AttachObject(ISmartObject* object, ISmartObjectHolder*, ISmartObject*)
{
    if (!object)
        return 0;
    return ++(*m_references)[object];
}

int64_t CMemoryManagerBaseImpl::DetachObject(ISmartObject* object, ISmartObjectHolder*, ISmartObject*,
                                             bool deleteObject, bool)
{
    auto found = m_references->find(object);
    if (found == m_references->end())
        return 0;
    if (!VK_CHECK(found->second > 0, "CMemoryManagerBaseImpl::DetachObject: the count is above 0"))
        return 0;
    if (--found->second > 0)
        return found->second;
    DeleteObject(object, nullptr, nullptr, deleteObject);
    return 0;
}

void CMemoryManagerBaseImpl::DeleteObject(const ISmartObject* object, ISmartObjectHolder*, ISmartObject*,
                                          bool deleteObject)
{
    m_references->erase(const_cast<ISmartObject*>(object));
    if (object && deleteObject)
        delete object;
}

void CMemoryManagerBaseImpl::Clear()
{
    // The map is emptied first, so destructors that detach other objects find no entry.
    std::vector<ISmartObject*> objects;
    objects.reserve(m_references->size());
    for (auto& entry : *m_references)
        objects.push_back(entry.first);
    m_references->clear();
    for (ISmartObject* object : objects)
        delete object;
}

size_t CMemoryManagerBaseImpl::TotalObjectsCount() const
{
    return m_references->size();
}

int64_t CMemoryManagerBaseImpl::ObjectReferencesCount(ISmartObject* object) const
{
    auto found = m_references->find(object);
    return found == m_references->end() ? 0 : found->second;
}

size_t CMemoryManagerBaseImpl::ObjectsCount(const std::type_info& type) const
{
    size_t count = 0;
    for (auto& entry : *m_references)
        if (typeid(*entry.first) == type)
            ++count;
    return count;
}
} // namespace SmartObject3
} // namespace Velkor
