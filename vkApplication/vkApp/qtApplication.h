#pragma once

// The Qt application object (a QGuiApplication, so that fonts, painting and printing work; no
// event loop runs): traps exceptions escaping event delivery, creates the settings store, owns
// the translations and keeps the recent files and the last used folder.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <QGuiApplication>
#include <QSet>
#include <QStringList>

#include <map>

class QSettings;
class QTableView;

namespace Velkor
{
class CApplication;
class CAdvancedFileList;
class CVelkorApplicationQtTranslations;
class CVelkorApplicationQtApp;

class CVelkorApplicationQtAppStateSerializer
{
public:
    explicit CVelkorApplicationQtAppStateSerializer(CVelkorApplicationQtApp& application) : m_application(application)
    {
    }

private:
    CVelkorApplicationQtApp& m_application;
};

class CVelkorApplicationQtApp : public QGuiApplication
{
    Q_OBJECT

public:
    CVelkorApplicationQtApp(CApplication& application, int& argc, char** argv);
    ~CVelkorApplicationQtApp() override;

    // Registers the system's Qt meta types (once per process).
    void InitApplication();
    void InitApplicationThemes();
    void OsxCatalineFixRefreshWindow(QTableView* view);

    CVelkorApplicationQtTranslations& GetTranslations();
    CAdvancedFileList& GetAdvancedFileList();

    // A new QSettings on every call, the store the application writes: with the INI-settings switch, "<executable
    // name>.ini" in the user's configuration folder (QStandardPaths::AppConfigLocation, made when missing); null
    // when that file is a device, FIFO or socket (or a link to one), which is neither read nor written, or
    // when the user has no home folder for it.
    boost::shared_ptr<QSettings> GetQtSettings();
    // The user's INI file of the INI-settings switch; empty when the user has no home folder (HOME
    // and XDG_CONFIG_HOME empty or unset, and no usable one in the password database).
    QString GetUserSettingsFile() const;
    // The installation's settings file beside the executable, read as defaults.
    QString GetDefaultSettingsFile() const;
    // With the INI-settings switch, the INI file beside the executable (its full path without
    // extension plus ".ini"), read as the installation's defaults and never written; else null.
    boost::shared_ptr<QSettings> GetQtDefaultSettings();

    void LoadFilenamesToRecentFileList();
    void AddFilenameToRecentFileList(CFilePath file, const std::map<XString, XString>& parameters);
    void RemoveFilenameToRecentFileList(CFilePath file);

    CFilePath GetLastUsedPath(CFilePath suggested);
    void SetLastUsedPath(CFilePath path);

    QString GetNextFilenameToOpenFromOs();

    bool event(QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void updateRecentFileActions(const QStringList& files);
    void openProjectFromOs();

private:
    struct stPrivate;

    CApplication& m_application;
    stPrivate* m_pImpl;
    QSet<QString> m_filesToOpenFromOs;
    CFilePath m_lastUsedPath;
};

int& QtApplicationFix(int& argc);

} // namespace Velkor
