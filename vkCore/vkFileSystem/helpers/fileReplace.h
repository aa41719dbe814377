#pragma once

// Writing a file through a temporary file in the same folder that is renamed
// over the target once it is complete.

#include <boost/filesystem/path.hpp>

#include <string>

namespace Velkor
{
namespace FileDetail
{

// Writes length bytes to target. On failure the target is untouched, the
// temporary file is gone and error holds the system's reason.
bool WriteFileReplacing(const boost::filesystem::path& target, const char* data, size_t length, std::string& error);

// Copies the content and permission bits of source to target the same way.
bool CopyFileReplacing(const boost::filesystem::path& source, const boost::filesystem::path& target,
                       std::string& error);

// Creates a new file exclusively (it must not exist yet) with the given mode
// (the process's umask applies). EEXIST is reported through alreadyExists.
bool CreateFileExclusive(const boost::filesystem::path& path, unsigned mode, bool& alreadyExists, std::string& error);

} // namespace FileDetail
} // namespace Velkor
