#pragma once

#include "vkCore/vkString/vkString.h"

class QString;

namespace boost
{
namespace filesystem
{
class path;
}
} // namespace boost

namespace Velkor
{

// A file or folder path in its written form: '/' separators, no trailing
// separator, no surrounding white space, an optional "name://" prefix.
class CFilePath
{
public:
    enum TenmRelativePathType
    {
        enmDirectoryToDirectory = 0,
        enmDirectoryToFile = 1,
        enmFileToDirectory = 2,
        enmFileToFile = 3
    };

    CFilePath();
    CFilePath(const XString& text);
    CFilePath(const char* text);
    CFilePath(const QString& text);
    CFilePath(const CFilePath& other);
    CFilePath(CFilePath&& other) noexcept;
    CFilePath(const CFilePath& base, const CFilePath& relative);
    CFilePath(const CFilePath& base, const CFilePath& relative1, const CFilePath& relative2);
    CFilePath(const boost::filesystem::path& path);
    ~CFilePath();

    CFilePath& operator=(const CFilePath& other);
    CFilePath& operator=(CFilePath&& other) noexcept;

    void SetFilePath(const CFilePath& other);
    void SetFilePath(const char* text, bool convertBackslashes);
    void SetFilePath(const XString& text, bool convertBackslashes);

    // Text access
    XString GetAsString() const;
    const XString& GetAsStringRef() const;
    XString& GetAsStringRef();
    const char* GetAsPCXSTR() const;
    QString GetAsQString() const;
    XString GetPathInUniversalFormat() const;
    XString GetAsSystemApiPath() const;
    CFilePath GetLongPath() const;
    void MakeLongPath();
    // The path as the system opens it (see PathOnDisk); the text stays as it is.
    boost::filesystem::path GetAsBoostPath(bool forceLongPath = false) const;
    std::string GetPathOnDisk() const;
    operator boost::filesystem::path() const;

    static void ConvertToCorrectFilesystemFormat(XString& text);
    static void ConvertToUniversalFilesystemFormat(XString& text);

    // Elements
    CFilePath GetPath() const;
    CFilePath GetFilename() const;
    CFilePath GetFilenameWithoutExtension() const;
    XString GetExtension(bool withDot) const;
    CFilePath GetRootPath() const;
    CFilePath GetFilePathWithoutExtension() const;
    CFilePath& RemoveExtension();
    CFilePath& ReplaceExtension(const char* extension);
    CFilePath GetReplaceExtension(const char* extension) const;
    CFilePath ReplaceFileName(const char* name) const;
    CFilePath& AppendExtension(const char* text);

    // Joining and separators
    CFilePath& AppendFilePath(const char* relative, bool convertBackslashes);
    CFilePath& AppendFilePath(const XString& relative, bool convertBackslashes);
    CFilePath& AppendFilePath(const CFilePath& relative);
    CFilePath& AddLastSeparator(bool onlyIfMissing = true);
    CFilePath& RemoveLastSeparatorIfExists();
    bool IsLastCharSeparator() const;
    static bool IsCharSeparator(char c);
    static char GetFileSystemSeparator();

    // Tests
    bool IsEmpty() const;
    bool IsAbsolutePath() const;
    // True when the parent's elements are the leading elements of this path
    // (both normalised); "/a/bc" is not below "/a/b".
    bool HasParentPath(const CFilePath& parent) const;

    // Derived forms
    CFilePath GetNormalizedPath() const;
    CFilePath& NormalizePath();
    CFilePath& MakeCanonicalPath();
    CFilePath& MakeAbsolutePath();

    // Relative paths from this path to the argument
    CFilePath GetRelativePath(const CFilePath& to, TenmRelativePathType type, bool dotForSame = false) const;
    CFilePath GetRelativePathDirectoryToDirectory(const CFilePath& to, bool dotForSame = false) const;
    CFilePath GetRelativePathDirectoryToFile(const CFilePath& toFile) const;
    CFilePath GetRelativePathFileToDirectory(const CFilePath& toFolder, bool dotForSame = false) const;
    CFilePath GetRelativePathFileToFile(const CFilePath& toFile) const;
    static CFilePath GetRelativePathDirectoryToDirectoryHelper(const CFilePath& from, const CFilePath& to,
                                                               bool dotForSame);

    // Prefix ("name://")
    bool HasUriPrefix() const;
    static bool HasUriPrefix(const XString& text);
    XString GetUriPrefix() const;
    bool RemoveUriPrefix();
    void SetPrefix(XString prefix);
    // The text after the first "://" with the separators that follow it kept,
    // so "file:///tmp/a" gives "/tmp/a"; the whole text without a prefix.
    CFilePath GetPathWithoutUriPrefix() const;

    // Comparison: byte by byte, case-sensitive (file names on this platform
    // differ by case); null and empty texts are equal.
    static int CompareFilesystemPath(const CFilePath& a, const CFilePath& b);
    static int CompareFilesystemPath(const XString& a, const XString& b);
    static int CompareFilesystemPath(const boost::filesystem::path& a, const boost::filesystem::path& b);
    static int CompareFilesystemPathImpl(const char* a, const char* b);

    bool operator==(const CFilePath& other) const;
    bool operator!=(const CFilePath& other) const;
    bool operator<(const CFilePath& other) const;
    bool operator>(const CFilePath& other) const;
    bool operator==(const char* other) const;
    bool operator!=(const char* other) const;
    bool operator==(const XString& other) const;
    bool operator!=(const XString& other) const;

private:
    // The text as a library path, for operations on the text alone.
    boost::filesystem::path TextPath() const;

    XString m_path;
};

typedef CFilePath vkPath;

bool operator==(const char* a, const CFilePath& b);

boost::filesystem::path ConvertStringToBoostPath(const XString& text, bool forceLongPath = false);
boost::filesystem::path ConvertVelkorPathToBoostPath(const CFilePath& path, bool forceLongPath = false);
XString ConvertBoostPathToString(const boost::filesystem::path& path);
CFilePath ConvertBoostPathToVelkorPath(const boost::filesystem::path& path);
// The name in Unicode normalisation form C.
XString precomposeFilename(const char* name);
// The path as the system opens it. Listed names are precomposed (so that they compare equal to
// names given elsewhere), but here a name is its bytes: in a path missing as written, the first
// missing element becomes the one name of its folder that precomposes to the same form (a
// decomposed name on disk), as macOS finds a name in either form. A path that exists, is ASCII or
// has no such name is returned as it is.
std::string PathOnDisk(const std::string& path);

CFilePath GetTempPath();
CFilePath GetExecutableTempPath();
CFilePath GetStoragePath();
CFilePath GetUnitTestDataPath();
CFilePath GetSolutionDataPath();
CFilePath GetSolutionTempPath();

} // namespace Velkor

// A path handed to "%ts", "%s" or "{}" prints as its full text.
template <>
struct String::FMT::TextArgument<Velkor::CFilePath>
{
    static constexpr bool enabled = true;
    static const XString& Get(const Velkor::CFilePath& path) { return path.GetAsStringRef(); }
};
