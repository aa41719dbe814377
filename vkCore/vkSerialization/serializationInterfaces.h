#pragma once

// Typed value writers and readers. Serialized data carries no type marks: a
// reader calls the loads in the same order and with the same types as the
// writer called the saves; only the framing marks are verified.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>

namespace Velkor
{
class CBool;
class CTime;
class CFilePath;

namespace Serialization
{

class ISerializerSave
{
public:
    virtual ~ISerializerSave() = default;

    virtual void DocumentBegin() = 0;
    virtual void DocumentEnd() = 0;
    virtual void ContainerBegin() = 0;
    virtual void ContainerEnd() = 0;

    virtual void InternalSavePrimitiveValue(const char* data, size_t size) = 0;
    virtual void InternalSavePrimitiveValue(const XString& value) = 0;
    virtual void InternalSavePrimitiveValue(const bool& value) = 0;
    virtual void InternalSavePrimitiveValue(const int& value) = 0;
    virtual void InternalSavePrimitiveValue(const long long& value) = 0;
    virtual void InternalSavePrimitiveValue(const unsigned int& value) = 0;
    virtual void InternalSavePrimitiveValue(const unsigned long long& value) = 0;
    virtual void InternalSavePrimitiveValue(const double& value) = 0;
    virtual void InternalSavePrimitiveValue(const Velkor::CBool& value) = 0;
};

// Every operation is const; the read position is mutable state of the reader.
class ISerializerLoad
{
public:
    virtual ~ISerializerLoad() = default;

    virtual void DocumentBegin() const = 0;
    virtual void DocumentEnd() const = 0;
    virtual void ContainerBegin() const = 0;
    virtual void ContainerEnd() const = 0;
    virtual bool ContainerHasNextItem() const = 0;
    virtual bool HasMoreDataAvailable() const = 0;

    virtual void InternalLoadPrimitiveValue(XString& value) const = 0;
    virtual void InternalLoadPrimitiveValue(bool& value) const = 0;
    virtual void InternalLoadPrimitiveValue(int& value) const = 0;
    virtual void InternalLoadPrimitiveValue(long long& value) const = 0;
    virtual void InternalLoadPrimitiveValue(unsigned int& value) const = 0;
    virtual void InternalLoadPrimitiveValue(unsigned long long& value) const = 0;
    virtual void InternalLoadPrimitiveValue(double& value) const = 0;
    virtual void InternalLoadPrimitiveValue(Velkor::CBool& value) const = 0;
};

// Two-way handle: exactly one of the pointers is set. A serializable structure
// offers Serialize(ISerializer&) and, field by field, calls SerializeLoad when
// the load pointer is set, else SerializeSave.
struct ISerializer
{
    const ISerializerLoad* m_load = nullptr;
    ISerializerSave* m_save = nullptr;

    ISerializer() = default;
    explicit ISerializer(const ISerializerLoad* load) : m_load(load) {}
    explicit ISerializer(ISerializerSave* save) : m_save(save) {}

    bool IsLoading() const { return m_load != nullptr; }

    // Saves or loads the field, whichever the handle does.
    template <class T>
    void Field(T& value)
    {
        if (m_load)
            SerializeLoad(*m_load, value);
        else
            SerializeSave(*m_save, const_cast<const T&>(value));
    }
};

void SerializeSave(ISerializerSave& serializer, const bool& value);
void SerializeSave(ISerializerSave& serializer, const int& value);
void SerializeSave(ISerializerSave& serializer, const long& value);
void SerializeSave(ISerializerSave& serializer, const long long& value);
void SerializeSave(ISerializerSave& serializer, const unsigned int& value);
void SerializeSave(ISerializerSave& serializer, const unsigned long& value);
void SerializeSave(ISerializerSave& serializer, const unsigned long long& value);
void SerializeSave(ISerializerSave& serializer, const double& value);
void SerializeSave(ISerializerSave& serializer, const XString& value);
void SerializeSave(ISerializerSave& serializer, const Velkor::CTime& value);
void SerializeSave(ISerializerSave& serializer, const Velkor::CFilePath& value);
void SerializeSave(ISerializerSave& serializer, const Velkor::CBool& value);

void SerializeLoad(const ISerializerLoad& serializer, bool& value);
void SerializeLoad(const ISerializerLoad& serializer, int& value);
void SerializeLoad(const ISerializerLoad& serializer, long& value);
void SerializeLoad(const ISerializerLoad& serializer, long long& value);
void SerializeLoad(const ISerializerLoad& serializer, unsigned int& value);
void SerializeLoad(const ISerializerLoad& serializer, unsigned long& value);
void SerializeLoad(const ISerializerLoad& serializer, unsigned long long& value);
void SerializeLoad(const ISerializerLoad& serializer, double& value);
void SerializeLoad(const ISerializerLoad& serializer, XString& value);
void SerializeLoad(const ISerializerLoad& serializer, Velkor::CTime& value);
void SerializeLoad(const ISerializerLoad& serializer, Velkor::CFilePath& value);
void SerializeLoad(const ISerializerLoad& serializer, Velkor::CBool& value);

} // namespace Serialization
} // namespace Velkor
