#pragma once

// The global "StringTools": regular expressions, replacement, name conversion and substring
// search. A null result reaches the script as "(NULL)".

#include <QObject>
#include <QScriptable>

class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
class CStringToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);

public slots:
    // Group nPosition of a match of the whole input (0 the whole match).
    QString RegExGet(QString strInputString, QString strRegEx, int nPosition = 0);
    bool RegExMatch(QString strInputString, QString strRegEx);
    QString Replace(QString strOriginal, QString strFrom, QString strTo);
    QString ConvertToUnderLine(QString strInput);
    QString SubstringBeforeLast(QString strInput, QString strText, bool bCaseSensitive = true,
                                bool bReturnAllWhenNotFound = false);
};

class CSystemToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    // The setting that limits a command's run, in milliseconds (ten minutes when missing).
    static const char* const s_commandTimeLimitSetting;

    static void RegisterPrototype(QScriptEngine* engine);

public slots:
    // ExecuteCommand(command[, workingDirectory]) runs a fixed command line, split at blanks
    // outside double quotes; ExecuteCommand(program, arguments[, workingDirectory]) passes each
    // item of the arguments array unchanged. No shell runs either; the standard output is the
    // result. A program that does not start, crashes, outlives the time limit or ends with a
    // non-zero status fails the call (with the start of its standard error).
    QString ExecuteCommand(QScriptValue command, QScriptValue second = QScriptValue(),
                           QScriptValue third = QScriptValue());
};

class CMessageCenterToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);

public slots:
    void Trace(QString strTrace);
    void Message(QString strTrace);
    void ProgressSetMessage(QString strName, QString strText);
};

class CCodeGeneratorToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);

public slots:
    // PHP code from an XML code description; returns the output path.
    QString ConvertXmlToPhpCode(QString strInputFile, QString strOutputFile, bool bUseFirstChild);
};
} // namespace QtScript
} // namespace Velkor
