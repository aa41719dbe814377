#include "vkLibraries/vkOrmFacade/ormFacade.h"
