/*
 * Extends the Qt application object with settings stores, the recent-file list, the last used path
 * and a last catch for exceptions thrown while events are delivered. GetQtSettings chooses the
 * store by the application's settings mode and may return null, so the methods that read or write
 * through it test the pointer and go on with what is in memory. Recent files and the last used
 * path change in memory first and are then written to the store. Exceptions caught in notify are
 * written to the message channel and passed to the application's current handler, whose answer
 * decides whether the event loop goes on.
 */
#include "vkApplication/vkApp/qtApplication.h"

#include "vkApplication/utilities/advancedFileList.h"
#include "vkApplication/vkApp/application.h"
#include "vkApplication/vkApp/qtTranslations.h"
#include "vkApplication/vkControllers/exceptionHandler.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkQt/vkQtCore/qtFileHelper.h"

#include <boost/exception/diagnostic_information.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>

#include <typeinfo>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Velkor::XDatapackRow)
Q_DECLARE_METATYPE(Velkor::Services::XDataCommandResult)
Q_DECLARE_METATYPE(XString)

namespace Velkor
{

struct CVelkorApplicationQtApp::stPrivate
{
    explicit stPrivate(CVelkorApplicationQtApp& application) : serializer(application) {}

    CVelkorApplicationQtTranslations translations;
    CAdvancedFileList recentFiles;
    CVelkorApplicationQtAppStateSerializer serializer;
};

// Qt keeps using argc and argv, so both must stay valid as long as this object lives.
CVelkorApplicationQtApp::CVelkorApplicationQtApp(CApplication& application, int& argc, char** argv)
    : QGuiApplication(argc, argv), m_application(application), m_pImpl(new stPrivate(*this))
{
}

CVelkorApplicationQtApp::~CVelkorApplicationQtApp()
{
    // This body runs before the QGuiApplication destructor, so the translations, the list and the
    // serializer go while the Qt application still exists.
    delete m_pImpl;
}

void CVelkorApplicationQtApp::InitApplication()
{
    // The static's initialiser runs once per process, so later calls, also from another
    // application object, register nothing again.
    static const bool registered = [] {
        qRegisterMetaType<XDatapackRow>("Velkor::XDatapackRow");
        qRegisterMetaType<Services::XDataCommandResult>("Velkor::Services::XDataCommandResult");
        qRegisterMetaType<XString>("XString");
        return true;
    }();
    (void)registered;
}

void CVelkorApplicationQtApp::InitApplicationThemes() {}
void CVelkorApplicationQtApp::OsxCatalineFixRefreshWindow(QTableView*) {}

CVelkorApplicationQtTranslations& CVelkorApplicationQtApp::GetTranslations()
{
    return m_pImpl->translations;
}

CAdvancedFileList& CVelkorApplicationQtApp::GetAdvancedFileList()
{
    return m_pImpl->recentFiles;
}

namespace
{
// Makes each missing folder of the path with mode 0700 (never more open, whatever the umask);
// folders that exist keep their mode.
void MakePrivateFolders(const QString& path)
{
    const QByteArray text = QFile::encodeName(QDir::cleanPath(path));
    // Starts at 1 to pass over the leading slash and runs to the size itself so that the last
    // folder counts too: for "/a/b" the prefixes made are "/a" at 2 and "/a/b" at 4.
    for (int at = 1; at <= text.size(); ++at)
    {
        if (at < text.size() && text[at] != '/')
            continue;
        const QByteArray prefix = text.left(at);
        // An existing folder is no failure. After any other error the deeper folders could not be
        // made either, so the loop ends; the caller isn't told.
        if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST)
            return;
    }
}

// Whether the path leads, through links or not, to a device, FIFO or socket: Qt blocks reading a
// FIFO, and writes a device's place by a new file renamed over it.
bool LeadsToSpecialFile(const QByteArray& path)
{
    struct stat status;
    // A path that can't be examined, such as one that doesn't exist yet, gives false, so a
    // settings file still to be created is accepted.
    return ::stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// The home folder the password database gives the user; empty without an entry, or when it names
// the root folder or no folder that exists (as /nonexistent).
QString HomeOfUser()
{
    // The strings of the entry lie in this buffer, so the home folder is copied into a QString
    // before the function returns. An entry too large for the buffer makes the call fail and gives
    // an empty result.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // The call returns 0 with found left null when the user has no entry, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return QString();
    const QString home = QDir::cleanPath(QFile::decodeName(found->pw_dir));
    struct stat status;
    if (!home.startsWith('/') || home == "/" || ::stat(QFile::encodeName(home).constData(), &status) != 0 ||
        !S_ISDIR(status.st_mode))
        return QString();
    return home;
}
} // namespace

QString CVelkorApplicationQtApp::GetUserSettingsFile() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without HOME (and XDG_CONFIG_HOME) Qt takes the root folder for the home: the user's own is
    // looked up instead, and without one no file keeps the settings.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && qEnvironmentVariableIsEmpty("HOME"))
    {
        const QString home = HomeOfUser();
        if (home.isEmpty())
            return QString();
        const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // Only the part below the generic folder is kept: with generic G and folder G/org/app, a
        // home of /home/u gives /home/u/.config/org/app. A folder that isn't below it gives plain
        // /home/u/.config.
        folder = home + "/.config" + (folder.startsWith(generic) ? folder.mid(generic.size()) : QString());
    }
    const CFilePath executable = m_application.GetApplicationExecutablePath(true);
    return folder + "/" + executable.GetFilename().GetFilePathWithoutExtension().GetAsQString() + ".ini";
}

boost::shared_ptr<QSettings> CVelkorApplicationQtApp::GetQtSettings()
{
    // In every mode but 0 the store is an INI file in the user's configuration folder; the file
    // beside the executable is opened by GetQtDefaultSettings instead.
    if (m_application.GetSettingsFileMode() != 0)
    {
        // A read-only installation and runs side by side: what a run writes is the user's.
        const QString path = GetUserSettingsFile();
        if (path.isEmpty())
            return boost::shared_ptr<QSettings>();
        MakePrivateFolders(QFileInfo(path).path());
        // Made private before Qt first writes it (Qt keeps the mode of a file it replaces): the
        // settings say where logs go, so no one else may write them, whatever the umask.
        const QByteArray file = QFile::encodeName(path);
        // With O_EXCL the call fails at once for a name that exists, even a link or a FIFO, so an
        // existing file keeps its contents and mode. That is the usual case after the first run,
        // so a failure isn't treated as an error.
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0)
            ::close(fd);
        if (LeadsToSpecialFile(file))
            return boost::shared_ptr<QSettings>();
        return boost::shared_ptr<QSettings>(new QSettings(path, QSettings::IniFormat));
    }
    // Mode 0 finds the platform's store by these two names, so both must be set before the first
    // call.
    VK_CHECK(!QCoreApplication::organizationName().isEmpty() && !QCoreApplication::applicationName().isEmpty(),
             "QtSettingsNames");
    return boost::shared_ptr<QSettings>(
        new QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName()));
}

QString CVelkorApplicationQtApp::GetDefaultSettingsFile() const
{
    const CFilePath executable = m_application.GetApplicationExecutablePath(true);
    // Unlike in GetUserSettingsFile the executable's folder is kept: /opt/x/tool gives
    // /opt/x/tool.ini.
    return executable.GetFilePathWithoutExtension().GetAsQString() + ".ini";
}

boost::shared_ptr<QSettings> CVelkorApplicationQtApp::GetQtDefaultSettings()
{
    // Mode 0 has no defaults file, so callers must be ready for null here as well.
    if (m_application.GetSettingsFileMode() == 0)
        return boost::shared_ptr<QSettings>();
    const QString file = GetDefaultSettingsFile();
    // Qt would wait on a FIFO for a writer, and read a device.
    if (LeadsToSpecialFile(QFile::encodeName(file)))
        return boost::shared_ptr<QSettings>();
    return boost::shared_ptr<QSettings>(new QSettings(file, QSettings::IniFormat));
}

void CVelkorApplicationQtApp::LoadFilenamesToRecentFileList()
{
    const boost::shared_ptr<QSettings> settings = GetQtSettings();
    // Without a store the list is loaded from an empty text, and the signal below is still sent so
    // that listeners show the same state.
    const QString text = settings ? settings->value("recentFileListEx", QString()).toString() : QString();
    m_pImpl->recentFiles.LoadFromString(XString(XString::FromQString(text)));
    emit updateRecentFileActions(m_pImpl->recentFiles.GetAsFileStringList());
}

void CVelkorApplicationQtApp::AddFilenameToRecentFileList(CFilePath file, const std::map<XString, XString>& parameters)
{
    m_pImpl->recentFiles.AddFile(file, parameters, true, true);
    // The list is cut before it is saved and announced, so the store and the listeners get the
    // same entries.
    m_pImpl->recentFiles.Clear(9, true);
    // A new QSettings is opened for each change; its destructor writes pending changes, so the
    // value is handed to the store when the pointer goes out of scope.
    if (const boost::shared_ptr<QSettings> settings = GetQtSettings())
        settings->setValue("recentFileListEx", m_pImpl->recentFiles.SerializeToString().AsQString(true));
    emit updateRecentFileActions(m_pImpl->recentFiles.GetAsFileStringList());
}

void CVelkorApplicationQtApp::RemoveFilenameToRecentFileList(CFilePath file)
{
    m_pImpl->recentFiles.RemoveFile(file);
    if (const boost::shared_ptr<QSettings> settings = GetQtSettings())
        settings->setValue("recentFileListEx", m_pImpl->recentFiles.SerializeToString().AsQString(true));
    emit updateRecentFileActions(m_pImpl->recentFiles.GetAsFileStringList());
}

CFilePath CVelkorApplicationQtApp::GetLastUsedPath(CFilePath suggested)
{
    // The first path that isn't empty wins: the one set in this run, the suggestion, the stored
    // one, then the user's documents folder. The store is read only when there is no suggestion,
    // and the result is not remembered as the last used path.
    CFilePath result = m_lastUsedPath;
    if (result.IsEmpty())
    {
        if (!suggested.IsEmpty())
            result = suggested;
        else if (const boost::shared_ptr<QSettings> settings = GetQtSettings())
            result = CFilePath(settings->value("recentUsedPath", QString()).toString());
    }
    if (result.IsEmpty())
        result = QtExt::CQtDirectoryHelper::GetUserDocumentsPath();
    return result;
}

void CVelkorApplicationQtApp::SetLastUsedPath(CFilePath path)
{
    // Set before the store is tried, so the path holds for this run even when there is no store.
    m_lastUsedPath = path;
    if (const boost::shared_ptr<QSettings> settings = GetQtSettings())
        settings->setValue("recentUsedPath", path.GetAsQString());
}

QString CVelkorApplicationQtApp::GetNextFilenameToOpenFromOs()
{
    // Each call takes one name off the list, so a caller can ask again until it gets an empty
    // string.
    if (m_filesToOpenFromOs.isEmpty())
        return QString("");
    auto it = m_filesToOpenFromOs.begin();
    const QString name = *it;
    m_filesToOpenFromOs.erase(it);
    return name;
}

bool CVelkorApplicationQtApp::event(QEvent* event)
{
    return QGuiApplication::event(event);
}

namespace
{
void WriteLine(const char* format)
{
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    VK_TRACE(MessageCenter::g_channelMessage, "%s", format);
}

template <class... TArgs>
void WriteLineFmt(const char* format, TArgs&&... args)
{
    VK_TRACE(MessageCenter::g_channelMessage, format, std::forward<TArgs>(args)...);
}

struct stQtInformation
{
    // A null event or receiver is reported under its base type. The texts are copied into strings
    // because the bytes from toLocal8Bit last only until the initialiser ends.
    stQtInformation(QObject* receiver, QEvent* event)
        : eventType(event ? typeid(*event).name() : typeid(QEvent).name()),
          objectName(receiver ? receiver->objectName().toLocal8Bit().constData() : ""),
          objectType(receiver ? typeid(*receiver).name() : typeid(QObject).name())
    {
    }
    std::string eventType;
    std::string objectName;
    std::string objectType;
};

// What the event's receiver was and the exception's diagnostic, after its banner; whether the
// handler took the exception.
template <class TException, class TDiagnostic>
bool ReportUnhandled(IApplicationExceptionHandler& handler, TException& exception, QObject* receiver, QEvent* event,
                     const char* what, const char* format, const TDiagnostic& diagnostic, const char* ending)
{
    const stQtInformation info(receiver, event);
    WriteLine("*** Qt information:\n");
    WriteLineFmt("Error %s sending event %s to object %s (%s)\n", what, info.eventType.c_str(), info.objectName.c_str(),
                 info.objectType.c_str());
    WriteLine("*** Exception information:\n");
    // The format must hold one conversion that fits the diagnostic: the callers pair "%s" with a C
    // string and "%ts" with the framework's own text.
    WriteLineFmt(format, diagnostic);
    WriteLine(ending);
    // The exception goes on with the type its catch clause named, and only after the report has
    // been written, so the messages are out whatever the handler does.
    return handler.onException(exception, receiver, event);
}
} // namespace

// Qt doesn't support exceptions passing through its event loop, so everything thrown by a receiver
// has to be caught here. The clauses go from special to general: the first that fits takes the
// exception, so a general one placed higher would also take the types derived from it, and their
// own banner would be lost.
bool CVelkorApplicationQtApp::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    try
    {
        return QGuiApplication::notify(receiver, event);
    }
    catch (XValidatorResult& result)
    {
        WriteLine("*********************************\n");
        WriteLine("*** Unhandled Validator Exception\n");
        WriteLineFmt("%ts\n\n", result->GetValidationSummary(true, true));
        // The diagnostic of the current exception can only be had inside a catch block. The
        // temporary string behind c_str lives until the whole call has returned, so the pointer
        // stays valid in ReportUnhandled.
        handled = ReportUnhandled(m_application.GetExceptionHandler(), result, receiver, event, "<boost::exception>",
                                  "%s\n", boost::current_exception_diagnostic_information(true).c_str(), "\n");
    }
    catch (CException& exception)
    {
        WriteLine("******************************\n");
        WriteLine("*** Unhandled Velkor exception\n");
        handled = ReportUnhandled(m_application.GetExceptionHandler(), exception, receiver, event, "<boost::exception>",
                                  "%ts\n", exception.GetDiagnosticInformation(), "\n");
    }
    catch (boost::exception& exception)
    {
        WriteLine("*****************************\n");
        WriteLine("*** Unhandled boost exception\n");
        handled = ReportUnhandled(m_application.GetExceptionHandler(), exception, receiver, event, "<boost::exception>",
                                  "%s\n", boost::diagnostic_information(exception, true).c_str(), "\n");
    }
    catch (std::exception& exception)
    {
        WriteLine("*****************************\n");
        WriteLine("*** Unhandled std exception\n");
        handled = ReportUnhandled(m_application.GetExceptionHandler(), exception, receiver, event, exception.what(),
                                  "%s\n", exception.what(), "\n\n");
    }
    catch (...)
    {
        // There is no exception object to pass on here, so the report is written in place and the
        // handler gets only the receiver and the event.
        const stQtInformation info(receiver, event);
        WriteLine("*** Qt information:\n");
        WriteLineFmt("Error <unknown> sending event %s to object %s (%s)\n", info.eventType.c_str(),
                     info.objectName.c_str(), info.objectType.c_str());
        WriteLine("UNKNOWN unhandled exception\n\n");
        handled = m_application.GetExceptionHandler().onUnknownException(receiver, event);
    }
    // A handler that took the exception lets the program run on. Otherwise exit asks the event
    // loop to end with code 0; it returns to this function, which still has to give Qt a result.
    if (handled)
        m_application.OnGlobalExceptionSkipped();
    else
        QCoreApplication::exit(0);
    // Reached only after an exception; the event then counts as not handled.
    return false;
}

int& QtApplicationFix(int& argc)
{
    // Hands back the caller's own variable and no copy, so the reference lives as long as that
    // variable does.
    return argc;
}

} // namespace Velkor
