#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <thread>
#include <vector>

using namespace Velkor::System;

// Each row opens the library by its soname and finds a function that only that library exports,
// so a wrong or swapped soname fails.
TEST(SharedLibrary, EveryClientLibraryOpensByItsSonameAndResolvesItsOwnFunctions)
{
    const struct
    {
        eClientLibrary library;
        const char* soname;
        const char* function;
    } rows[] = {
        {eClientLibrary::Postgres, "libpq.so.5", "PQlibVersion"},
        {eClientLibrary::MariaDb, "libmariadb.so.3", "mysql_get_client_info"},
        {eClientLibrary::Curl, "libcurl.so.4", "curl_version"},
        {eClientLibrary::Ssl, "libssl.so.3", "OPENSSL_init_ssl"},
        {eClientLibrary::Crypto, "libcrypto.so.3", "OPENSSL_init_crypto"},
    };
    ASSERT_EQ(sizeof(rows) / sizeof(rows[0]), kClientLibraryCount);
    for (const auto& row : rows)
    {
        CSharedLibrary& library = ClientLibrary(row.library);
        EXPECT_EQ(&library, &ClientLibrary(row.library)) << row.soname;
        EXPECT_STREQ(row.soname, library.GetSoname());
        void* function = library.Symbol(row.function);
        ASSERT_NE(nullptr, function) << row.soname;
        EXPECT_TRUE(library.IsLoaded());
        // The very function of the library the soname names.
        void* own = ::dlopen(row.soname, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, own) << row.soname;
        EXPECT_EQ(::dlsym(own, row.function), function) << row.soname;
        EXPECT_EQ(own, library.Handle()) << row.soname;
        ::dlclose(own);
    }
}

TEST(SharedLibrary, MissingLibraryOrSymbolRaisesNamingItAndTheLoadersReason)
{
    CSharedLibrary missing("test client library", "libvk-no-such-library.so.7");
    const std::string expected =
        "Can't load the test client library [libvk-no-such-library.so.7]: "
        "libvk-no-such-library.so.7: cannot open shared object file: No such file or directory";
    EXPECT_EQ(expected, VkTest::MessageOf([&] { missing.Handle(); }));
    // Not remembered as loaded: every call tries again and raises the same.
    EXPECT_EQ(expected, VkTest::MessageOf([&] { missing.Symbol("anything"); }));
    EXPECT_FALSE(missing.IsLoaded());

    CSharedLibrary crypto("cryptography library", "libcrypto.so.3");
    const std::string message = VkTest::MessageOf([&] { crypto.Symbol("vk_no_such_function"); });
    EXPECT_EQ(0u, message.find("The cryptography library [libcrypto.so.3] has no function vk_no_such_function: "))
        << message;
    EXPECT_NE(std::string::npos, message.find("undefined symbol: vk_no_such_function")) << message;
    EXPECT_TRUE(crypto.IsLoaded());
}

TEST(SharedLibrary, ThreadsOfTheFirstUseShareOneHandle)
{
    CSharedLibrary library("PostgreSQL client library", "libpq.so.5");
    std::vector<void*> handles(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < handles.size(); ++i)
        threads.emplace_back([&, i] { handles[i] = library.Symbol("PQlibVersion"); });
    for (std::thread& thread : threads)
        thread.join();
    for (void* handle : handles)
        EXPECT_EQ(handles[0], handle);
    EXPECT_NE(nullptr, handles[0]);
}
