/*
 * Code that needs the time asks an IDateTimeProvider, so a test can hand it a clock that stands
 * still or runs ahead without touching the system clock.
 */
#pragma once

// Sources of the current time: the real clock and two controlled clocks.

#include "vkCore/vkTime/time/time.h"

namespace Velkor
{
class IDateTimeProvider
{
public:
    virtual CTime GetCurrentDateTime() const = 0;
    // Virtual, so a provider can be deleted through a pointer to the interface.
    virtual ~IDateTimeProvider() {}
};

class CDateTimeProviderRealClock : public IDateTimeProvider
{
public:
    CTime GetCurrentDateTime() const override;
};

class CDateTimeProviderFixedClock : public IDateTimeProvider
{
public:
    explicit CDateTimeProviderFixedClock(CTime time);
    CDateTimeProviderFixedClock(int year, int month, int day, int hour, int minute, int second, int milisecond);
    CTime GetCurrentDateTime() const override;

private:
    // Set by the constructors; no method changes it, so repeated calls give the same time.
    CTime m_time;
};

class CDateTimeProviderOffsetedClock : public IDateTimeProvider
{
public:
    CDateTimeProviderOffsetedClock();
    // Arguments are filled from the smallest unit up: one is seconds, two are minutes and seconds.
    explicit CDateTimeProviderOffsetedClock(unsigned long seconds);
    CDateTimeProviderOffsetedClock(unsigned long minutes, unsigned long seconds);
    CDateTimeProviderOffsetedClock(unsigned long hours, unsigned long minutes, unsigned long seconds);

    void SetOffset(unsigned long seconds);
    void SetOffset(unsigned long minutes, unsigned long seconds);
    void SetOffset(unsigned long hours, unsigned long minutes, unsigned long seconds);

    // The local time now, advanced by the offset.
    CTime GetCurrentDateTime() const override;

private:
    unsigned long long m_offsetSeconds;
};
} // namespace Velkor
