#pragma once

#include <cstddef>

namespace Diagram
{
namespace Extension
{
// Gives the heap's free pages back to the system while a large drawing is made. The load and the
// routing leave free blocks between the diagram's objects; a writer's growing buffers (Qt's PDF
// page grows by copies) fill them again, and each old copy stays resident once freed.
class CHeapPages
{
public:
    // step: how many bytes the resident size may grow by before free pages are given back.
    explicit CHeapPages(size_t step) : m_step(step) {}

    // Gives back the free pages now; the growth is counted from here.
    void GiveBack();
    // Called once an object is drawn: every 256th call reads the resident size and gives the free
    // pages back when it grew by the step since the last time.
    void Drawn();

    // The process's resident bytes; 0 where they can't be read.
    static size_t ResidentBytes();

private:
    size_t m_step;
    size_t m_calls = 0;
    size_t m_residentAfter = 0;
};
} // namespace Extension
} // namespace Diagram
