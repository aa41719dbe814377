/*
 * Overwrites a block's characters with pseudo-random bytes when its last owner lets go.
 */
#include "vkCore/vkString/UniversalCore/StringBuffer.h"

#include <cstdlib>

namespace String
{
void SafeEraseLogic::Erase(CStringData* data, size_t unitSize)
{
    // Other owners still read a shared block, so it stays untouched.
    if (!data || data->GetReferences() > 1)
        return;
    unsigned char* bytes = static_cast<unsigned char*>(data->GetData());
    const size_t count = static_cast<size_t>(data->m_capacity) * unitSize;
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(std::rand() % 255);
}
} // namespace String
