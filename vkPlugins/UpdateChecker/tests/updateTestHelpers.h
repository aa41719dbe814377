#pragma once

// Trees of real files, their fingerprints, and signed update archives made with zip and openssl.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace VkUpdateTest
{
inline std::string S(const QString& text)
{
    return text.toStdString();
}

struct stRun
{
    int status = -1;
    QByteArray output;
    QByteArray error;
};

inline stRun Exec(const QString& program, const QStringList& arguments, const QString& folder = QString(),
                  const QByteArray& input = QByteArray())
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return stRun();
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    stRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.error = process.readAllStandardError();
    return run;
}

// Debian's interpreter: it starts in a fraction of the time a version manager's shim takes.
inline QString Python()
{
    return QFileInfo::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3");
}

inline void WriteFile(const QString& path, const QByteArray& content, int mode = 0644)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << S(path);
    file.write(content);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

inline int Mode(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// Every entry below a folder, links not followed: kind, mode, content or link text.
inline std::map<std::string, std::string> Fingerprint(const QString& folder)
{
    std::map<std::string, std::string> result;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QFileInfo info(path);
        const std::string name = S(QDir(folder).relativeFilePath(path));
        const std::string mode = std::to_string(Mode(path));
        if (info.isSymLink())
        {
            char text[4096];
            const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof(text));
            result[name] = "link " + std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
        }
        else if (info.isDir())
            result[name] = "folder " + mode;
        else
            result[name] = "file " + mode + " " + ReadFile(path).toBase64().toStdString();
    }
    return result;
}

// An Ed25519 pair made by openssl: the private key's PEM file and the public key as the
// setting holds it (Base64 of the DER SubjectPublicKeyInfo).
struct stSigningKey
{
    QString privatePem;
    QString publicBase64;

    explicit stSigningKey(const QString& folder, const QString& name = "signing")
    {
        privatePem = folder + "/" + name + ".pem";
        EXPECT_EQ(0, Exec("openssl", {"genpkey", "-algorithm", "ed25519", "-out", privatePem}).status);
        const stRun der = Exec("openssl", {"pkey", "-in", privatePem, "-pubout", "-outform", "DER"});
        EXPECT_EQ(0, der.status);
        publicBase64 = QString::fromLatin1(der.output.toBase64());
    }

    // The Base64 signature of a file's bytes.
    QString Sign(const QString& file) const
    {
        const stRun run = Exec("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", privatePem, "-in", file});
        EXPECT_EQ(0, run.status) << run.error.toStdString();
        return QString::fromLatin1(run.output.toBase64());
    }
};

// The archive of a folder's content as Debian's zip stores it, links as links.
inline void ZipTree(const QString& tree, const QString& archive)
{
    QFile::remove(archive);
    const stRun run = Exec("zip", {"-q", "-r", "-y", archive, "."}, tree);
    ASSERT_EQ(0, run.status) << run.error.toStdString();
}
} // namespace VkUpdateTest
