#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationClient.h"

#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkSettings/settingsSingleton.h"

#include <string>

namespace Orvane
{
namespace
{
const char* const kDefaultHostPattern = "https://%s.download.invalid";

XString Value(Velkor::CJsonManipulator& json, const char* name)
{
    const XString value = json.GetStringValue(name);
    return value.IsNull() ? XString("") : value;
}
} // namespace

CApplicationClient::CApplicationClient(Velkor::DI::CContainer& container)
    : m_server(container), m_appCode(""), m_rsaPublic(""), m_rsaPrivate(""), m_aes(""), m_appRandomVector(""),
      m_versionCode(""), m_versionRandomVector("")
{
}

bool CApplicationClient::RegisterApplication(XString appName, XString appCode)
{
    Velkor::CJsonManipulator json(m_server.Get().RegisterApplicationAsJson(appName, appCode),
                                  Velkor::CJsonManipulator::enmParserRapidJson);
    m_appCode = Value(json, "code");
    m_rsaPublic = Value(json, "rsaPublic");
    m_rsaPrivate = Value(json, "rsaPrivate");
    m_aes = Value(json, "aes");
    m_appRandomVector = Value(json, "randomVector");
    return true;
}

bool CApplicationClient::RegisterApplicationVersion(XString appCode, XString versionCode)
{
    Velkor::CJsonManipulator json(m_server.Get().RegisterApplicationVersionAsJson(appCode, versionCode),
                                  Velkor::CJsonManipulator::enmParserRapidJson);
    m_versionCode = Value(json, "code");
    m_versionRandomVector = Value(json, "randomVector");
    return true;
}

bool CApplicationClient::ChangeApplicationVersionTypeByString(XString appCode, XString versionCode,
                                                              IApplicationServerPublic::TenmVersionType type)
{
    return m_server.Get().ChangeApplicationVersionTypeByString(appCode, versionCode, type);
}

XString CApplicationClient::GetApplicationVersionChangeLog(XString appCode, XString versionCode)
{
    Velkor::CJsonManipulator json(m_server.Get().GetApplicationVersionInfoAsJson(appCode, versionCode),
                                  Velkor::CJsonManipulator::enmParserRapidJson);
    return json.GetStringValue("changeLog");
}

XString CApplicationClient::GetDownloadBaseAddress(const XString& appCode)
{
    Velkor::CSettings& settings = Velkor::CSettingsSingleton::Instance();
    const XString fixed =
        settings.GetString(XString("cfg/application-server/download-host/") + appCode, String::NullString());
    if (!fixed.IsNullOrEmpty())
        return fixed;
    const XString pattern =
        settings.GetString(XString("cfg/application-server/download-host-pattern"), XString(kDefaultHostPattern));
    std::string text(pattern.GetString());
    const size_t mark = text.find("%s");
    if (mark != std::string::npos)
        text.replace(mark, 2, appCode.GetString());
    return XString(text.c_str());
}

bool CApplicationClient::RegisterApplicationReleaseFile(XString appCode, XString versionCode, long size, XString os,
                                                        long osVersion, long osBit, XString fileType,
                                                        Velkor::CFilePath file)
{
    const XString url = GetDownloadBaseAddress(appCode) + "/" + versionCode + "/" + file.GetFilename().GetAsString();
    Velkor::CJsonManipulator json(m_server.Get().RegisterApplicationReleaseFileAsJson(appCode, versionCode, url, size,
                                                                                      os, osVersion, osBit, fileType),
                                  Velkor::CJsonManipulator::enmParserRapidJson);
    const XString id = json.GetStringValue("id");
    return !id.IsNullOrEmpty() && id.AsLong(true) != 0x7FFFFFFE;
}
} // namespace Orvane
