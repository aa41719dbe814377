/*
 * Gives the database tests a recorder of channel messages, a runner for outside programs, and
 * wrappers that turn a raised exception into a value to compare. Messages arrive through
 * onWriteMessage and are stored under m_lock; Messages copies them out, Texts filters that copy by
 * category, and Statements cuts the Texts down further. RunTool reports a failed start or a
 * timeout in its result instead of raising.
 */
#include "dbTestSupport.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <QtCore/QProcessEnvironment>

namespace VkDbTest
{
std::string UniqueName(const char* prefix)
{
    return std::string(prefix) + "_" + Velkor::CUuidHelper::GenerateUuidShortForm().GetString();
}

CChannelCapture::CChannelCapture(Velkor::MessageCenter::IMessageChannel* channel)
    : IMessageOutput(true), m_channel(channel)
{
    m_channel->CreatePipe(*this);
}

// Takes the object off the channel before its members go, so the channel must outlive the capture.
CChannelCapture::~CChannelCapture()
{
    m_channel->DestroyPipe(*this);
}

void CChannelCapture::onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                                     const Velkor::MessageCenter::IMessageChannel&)
{
    stLoggedMessage entry;
    entry.category = S(message.GetCategory());
    entry.text = S(message.GetText());
    // A message without a code location, or with a null file name, is stored with an empty file.
    if (auto located = dynamic_cast<const Velkor::MessageCenter::IMessageCodeLocation*>(&message))
        entry.file = located->GetCodeLocation().file ? located->GetCodeLocation().file : "";
    // The entry is built before the lock is taken, so writers and readers wait only for the
    // append.
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.push_back(entry);
}

std::vector<stLoggedMessage> CChannelCapture::Messages() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages;
}

std::vector<std::string> CChannelCapture::Texts(const char* category) const
{
    std::vector<std::string> result;
    for (const auto& message : Messages())
        if (message.category == category)
            result.push_back(message.text);
    return result;
}

std::vector<std::string> CChannelCapture::Statements(const char* engine) const
{
    std::vector<std::string> result;
    for (const std::string& text : Texts("vkDatabase"))
    {
        if (text.compare(0, std::strlen(engine), engine) != 0)
            continue;
        // Cuts at the first ": " only: "mysql 1: SELECT 'a: b'" gives "SELECT 'a: b'". A text
        // without one is kept whole.
        const size_t colon = text.find(": ");
        std::string statement = colon == std::string::npos ? text : text.substr(colon + 2);
        if (!statement.empty() && statement.back() == '\n')
            statement.pop_back();
        result.push_back(statement);
    }
    return result;
}

void CChannelCapture::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.clear();
}

stToolResult RunTool(const QString& program, const QStringList& arguments, const std::string& input,
                     const QStringList& environment, int timeoutMs)
{
    stToolResult result;
    QProcess process;
    if (!environment.isEmpty())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Splits at the first '=' only, so "OPTS=a=b" sets OPTS to "a=b".
        for (const QString& pair : environment)
            env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        process.setProcessEnvironment(env);
    }
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
    {
        result.err = "could not start " + program.toStdString();
        return result;
    }
    process.write(input.c_str(), qint64(input.size()));
    // Signals end of input; a client that reads until then would otherwise run into the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs))
    {
        process.kill();
        process.waitForFinished(5000);
        // exitCode keeps its initial -1 here, and output written so far is dropped.
        result.err = program.toStdString() + " did not finish within " + std::to_string(timeoutMs / 1000) + " s";
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

std::string ThrownMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& exception)
    {
        return S(exception.GetMessage());
    }
    catch (const std::exception& exception)
    {
        return std::string("std::exception: ") + exception.what();
    }
    // Marks the test as failed but lets it go on with the placeholder text.
    ADD_FAILURE() << "no exception was raised";
    return std::string("<no exception>");
}

// Other exception types pass through to the caller, unlike in ThrownMessage.
long ThrownErrorNumber(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& exception)
    {
        return exception.GetErrorNumber();
    }
    return -1;
}
} // namespace VkDbTest
