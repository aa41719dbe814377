#pragma once

// The counting manager: one reference count per object, deleted when it reaches 0.

#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceSmartObject.h"
#include "vkCore/vkDebug/noCopy.h"

#include <map>
#include <typeinfo>

namespace Velkor
{
namespace SmartObject3
{
class CMemoryManagerBaseImpl : public IMemoryManager
{
public:
    CMemoryManagerBaseImpl();
    ~CMemoryManagerBaseImpl() override;
    VK_NO_COPY(CMemoryManagerBaseImpl);

    // The process-wide instance, made on first use.
    static CMemoryManagerBaseImpl& Instance();

    int64_t AttachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent) override;
    int64_t DetachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent, bool deleteObject,
                         bool delayCollection) override;
    void DeleteObject(const ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent, bool deleteObject);

    // Counting needs no preparation for a release of many children.
    void BeginChildrenRelease(ISmartObject*, size_t) {}
    void EndChildrenRelease(ISmartObject*) {}

    // Deletes every counted object once.
    void Clear();
    size_t TotalObjectsCount() const;
    int64_t ObjectReferencesCount(ISmartObject* object) const;
    size_t ObjectsCount(const std::type_info& type) const;
    void DebugShowData() const {}

private:
    std::map<ISmartObject*, int64_t>* m_references;
};
} // namespace SmartObject3
} // namespace Velkor
