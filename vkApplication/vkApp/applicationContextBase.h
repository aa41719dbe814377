#pragma once

// The framework's part of an application context: a container that falls back to the
// application's, a message broker and the controller collection.

#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkControllers/controller/controllerCollection.h"
#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <memory>

namespace Velkor
{
namespace MessageBroker
{
class CMessageBroker;
}

class CApplicationContextBase : public Containers::IConvertable
{
public:
    CApplicationContextBase();
    explicit CApplicationContextBase(DI::CContainer& parent);
    ~CApplicationContextBase() override;
    CApplicationContextBase(const CApplicationContextBase&) = delete;
    CApplicationContextBase& operator=(const CApplicationContextBase&) = delete;

    virtual void BackupApplicationContext(CFilePath folder);
    virtual void RestoreApplicationContext(CFilePath folder);

    // Asks the broker for three asynchronous workers (the constructors already do).
    void Init();

    DI::CContainer& GetDI() { return m_container; }
    MessageBroker::CMessageBroker& GetMB() { return *m_broker; }
    Controllers::CControllerCollection& GetControllers() { return *m_controllers; }

private:
    void Build();

    // Destroyed in reverse: the controllers, then the broker, then the container.
    DI::CContainer m_container;
    std::unique_ptr<MessageBroker::CMessageBroker> m_broker;
    std::unique_ptr<Controllers::CControllerCollection> m_controllers;
};

} // namespace Velkor
