#pragma once

// Progress tasks: the handlers an application tells about open tasks, and scope classes that
// pair the application's calls.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{

class IVelkorApplicationProgressHandler
{
public:
    IVelkorApplicationProgressHandler();
    virtual void onStartProgressTask(XString text) = 0;
    virtual void onEndProgressTask() = 0;
    virtual void onHideProgressTask() = 0;
    virtual void onUnHideProgressTask() = 0;

protected:
    ~IVelkorApplicationProgressHandler();

private:
    struct stPrivate;
    stPrivate* m_pImpl;
};

class CProgressTaskHelper
{
public:
    explicit CProgressTaskHelper(const char* name);
    ~CProgressTaskHelper() noexcept;
    CProgressTaskHelper(const CProgressTaskHelper&) = delete;
    CProgressTaskHelper& operator=(const CProgressTaskHelper&) = delete;
    // Ends the task once; later calls and the destructor do nothing.
    void EndTask();

private:
    bool m_ended = false;
};

class CProgressTaskHidderHelper
{
public:
    CProgressTaskHidderHelper();
    ~CProgressTaskHidderHelper() noexcept;
};

class CProgressTaskKeepAliveHandler
{
public:
    CProgressTaskKeepAliveHandler();
    ~CProgressTaskKeepAliveHandler() noexcept;
};

} // namespace Velkor
