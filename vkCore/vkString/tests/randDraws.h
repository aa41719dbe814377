#pragma once

#include <cstdlib>
#include <vector>

// How many rand() values the action draws (the safe strings' erase draws one per capacity
// unit); -1 when it draws more than 200.
template <class F>
int RandDrawsDuring(F&& action)
{
    std::srand(12345);
    std::vector<int> reference;
    for (int i = 0; i < 200; ++i)
        reference.push_back(std::rand());
    std::srand(12345);
    action();
    const int next = std::rand();
    for (size_t i = 0; i < reference.size(); ++i)
        if (reference[i] == next)
            return static_cast<int>(i);
    return -1;
}
