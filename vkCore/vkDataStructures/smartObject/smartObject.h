#pragma once

// The managed-object handles and their memory managers.

#include "vkCore/vkDataStructures/smartObject/memoryManagers/base/memoryManagerBaseImpl.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerSingle.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerInnerStl.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerCollection.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerInnerNonUniformHeap.h"
