#pragma once

// The packed-text "VKB01" form: every value as "D", its byte length, "|" and
// its text; containers as "{" ... "}"; "." at the end. No value needs escaping.

#include "vkCore/vkSerialization/serializationInterfaces.h"

namespace Velkor
{
namespace Serialization
{

extern const char* const g_PackedTextSerializationHeader;

class CPackedTextSerializationSave : public ISerializerSave
{
public:
    void DocumentBegin() override;
    void DocumentEnd() override;
    void ContainerBegin() override;
    void ContainerEnd() override;

    void InternalSavePrimitiveValue(const char* data, size_t size) override;
    void InternalSavePrimitiveValue(const XString& value) override;
    void InternalSavePrimitiveValue(const bool& value) override;
    void InternalSavePrimitiveValue(const int& value) override;
    void InternalSavePrimitiveValue(const long long& value) override;
    void InternalSavePrimitiveValue(const unsigned int& value) override;
    void InternalSavePrimitiveValue(const unsigned long long& value) override;
    void InternalSavePrimitiveValue(const double& value) override;
    void InternalSavePrimitiveValue(const Velkor::CBool& value) override;

    virtual XString GetResult() const;

protected:
    XString m_result;
};

class CPackedTextSerializationLoad : public ISerializerLoad
{
public:
    CPackedTextSerializationLoad();
    explicit CPackedTextSerializationLoad(XString data);

    void DocumentBegin() const override;
    void DocumentEnd() const override;
    void ContainerBegin() const override;
    void ContainerEnd() const override;
    bool ContainerHasNextItem() const override;
    bool HasMoreDataAvailable() const override;

    void InternalLoadPrimitiveValue(XString& value) const override;
    void InternalLoadPrimitiveValue(bool& value) const override;
    void InternalLoadPrimitiveValue(int& value) const override;
    void InternalLoadPrimitiveValue(long long& value) const override;
    void InternalLoadPrimitiveValue(unsigned int& value) const override;
    void InternalLoadPrimitiveValue(unsigned long long& value) const override;
    void InternalLoadPrimitiveValue(double& value) const override;
    void InternalLoadPrimitiveValue(Velkor::CBool& value) const override;

    // Replaces the input; the position stays.
    virtual void SetData(XString data);

protected:
    // The next value's text; the value never reaches past the input.
    XString ReadNextValue() const;
    XString ReadMarks(size_t count) const;

    XString m_data;
    mutable size_t m_position = 0;
};

} // namespace Serialization
} // namespace Velkor
