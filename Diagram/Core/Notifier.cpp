#include "Diagram/Core/Notifier.h"

void INotifier::Notify()
{
    Targets const snapshot = m_targets;
    for (Function::CAbstract* target : snapshot)
        (*target)();
}
