/*
 * Forwards one change of a value to its registered callables.
 */
#include "Diagram/Core/Notifier.h"

void INotifier::Notify()
{
    m_targets.ForEach([](Function::CAbstract* target) { (*target)(); });
}
