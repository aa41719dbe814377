#include "vkLibraries/vkOrmStandIn/ormStandIn.h"
