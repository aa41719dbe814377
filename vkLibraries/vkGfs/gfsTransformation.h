#pragma once

// The transformation every byte of a packed file store passes through: the
// creator encodes whole buffers into its output stream, the loader and its
// open entries decode them from read states.

#include <cstddef>
#include <iosfwd>

namespace Velkor
{

// Base of the per-read states.
class IGfsDecoderDescriptor
{
public:
    virtual ~IGfsDecoderDescriptor() = default;
};

// The read state of every transformation of the framework: stored bytes (not
// owned), their length, the decoded length and the stored bytes consumed.
class CGfsEncoderDecoderDescriptor : public IGfsDecoderDescriptor
{
public:
    CGfsEncoderDecoderDescriptor(const char* stored, size_t storedSize, size_t plainSize)
        : m_storedData(stored), m_storedSize(storedSize), m_plainSize(plainSize), m_position(0)
    {
    }

    const char* m_storedData;
    size_t m_storedSize;
    size_t m_plainSize;
    size_t m_position;
};

// Transformation objects are owned by their creators and outlive every
// loader, creator and file that refers to them.
class IGfsEncoderDecoder
{
public:
    virtual void CryptData(const char* data, size_t size, std::ofstream& out) const = 0;
    virtual IGfsDecoderDescriptor* InitDecryptDataDescriptor(const char* stored, size_t storedSize,
                                                             size_t plainSize) const = 0;
    virtual size_t DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const = 0;
    virtual void DeinitDecryptDataDescriptor(IGfsDecoderDescriptor* state) const = 0;

protected:
    ~IGfsEncoderDecoder() = default;
};

class CGfsEncoderDecoderBase : public IGfsEncoderDecoder
{
public:
    IGfsDecoderDescriptor* InitDecryptDataDescriptor(const char* stored, size_t storedSize,
                                                     size_t plainSize) const override;
    void DeinitDecryptDataDescriptor(IGfsDecoderDescriptor* state) const override;

protected:
    ~CGfsEncoderDecoderBase() = default;
    // The state as the framework's descriptor; a failed check and null otherwise.
    static CGfsEncoderDecoderDescriptor* GetDescriptor(IGfsDecoderDescriptor* state);
};

} // namespace Velkor
