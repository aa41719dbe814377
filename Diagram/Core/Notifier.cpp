#include "Diagram/Core/Notifier.h"

void INotifier::Notify()
{
    if (Function::CAbstract* target = m_targets.Single())
    {
        (*target)();
        return;
    }
    for (Function::CAbstract* target : m_targets.List())
        (*target)();
}
