#pragma once

// The console side of the reporter run: tells the user what is about to happen, optionally waits
// for Enter, sends the report and prints the outcome; after a successful report it removes the
// dumps, logs and screenshots that were sent.

#include <QObject>

namespace Orvane
{
class CCrashReportClient;
}

namespace Services
{
class CConsoleCrashReporter : public QObject
{
public:
    explicit CConsoleCrashReporter(Orvane::CCrashReportClient& client);

    void SetAskBeforeSending(bool askBeforeSending) { m_askBeforeSending = askBeforeSending; }

    // The request and the wait for Enter (an ended input returns at once) when asking, then
    // SendReport(); always 0.
    int exec();
    // Sends; a failure raised as Velkor::CException is printed with its diagnostic text and
    // deletes nothing. True when the report was sent.
    bool SendReport();

private:
    Orvane::CCrashReportClient& m_client;
    bool m_askBeforeSending = true;
};
} // namespace Services
