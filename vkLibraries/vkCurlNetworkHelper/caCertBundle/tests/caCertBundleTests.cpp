/*
 * Checks the compiled-in CA bundle twice: against the certificate file named at build time, and by
 * loading it into an OpenSSL context.
 */
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Velkor;

TEST(CurlCaCertBundle, CompiledInBundleIsTheCaCertificatesFileByteForByte)
{
    const XString& bundle = stOpenSslGlobalInitter::GetGlobalCaCert();
    ASSERT_GT(bundle.GetLength(), 1000u);
    // The same address on both calls shows that the bundle is held once, not rebuilt.
    EXPECT_EQ(&bundle, &stOpenSslGlobalInitter::GetGlobalCaCert());

    // mkstemp writes the real name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/vk-cacert-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(static_cast<ssize_t>(bundle.GetLength()), write(fd, bundle.GetString(), bundle.GetLength()));
    close(fd);
    const std::string command = std::string("cmp '") + pattern + "' '" VK_CA_CERTIFICATES_FILE "'";
    // cmp exits with 0 only when both files are identical.
    EXPECT_EQ(0, std::system(command.c_str()));
    std::remove(pattern);
}

TEST(CurlCaCertBundle, BundleLoadsIntoATlsContext)
{
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    ASSERT_NE(nullptr, context);
    EXPECT_TRUE(stOpenSslGlobalInitter::LoadGlobalCaCertToOpenSslContext(context));
    // The list is borrowed from the context, so only the context is freed.
    EXPECT_GT(sk_X509_OBJECT_num(X509_STORE_get0_objects(SSL_CTX_get_cert_store(context))), 50);
    SSL_CTX_free(context);
}
