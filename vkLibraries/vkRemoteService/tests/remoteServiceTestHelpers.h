#pragma once

#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <string>
#include <vector>

namespace VkTest
{
inline std::string Text(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

inline std::vector<std::string> Ordered(const Velkor::RemoteService::stParams& params)
{
    std::vector<std::string> names;
    for (const XString& name : params.orderedNames)
        names.push_back(Text(name));
    return names;
}
} // namespace VkTest
