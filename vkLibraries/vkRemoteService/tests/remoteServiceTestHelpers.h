#pragma once

#include "testing/vkTestExceptions.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace VkTest
{
typedef std::chrono::steady_clock Clock;

// The milliseconds passed since the start.
inline long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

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

// `jq -c` run over a JSON text with a filter.
inline std::string Jq(const std::string& filter, const std::string& json)
{
    char pattern[] = "/tmp/vk-jq-XXXXXX";
    const int fd = mkstemp(pattern);
    const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(fd);
    std::string output = written ? RunCommand("jq -c '" + filter + "' " + pattern + " 2>&1") : "write failed";
    std::remove(pattern);
    return output;
}

// A GET of echo/ping with the ordered text = hello and count (empty), the unordered mode = fast
// and the metadata X-Trace = abc.
inline Velkor::RemoteService::stRemoteServiceRequest WorkedRequest()
{
    Velkor::RemoteService::stRemoteServiceRequest request;
    request.commandType = Velkor::RemoteService::GET;
    request.service = "echo";
    request.command = "ping";
    request.params["text"] = "hello";
    request.params["count"] = "";
    request.params.values["mode"] = "fast";
    request.metadata["X-Trace"] = "abc";
    return request;
}
} // namespace VkTest
