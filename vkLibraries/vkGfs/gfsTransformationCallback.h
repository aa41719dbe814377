#pragma once

#include "vkLibraries/vkGfs/gfsTransformation.h"

#include <functional>

namespace Velkor
{

// A transformation whose work its user supplies: a delegate object, or else
// an encode and a decode function. With none set nothing is written and
// nothing decoded.
class CGfsEncoderDecoderCallback : public CGfsEncoderDecoderBase
{
public:
    class IDelegate
    {
    public:
        virtual void CryptData(const char* data, size_t size, std::ofstream& out) const = 0;
        virtual size_t DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const = 0;

    protected:
        ~IDelegate() = default;
    };

    typedef std::function<void(const char*, size_t, std::ofstream&)> TEncodeFunction;
    typedef std::function<size_t(IGfsDecoderDescriptor*, char*, size_t)> TDecodeFunction;

    CGfsEncoderDecoderCallback() : m_delegate(nullptr) {}
    virtual ~CGfsEncoderDecoderCallback() = default;

    void SetEncodeFunction(TEncodeFunction function) { m_encode = std::move(function); }
    void SetDecodeFunction(TDecodeFunction function) { m_decode = std::move(function); }
    void SetDelegate(const IDelegate* delegate) { m_delegate = delegate; }

    void CryptData(const char* data, size_t size, std::ofstream& out) const override;
    size_t DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const override;

private:
    TEncodeFunction m_encode;
    TDecodeFunction m_decode;
    const IDelegate* m_delegate;
};

} // namespace Velkor
