#include "vkCore/vkExceptions/exceptionHandlerInClass/exceptionHandler.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkOrvane/OrvaneApplication/tests/fakeCrashReportServices.h"
#include "vkPlugins/CrashHandler/Console/consoleCrashReporter.h"
#include "vkPlugins/CrashHandler/Console/crashReporterRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace VkOrvaneTest;
using Orvane::CCrashReportClient;
using Velkor::CFilePath;
using VkTest::Jq;

namespace
{
CFilePath Path(const std::string& path)
{
    return CFilePath(path.c_str());
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The "message" channel while it lives.
struct stMessages
{
    Velkor::MessageCenter::CMessageOutputStringBuffer buffer;
    stMessages() { Velkor::MessageCenter::g_channelMessage->CreatePipe(buffer); }
    ~stMessages() { Velkor::MessageCenter::g_channelMessage->DestroyPipe(buffer); }
    std::string Text() const { return VkOrvaneTest::Text(buffer.GetBuffer()); }
};

// Standard input read from a pipe holding the given text (closed after it) while it lives.
struct stStandardInput
{
    int saved = ::dup(STDIN_FILENO);
    explicit stStandardInput(const std::string& text)
    {
        int ends[2];
        EXPECT_EQ(0, ::pipe(ends));
        EXPECT_EQ(static_cast<ssize_t>(text.size()), ::write(ends[1], text.data(), text.size()));
        ::close(ends[1]);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
    }
    // What is left unread.
    std::string Rest() const
    {
        std::string rest;
        char buffer[64];
        ssize_t n;
        while ((n = ::read(STDIN_FILENO, buffer, sizeof(buffer))) > 0)
            rest.append(buffer, n);
        return rest;
    }
    ~stStandardInput()
    {
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
    }
};

// A dump folder, three logs and a project file of one crashed run, in a private TMPDIR.
struct stCrashedRun
{
    stPrivateTemp temp;
    std::string root = temp.Path() + "/run";
    std::string dumps = root + "/dumps";
    std::vector<std::string> dumpFiles, logFiles;
    std::string screenshot = dumps + "/screenshot-1.png";
    std::string appState = dumps + "/appstate-x.xml";
    std::string project = root + "/shop.maroka.xml";

    stCrashedRun()
    {
        Shell("mkdir -p '" + dumps + "/nested' '" + dumps + "/.svn' '" + root + "/log'");
        for (const char* name : {"/a.dmp", "/Screenshot-2.png", "/nested/c.dmp"})
            dumpFiles.push_back(dumps + name);
        for (const std::string& dump : dumpFiles)
            WriteFile(dump, "VKDUMP1 " + dump);
        WriteFile(dumps + "/.svn/entries", "not sent");
        WriteFile(screenshot, "\x89PNG");
        WriteFile(appState, "<state/>");
        WriteFile(project, "<maroka/>");
        for (const char* name : {"/log/1.vklog", "/log/2.vklog", "/log/3.vklog"})
        {
            logFiles.push_back(root + name);
            WriteFile(logFiles.back(), std::string("log of ") + name);
        }
    }

    void Collect(CCrashReportClient& client) const
    {
        ASSERT_TRUE(client.ScanDirectoryForFilesToSend(Path(dumps)));
        std::listEx<CFilePath> logs;
        for (const std::string& log : logFiles)
            logs.push_back(Path(log));
        client.AddApplicationLogFilesToSend(logs);
        ASSERT_TRUE(client.AttachFileToSend(Path(project), Orvane::ReportFileProject));
    }

    // Every file of the run that still exists.
    std::string Remaining() const { return Shell("cd '" + root + "' && find . -type f | sort"); }
};

std::string Types(const CCrashReportClient& client)
{
    std::string types;
    for (const Orvane::stReportFileEntry& entry : client.GetFiles())
        types += Text(entry.path.GetFilename().GetAsString()) + "=" + Text(entry.type) +
                 (entry.enabled ? "" : "(off)") + " ";
    return types;
}

const VkTest::stRecordedRequest* Report(const std::vector<VkTest::stRecordedRequest>& seen)
{
    for (const auto& request : seen)
        if (request.path.find("/v1/crash-report/upload-json-report") == 0)
            return &request;
    return nullptr;
}
} // namespace

TEST(CrashReportClient, ScanTypesFilesByCaseSensitivePrefixAndSkipsSvnFolders)
{
    stCrashedRun run;
    stFakeCrashReportServices services;
    CCrashReportClient client(services.container);
    ASSERT_TRUE(client.ScanDirectoryForFilesToSend(Path(run.dumps)));
    std::string types = Types(client);
    for (const char* expected :
         {"screenshot-1.png=REPORT_FILE_SCREENSHOT ", "Screenshot-2.png=REPORT_FILE_DUMP ",
          "appstate-x.xml=REPORT_FILE_APP_STATE_DUMP ", "a.dmp=REPORT_FILE_DUMP ", "c.dmp=REPORT_FILE_DUMP "})
        EXPECT_NE(std::string::npos, types.find(expected)) << expected << " in " << types;
    EXPECT_EQ(5u, client.GetFiles().size()) << types;

    EXPECT_FALSE(client.ScanDirectoryForFilesToSend(Path(run.root + "/none")));
    EXPECT_FALSE(client.AttachFileToSend(Path(run.root + "/missing.xml"), Orvane::ReportFileProject));
    EXPECT_EQ(5u, client.GetFiles().size());

    for (const char* type :
         {"REPORT_FILE_PROJECT", "REPORT_FILE_SCREENSHOT", "REPORT_FILE_LOG", "REPORT_FILE_USER", "REPORT_FILE_OTHER",
          "REPORT_FILE_DUMP", "REPORT_FILE_APP_STATE_DUMP", "REPORT_FILE_SUMMARY", "report_file_dump"})
        types += Text(CCrashReportClient::TranslateFileTypeToString(type)) + ",";
    EXPECT_NE(std::string::npos, types.find("project,screen,log,user,other,dump,appstate,report-sumary,unknown,"));
}

TEST(CrashReportClient, ReportUploadsByTypeInSendingOrderAndNamesTheUploads)
{
    stCrashedRun run;
    stFakeCrashReportServices services;
    services.tempFolder = run.temp.Path();
    CCrashReportClient client(services.container);
    run.Collect(client);
    client.SetEmail("ann@example.org");
    client.SetCommandLine("vantor -import-database -type mysql -connection-string "
                          "\"host=127.0.0.1;user=u;password=s3cret;\"");
    // A disabled entry is listed but not sent.
    client.DetachFileFromSend(Path(run.dumpFiles[2]));

    EXPECT_EQ("report-ok", Text(client.SendReport()));
    const auto seen = services.server.Requests();
    // project, screen, log, two dumps, appstate, summary, then the report.
    ASSERT_EQ(8u, seen.size());
    // Within a group the files keep the order of the list (the folder's in byte order).
    const char* expectedNames[] = {"project.zip",
                                   "screen.zip",
                                   "log.zip",
                                   "Screenshot-2.png",
                                   "a.dmp",
                                   "appstate.zip",
                                   "crash-report-summary.txt"};
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(expectedNames[i]);
        EXPECT_EQ("POST", seen[i].method);
        EXPECT_EQ(std::string("/v1/file-storage-server/upload-temporary-file-zipped/") + expectedNames[i],
                  seen[i].path.substr(0, seen[i].path.rfind('/')));
    }
    ASSERT_EQ(Report(seen), &seen[7]);

    // The log archive holds the three logs, named by their full paths.
    WriteFile(run.temp.Path() + "/log.zip", Gunzip(seen[2].body, run.temp.Path()));
    EXPECT_EQ(0, system(("unzip -tqq '" + run.temp.Path() + "/log.zip' >/dev/null 2>&1").c_str()));
    EXPECT_EQ(run.logFiles[0].substr(1) + "\n" + run.logFiles[1].substr(1) + "\n" + run.logFiles[2].substr(1) + "\n",
              Shell("zipinfo -1 '" + run.temp.Path() + "/log.zip' | sed 's|^/||'"));
    EXPECT_EQ("VKDUMP1 " + run.dumpFiles[0], Gunzip(seen[4].body, run.temp.Path()));

    // Summary: every entry but itself, with its word, name, size, time and flag.
    const std::string summary = Gunzip(seen[6].body, run.temp.Path());
    EXPECT_EQ(0u, summary.find("Files contained in this report: \n\n")) << summary;
    const std::string time = Shell("date -u -r '" + run.project + "' '+%Y-%m-%d %H:%M:%S' | tr -d '\\n'");
    for (const std::string& line : std::vector<std::string>{
             "[project] file: [shop.maroka.xml], size: [9], createdAt: [" + time,
             "[dump] file: [a.dmp], size: [" + std::to_string(8 + run.dumpFiles[0].size()),
             "[log] file: [2.vklog], size: [19], createdAt: [", "[appstate] file: [appstate-x.xml], size: [8], ",
             "[screen] file: [screenshot-1.png], size: [4], ", "[dump] file: [c.dmp], size: ["})
        EXPECT_NE(std::string::npos, summary.find(line)) << line << "\n" << summary;
    EXPECT_NE(std::string::npos, summary.find("], enabled: 0\n")) << summary;
    EXPECT_EQ(std::string::npos, summary.find("crash-report-summary")) << summary;
    EXPECT_EQ("9\n", Shell("printf '%s' '" + summary + "' | grep -c 'file: \\['"));

    // The report: members in order, attachments in sending order, the summary last.
    const std::string& json = seen[7].body;
    EXPECT_EQ("[\"email\",\"message\",\"application\",\"applicationVersion\",\"deviceMachineCode\",\"devicePcUuid\","
              "\"attachments\",\"customParams\"]\n",
              Jq("keys_unsorted", json));
    EXPECT_EQ("[\"ann@example.org\",\"\",\"vantor\",\"1.4.2\",\"0123456789abcdef0123456789abcdef\","
              "\"5d3c1f0a-1111-4222-8333-944455556666\"]\n",
              Jq("[.email,.message,.application,.applicationVersion,.deviceMachineCode,.devicePcUuid]", json));
    EXPECT_EQ(
        "[[\"id-1\",\"REPORT_FILE_PROJECT\"],[\"id-2\",\"REPORT_FILE_SCREENSHOT\"],[\"id-3\",\"REPORT_FILE_LOG\"],"
        "[\"id-4\",\"REPORT_FILE_DUMP\"],[\"id-5\",\"REPORT_FILE_DUMP\"],[\"id-6\",\"REPORT_FILE_APP_STATE_DUMP\"],"
        "[\"id-7\",\"REPORT_FILE_SUMMARY\"]]\n",
        Jq("[.attachments[] | [.uuid, .type]]", json));
    EXPECT_EQ("[\"uuid\",\"type\"]\n", Jq(".attachments[0] | keys_unsorted", json));
    EXPECT_EQ(
        "\"vantor -import-database -type mysql -connection-string \\\"host=127.0.0.1;user=u;password=***;\\\"\"\n",
        Jq(".customParams.commandLine", json));
    EXPECT_EQ(std::string::npos, json.find("s3cret"));
    EXPECT_EQ("localhost", seen[7].path.substr(seen[7].path.rfind('/') + 1));

    // Summary and archives lay in one private folder (0700) while they were uploaded, and it is gone.
    ASSERT_EQ(7u, services.tempListings.size());
    const std::string during = services.tempListings[6];
    EXPECT_NE(std::string::npos, during.find("/crash-report-summary.txt ")) << during;
    EXPECT_NE(std::string::npos, during.find("./vantor-crash-report-")) << during;
    EXPECT_NE(std::string::npos, during.find(" 700\n")) << during;
    EXPECT_EQ(std::string::npos, during.find("project.zip")) << "an uploaded archive is deleted: " << during;
    EXPECT_EQ("", Shell("cd '" + run.temp.Path() + "' && find . -name 'vantor-crash-report-*'"));
}

TEST(CrashReportClient, AReportWithoutFilesStillSendsTheSummary)
{
    stPrivateTemp temp;
    stFakeCrashReportServices services;
    CCrashReportClient client(services.container);
    EXPECT_EQ("report-ok", Text(client.SendReport()));
    const auto seen = services.server.Requests();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("Files contained in this report: \n\n", Gunzip(seen[0].body, temp.Path()));
    EXPECT_EQ("[{\"uuid\":\"id-1\",\"type\":\"REPORT_FILE_SUMMARY\"}]\n", Jq(".attachments", seen[1].body));
    EXPECT_EQ("\"\"\n", Jq(".customParams.commandLine", seen[1].body));
}

TEST(ConsoleCrashReporter, SuccessDeletesDumpsLogsAndScreenshotsOnly)
{
    stCrashedRun run;
    stFakeCrashReportServices services;
    CCrashReportClient client(services.container);
    run.Collect(client);
    client.DetachFileFromSend(Path(run.dumpFiles[0]));
    stMessages messages;
    Services::CConsoleCrashReporter reporter(client);
    EXPECT_TRUE(reporter.SendReport());
    EXPECT_EQ("Sending crash report. Please wait...\nCrash report sent to server. Thank you.\n", messages.Text());
    // The disabled dump goes too; project and application state stay.
    EXPECT_EQ("./dumps/.svn/entries\n./dumps/appstate-x.xml\n./shop.maroka.xml\n", run.Remaining());
}

TEST(ConsoleCrashReporter, AFailedReportIsPrintedAndDeletesNothing)
{
    // A failing upload raises; with an exception handler for proxies the upload gives no
    // identifier instead, which fails the report all the same.
    struct stSwallow : Velkor::IExceptionHandler
    {
        void onException(std::exception_ptr) override {}
    } swallow;
    struct stCase
    {
        const char* title;
        int failUpload;
        bool handler;
        const char* reason;
    };
    const stCase cases[] = {
        {"upload refused", 3, false, "storage is full"},
        {"handler took the failure", 2, true, "The file storage gave no identifier for ["},
        {"report refused", 0, false, "[crash-report.upload-json-report] SendRequest error. [404]"},
    };
    // One pair of services: no case before the last one sends a report.
    stFakeCrashReportServices services;
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        stCrashedRun run;
        services.uploads = 0;
        services.failUpload = c.failUpload;
        services.reportStatus = c.failUpload == 0 ? 404 : 200;
        if (c.handler)
            Velkor::IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(swallow);
        CCrashReportClient client(services.container);
        run.Collect(client);
        const std::string before = run.Remaining();
        stMessages messages;
        Services::CConsoleCrashReporter reporter(client);
        EXPECT_FALSE(reporter.SendReport());
        Velkor::IClassWithCustomExceptionHandler::ResetGlobalExceptionHandler();

        const std::string text = messages.Text();
        // The proxy reports the error answer on the channel before it raises.
        EXPECT_EQ(0u, text.find("Sending crash report. Please wait...\n")) << text;
        const size_t error = text.find("Error connection to server.\n");
        ASSERT_NE(std::string::npos, error) << text;
        EXPECT_NE(std::string::npos, text.find(c.reason, error)) << text;
        EXPECT_EQ('\n', text.back());
        EXPECT_EQ(std::string::npos, text.find("Thank you"));
        EXPECT_EQ(before, run.Remaining());
        if (c.failUpload != 0)
        {
            EXPECT_EQ(nullptr, Report(services.server.Requests()));
        }
        EXPECT_EQ("", Shell("cd '" + run.temp.Path() + "' && find . -name 'vantor-crash-report-*'"));
    }
}

TEST(ConsoleCrashReporter, AsksAndWaitsForOneKeyOnlyWhenAsking)
{
    stPrivateTemp temp;
    stFakeCrashReportServices services;
    const std::string request = "\nHelp us find this problem by sending this report. We will do our best to fix it as "
                                "soon as possible.\nPress `enter` start sending the report...\n\n";
    const std::string sending = "Sending crash report. Please wait...\nCrash report sent to server. Thank you.\n";
    struct stCase
    {
        bool ask;
        const char* input;
        const char* rest;
    };
    // Ended input returns at once, as an empty pipe or /dev/null does.
    for (const stCase& c : {stCase{false, "\nnext", "\nnext"}, stCase{true, "\nnext", "next"}, stCase{true, "", ""}})
    {
        SCOPED_TRACE(c.input);
        CCrashReportClient client(services.container);
        stStandardInput input(c.input);
        stMessages messages;
        Services::CConsoleCrashReporter reporter(client);
        reporter.SetAskBeforeSending(c.ask);
        EXPECT_EQ(0, reporter.exec());
        EXPECT_EQ((c.ask ? request : std::string()) + sending, messages.Text());
        EXPECT_EQ(c.rest, input.Rest());
    }
}

TEST(CrashReporterRun, SendsTheRunsFilesAndEndsWithZeroEitherWay)
{
    stCrashedRun run;
    std::string unreachable;
    {
        VkTest::CFakeHttpServer gone;
        unreachable = gone.Url();
    }
    for (bool reachable : {false, true})
    {
        SCOPED_TRACE(reachable ? "reachable" : "unreachable");
        stFakeCrashReportServices services(reachable ? std::string() : unreachable);
        Services::stCrashReporterOptions options;
        options.dumpDirectory = Path(run.dumps);
        options.projectFiles = {Path(run.project), Path(run.root + "/missing.xml")};
        options.email = "ann@example.org";
        options.commandLine = "vantor -connection-string password=s3cret";
        options.sendImmediately = true;
        stStandardInput input("\nleft");
        stMessages messages;
        EXPECT_EQ(0, Services::RunCrashReporter(services.container, options));
        EXPECT_EQ("\nleft", input.Rest());

        const std::string text = messages.Text();
        EXPECT_EQ(0u, text.find("Application Vantor crashed. Executing crash reporter...\n- Dump directory " +
                                run.dumps + "\nSending crash report. Please wait...\n"))
            << text;
        if (!reachable)
        {
            EXPECT_NE(std::string::npos, text.find("Error connection to server.\n")) << text;
            EXPECT_TRUE(Exists(run.dumpFiles[0]));
            continue;
        }
        EXPECT_NE(std::string::npos, text.find("Thank you.\n")) << text;
        const auto seen = services.server.Requests();
        const VkTest::stRecordedRequest* report = Report(seen);
        ASSERT_NE(nullptr, report);
        EXPECT_EQ("[\"REPORT_FILE_PROJECT\",\"REPORT_FILE_SCREENSHOT\",\"REPORT_FILE_DUMP\",\"REPORT_FILE_DUMP\","
                  "\"REPORT_FILE_DUMP\",\"REPORT_FILE_APP_STATE_DUMP\",\"REPORT_FILE_SUMMARY\"]\n",
                  Jq("[.attachments[].type]", report->body));
        EXPECT_EQ("[\"ann@example.org\",\"vantor -connection-string password=***\"]\n",
                  Jq("[.email, .customParams.commandLine]", report->body));
        EXPECT_FALSE(Exists(run.dumpFiles[0]));
        EXPECT_TRUE(Exists(run.project));
    }
}
