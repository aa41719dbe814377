#include "Logic/configurationVantor/applicationVantor.h"

#include "Controllers/Application/applicationControllers.h"
#include "Controllers/Configurations/configurationsController.h"
#include "Logic/configurationVantor/applicationContext.h"
#include "Logic/xsltProc/xsltProc.h"
#include "Logic/ormAttributes/ormAttributeXsltExtension.h"
#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformationXsltExtension.h"
#include "vkApplication/vkApp/qtApplication.h"
#include "vkApplication/vkApp/qtTranslations.h"
#include "vkCore/vkString/qtText.h"
#include "vkPlugins/UpdateChecker/Controllers/iApplicationUpdateCheckController.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsMessageFilters.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkTranslation/translation.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"
#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXsltExtension.h"
#include "vkQt/vkQtCore/qtFileHelper.h"

#include <boost/current_function.hpp>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>

using namespace Velkor;

namespace Logic
{
namespace
{
const char kDataFileName[] = "Vantor.gfs";
// Placeholder service address: the clients stay offline.
const char kRemoteServiceServer[] = "https://services.vantor.invalid/";
const char kWebAddress[] = "https://www.vantor.invalid/";
const char kDownloadAddress[] = "https://www.vantor.invalid/download/";
const char kBlogAddress[] = "https://www.vantor.invalid/blog/";
const char kContactAddress[] = "https://www.vantor.invalid/contact/";
const char kSupportAddress[] = "https://www.vantor.invalid/support/";
const char kTutorialsAddress[] = "https://www.vantor.invalid/tutorials/";
// The data file's key and vector are settings; these defaults are the packer's.
const char kAesKeySetting[] = "cfg/gfs/aes-key";
const char kAesIvSetting[] = "cfg/gfs/aes-iv";
const char kAesKeyDefault[] = "PLACEHOLDER-KEY-NOT-A-SECRET-32B";
const char kAesIvDefault[] = "PLACEHOLDER-IV16";

} // namespace

struct CApplicationVantor::stApplicationVantorImpl
{
    explicit stApplicationVantorImpl(CApplicationVantor& application)
        : application(&application), transformation(new CGfsEncoderDecoredCryptoppAES()),
          loader(new CGfsLoader(*transformation))
    {
    }
    ~stApplicationVantorImpl()
    {
        application->GetFileAccessManager().UnregisterPrefixHandler(XString("gfs://"));
        loader.reset();
        transformation.reset();
        context.reset();
    }

    boost::shared_ptr<CApplicationContext> context;
    CApplicationVantor* application;
    boost::shared_ptr<CGfsEncoderDecoredCryptoppAES> transformation;
    boost::shared_ptr<CGfsLoader> loader;
};

CApplicationVantor::CApplicationVantor(int& argc, char** argv) : CApplicationWithPlugins(argc, argv)
{
    QCoreApplication::setOrganizationName(String::ToQt(GetCompanyName()));
    QCoreApplication::setApplicationName(String::ToQt(GetApplicationName()));
    QCoreApplication::setApplicationVersion(String::ToQt(GetApplicationVersion()));
    // Every text of a diagram is drawn with a face and a size of its own (Diagram/ERD/Style.h), so
    // the application's font is the diagrams' default face: a painter that draws no text (an empty
    // project's page) no longer asks the font configuration for the platform's default font,
    // which loads the configuration and the entries of every installed font.
    QGuiApplication::setFont(QFont(QStringLiteral("Arial")));
    SetSettingsFileMode(1);

    // Type keys and registries the later steps rely on.
    RegisterSettingsForMessageFilters();
    Xml::RegisterXsltExtensions();
    Orm::Vql::InitVqlDatabaseTemplates();

    m_pImpl.reset(new stApplicationVantorImpl(*this));
    GetFileAccessManager().RegisterPrefixHandler(new CGfsFilePrefixHandler(XString("gfs://"), *m_pImpl->loader), true);
    CXsltManipulatorInniter::Instance().m_fileAccessManagers.push_back(&GetFileAccessManager());
}

CApplicationVantor::~CApplicationVantor()
{
    std::deque<IFileAccessManager*>& managers = CXsltManipulatorInniter::Instance().m_fileAccessManagers;
    if (!managers.empty())
        managers.pop_back();
    m_pImpl.reset();
}

long CApplicationVantor::ExecuteApplication(int& argc, char** argv)
{
    return CApplication::ExecuteApplication(new CApplicationVantor(argc, argv), false);
}

void CApplicationVantor::OnGlobalExceptionSkipped()
{
    if (m_pImpl && m_pImpl->context)
        m_pImpl->context->GetEntityManager().Clear();
}

// ---- metadata ----------------------------------------------------------------------------

XString CApplicationVantor::GetApplicationName()
{
    return XString("Vantor");
}
XString CApplicationVantor::GetApplicationCodeName()
{
    return XString("Vantor");
}
XString CApplicationVantor::GetApplicationCode()
{
    return XString("vantor");
}
XString CApplicationVantor::GetApplicationSupportEmail()
{
    return XString("support@vantor.invalid");
}

XString CApplicationVantor::UrlAddTrackingCodes(XString url, XString source, XString content)
{
    if (source.IsNull())
        return url;
    if (url.EndsWith("/"))
        url = XString(url.GetString(), url.GetLength() - 1);
    url += "?utm_campaign=zurn_app&utm_medium=zurn2";
    if (!source.IsNullOrEmpty())
        url += XString("&utm_source=") + source;
    if (!content.IsNullOrEmpty())
        url += XString("&utm_content=") + content;
    return url;
}

XString CApplicationVantor::GetApplicationWebUrl(XString source)
{
    return UrlAddTrackingCodes(XString(kWebAddress), source, XString(XString::GetNullString()));
}

XString CApplicationVantor::GetApplicationDownloadUrl(XString source)
{
    return UrlAddTrackingCodes(XString(kDownloadAddress), source, XString(XString::GetNullString()));
}

XString CApplicationVantor::GetApplicationBlogUrl(XString source)
{
    return UrlAddTrackingCodes(XString(kBlogAddress), source, XString(XString::GetNullString()));
}

XString CApplicationVantor::GetApplicationContactUsUrl(XString source)
{
    return UrlAddTrackingCodes(XString(kContactAddress), source, XString(XString::GetNullString()));
}

XString CApplicationVantor::GetApplicationSupportUrl(XString source, XString path, XString content)
{
    XString address(kSupportAddress);
    if (!path.IsNullOrEmpty())
        address += path;
    return UrlAddTrackingCodes(address, source, content);
}

XString CApplicationVantor::GetApplicationTutorialsUrl(XString source, XString path, XString content)
{
    XString address(kTutorialsAddress);
    if (!path.IsNullOrEmpty())
        address += path;
    return UrlAddTrackingCodes(address, source, content);
}

// ---- start-up steps ----------------------------------------------------------------------

long CApplicationVantor::InitApplication()
{
    const long status = CApplicationWithPlugins::InitApplication();
    if (status != kApplicationStatusContinue)
        return status;

    CSettings& settings = CSettingsSingleton::Instance();
    const XString fileLogging =
        settings.GetValue(XString("cfg/system/enable-file-logging"), XString(XString::GetNullString()));
    if (fileLogging.AsBool(false))
        TurnLoggingOnOff(true);

    if (!settings.HasValue(XString("InstallFirstDate")))
    {
        settings.SetValueString(XString("InstallFirstDate"), XString(CTime::GetNow().ToString("%Y-%m-%d %H:%M:%S%F")));
        settings.SetValueString(XString("InstallFirstVersion"), GetApplicationVersion());
    }
    settings.SetValueString(XString("InstalledVersion"), GetApplicationVersion());

    COrmAttributeXmlHelperXslt::Register();
    ProgramParser2::CAnnotationXmlHelperXslt::Register();
    CExtensionOrmAttributeTransformationXslt::Register();
    return kApplicationStatusContinue;
}

long CApplicationVantor::InitApplicationConfigurations(ISettingsStorage* storage)
{
    storage->SetValue(XString("cfg/crashHandler/restServer"), XString(kRemoteServiceServer));
    storage->SetValue(XString("cfg/updateChecker/restServer"), XString(kRemoteServiceServer));
    return kApplicationStatusContinue;
}

CApplicationContextBase& CApplicationVantor::SetupApplicationContext(EnmContextOperation operation)
{
    VK_CHECK(operation == enmContextOperationCreate || operation == enmContextOperationCreateUnknown,
             "ApplicationContextOperation");
    const TenmApplicationContextType type =
        operation == enmContextOperationCreate ? enmApplicationContextDefault : enmApplicationContextUnknown;
    const TenmStoreCreation creation =
        RunUsesModelStore(GetCommandLineParser()) ? enmStoreCreatedNow : enmStoreCreatedOnFirstUse;
    boost::shared_ptr<CApplicationContext> context(
        new CApplicationContext(GetRootDiContainer(), GetGfsLoader(), type, creation));
    m_pImpl->context.swap(context);
    return *m_pImpl->context;
}

void CApplicationVantor::RemoveApplicationContext()
{
    m_pImpl->context.reset();
}

bool CApplicationVantor::HasApplicationContext() const
{
    return m_pImpl && m_pImpl->context;
}

CApplicationContextBase& CApplicationVantor::GetApplicationContextBase()
{
    if (!HasApplicationContext())
        VK_THROW_EXCEPTION_MSG("Error, application context wasn't created.");
    return *m_pImpl->context;
}

Velkor::Controllers::CControllerCollection& CApplicationVantor::GetControllers()
{
    return GetApplicationContextBase().GetControllers();
}

Orm::IOrmEntityManager& CApplicationVantor::GetEntityManager()
{
    if (!HasApplicationContext())
        VK_THROW_EXCEPTION_MSG("Error, application context wasn't created.");
    return m_pImpl->context->GetEntityManager();
}

CGfsLoader& CApplicationVantor::GetGfsLoader()
{
    return *m_pImpl->loader;
}

long CApplicationVantor::InitApplicationControllers()
{
    const long status = CApplicationWithPlugins::InitApplicationControllers();
    if (status != kApplicationStatusContinue)
        return status;
    ::Services::InitApplicationControllers(GetControllers(), GetDiContainer(), GetEntityManager(),
                                           GetFileAccessManager(), GetGfsLoader());

    return ReportingStartupFailure([this] {
        CSettings& settings = CSettingsSingleton::Instance();
        m_pImpl->transformation->SetAesKey(settings.GetValue(XString(kAesKeySetting), XString(kAesKeyDefault)));
        m_pImpl->transformation->SetAesIV(settings.GetValue(XString(kAesIvSetting), XString(kAesIvDefault)));
        const CFilePath path = SearchForGfsFile(XString(kDataFileName));
        VK_TRACE(MessageCenter::g_channelTrace, "GFS file found in: %s\n", path.GetAsPCXSTR());
        // The data file and the executable are read by every run: no export may write over them.
        CRunInputs::Register(path);
        CRunInputs::Register(GetApplicationExecutablePath(true));
        bool loaded = false;
        try
        {
            loaded = m_pImpl->loader->LoadFromGfs(path);
        }
        catch (CException& exception)
        {
            // The loader's own words ("Unknown gfs header") do not name the file.
            VK_THROW_EXCEPTION_MSG("Can't load application data from GFS file [%ts]: %ts", path.GetAsString(),
                                   exception.GetMessage());
        }
        if (!loaded)
            VK_THROW_EXCEPTION_MSG(
                "Can't load application data from GFS file [%ts]: its header or entry table is invalid",
                path.GetAsString());
    });
}

long CApplicationVantor::ReportingStartupFailure(const std::function<void()>& step)
{
    try
    {
        step();
        return kApplicationStatusContinue;
    }
    catch (CException& exception)
    {
        // With -verbose the whole report of the chain is wanted.
        if (GetCommandLineParser().ExistOption(XString("verbose")))
            throw;
        return GetControllers().GetController<::Services::CVantorCommandLineController>().NotifyError(exception);
    }
}

bool CApplicationVantor::RunUsesModelStore(const ICommandLineParser& parser)
{
    if (parser.ExistOption(XString("self-check")))
        return true;
    return !parser.ExistOption(XString("version")) && !parser.ExistOption(XString("help")) &&
           !parser.ExistOption(XString("xslt"));
}

CFilePath CApplicationVantor::SearchForGfsFile(XString fileName)
{
    const CFilePath folder = QtExt::CQtDirectoryHelper::GetExecutablePath();
    const CFilePath candidates[] = {
        CFilePath(folder, CFilePath(fileName)),
        CFilePath(CFilePath(folder, CFilePath("../Resources")), CFilePath(fileName)),
        CFilePath(CDirectoryHelper::GetInitialPath(), CFilePath(fileName)),
    };
    for (const CFilePath& candidate : candidates)
        if (CFileHelper::CheckIfFileExists(candidate))
            return candidate;
    VK_THROW_EXCEPTION_MSG("Can't find GFS file [%ts] at any know data path\n%s\n%s\n%s", fileName,
                           candidates[0].GetAsPCXSTR(), candidates[1].GetAsPCXSTR(), candidates[2].GetAsPCXSTR());
}

long CApplicationVantor::ExecuteMainApplication()
{
    if (IsChannelActive(MessageCenter::g_channelMessage))
    {
        const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
        VK_TRACE(MessageCenter::g_channelMessage, "%ts",
                 CTranslations::Instance().Translate(location, "Initializing Vantor system...\n"));
    }
    CCommandLineParser& parser = GetCommandLineParser();
    if (parser.ExistOption(XString("xslt")))
        return static_cast<long>(CXsltProc::ProceedWithGfs(parser));

    Velkor::Controllers::CControllerCollection& controllers = GetControllers();
    ::Services::IApplicationUpdateCheckController& updateCheck =
        controllers.GetController<::Services::IApplicationUpdateCheckController>();
    updateCheck.CheckAndProceedNewVersion();
    // An installed update runs on in the new version, started with the same command line.
    if (updateCheck.IsRestartRequested())
        return 0;

    GetQtApplication().GetTranslations().ScanForTranslationFiles();
    GetQtApplication().GetTranslations().SetActiveTranslationByGlobalSettings(QString(), true);

    if (RunUsesModelStore(parser))
    {
        // A store copied from the image the build made over this very data file holds its
        // configurations already.
        auto* database = m_pImpl->context ? dynamic_cast<Configuration::SqliteProductionDatabaseConfiguration*>(
                                                &m_pImpl->context->GetDatabaseConfiguration())
                                          : nullptr;
        if (database && database->TakeConfiguredStore(*m_pImpl->loader))
            VK_TRACE(MessageCenter::g_channelLog, "-- the configurations came with the store's image\n");
        else
        {
            const long status = ReportingStartupFailure([&] {
                ::Services::CConfigurationsController& configurations =
                    controllers.GetController<::Services::CConfigurationsController>();
                configurations.InitCoreCfgs();
                configurations.InitApplicationsCfgFromGfs(*m_pImpl->loader);
                if (database)
                    database->RecordConfiguredStore(*m_pImpl->loader);
            });
            if (status != kApplicationStatusContinue)
                return status;
        }
    }

    if (parser.ExistOption(XString("self-check")))
    {
        controllers.GetController<::Services::CVantorApplicationController>().ApplicationSelfCheck();
        return 0;
    }
    // "version" is answered here, before the dispatch, which would take it for a missing input.
    const long handled = controllers.GetController<::Controllers::CApplicationController>().ProceedCommandLineParams();
    if (handled != kApplicationStatusContinue)
        return handled;
    return static_cast<long>(
        controllers.GetController<::Services::CVantorCommandLineController>().ProceedCommandLine(parser));
}
} // namespace Logic
