#pragma once

// The SQLite connection's library version (stand-in: the connection itself is not here yet).

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Database
{

class CSqliteConnection
{
public:
    // The version text of the linked SQLite library.
    static XString GetVersion();
};

} // namespace Database
} // namespace Velkor
