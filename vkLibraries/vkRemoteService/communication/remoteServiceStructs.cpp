#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <cstring>

namespace Velkor
{
namespace RemoteService
{
namespace
{
bool SameBytes(const XString& a, const XString& b)
{
    return a.IsNull() == b.IsNull() && a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0;
}

const XString& SharedEmpty()
{
    static const XString empty;
    return empty;
}
} // namespace

void TenmCommandTypeMeta::Register(TEnumMetaData<TenmCommandType, TenmCommandTypeMeta>& meta)
{
    meta.Add(UNKNOWN, "UNKNOWN");
    meta.Add(GET, "GET");
    meta.Add(POST, "POST");
    meta.Add(DELETE, "DELETE");
}

XString& stParams::operator[](const XString& name)
{
    auto it = values.find(name);
    if (it == values.end())
    {
        orderedNames.push_back(name);
        it = values.emplace(name, XString()).first;
    }
    return it->second;
}

const XString& stParams::operator[](const XString& name) const
{
    auto it = values.find(name);
    return it == values.end() ? SharedEmpty() : it->second;
}

XString stParams::GetWithDefault(const XString& name, const XString& defaultValue) const
{
    auto it = values.find(name);
    return it == values.end() ? defaultValue : it->second;
}

bool stParams::Exists(const XString& name) const
{
    return values.find(name) != values.end();
}

void stParams::Erase(const XString& name)
{
    values.erase(name);
}

void stParams::RenameKey(const XString& from, const XString& to, bool ignoreMissing)
{
    auto it = values.find(from);
    if (it == values.end())
    {
        if (ignoreMissing)
            return;
        VK_THROW_EXCEPTION_MSG("Unknown param %s", from);
    }
    XString value = it->second;
    values.erase(it);
    values[to] = value;
}

void stParams::Clear()
{
    values.clear();
}

bool stParams::operator==(const stParams& other) const
{
    if (values.size() != other.values.size())
        return false;
    for (auto a = values.begin(), b = other.values.begin(); a != values.end(); ++a, ++b)
    {
        if (!SameBytes(a->first, b->first) || !SameBytes(a->second, b->second))
            return false;
    }
    return true;
}

XString stParams::DebugGetData() const
{
    XString text;
    for (const auto& entry : values)
    {
        text += entry.first;
        text += ": ";
        text += entry.second;
        text += "\n";
    }
    return text;
}

void stParams::Serialize(Serialization::ISerializer& serializer)
{
    if (serializer.IsLoading())
    {
        const Serialization::ISerializerLoad& load = *serializer.m_load;
        load.ContainerBegin();
        while (load.ContainerHasNextItem())
        {
            XString name, value;
            Serialization::SerializeLoad(load, name);
            Serialization::SerializeLoad(load, value);
            if (values.find(name) == values.end())
                values.emplace(name, value);
        }
        load.ContainerEnd();
        return;
    }
    Serialization::ISerializerSave& save = *serializer.m_save;
    save.ContainerBegin();
    for (const auto& entry : values)
    {
        Serialization::SerializeSave(save, entry.first);
        Serialization::SerializeSave(save, entry.second);
    }
    save.ContainerEnd();
}

XString stRemoteServiceStructBase::DebugGetData() const
{
    XString text("Params:\n");
    text += params.DebugGetData();
    text += "\nMetadata:\n";
    text += metadata.DebugGetData();
    return text;
}

void stRemoteServiceStructBase::Serialize(Serialization::ISerializer& serializer)
{
    serializer.Field(versionStruct);
    serializer.Field(version);
    params.Serialize(serializer);
    metadata.Serialize(serializer);
}

XString stRemoteServiceRequest::DebugGetData() const
{
    XString text("\nService: ");
    text += service;
    text += "\nCommand: ";
    text += command;
    text += "\nCommandType: ";
    text += TCommandTypeMetaData::Translate(commandType);
    text += "\nSender: ";
    text += sender;
    text += "\n\n";
    text += stRemoteServiceStructBase::DebugGetData();
    text += "\nRequest data:\n";
    text += strRequestData;
    return text;
}

void stRemoteServiceRequest::Serialize(Serialization::ISerializer& serializer)
{
    stRemoteServiceStructBase::Serialize(serializer);
    long long type = commandType;
    serializer.Field(type);
    commandType = static_cast<TenmCommandType>(type);
    serializer.Field(service);
    serializer.Field(command);
    serializer.Field(strRequestData);
}

void stRemoteServiceResponse::SetStatus(long code, const XString& text)
{
    statusCode = code;
    statusText = text;
}

void stRemoteServiceResponse::SetData(TenmResultDataType type, const XString& resultData)
{
    dataType = type;
    data = resultData;
}

void stRemoteServiceResponse::Serialize(Serialization::ISerializer& serializer)
{
    stRemoteServiceStructBase::Serialize(serializer);
    serializer.Field(statusCode);
    serializer.Field(statusText);
    long long type = dataType;
    serializer.Field(type);
    dataType = static_cast<TenmResultDataType>(type);
    serializer.Field(data);
}

} // namespace RemoteService
} // namespace Velkor
