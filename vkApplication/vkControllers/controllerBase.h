#pragma once

// The bases of the application layer's controllers and the command-line handler interface.

#include "vkCore/vkControllers/controller/controllerCollection.h"
#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkLibraries/vkOrmFacade/ormFacade.h"

namespace Velkor
{
namespace Controllers
{

class ICommandLineHandler
{
public:
    virtual ~ICommandLineHandler() = default;
    // 0x7FFFFFFE: nothing for this handler; any other value: handled, stop with it.
    virtual long ProceedCommandLineParams() = 0;
};

class CVkControllerBase : public CControllerBase
{
public:
    // A container of its own without parent.
    CVkControllerBase();
    // A container that falls back to the given one.
    explicit CVkControllerBase(DI::CContainer& parent);
    ~CVkControllerBase() override;

    DI::CContainer& GetDiContainer() { return m_container; }
    const DI::CContainer& GetDiContainer() const { return m_container; }

private:
    DI::CContainer m_container;
};

class CVkOrmControllerBase : public CVkControllerBase
{
public:
    explicit CVkOrmControllerBase(Orm::IOrmEntityManager& entityManager) : m_entityManager(&entityManager) {}

    Orm::IOrmEntityManager& GetEntityManager() const { return *m_entityManager; }

private:
    Orm::IOrmEntityManager* m_entityManager;
};

} // namespace Controllers
} // namespace Velkor
