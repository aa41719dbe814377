#pragma once

// The base of the project loaders: the entity manager, the loader mode and the heap of objects
// kept loaded during one load.

#include "vkCore/vkDataStructures/smartObject/containers/containerInnerNonUniformHeap.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace Serialization
{
enum TenmLoaderMode
{
    // A whole project: objects without a uid are found by name or created.
    enmLoaderModeProject = 0,
    // Insertion into a loaded project: objects without a uid are created under unique names.
    enmLoaderModeInsert = 1,
};

class CUniversalProjectLoader
{
public:
    CUniversalProjectLoader(Velkor::Orm::IOrmEntityManager& entityManager, TenmLoaderMode mode)
        : m_entityManager(entityManager), m_loaderMode(mode)
    {
    }
    virtual ~CUniversalProjectLoader() = default;
    CUniversalProjectLoader(const CUniversalProjectLoader&) = delete;
    CUniversalProjectLoader& operator=(const CUniversalProjectLoader&) = delete;

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    const TenmLoaderMode m_loaderMode;
    Velkor::SmartObject3::CNonUniformHeapContainer<Velkor::SmartObject3::CMemoryManagerGraphImpl> m_loadedObjects;
};
} // namespace Serialization
