#pragma once

// The request and response records of every remote-service call.

#include "vkCore/vkSerialization/serializationInterfaces.h"
#include "vkCore/vkString/Utils/enumMetaData.h"
#include "vkCore/vkString/Utils/stringLessNoCase.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace RemoteService
{
class CServiceDefinitionCommand;

enum TenmCommandType
{
    UNKNOWN = 0,
    GET = 1,
    POST = 2,
    DELETE = 3,
};

enum TenmResultDataType
{
    TEXT = 0,
    JSON = 1,
    XML = 2,
    HTML = 3,
    PNG = 4,
};

struct TenmCommandTypeMeta
{
    static void Register(TEnumMetaData<TenmCommandType, TenmCommandTypeMeta>& meta);
};
typedef TEnumMetaData<TenmCommandType, TenmCommandTypeMeta> TCommandTypeMetaData;

// Named texts that remember the order in which names were first set through operator[].
struct stParams
{
    std::listEx<XString> orderedNames;
    std::mapEx<XString, XString, less_XString_NoCase> values;

    XString& operator[](const XString& name);
    const XString& operator[](const XString& name) const;
    XString GetWithDefault(const XString& name, const XString& defaultValue) const;
    bool Exists(const XString& name) const;
    void Erase(const XString& name);
    void RenameKey(const XString& from, const XString& to, bool ignoreMissing);
    void Clear();
    bool operator==(const stParams& other) const;
    bool operator!=(const stParams& other) const { return !(*this == other); }
    XString DebugGetData() const;
    void Serialize(Serialization::ISerializer& serializer);
};

struct stRemoteServiceStructBase
{
    long long versionStruct;
    long long version;
    stParams params;
    stParams metadata;
    XString sender;

    stRemoteServiceStructBase(long long structVersion, long long interfaceVersion)
        : versionStruct(structVersion), version(interfaceVersion)
    {
    }

    XString DebugGetData() const;
    void Serialize(Serialization::ISerializer& serializer);
};

struct stRemoteServiceRequest : public stRemoteServiceStructBase
{
    TenmCommandType commandType = UNKNOWN;
    XString service;
    XString command;
    XString strRequestData;
    bool throwOnError = true;

    stRemoteServiceRequest(long long structVersion = 20140725, long long interfaceVersion = 1)
        : stRemoteServiceStructBase(structVersion, interfaceVersion)
    {
    }

    XString DebugGetData() const;
    void Serialize(Serialization::ISerializer& serializer);
};

struct stRemoteServiceResponse : public stRemoteServiceStructBase
{
    long long statusCode = 200;
    XString statusText = "ok";
    TenmResultDataType dataType = TEXT;
    XString data;
    const CServiceDefinitionCommand* commandDefinition = nullptr;

    stRemoteServiceResponse(long long structVersion = 20140725, long long interfaceVersion = 1)
        : stRemoteServiceStructBase(structVersion, interfaceVersion)
    {
    }

    void SetStatus(long code, const XString& text);
    void SetData(TenmResultDataType type, const XString& resultData);
    void Serialize(Serialization::ISerializer& serializer);
};

} // namespace RemoteService
} // namespace Velkor
