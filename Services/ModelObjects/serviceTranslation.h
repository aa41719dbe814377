#pragma once

// A user text of a service, translated in the context of the calling method.

#include "vkCore/vkTranslation/translation.h"

#include <boost/current_function.hpp>

#define VK_SERVICE_TR(text)                                                                                            \
    Velkor::CTranslations::Instance().Translate(Velkor::stLocationInfo(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION),    \
                                                text)
