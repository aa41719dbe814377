#pragma once

// What the records of the MySQL and PostgreSQL engines share: the server login, the status of
// the last call, the last statement sent and the longest wait on the server.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Database
{
namespace Drivers
{
// Gives what the pointer holds, if anything, to release and leaves the pointer null.
template <class T, class TRelease>
void ReleaseAndClear(T*& pointer, TRelease release)
{
    if (pointer)
        release(pointer);
    pointer = nullptr;
}

struct server_record
{
    VK_NO_COPY(server_record);

    XString host;
    // The database the connection opens (MySQL's catalog).
    XString catalog;
    XString user;
    XString password;
    long port;
    int status = 0;
    XString lastQuery;
    // The longest wait on the server, in seconds, set when the connection opens.
    long timeout = 30;

    // Takes a login, and gives it back.
    void SetLogin(const XString& host_, const XString& catalog_, const XString& user_, const XString& password_,
                  long port_)
    {
        host = host_;
        catalog = catalog_;
        user = user_;
        password = password_;
        port = port_;
    }
    void GetLogin(XString& host_, XString& catalog_, XString& user_, XString& password_, long& port_) const
    {
        host_ = host;
        catalog_ = catalog;
        user_ = user;
        password_ = password;
        port_ = port;
    }

protected:
    explicit server_record(long defaultPort) : port(defaultPort) {}
    ~server_record() = default;
};
} // namespace Drivers
} // namespace Database
} // namespace Velkor
