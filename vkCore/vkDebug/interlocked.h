#pragma once

// Atomic counters (sequentially consistent read-modify-write); each returns the new value.

inline long VkInterlockedIncrement(long* value)
{
    return __atomic_add_fetch(value, 1L, __ATOMIC_SEQ_CST);
}

inline long VkInterlockedDecrement(long* value)
{
    return __atomic_sub_fetch(value, 1L, __ATOMIC_SEQ_CST);
}
