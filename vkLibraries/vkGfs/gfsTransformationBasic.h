/*
 * Two transformations without keys or fields of their own: how far a read has come is kept in the
 * descriptor passed to DecryptData, so one object can serve several open entries.
 */
#pragma once

#include "vkLibraries/vkGfs/gfsTransformation.h"

namespace Velkor
{

// Bytes stored unchanged.
class CGfsEncoderDecoderNone : public CGfsEncoderDecoderBase
{
public:
    CGfsEncoderDecoderNone() = default;
    virtual ~CGfsEncoderDecoderNone() = default;

    void CryptData(const char* data, size_t size, std::ofstream& out) const override;
    size_t DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const override;
};

// Every byte stored twice.
class CGfsEncoderDecoderDoubler : public CGfsEncoderDecoderBase
{
public:
    CGfsEncoderDecoderDoubler() = default;
    virtual ~CGfsEncoderDecoderDoubler() = default;

    void CryptData(const char* data, size_t size, std::ofstream& out) const override;
    // Returns the count of decoded bytes, which is half the stored bytes consumed when that number
    // is even.
    size_t DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const override;
};

} // namespace Velkor
