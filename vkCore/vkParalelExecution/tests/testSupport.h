#pragma once

// Shared helpers of the concurrency tests: a monotonic stopwatch, a thread-safe log and a
// bounded wait for a condition (generous upper bounds; the tests assert lower bounds only).

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VkTest
{

class CStopwatch
{
public:
    CStopwatch() : m_start(std::chrono::steady_clock::now()) {}
    long long ElapsedMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

class CLog
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> Get() const
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_entries;
    }
    // Entries that start with the prefix, without it.
    std::vector<std::string> With(const std::string& prefix) const
    {
        std::vector<std::string> result;
        for (const std::string& entry : Get())
            if (entry.compare(0, prefix.size(), prefix) == 0)
                result.push_back(entry.substr(prefix.size()));
        return result;
    }
    long IndexOf(const std::string& entry) const
    {
        const std::vector<std::string> entries = Get();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry)
                return static_cast<long>(i);
        return -1;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// Polls the condition until it holds or the limit passes; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& condition, long long limitMs = 20000)
{
    CStopwatch watch;
    while (!condition())
    {
        if (watch.ElapsedMs() > limitMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline void SleepMs(long long ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A one-shot gate a test opens to let waiting threads go on.
class CGate
{
public:
    void Open() { m_open = true; }
    void Wait() const
    {
        while (!m_open.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool IsOpen() const { return m_open.load(); }

private:
    std::atomic<bool> m_open{false};
};

} // namespace VkTest
