/*
 * Stores a path as one XString and answers questions about it, mostly from the text alone through
 * TextPath. Text input goes through SetFilePath, which trims and unifies it, while the constructor
 * from a boost path assigns m_path directly, so blanks and backslashes in names survive.
 * GetNormalizedPath is the base for HasParentPath and the relative paths; it looks at the disk for
 * links. Paths meant for file system calls come from GetAsBoostPath, which uses PathOnDisk to find
 * the spelling a folder really holds. The free functions at the end convert between path types and
 * name a few fixed folders.
 */
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <cstdlib>
#include "vkCore/vkFileSystem/filePath/pathText.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/qtText.h"

#include <boost/filesystem.hpp>

#include <QCoreApplication>
#include <QString>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstring>
#include <vector>

namespace fs = boost::filesystem;

namespace Velkor
{

using FsText::Str;
using FsText::X;

namespace
{

const char* const kPrefixMark = "://";

bool IsSep(char c)
{
    return c == '/' || c == '\\';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimText(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    return text.substr(begin, end - begin);
}

void Backslashes(std::string& text)
{
    for (char& c : text)
        if (c == '\\')
            c = '/';
}

// Splits "prefix://rest"; hasPrefix false leaves the whole text in rest.
void SplitPrefix(const std::string& text, bool& hasPrefix, std::string& prefix, std::string& rest)
{
    const size_t pos = text.find(kPrefixMark);
    hasPrefix = pos != std::string::npos;
    if (hasPrefix)
    {
        prefix = text.substr(0, pos);
        rest = text.substr(pos + 3);
    }
    else
    {
        prefix.clear();
        rest = text;
    }
}

std::string LastElement(const fs::path& p)
{
    if (p.empty())
        return std::string();
    fs::path::iterator it = p.end();
    --it;
    return it->string();
}

} // namespace

CFilePath::CFilePath() = default;

CFilePath::CFilePath(const XString& text)
{
    SetFilePath(text, true);
}

CFilePath::CFilePath(const char* text)
{
    SetFilePath(text, true);
}

CFilePath::CFilePath(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    SetFilePath(X(std::string(bytes.constData(), size_t(bytes.size()))), true);
}

CFilePath::CFilePath(const CFilePath& other) = default;
CFilePath::CFilePath(CFilePath&& other) noexcept = default;

CFilePath::CFilePath(const CFilePath& base, const CFilePath& relative) : m_path(base.m_path)
{
    AppendFilePath(relative);
}

CFilePath::CFilePath(const CFilePath& base, const CFilePath& relative1, const CFilePath& relative2)
    : m_path(base.m_path)
{
    AppendFilePath(relative1);
    AppendFilePath(relative2);
}

// Takes the name in composed form but neither trims nor converts it, so a backslash or a closing
// blank stays part of the name.
CFilePath::CFilePath(const boost::filesystem::path& path) : m_path(ConvertBoostPathToString(path)) {}

CFilePath::~CFilePath() = default;

CFilePath& CFilePath::operator=(const CFilePath& other) = default;
CFilePath& CFilePath::operator=(CFilePath&& other) noexcept = default;

void CFilePath::SetFilePath(const CFilePath& other)
{
    m_path = other.m_path;
}

// Null gives a null m_path, which IsEmpty treats like an empty text. Other text is trimmed and
// loses one closing separator: "/data/" becomes "/data", while "/" and "C:/" stay. The text may
// point into this path's own m_path, since TrimText copies it first.
void CFilePath::SetFilePath(const char* text, bool convertBackslashes)
{
    if (!text)
    {
        m_path = XString(static_cast<const char*>(nullptr));
        return;
    }
    std::string value = TrimText(text);
    if (!value.empty() && IsSep(value.back()))
    {
        if (value.size() >= 2 && value[value.size() - 2] != ':')
            value.pop_back();
    }
    if (convertBackslashes)
        Backslashes(value);
    m_path = X(value);
}

void CFilePath::SetFilePath(const XString& text, bool convertBackslashes)
{
    if (text.IsNull())
    {
        m_path = text;
        return;
    }
    SetFilePath(Str(text).c_str(), convertBackslashes);
}

XString CFilePath::GetAsString() const
{
    return m_path;
}

const XString& CFilePath::GetAsStringRef() const
{
    return m_path;
}

XString& CFilePath::GetAsStringRef()
{
    return m_path;
}

const char* CFilePath::GetAsPCXSTR() const
{
    return FsText::Chars(m_path);
}

QString CFilePath::GetAsQString() const
{
    if (IsEmpty())
        return QString();
    const std::string s = Str(m_path);
    return String::BytesToQt(s.data(), s.size());
}

// This form, the system form and the long form are all the stored text, unchanged.
XString CFilePath::GetPathInUniversalFormat() const
{
    return m_path;
}

XString CFilePath::GetAsSystemApiPath() const
{
    return m_path;
}

CFilePath CFilePath::GetLongPath() const
{
    return *this;
}

void CFilePath::MakeLongPath() {}

// Meant for file system calls: the result may differ from the stored text where the disk spells a
// non-ASCII name another way, and finding that out can mean reading folders. The flag has no
// effect. TextPath is the variant that works without the disk.
boost::filesystem::path CFilePath::GetAsBoostPath(bool) const
{
    if (FsText::IsNullOrEmpty(m_path))
        return fs::path();
    return fs::path(GetPathOnDisk());
}

std::string CFilePath::GetPathOnDisk() const
{
    return PathOnDisk(FsText::IsNullOrEmpty(m_path) ? std::string() : Str(m_path));
}

boost::filesystem::path CFilePath::TextPath() const
{
    return ConvertStringToBoostPath(m_path);
}

CFilePath::operator boost::filesystem::path() const
{
    return GetAsBoostPath(false);
}

void CFilePath::ConvertToCorrectFilesystemFormat(XString& text)
{
    if (text.IsNull())
        return;
    std::string s = Str(text);
    Backslashes(s);
    text = X(s);
}

void CFilePath::ConvertToUniversalFilesystemFormat(XString& text) {}

// Works on the text alone: "/data/a.txt" gives "/data", and a bare "a.txt" gives an empty path.
CFilePath CFilePath::GetPath() const
{
    return CFilePath(TextPath().parent_path());
}

CFilePath CFilePath::GetFilename() const
{
    return CFilePath(TextPath().filename());
}

CFilePath CFilePath::GetFilenameWithoutExtension() const
{
    return CFilePath(TextPath().stem());
}

XString CFilePath::GetExtension(bool withDot) const
{
    std::string ext = Str(ConvertBoostPathToString(TextPath().extension()));
    if (!withDot && !ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    return X(ext);
}

CFilePath CFilePath::GetRootPath() const
{
    const std::string text = Str(m_path);
    size_t from = 0;
    const size_t mark = text.find(kPrefixMark);
    if (mark != std::string::npos)
        from = mark + 3;
    const size_t slash = text.find('/', from);
    CFilePath result;
    if (slash == std::string::npos)
        return result;
    result.SetFilePath(text.substr(0, slash + 1).c_str(), true);
    return result;
}

CFilePath CFilePath::GetFilePathWithoutExtension() const
{
    fs::path p = TextPath();
    if (!p.has_extension())
        return *this;
    p.replace_extension();
    return CFilePath(p);
}

CFilePath& CFilePath::RemoveExtension()
{
    *this = GetFilePathWithoutExtension();
    return *this;
}

// The dot is optional: "a.txt" with "log" or ".log" becomes "a.log". Null only removes the old
// extension.
CFilePath& CFilePath::ReplaceExtension(const char* extension)
{
    RemoveExtension();
    if (extension)
    {
        std::string text = Str(m_path);
        if (extension[0] != '.')
            text += '.';
        text += extension;
        m_path = X(text);
    }
    return *this;
}

CFilePath CFilePath::GetReplaceExtension(const char* extension) const
{
    CFilePath copy(*this);
    copy.ReplaceExtension(extension);
    return copy;
}

CFilePath CFilePath::ReplaceFileName(const char* name) const
{
    return CFilePath(GetPath(), CFilePath(name));
}

CFilePath& CFilePath::AppendExtension(const char* text)
{
    if (text)
        m_path = X(Str(m_path) + text);
    return *this;
}

namespace
{
// Joins two texts with one separator between them; the text's own backslashes are kept (a path
// set without conversion holds backslashes that are characters of its names).
std::string Joined(std::string text, const std::string& part)
{
    // part must not be empty, because front() is read; both callers return early in that case. "a"
    // and "b" give "a/b", and so do "a/" and "/b", where one of the two slashes is dropped.
    if (!text.empty())
    {
        if (!IsSep(text.back()) && !IsSep(part.front()))
            text += '/';
        if (IsSep(text.back()) && IsSep(part.front()))
            text.pop_back();
    }
    return text + part;
}
} // namespace

CFilePath& CFilePath::AppendFilePath(const char* relative, bool)
{
    if (!relative || !*relative)
        return *this;
    // A relative text's backslashes are separators, whatever the flag.
    std::string part(relative);
    Backslashes(part);
    // No conversion here, so that backslashes already in the base remain. SetFilePath still trims
    // and drops a closing separator: "/data" plus "sub\x\" gives "/data/sub/x".
    SetFilePath(Joined(FsText::IsNullOrEmpty(m_path) ? std::string() : Str(m_path), part).c_str(), false);
    return *this;
}

CFilePath& CFilePath::AppendFilePath(const XString& relative, bool convertBackslashes)
{
    if (FsText::IsNullOrEmpty(relative))
        return *this;
    return AppendFilePath(Str(relative).c_str(), convertBackslashes);
}

CFilePath& CFilePath::AppendFilePath(const CFilePath& relative)
{
    // A path was converted when it was set: what backslashes it still holds are characters.
    if (FsText::IsNullOrEmpty(relative.m_path))
        return *this;
    SetFilePath(Joined(FsText::IsNullOrEmpty(m_path) ? std::string() : Str(m_path), Str(relative.m_path)).c_str(),
                false);
    return *this;
}

CFilePath& CFilePath::AddLastSeparator(bool onlyIfMissing)
{
    std::string text = FsText::IsNullOrEmpty(m_path) ? std::string() : Str(m_path);
    if (onlyIfMissing && !text.empty() && IsSep(text.back()))
        return *this;
    // The result is assigned to m_path directly, because SetFilePath would take the separator off
    // again. An empty path turns into "/".
    text += '/';
    m_path = X(text);
    return *this;
}

// Goes further than SetFilePath, as a lone "/" becomes empty. A slash after a colon, as in "C:/",
// stays.
CFilePath& CFilePath::RemoveLastSeparatorIfExists()
{
    if (FsText::IsNullOrEmpty(m_path))
        return *this;
    std::string text = Str(m_path);
    if (IsSep(text.back()))
    {
        if (text.size() >= 2 && text[text.size() - 2] == ':')
            return *this;
        text.pop_back();
        m_path = X(text);
    }
    return *this;
}

bool CFilePath::IsLastCharSeparator() const
{
    if (FsText::IsNullOrEmpty(m_path))
        return false;
    const std::string text = Str(m_path);
    return IsSep(text.back());
}

bool CFilePath::IsCharSeparator(char c)
{
    return IsSep(c);
}

char CFilePath::GetFileSystemSeparator()
{
    return '/';
}

bool CFilePath::IsEmpty() const
{
    return FsText::IsNullOrEmpty(m_path);
}

bool CFilePath::IsAbsolutePath() const
{
    if (IsEmpty())
        return false;
    return TextPath().has_root_directory();
}

// Both sides are normalized and compared element by element, so "/data2/a" is not under "/data",
// and a path counts as its own parent. A prefix on either side has to be on both and be the same.
bool CFilePath::HasParentPath(const CFilePath& parent) const
{
    const std::string self = Str(GetNormalizedPath().m_path);
    const std::string other = Str(parent.GetNormalizedPath().m_path);
    bool selfHasPrefix = false, otherHasPrefix = false;
    std::string selfPrefix, otherPrefix, selfRest, otherRest;
    SplitPrefix(self, selfHasPrefix, selfPrefix, selfRest);
    SplitPrefix(other, otherHasPrefix, otherPrefix, otherRest);
    if (otherHasPrefix && (!selfHasPrefix || selfPrefix != otherPrefix))
        return false;
    if (!otherHasPrefix && selfHasPrefix)
        return false;
    // An empty or "." parent holds every path that got past the prefix tests.
    if (otherRest.empty() || otherRest == ".")
        return true;
    const fs::path selfPath(selfRest);
    const fs::path otherPath(otherRest);
    fs::path::iterator a = selfPath.begin();
    for (fs::path::iterator b = otherPath.begin(); b != otherPath.end(); ++b, ++a)
    {
        if (a == selfPath.end() || a->string() != b->string())
            return false;
    }
    return true;
}

// Resolves "." and ".." one element at a time. Where no link is involved, "a/./b/../c" gives
// "a/c", "a/../../b" gives "../b" and "a/.." gives ".". An empty path stays empty, and a prefix is
// set aside first and put back at the end.
CFilePath CFilePath::GetNormalizedPath() const
{
    CFilePath result;
    if (IsEmpty())
        return result;
    bool hasPrefix = false;
    std::string prefix, rest;
    SplitPrefix(Str(m_path), hasPrefix, prefix, rest);

    fs::path r;
    const fs::path source(rest);
    for (const fs::path& element : source)
    {
        const std::string name = element.string();
        if (name == ".")
            continue;
        if (name != "..")
        {
            r /= element;
            continue;
        }
        // A ".." after a symbolic link has to stay, because it leads to the parent of the link's
        // target and not to the folder that holds the link. An element that can't be examined is
        // handled as no link.
        boost::system::error_code ec;
        const bool isLink = !r.empty() && fs::is_symlink(fs::symlink_status(r, ec));
        if (isLink)
            r /= element;
        else if (LastElement(r) == "..")
            r /= element;
        else if (r.empty())
            r /= element;
        else if (r == r.root_path())
            ; // ".." above the root stays at the root
        else
            r = r.parent_path();
    }

    // The text was converted when it was set: backslashes left are characters of names.
    std::string text = Str(ConvertBoostPathToString(r));
    if (hasPrefix)
        text = prefix + kPrefixMark + text;
    if (text.empty())
        text = ".";
    result.SetFilePath(text.c_str(), false);
    return result;
}

CFilePath& CFilePath::NormalizePath()
{
    *this = GetNormalizedPath();
    return *this;
}

// Resolves links and dots on disk, so the path has to exist. A relative path or a failed lookup
// throws, and m_path is then unchanged.
CFilePath& CFilePath::MakeCanonicalPath()
{
    if (!IsAbsolutePath())
        VK_THROW_EXCEPTION_MSG("Can't call MakeCanonicalPath on relative paths!");
    fs::path canonical;
    try
    {
        canonical = fs::canonical(GetAsBoostPath(), fs::current_path());
    }
    catch (const std::exception&)
    {
        VK_THROW_EXCEPTION_MSG("Canonicalization of path [%ts] failed", m_path);
    }
    // The file system's own names: a backslash in them is a character.
    m_path = ConvertBoostPathToString(canonical);
    return *this;
}

// Only puts the current folder in front. Dots stay as they are and the path need not exist: "../x"
// in "/home" gives "/home/../x".
CFilePath& CFilePath::MakeAbsolutePath()
{
    if (IsAbsolutePath())
        return *this;
    CFilePath absolute(fs::current_path());
    absolute.AppendFilePath(*this);
    *this = absolute;
    return *this;
}

// A source file is cut to its folder, and a target file's name is put back after the folders are
// compared. From file "/a/b/x.txt" to file "/a/c/y.txt" the folders give "../c", so the result is
// "../c/y.txt".
CFilePath CFilePath::GetRelativePath(const CFilePath& to, TenmRelativePathType type, bool dotForSame) const
{
    switch (type)
    {
    case enmDirectoryToDirectory: return GetRelativePathDirectoryToDirectory(to, dotForSame);
    case enmDirectoryToFile: return GetRelativePathDirectoryToFile(to);
    case enmFileToDirectory: return GetRelativePathFileToDirectory(to, dotForSame);
    case enmFileToFile: return GetRelativePathFileToFile(to);
    }
    VK_THROW_EXCEPTION_MSG("Unknown relative type");
}

CFilePath CFilePath::GetRelativePathDirectoryToDirectory(const CFilePath& to, bool dotForSame) const
{
    return GetRelativePathDirectoryToDirectoryHelper(*this, to, dotForSame);
}

CFilePath CFilePath::GetRelativePathDirectoryToFile(const CFilePath& toFile) const
{
    CFilePath result = GetRelativePathDirectoryToDirectoryHelper(*this, toFile.GetPath(), false);
    result.AppendFilePath(toFile.GetFilename());
    return result;
}

CFilePath CFilePath::GetRelativePathFileToDirectory(const CFilePath& toFolder, bool dotForSame) const
{
    return GetRelativePathDirectoryToDirectoryHelper(GetPath(), toFolder, dotForSame);
}

CFilePath CFilePath::GetRelativePathFileToFile(const CFilePath& toFile) const
{
    CFilePath result = GetRelativePathDirectoryToDirectoryHelper(GetPath(), toFile.GetPath(), false);
    result.AppendFilePath(toFile.GetFilename());
    return result;
}

namespace
{

// Adds one stretch of elements to result. With toParent set, each name left in the source turns
// into "..", and with popOnDotDot a ".." found there cancels one added before. In the target's
// pass names are appended as they are, and ".." removes a preceding name or, if there is none, is
// kept.
void ProceedRestOfPath(CFilePath& result, fs::path::iterator element, fs::path::iterator end, bool toParent,
                       bool popOnDotDot)
{
    for (; element != end; ++element)
    {
        const std::string name = element->string();
        if (name == "..")
        {
            if (result.IsEmpty())
                result.AppendFilePath("..", true);
            else if (Str(result.GetFilename().GetAsStringRef()) != "..")
                result = result.GetPath();
            else if (popOnDotDot)
                result = result.GetPath();
            else
                result.AppendFilePath("..", true);
        }
        else if (name == ".")
        {
        }
        else if (toParent)
            result.AppendFilePath("..", true);
        else
            result.AppendFilePath(ConvertBoostPathToString(*element), true);
    }
}

} // namespace

// Skips the elements both normalized paths share, climbs out of what is left of the source and
// goes down into the target. From "/a/b/c" to "/a/d" the shared part is "/a", the elements b and c
// give "../..", and the result is "../../d". Equal folders give an empty path, or "." with
// dotForSame.
CFilePath CFilePath::GetRelativePathDirectoryToDirectoryHelper(const CFilePath& from, const CFilePath& to,
                                                               bool dotForSame)
{
    CFilePath f = from.GetNormalizedPath();
    CFilePath t = to.GetNormalizedPath();
    if (f.IsEmpty())
        f.m_path = XString("");
    if (t.IsEmpty())
        t.m_path = XString("");
    f.RemoveLastSeparatorIfExists();
    t.RemoveLastSeparatorIfExists();

    const fs::path F = f.TextPath();
    const fs::path T = t.TextPath();
    // Paths under different root names have no relative form, so the normalized target is returned
    // whole.
    CFilePath result;
    if (T.empty())
        result = f;
    else if (CompareFilesystemPath(F.root_name(), T.root_name()) != 0)
        result = t;
    else
    {
        fs::path::iterator a = F.begin();
        fs::path::iterator b = T.begin();
        while (a != F.end() && b != T.end() && CompareFilesystemPath(*a, *b) == 0)
        {
            ++a;
            ++b;
        }
        ProceedRestOfPath(result, a, F.end(), true, true);
        ProceedRestOfPath(result, b, T.end(), false, false);
    }
    if (dotForSame && CompareFilesystemPath(result.m_path, XString("")) == 0)
        result.SetFilePath(".", true);
    return result;
}

bool CFilePath::HasUriPrefix() const
{
    return HasUriPrefix(m_path);
}

// The mark is looked for in the whole text, not only near its start.
bool CFilePath::HasUriPrefix(const XString& text)
{
    if (FsText::IsNullOrEmpty(text))
        return false;
    return Str(text).find(kPrefixMark) != std::string::npos;
}

XString CFilePath::GetUriPrefix() const
{
    if (!HasUriPrefix())
        return XString(static_cast<const char*>(nullptr));
    const std::string text = Str(m_path);
    return X(text.substr(0, text.find(kPrefixMark)));
}

bool CFilePath::RemoveUriPrefix()
{
    if (!HasUriPrefix())
        return false;
    std::string text = Str(m_path);
    text.erase(0, text.find(kPrefixMark) + 3);
    size_t slashes = 0;
    while (slashes < text.size() && text[slashes] == '/')
        ++slashes;
    text.erase(0, slashes);
    m_path = X(text);
    return true;
}

void CFilePath::SetPrefix(XString prefix)
{
    std::string p = prefix.IsNull() ? std::string() : Str(prefix);
    if (p.size() >= 3 && p.compare(p.size() - 3, 3, kPrefixMark) == 0)
        p.erase(p.size() - 3);
    RemoveUriPrefix();
    m_path = X(p + kPrefixMark + (FsText::IsNullOrEmpty(m_path) ? std::string() : Str(m_path)));
}

CFilePath CFilePath::GetPathWithoutUriPrefix() const
{
    if (!HasUriPrefix())
        return *this;
    const std::string text = Str(m_path);
    CFilePath result;
    result.SetFilePath(text.substr(text.find(kPrefixMark) + 3).c_str(), true);
    return result;
}

int CFilePath::CompareFilesystemPath(const CFilePath& a, const CFilePath& b)
{
    return CompareFilesystemPath(a.m_path, b.m_path);
}

// The comparison operators all end up here, so equality and order agree. Null and empty count as
// equal. The texts are taken as stored, without normalizing: "a/../b" and "b" differ.
int CFilePath::CompareFilesystemPath(const XString& a, const XString& b)
{
    const bool aEmpty = FsText::IsNullOrEmpty(a);
    const bool bEmpty = FsText::IsNullOrEmpty(b);
    if (aEmpty && bEmpty)
        return 0;
    return CompareFilesystemPathImpl(FsText::Chars(a), FsText::Chars(b));
}

// Going through CFilePath composes both names first, so two Unicode spellings of one name compare
// equal.
int CFilePath::CompareFilesystemPath(const boost::filesystem::path& a, const boost::filesystem::path& b)
{
    return CompareFilesystemPath(CFilePath(a), CFilePath(b));
}

int CFilePath::CompareFilesystemPathImpl(const char* a, const char* b)
{
    return String::CompareSignedText(a, b);
}

bool CFilePath::operator==(const CFilePath& other) const
{
    return CompareFilesystemPath(*this, other) == 0;
}

bool CFilePath::operator!=(const CFilePath& other) const
{
    return CompareFilesystemPath(*this, other) != 0;
}

bool CFilePath::operator<(const CFilePath& other) const
{
    return CompareFilesystemPath(*this, other) < 0;
}

bool CFilePath::operator>(const CFilePath& other) const
{
    return CompareFilesystemPath(*this, other) > 0;
}

bool CFilePath::operator==(const char* other) const
{
    return CompareFilesystemPath(m_path, XString(other)) == 0;
}

bool CFilePath::operator!=(const char* other) const
{
    return !(*this == other);
}

bool CFilePath::operator==(const XString& other) const
{
    return CompareFilesystemPath(m_path, other) == 0;
}

bool CFilePath::operator!=(const XString& other) const
{
    return !(*this == other);
}

bool operator==(const char* a, const CFilePath& b)
{
    return b == a;
}

boost::filesystem::path ConvertStringToBoostPath(const XString& text, bool)
{
    if (FsText::IsNullOrEmpty(text))
        return fs::path();
    return fs::path(Str(text));
}

boost::filesystem::path ConvertVelkorPathToBoostPath(const CFilePath& path, bool forceLongPath)
{
    return path.GetAsBoostPath(forceLongPath);
}

XString ConvertBoostPathToString(const boost::filesystem::path& path)
{
    return precomposeFilename(path.string().c_str());
}

// Unlike the constructor from a boost path, this goes through SetFilePath, so blanks at the ends
// are cut and backslashes become slashes.
CFilePath ConvertBoostPathToVelkorPath(const boost::filesystem::path& path)
{
    CFilePath result;
    result.SetFilePath(ConvertBoostPathToString(path), true);
    return result;
}

// Gives the composed Unicode form: "e" followed by U+0301, the bytes 65 CC 81, becomes the two
// bytes C3 A9. Null gives an empty text.
XString precomposeFilename(const char* name)
{
    if (!name)
        return XString("");
    // Plain ASCII is already precomposed.
    bool ascii = true;
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
        {
            ascii = false;
            break;
        }
    if (ascii)
        return XString(name);
    // A name that is not UTF-8 has no composed form: its bytes are the name.
    const QString text = QString::fromUtf8(name);
    // fromUtf8 puts a replacement character in place of bad bytes, so such a name does not survive
    // the way back and the comparison fails.
    if (text.toUtf8() != QByteArray(name))
        return XString(name);
    const QByteArray bytes = text.normalized(QString::NormalizationForm_C).toUtf8();
    return X(std::string(bytes.constData(), size_t(bytes.size())));
}

namespace
{
bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool Missing(const std::string& path)
{
    struct stat info;
    // lstat looks at the link itself, so a dangling link counts as present. So does a path that
    // fails with an error other than ENOENT, such as one in a denied folder.
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The one entry of the folder whose precomposed name is the element's, or the empty text when
// there is none or more than one.
std::string EntryComposedAs(const std::string& folder, const std::string& element)
{
    const XString wanted = precomposeFilename(element.c_str());
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return std::string();
    std::string found;
    int matches = 0;
    // The name is copied because the next readdir may overwrite the entry. A second match only
    // raises the count, which makes the answer empty instead of picking one of two names.
    while (const dirent* entry = ::readdir(listing))
        if (!IsAscii(entry->d_name) && precomposeFilename(entry->d_name) == wanted && ++matches == 1)
            found = entry->d_name;
    ::closedir(listing);
    return matches == 1 ? found : std::string();
}
} // namespace

// Example: a composed "é.txt" in "/data" whose entry on disk is decomposed fails lstat; the walk
// keeps "/data/" and then puts in the entry's own bytes. Plain ASCII paths return without a disk
// access, and existing ones after a single lstat.
std::string PathOnDisk(const std::string& path)
{
    if (IsAscii(path) || !Missing(path))
        return path;
    // The first element that is missing as written is looked for among its folder's names; the
    // elements before it exist, and a missing element with no such name leaves the rest as written.
    std::string resolved;
    size_t at = 0;
    while (at < path.size())
    {
        size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string element = path.substr(at, end - at);
        std::string name = element;
        if (!element.empty() && !IsAscii(element) && Missing(resolved + element))
        {
            name = EntryComposedAs(resolved, element);
            if (name.empty())
                return resolved + path.substr(at);
        }
        resolved += name;
        if (end < path.size())
            resolved += '/';
        at = end + 1;
    }
    return resolved;
}

CFilePath GetTempPath()
{
    CFilePath result;
    result.SetFilePath(ConvertBoostPathToString(fs::temp_directory_path()), true);
    return result;
}

// Returns the folder of the running program, not a temporary one.
CFilePath GetExecutableTempPath()
{
    // The link's bytes: a folder name that is not UTF-8 is kept as it is on disk.
    char buffer[4096];
    // readlink writes no closing zero, so one byte of the buffer is held back for it. If the link
    // can't be read, Qt is asked, provided an application object exists; otherwise the result is
    // empty.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return QCoreApplication::instance() ? CFilePath(QCoreApplication::applicationFilePath()).GetPath()
                                            : CFilePath();
    buffer[n] = 0;
    return CFilePath(buffer).GetPath();
}

CFilePath GetStoragePath()
{
    return CFilePath("/permanent-storage");
}

CFilePath GetUnitTestDataPath()
{
    return CFilePath("/");
}

CFilePath GetSolutionDataPath()
{
    // A developer (or a test) can point the developer tools at another folder.
    const char* overridden = std::getenv("VK_SOLUTION_DATA_DIR");
    // An empty variable counts as unset. Then the build's VK_SOLUTION_DATA_DIR applies, or "/"
    // when that is not defined.
    if (overridden && *overridden)
        return CFilePath(overridden);
#ifdef VK_SOLUTION_DATA_DIR
    return CFilePath(VK_SOLUTION_DATA_DIR);
#else
    return CFilePath("/");
#endif
}

// Only the data folder is normalized; the ".." is appended afterwards and stays. "/work/data"
// gives "/work/data/../tmp", without the closing slash, which the CFilePath constructor drops.
CFilePath GetSolutionTempPath()
{
    return CFilePath(GetSolutionDataPath().GetNormalizedPath(), CFilePath("../tmp/"));
}

} // namespace Velkor
