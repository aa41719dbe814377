#pragma once

// The binary "VKB01" form: header, values and containers in call order, "."
// at the end. Integers and doubles in the machine's (little-endian) order; a
// byte string is a 64-bit length followed by the bytes.

#include "vkCore/vkSerialization/serializationInterfaces.h"
#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <memory>

namespace Velkor
{
namespace Serialization
{

extern const char* const g_BinarySerializationHeader;

class CBinaryBaseSerializationSave : public ISerializerSave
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

    virtual void WriteData(const char* data, size_t size) = 0;
    // The string's bytes, without a length.
    void WriteData(const XString& data);
};

class CBinaryStringSerializationSave : public CBinaryBaseSerializationSave
{
public:
    using CBinaryBaseSerializationSave::WriteData;
    void WriteData(const char* data, size_t size) override;
    virtual XString GetResult() const;

private:
    XString m_result;
};

// Writes into a temporary file next to the target, which replaces the target on
// Close; appending starts the temporary file from the target's content.
class CBinaryFileSerializationSave : public CBinaryBaseSerializationSave
{
public:
    CBinaryFileSerializationSave();
    CBinaryFileSerializationSave(CFilePath path, bool append);
    ~CBinaryFileSerializationSave() override;

    void SetOutputFile(CFilePath path, bool append);
    // Completes the file; raises when the content could not be written (the
    // former target is then left as it was).
    void Close();

    using CBinaryBaseSerializationSave::WriteData;
    void WriteData(const char* data, size_t size) override;

private:
    void Discard();

    std::unique_ptr<CDiskFile> m_file;
    CFilePath m_target;
    CFilePath m_temporary;
};

class CBinaryBaseSerializationLoad : public ISerializerLoad
{
public:
    void DocumentBegin() const override;
    void DocumentEnd() const override;
    void ContainerBegin() const override;
    void ContainerEnd() const override;
    bool ContainerHasNextItem() const override;

    void InternalLoadPrimitiveValue(XString& value) const override;
    void InternalLoadPrimitiveValue(bool& value) const override;
    void InternalLoadPrimitiveValue(int& value) const override;
    void InternalLoadPrimitiveValue(long long& value) const override;
    void InternalLoadPrimitiveValue(unsigned int& value) const override;
    void InternalLoadPrimitiveValue(unsigned long long& value) const override;
    void InternalLoadPrimitiveValue(double& value) const override;
    void InternalLoadPrimitiveValue(Velkor::CBool& value) const override;

    // Up to count bytes from the position (fewer at the end of the input).
    virtual XString ReadControlChars(size_t count, bool consume) const = 0;
    // Exactly size bytes; raises "Invalid data. Unexpected end of data" when the
    // input holds fewer.
    virtual void ReadData(char* destination, size_t size) const = 0;
};

class CBinaryStringSerializationLoad : public CBinaryBaseSerializationLoad
{
public:
    CBinaryStringSerializationLoad();
    explicit CBinaryStringSerializationLoad(XString data);

    bool HasMoreDataAvailable() const override;
    XString ReadControlChars(size_t count, bool consume) const override;
    void ReadData(char* destination, size_t size) const override;
    // Replaces the input; the position stays.
    virtual void SetData(XString data);

private:
    XString m_data;
    mutable size_t m_position = 0;
};

class CBinaryFileSerializationLoad : public CBinaryBaseSerializationLoad
{
public:
    CBinaryFileSerializationLoad();
    explicit CBinaryFileSerializationLoad(CFilePath path);
    ~CBinaryFileSerializationLoad() override;

    void SetInputFile(CFilePath path);
    void Close();

    bool HasMoreDataAvailable() const override;
    XString ReadControlChars(size_t count, bool consume) const override;
    void ReadData(char* destination, size_t size) const override;

private:
    size_t GetRemaining() const;

    std::unique_ptr<CDiskFile> m_file;
    CFilePath m_path;
};

} // namespace Serialization
} // namespace Velkor
