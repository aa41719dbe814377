#include "vkCore/vkSerialization/serializationInterfaces.h"

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkTime/time/time.h"

namespace Velkor
{
namespace Serialization
{

void SerializeSave(ISerializerSave& serializer, const bool& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const int& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const long& value)
{
    const long long wide = value;
    serializer.InternalSavePrimitiveValue(wide);
}
void SerializeSave(ISerializerSave& serializer, const long long& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const unsigned int& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const unsigned long& value)
{
    const unsigned long long wide = value;
    serializer.InternalSavePrimitiveValue(wide);
}
void SerializeSave(ISerializerSave& serializer, const unsigned long long& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const double& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const XString& value)
{
    serializer.InternalSavePrimitiveValue(value);
}
void SerializeSave(ISerializerSave& serializer, const Velkor::CTime& value)
{
    const unsigned long long microseconds = value.GetMicrosecodsSinceEpoch();
    serializer.InternalSavePrimitiveValue(microseconds);
}
void SerializeSave(ISerializerSave& serializer, const Velkor::CFilePath& value)
{
    serializer.InternalSavePrimitiveValue(value.GetPathInUniversalFormat());
}
void SerializeSave(ISerializerSave& serializer, const Velkor::CBool& value)
{
    serializer.InternalSavePrimitiveValue(value);
}

void SerializeLoad(const ISerializerLoad& serializer, bool& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, int& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, long& value)
{
    long long wide = 0;
    serializer.InternalLoadPrimitiveValue(wide);
    value = static_cast<long>(wide);
}
void SerializeLoad(const ISerializerLoad& serializer, long long& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, unsigned int& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, unsigned long& value)
{
    unsigned long long wide = 0;
    serializer.InternalLoadPrimitiveValue(wide);
    value = static_cast<unsigned long>(wide);
}
void SerializeLoad(const ISerializerLoad& serializer, unsigned long long& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, double& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, XString& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}
void SerializeLoad(const ISerializerLoad& serializer, Velkor::CTime& value)
{
    unsigned long long microseconds = 0;
    serializer.InternalLoadPrimitiveValue(microseconds);
    value = Velkor::CTime::FromMicrosecondsSinceEpoch(microseconds);
}
void SerializeLoad(const ISerializerLoad& serializer, Velkor::CFilePath& value)
{
    XString text;
    serializer.InternalLoadPrimitiveValue(text);
    value.SetFilePath(text, true);
}
void SerializeLoad(const ISerializerLoad& serializer, Velkor::CBool& value)
{
    serializer.InternalLoadPrimitiveValue(value);
}

} // namespace Serialization
} // namespace Velkor
