#pragma once

// The property, key and association holder templates and the association mappers, for the
// generated data holders and object classes.

#include "vkLibraries/vkOrm/ormObject/associations/association/associationInverseManyHolder.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationInverseOneHolder.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationMapper1WO.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationMapper2WO2M.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationMapper2WO2O.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationOwnerOneHolder.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyHolder.h"
