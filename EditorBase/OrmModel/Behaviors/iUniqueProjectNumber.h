#pragma once

// The model objects' unique numbers (uid, one process-wide counter from 1) and their
// universally unique identifiers (uuid).

#include "vkCore/vkString/vkString.h"

namespace Logic
{
class IUniqueProjectNumber
{
public:
    virtual XString GetUniversalUniqueIdentifier() = 0;
    virtual void SetUniversalUniqueIdentifier(XString uuid) = 0;

    // The counter itself: the next number to be handed out.
    static long& GetUniqueProjectCounter();
    // The counter's value; the counter then grows by one.
    static long GenerateUniqueProjectNumber();
    // A new random version-4 uuid, 36 lower-case characters.
    static XString GenerateUniversalyUniqueIdentifier();
    // Raises the counter above the value when it is not above it already.
    static void CheckAndFixMinimumUniqueCounter(long value);

protected:
    ~IUniqueProjectNumber() = default;
};
} // namespace Logic
