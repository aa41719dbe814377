/*
 * Registers the erd resources from a global function, because Q_INIT_RESOURCE cannot be used
 * inside a namespace.
 */
#include "Diagram/ERD/Resources.h"

#include <QtGlobal>

static void InitErdResources()
{
    Q_INIT_RESOURCE(erd);
}

void Diagram::ERD::InitResources()
{
    InitErdResources();
}
