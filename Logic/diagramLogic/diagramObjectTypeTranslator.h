#pragma once

// The model type key of a diagram object's type number.

#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

namespace Logic
{

class CDiagramObjectTypeTranslator
{
public:
    // 1 to 17 give the key of their table; any other number raises.
    static Velkor::Orm::StaticObjectType TranslateDiagramTypeToOrmType(int type);
};

} // namespace Logic
