#pragma once

// The base of the project savers: the entity manager that the saver, its repositories, its
// ORM-attribute writer and its visual serializer use.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace Serialization
{
class CUniversalProjectSaver
{
public:
    explicit CUniversalProjectSaver(Velkor::Orm::IOrmEntityManager& entityManager) : m_entityManager(entityManager) {}
    virtual ~CUniversalProjectSaver() = default;
    CUniversalProjectSaver(const CUniversalProjectSaver&) = delete;
    CUniversalProjectSaver& operator=(const CUniversalProjectSaver&) = delete;

    Velkor::Orm::IOrmEntityManager& m_entityManager;
};
} // namespace Serialization
