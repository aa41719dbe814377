#pragma once

// The program-wide settings object: created with the default constructor on
// first use, destroyed at exit, created again when used after that.

#include "vkCore/vkSettings/settingsObject.h"

#include <loki/Singleton.h>

namespace Velkor
{
typedef Loki::SingletonHolder<CSettings, Loki::CreateUsingNew, Loki::PhoenixSingleton, Loki::SingleThreaded,
                              Loki::Mutex>
    CSettingsSingleton;
}
