#pragma once

// Script texts known to pass the syntax check: the digests (Velkor::Fnv1a64 of the text's UTF-8
// bytes) of the script files the build's own runs loaded, so a session evaluates such a text
// without checking it again. Any other text is checked as before.

#include <cstddef>
#include <cstdint>

namespace Services
{
namespace CheckedScripts
{
// The digests, sorted ascending; they stay valid for the process. A later call replaces them.
void Install(const std::uint64_t* digests, std::size_t count);
bool IsKnown(std::uint64_t digest);

// Receives the digest of every text the check passed (the recording build's).
using Recorder = void (*)(std::uint64_t digest);
void SetRecorder(Recorder recorder);
} // namespace CheckedScripts
} // namespace Services
