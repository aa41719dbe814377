#pragma once

// What the database tests share: unique database names, a capture of the log channel, a
// receiver of inserted ids, and running the engines' own clients.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace VkDbTest
{
inline std::string S(const XString& s)
{
    return s.IsNull() ? std::string("(null)") : std::string(s.GetString());
}

// A name no other test uses: a prefix and a random part.
std::string UniqueName(const char* prefix);

// A unique shared in-memory SQLite database.
inline std::string MemoryDatabase(const char* prefix = "t")
{
    return "file:" + UniqueName(prefix) + "?mode=memory&cache=shared";
}

typedef Velkor::Containers::ListHolderEx<int, Velkor::Containers::StaticAllocator> CIdList;

inline std::vector<int> Ids(const CIdList& list)
{
    std::vector<int> result;
    for (size_t i = 0; i < list.GetCount(); ++i)
        result.push_back(list.GetByPosition(i));
    return result;
}

struct stLoggedMessage
{
    std::string category;
    std::string text;
    std::string file;
};

// Records every message of a channel (category, text, the site's file) while it lives.
class CChannelCapture : public Velkor::MessageCenter::IMessageOutput
{
public:
    explicit CChannelCapture(Velkor::MessageCenter::IMessageChannel* channel = Velkor::MessageCenter::g_channelLog);
    ~CChannelCapture() override;

    std::vector<stLoggedMessage> Messages() const;
    // The texts of the messages whose category is the given one.
    std::vector<std::string> Texts(const char* category = "vkDatabase") const;
    // The statement part ("…: statement") of each vkDatabase line whose prefix starts with engine.
    std::vector<std::string> Statements(const char* engine) const;
    void Clear();

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel& channel) override;

private:
    Velkor::MessageCenter::IMessageChannel* m_channel;
    mutable std::mutex m_lock;
    std::vector<stLoggedMessage> m_messages;
};

// Sets a number setting for what reads it while the object lives (the connections opened then).
class CScopedLongSetting
{
public:
    CScopedLongSetting(const char* key, long value)
    {
        Velkor::CSettings& settings = Velkor::CSettingsSingleton::Instance();
        settings.AddStorage(&m_storage, false, false);
        settings.SetLong(XString(key), value);
    }
    ~CScopedLongSetting() { Velkor::CSettingsSingleton::Instance().RemoveStorage(&m_storage); }

private:
    Velkor::CSettingsStorageMemory m_storage;
};

struct stToolResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), with standard input, and waits up to the limit.
stToolResult RunTool(const QString& program, const QStringList& arguments, const std::string& input = std::string(),
                     const QStringList& environment = QStringList(), int timeoutMs = 60000);

// The message of the CException that the call raises; fails the test when it raises none.
std::string ThrownMessage(const std::function<void()>& call);
// The error number of the raised CException (-1 when none is raised).
long ThrownErrorNumber(const std::function<void()>& call);
} // namespace VkDbTest

#define EXPECT_THROW_MESSAGE(call, text)                                                                               \
    EXPECT_NE(::VkDbTest::ThrownMessage([&] { call; }).find(text), std::string::npos)                                  \
        << "expected a failure with \"" << (text) << "\""
