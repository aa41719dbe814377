/*
 * Both constructors end in Build, which makes the broker, stores it in the container under its
 * interface, makes the controller collection and then has Init ask the broker for its workers.
 */
#include "vkApplication/vkApp/applicationContextBase.h"

#include "vkCore/vkMessageBroker/messageBroker.h"

namespace Velkor
{

CApplicationContextBase::CApplicationContextBase() : m_container(DI::CContainer::ConfigurationDeferred)
{
    Build();
}

CApplicationContextBase::CApplicationContextBase(DI::CContainer& parent)
    : m_container(parent, DI::CContainer::ConfigurationDeferred)
{
    Build();
}

void CApplicationContextBase::Build()
{
    m_broker.reset(new MessageBroker::CMessageBroker());
    m_container.Store<MessageBroker::IMessageBroker>(*m_broker);
    m_controllers.reset(new Controllers::CControllerCollection());
    // Init dereferences m_broker, so it can only run once the broker above has been made.
    Init();
}

CApplicationContextBase::~CApplicationContextBase()
{
    m_controllers.reset();
    m_broker.reset();
}

void CApplicationContextBase::Init()
{
    m_broker->StartDelayedAsynchronousHandler(3);
}

void CApplicationContextBase::BackupApplicationContext(CFilePath) {}
void CApplicationContextBase::RestoreApplicationContext(CFilePath) {}

} // namespace Velkor
