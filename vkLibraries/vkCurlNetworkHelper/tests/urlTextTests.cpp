// The URL texts the helper makes and reads without libcurl, checked against libcurl's own.

#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"

#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace Velkor;
using VkTest::FromBytes;
using VkTest::S;

namespace
{
// The expected encoding for the helper's UrlEncode. A null result becomes "<failed>", so that a
// failure can't pass for the empty text.
std::string CurlEscape(const std::string& bytes)
{
    // Length 0 makes libcurl measure the text with strlen, which for the empty text gives 0 again.
    // A text with a NUL inside needs its real length here.
    char* escaped = curl_easy_escape(nullptr, bytes.data(), static_cast<int>(bytes.size()));
    const std::string result = escaped ? escaped : "<failed>";
    curl_free(escaped);
    return result;
}

// The expected decoding, taken by value as the text is changed before libcurl sees it.
std::string CurlUnescape(std::string bytes)
{
    // libcurl leaves "+" as it is, so it is made a blank first. Done after the decoding, this
    // would also turn an escaped plus into a blank: "%2B+%2b" has to give "+ +".
    std::replace(bytes.begin(), bytes.end(), '+', ' ');
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, bytes.data(), static_cast<int>(bytes.size()), &length);
    // Built from the length, as "%00x" decodes to two bytes, the first of them NUL.
    const std::string result = decoded ? std::string(decoded, static_cast<size_t>(length)) : "<failed>";
    curl_free(decoded);
    return result;
}

// libcurl's reading of the URL's host: "" when it does not take the URL.
std::string CurlHost(const std::string& url)
{
    CURLU* parsed = curl_url();
    char* host = nullptr;
    std::string result;
    // Guessing the scheme lets "a.b.invalid/path" through. When either call fails, the result
    // stays empty and the caller sees no host.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host)
        result = host;
    // The host is libcurl's own allocation, freed after the copy above; when none was read it is
    // still null, which curl_free takes.
    curl_free(host);
    curl_url_cleanup(parsed);
    return result;
}
} // namespace

TEST(UrlText, EncodingAndDecodingGiveLibcurlsBytes)
{
    std::vector<std::string> texts = {"", "plain", "a b+c", "žluťoučký kůň", "a/b?c#d&e=f", std::string("nul\0in", 6)};
    // Each byte value once, with a letter after it, so that byte 0 is also tested in front of more
    // text.
    for (int c = 0; c < 256; ++c)
        texts.push_back(std::string(1, static_cast<char>(c)) + "x");
    for (const std::string& text : texts)
        EXPECT_EQ(CurlEscape(text), S(CCurlNetworkHelper::UrlEncode(FromBytes(text)))) << text;

    // Whole and broken escapes, "+" and what stays as it is.
    std::vector<std::string> encoded = {
        "",        "%",    "%4",  "%4g", "%g4",       "%%41",      "abc%",
        "abc%4",   "%0a",  "%0A", "%ff", "%FF",       "%00x",      "a+b",
        "%2B+%2b", "100%", "%%%", "x%2", "%e2%82%ac", "%E2%82%AC", std::string("n\0l%41", 6)};
    for (int c = 0; c < 256; ++c)
    {
        // Room for "%", two hex digits and the ending NUL. Odd values are written in lower case
        // and even ones in upper: 171 gives "%ab", 170 gives "%AA".
        char escape[4];
        std::snprintf(escape, sizeof(escape), c % 2 ? "%%%02x" : "%%%02X", c);
        encoded.push_back(escape);
    }
    for (const std::string& text : encoded)
        EXPECT_EQ(CurlUnescape(text), S(CCurlNetworkHelper::UrlDecode(FromBytes(text)))) << text;
}

TEST(UrlText, ReservedHostsAreTheHostsLibcurlReads)
{
    // Plain URLs, which are read without libcurl, and other forms, which libcurl reads.
    const struct
    {
        const char* url;
        // The expected answer, written by hand and held against both libcurl and the helper.
        bool reserved;
    } rows[] = {
        {"https://services.vantor.invalid/", true},
        {"https://update.example.invalid/v1/x?a=b#c", true},
        {"http://INVALID/", true},
        {"HTTPS://a.b.Invalid.:8443/p", true},
        {"https://a.invalid..", true},
        {"https://a.invalid?q", true},
        {"https://a.invalid#f", true},
        {"https://a.invalid:65535", true},
        {"https://invalid.", true},
        {"a.b.invalid/path", true},
        {"https://user:pw@a.invalid/", true},
        {"https://a.invalid@example.com/", false},
        {"https://example.com/.invalid", false},
        {"https://example.com?.invalid", false},
        {"https://example.com#.invalid", false},
        {"https://example.invalid.com/", false},
        {"https://notinvalid/", false},
        {"https://xinvalid/", false},
        {"https://127.0.0.1:8080/x.invalid", false},
        {"http://localhost/", false},
        {"https://[::1]/", false},
        {"https://a.invalid:65536/", false},
        {"https://a.invalid:80a/", false},
        {"https://a.invalid /", false},
        {"https://a.invalid/ x", false},
        {"ftp://a.invalid/", true},
        {"", false},
    };
    for (const auto& row : rows)
    {
        std::string host = CurlHost(row.url);
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        // The dots of a fully qualified name don't count: "a.invalid.." is compared as
        // "a.invalid".
        while (!host.empty() && host.back() == '.')
            host.pop_back();
        // Either the bare name or a label in front of ".invalid". "xinvalid" has just 8 characters
        // and fails the length test; "notinvalid" ends in "tinvalid" and fails the comparison. A
        // URL libcurl refuses, such as one with port 65536, has an empty host and is not reserved.
        const bool curlReserved =
            host == "invalid" || (host.size() > 8 && host.compare(host.size() - 8, 8, ".invalid") == 0);
        // The first check keeps the table true to libcurl, the second keeps the helper true to it.
        EXPECT_EQ(row.reserved, curlReserved) << row.url << " (libcurl's host: " << CurlHost(row.url) << ")";
        EXPECT_EQ(curlReserved, CCurlNetworkHelper::IsReservedInvalidHost(row.url)) << row.url;
    }

    // A request to a reserved host fails with libcurl's own words for an unknown host.
    stHttpRequest request("https://services.vantor.invalid/v1/update-server/check-new-version");
    stHttpResponse response;
    // Stays empty when the request does not throw, and the search below then fails the test.
    std::string message;
    try
    {
        CCurlNetworkHelper::SendHttpRequest(request, response);
    }
    catch (const CException& failure)
    {
        message = S(failure.GetMessage());
    }
    EXPECT_NE(std::string::npos,
              message.find(std::string(" failed: ") + curl_easy_strerror(CURLE_COULDNT_RESOLVE_HOST)))
        << message;
}
