#pragma once

// The tool's application: fills the framework's start-up steps (file-logging switch,
// installation keys, XSLT extensions, service endpoints, the context with the model store,
// the tool's controllers, the application data file) and supplies the main step.

#include "vkApplication/vkAppWithPlugins/applicationWithPlugins.h"

#include <boost/shared_ptr.hpp>

#include <functional>

namespace Velkor
{
class CGfsLoader;
namespace Orm
{
class IOrmEntityManager;
}
} // namespace Velkor

namespace Logic
{
class CApplicationContext;

class CApplicationVantor : public Velkor::CApplicationWithPlugins
{
public:
    CApplicationVantor(int& argc, char** argv);
    ~CApplicationVantor() override;

    // Creates the application and runs the framework's chain; the exit status.
    static long ExecuteApplication(int& argc, char** argv);

    void OnGlobalExceptionSkipped() override;

    XString GetApplicationName() override;
    XString GetApplicationCodeName() override;
    XString GetApplicationCode() override;
    XString GetApplicationSupportEmail() override;
    XString GetApplicationWebUrl(XString source) override;
    XString GetApplicationSupportUrl(XString source, XString path, XString content) override;
    XString GetApplicationContactUsUrl(XString source) override;

    long InitApplication() override;
    long InitApplicationControllers() override;
    long InitApplicationConfigurations(Velkor::ISettingsStorage* storage) override;
    long ExecuteMainApplication() override;
    Velkor::CApplicationContextBase& GetApplicationContextBase() override;
    Velkor::CApplicationContextBase& SetupApplicationContext(EnmContextOperation operation) override;
    void RemoveApplicationContext() override;

    virtual XString GetApplicationDownloadUrl(XString source);
    virtual XString GetApplicationBlogUrl(XString source);
    virtual XString GetApplicationTutorialsUrl(XString source, XString path, XString content);

    Velkor::Controllers::CControllerCollection& GetControllers();
    Velkor::Orm::IOrmEntityManager& GetEntityManager();
    Velkor::CGfsLoader& GetGfsLoader();
    bool HasApplicationContext() const;

    // The data file beside the executable, in "../Resources" or in the initial working folder.
    static Velkor::CFilePath SearchForGfsFile(XString fileName);
    static XString UrlAddTrackingCodes(XString url, XString source, XString content);
    // False for the runs that never reach the model ("version", "help", "xslt", each without
    // "self-check"): they load no framework configurations, and their store is made only if
    // something takes a connection.
    static bool RunUsesModelStore(const Velkor::ICommandLineParser& parser);

private:
    // Runs a start-up step: a failure of the data file or its configurations is one error line
    // and status 1 (with -verbose the exception goes on to the chain's report).
    long ReportingStartupFailure(const std::function<void()>& step);

    struct stApplicationVantorImpl;
    boost::shared_ptr<stApplicationVantorImpl> m_pImpl;
};
} // namespace Logic
