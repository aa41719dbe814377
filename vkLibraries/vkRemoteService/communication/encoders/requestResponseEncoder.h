#pragma once

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace RemoteService
{
// An encoding of requests and responses, known by its name.
class IRequestResponseEncoder
{
public:
    virtual ~IRequestResponseEncoder() = default;
    virtual XString GetEncoderName() const = 0;
};
} // namespace RemoteService
} // namespace Velkor
