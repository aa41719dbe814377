#pragma once

// The interface of the application object and its registered instance.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{

class IVelkorApplication
{
public:
    // The registered application; raises "Can't access NULLPTR application" before one exists.
    static IVelkorApplication& Instance();

    virtual XString GetCompanyName() = 0;
    virtual XString GetApplicationVersion() = 0;
    virtual XString GetApplicationReleaseDate() = 0;
    virtual XString GetOperationSystemInfo() = 0;
    virtual XString GetApplicationName() = 0;
    virtual XString GetApplicationCodeName() = 0;
    virtual XString GetApplicationCode() = 0;
    virtual XString GetApplicationOs() = 0;
    virtual XString GetApplicationOsBit() = 0;
    virtual XString GetApplicationOsVersion() = 0;
    virtual XString GetApplicationBuildInformation() = 0;
    virtual XString GetApplicationSupportEmail() = 0;
    virtual XString GetApplicationWebUrl(XString page) = 0;
    virtual XString GetApplicationSupportUrl(XString topic, XString section, XString anchor) = 0;
    virtual XString GetApplicationContactUsUrl(XString subject) = 0;
    virtual CFilePath GetApplicationExecutablePath(bool withFileName) = 0;
    virtual CFilePath GetApplicationMainDirectory() = 0;
    virtual CFilePath GetApplicationUserDataPath(bool create) = 0;
    virtual CFilePath GetApplicationUserDocuments() = 0;
    virtual CFilePath GetApplicationTemporaryPath() = 0;
    virtual CFilePath GetApplicationStateStoragePath() = 0;

    // Set once by the application object's constructor, before other threads exist.
    static IVelkorApplication* m_ptrApplication;

protected:
    // The application object is never deleted through this interface.
    ~IVelkorApplication() = default;
};

} // namespace Velkor
