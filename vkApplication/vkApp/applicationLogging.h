#pragma once

// File logging of the application: a dated ".vklog" file into which the seven standard
// channels are piped while logging is on; the application's channel set and trace switches.

#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include <boost/shared_ptr.hpp>

class QSettings;

namespace Velkor
{
class ICommandLineParser;
class CApplicationMessageCenterTrace;

class CApplicationMessageCenterChannels : public CMessageCenterChannels
{
protected:
    void onInitChannels() override;
};

class CApplicationLogging
{
public:
    CApplicationLogging();
    ~CApplicationLogging();
    CApplicationLogging(const CApplicationLogging&) = delete;
    CApplicationLogging& operator=(const CApplicationLogging&) = delete;

    // Logging on with the option "log" or a true "/system/log"; a value given to the option is
    // warned of as not read.
    void InitApplicationLogging(ICommandLineParser& parser, boost::shared_ptr<QSettings> settings);
    void TurnLoggingOnOff(bool on);
    bool IsLoggingTurnedOn() const;

    // "/system/log-path", else "log" in the application's temporary folder.
    static CFilePath GetLoggingOutputPath();
    MessageCenter::IMessageOutput& GetLoggingOutput(CFilePath path);
    // The log files in the log folder; a file being written is closed first (and a new one
    // started afterwards).
    vkListPaths GetLogFiles();

    CMessageCenterChannels& GetMessageCenterChannels();
    CApplicationMessageCenterTrace& GetMessageCenterTrace();

protected:
    virtual void onTurnLoggingOnOf(bool on, CFilePath path);

private:
    struct stApplicationLoggingImpl;
    stApplicationLoggingImpl* m_pImpl;
};

} // namespace Velkor
