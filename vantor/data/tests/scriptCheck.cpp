// Checks the store's scripts the way a project session loads them: the syntax check of the
// script engine, then an evaluation that must not end in an Error, after which every function
// named on the command line must be a global function.
//
//   vantorDataScriptCheck SCRIPT... -- FUNCTION...

#include <QCoreApplication>
#include <QFile>
#include <QtScript/QScriptEngine>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QScriptEngine engine;
    int failures = 0;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
        {
            std::printf("FAILED: %s cannot be read\n", argv[i]);
            ++failures;
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        const QScriptSyntaxCheckResult check = QScriptEngine::checkSyntax(text);
        if (check.state() != QScriptSyntaxCheckResult::Valid)
        {
            std::printf("FAILED: %s line %d column %d: %s\n", argv[i], check.errorLineNumber(),
                        check.errorColumnNumber(), qPrintable(check.errorMessage()));
            ++failures;
            continue;
        }
        const QScriptValue result = engine.evaluate(text, QString(), 1);
        if (result.isError())
        {
            std::printf("FAILED: %s evaluates to %s\n", argv[i], qPrintable(result.toString()));
            ++failures;
            continue;
        }
        std::printf("%s: valid\n", argv[i]);
    }
    for (++i; i < argc; ++i)
    {
        if (!engine.globalObject().property(QString::fromLatin1(argv[i])).isFunction())
        {
            std::printf("FAILED: no global function %s\n", argv[i]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
