#pragma once

// The update plug-in's log lines: the "log" channel, category "vkUpdater".

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#define VK_UPDATER_LOG(...) VK_TRACE_CATEGORY(::Velkor::MessageCenter::g_channelLog, "vkUpdater", __VA_ARGS__)
