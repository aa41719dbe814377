#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageClient.h"
#include "vkOrvane/OrvaneApplication/tests/fakeCrashReportServices.h"

#include <gtest/gtest.h>

#include <string>

using namespace VkOrvaneTest;
using VkTest::MessageOf;

TEST(FileStorageClient, UploadsCarryNameAndTimestampAsSegmentsAndTheBytes)
{
    struct stCase
    {
        const char* name;
        std::string bytes;
        bool zipped;
        const char* command;
    };
    const stCase cases[] = {
        {"crash.dmp", std::string("VKDUMP1\0\x01\xff binary", 17), true, "upload-temporary-file-zipped"},
        {"my report #2.txt", "text with blanks", true, "upload-temporary-file-zipped"},
        {"plain.log", "line 1\nline 2\n", false, "upload-temporary-file"},
        {"empty.log", "", false, "upload-temporary-file"},
        // The gzip stream of no bytes is not empty, so the zipped upload takes an empty file too.
        {"empty.dmp", "", true, "upload-temporary-file-zipped"},
    };
    stPrivateTemp temp;
    stFakeCrashReportServices services;
    Orvane::CFileStorageClient client(services.container);
    size_t number = 0;
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ++number;
        const std::string path = temp.Path() + "/" + c.name;
        WriteFile(path, c.bytes);

        const XString identifier = c.zipped ? client.UploadFileZipped(Velkor::CFilePath(path.c_str()))
                                            : client.UploadFile(Velkor::CFilePath(path.c_str()));
        EXPECT_EQ("id-" + std::to_string(number), Text(identifier));

        const auto all = services.server.Requests();
        ASSERT_EQ(number, all.size());
        const VkTest::stRecordedRequest& seen = all.back();
        EXPECT_EQ("POST", seen.method);
        const std::string stamp = Shell("stat -c %Y '" + path + "' | tr -d '\\n'");
        const std::string expected = std::string("/v1/file-storage-server/") + c.command + "/" + c.name + "/" + stamp;
        // The server's path is the target with its percent-escapes decoded.
        EXPECT_EQ(expected, seen.path);
        EXPECT_EQ(std::string::npos, seen.target.find_first_of(" #"));
        if (c.zipped)
        {
            EXPECT_FALSE(seen.body.empty());
            EXPECT_EQ(c.bytes, Gunzip(seen.body, temp.Path()));
        }
        else
            EXPECT_EQ(c.bytes, seen.body);
    }
}

TEST(FileStorageClient, AnUnreadableFileRaisesBeforeAnythingIsSent)
{
    stPrivateTemp temp;
    stFakeCrashReportServices services;
    Orvane::CFileStorageClient client(services.container);
    const std::string missing = temp.Path() + "/gone.dmp";
    EXPECT_EQ("Can't read file [" + missing + "] for upload",
              MessageOf([&]() { client.UploadFileZipped(Velkor::CFilePath(missing.c_str())); }));
    // A folder is no file either.
    EXPECT_EQ("Can't read file [" + temp.Path() + "] for upload",
              MessageOf([&]() { client.UploadFile(Velkor::CFilePath(temp.Path().c_str())); }));
    EXPECT_TRUE(services.server.Requests().empty());
}

TEST(FileStorageProxy, PathMoveAndDeleteRequests)
{
    stFakeCrashReportServices services;
    services.server.Server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("/srv/storage/ab/cd", "text/plain");
    });
    Orvane::RemoteService::CFileStorageServerProxy& proxy = services.fileStorage;

    EXPECT_EQ("/srv/storage/ab/cd", Text(proxy.GetServerSideFilePath("u-1").GetAsString()));
    proxy.MoveFileToDifferentLocation("u-2", Velkor::CFilePath("/archive/crashes"));
    proxy.DeleteFile("u-3");

    const auto seen = services.server.Requests();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("GET /v1/file-storage-server/get-file-path/u-1", seen[0].method + " " + seen[0].path);
    EXPECT_EQ("POST /v1/file-storage-server/move-file", seen[1].method + " " + seen[1].path);
    EXPECT_EQ("[\"u-2\",\"/archive/crashes\"]\n", VkTest::Jq("[.uuid, .destination]", seen[1].body));
    EXPECT_EQ("POST /v1/file-storage-server/delete-file", seen[2].method + " " + seen[2].path);
    EXPECT_EQ("\"u-3\"\n", VkTest::Jq(".uuid", seen[2].body));
    // The zipped upload needs data: a request without it is refused before sending.
    EXPECT_EQ("Missing unformatted data request (variable strRequestData) data in service [file-storage-server] and "
              "command [upload-temporary-file-zipped].",
              MessageOf([&]() {
                  Velkor::RemoteService::stRemoteServiceRequest request(20140725, 1);
                  Velkor::RemoteService::stRemoteServiceResponse response(20140725, 1);
                  request.commandType = Velkor::RemoteService::POST;
                  request.service = "file-storage-server";
                  request.command = "upload-temporary-file-zipped";
                  request.params.values["file-name"] = "a";
                  request.params.values["file-timestamp"] = "1";
                  proxy.SendRequestToServer(request, response);
              }));
    EXPECT_EQ(3u, services.server.Requests().size());
}
