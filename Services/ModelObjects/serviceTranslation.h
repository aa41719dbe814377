#pragma once

// A user text of a service, translated in the context of the calling method.

#include "vkCore/vkTranslation/translatedMessages.h"

#define VK_SERVICE_TR(text) ::Velkor::Translated(VK_TR_HERE, text)
