#pragma once

#include "vkCore/vkDebug/noCopy.h"

#include <cstdint>

namespace Velkor
{
namespace Synchronization
{

// A counting semaphore with a time-out and an adjustable count.
class ISemaphore
{
public:
    virtual void Acquire() = 0;
    virtual bool AcquireTimeout(unsigned long ms) = 0;
    virtual void Release() = 0;
    virtual std::int64_t GetAvailable() = 0;
    virtual void ChangeCount(unsigned long count) = 0;

protected:
    ~ISemaphore() = default;
};

class CSemaphore : public ISemaphore
{
public:
    explicit CSemaphore(unsigned long count);
    ~CSemaphore();
    VK_NO_COPY(CSemaphore);

    void Acquire() override;
    bool AcquireTimeout(unsigned long ms) override;
    void Release() override;
    std::int64_t GetAvailable() override;
    // Lowering the count waits until that many permits can be taken.
    void ChangeCount(unsigned long count) override;

private:
    struct stData;
    stData* m_data;
};

} // namespace Synchronization
} // namespace Velkor
