#pragma once

// The project object that the configuration's import and export functions receive: it loads a
// project file into the session, writes the session's project and reads the session's settings.

#include "Logic/projectSession/projectSession.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <QObject>
#include <QScriptable>
#include <QString>

class QScriptEngine;

namespace ZurnScript
{
class CProjectPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit CProjectPrototype(Logic::XProjectSession session, QObject* parent = nullptr);
    ~CProjectPrototype() override;

    // There is no global project object: the session-script service makes one per call.
    static void RegisterPrototype(QScriptEngine*) {}

    Logic::XProjectSession GetSession() const { return m_session; }
    // Given to the serializer as the loaded project's file name (empty: the loaded file's).
    void SetProjectFileName(const Velkor::CFilePath& fileName) { m_projectFileName = fileName; }
    Velkor::CFilePath GetProjectFileName() const { return m_projectFileName; }

public slots:
    // Gives the number of warnings the load wrote.
    int LoadProject(QString strInputFileName, bool bProceedUpdate);
    void SaveProjectToSpecificFile(QString strOutputFileName, bool bWithExportTags, bool bSaveAsOneFile);
    QString GetProjectRootDirectory();
    QString GetProjectSettingsValue(QString strSettingPath);

private:
    Logic::CProjectSession& Session() const;

    Logic::XProjectSession m_session;
    Velkor::CFilePath m_projectFileName;
};
} // namespace ZurnScript
