/*
 * Sends HTTP requests through libcurl and gives the callers helpers for URL encoding, parameters
 * and response headers. SendHttpRequest first refuses hosts that can't exist, then lets
 * PerformOnce set up and run the transfer, and turns a failure into an exception with a report.
 * The libcurl handle is kept per thread and reused, so PerformOnce resets its options before each
 * transfer. Process-wide set-up happens in GlobalState, which has to run before other libcurl
 * calls. TLS trust comes from the compiled-in bundle, loaded into the OpenSSL context by a
 * callback during the transfer.
 */
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/nullInteger.h"

#include <boost/thread/tss.hpp>
#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Velkor
{
namespace
{
pthread_mutex_t* g_openSslLocks = nullptr;
int g_openSslLockCount = 0;

// The process-wide libcurl set-up and the per-thread handle slot.
struct stCurlGlobalState
{
    // Copied for each new thread, so its handle must stay empty: a copied handle would be shared
    // between threads and cleaned up more than once.
    stCurlPerThreadStorage* storageTemplate = nullptr;
    boost::thread_specific_ptr<stCurlPerThreadStorage> slot;

    stCurlGlobalState()
    {
        storageTemplate = new stCurlPerThreadStorage();
        stOpenSslGlobalInitter::InitializeOpenSslThreads();
        curl_global_init(CURL_GLOBAL_ALL);
    }
    ~stCurlGlobalState()
    {
        delete storageTemplate;
        storageTemplate = nullptr;
        // Deletes only the storage of the thread running this destructor; boost deletes that of
        // another thread when that thread ends.
        slot.reset();
    }
};

// Made by the first call that uses libcurl, which opens the library then: a run without HTTP
// neither loads nor initialises it.
stCurlGlobalState& GlobalState()
{
    // A local static is initialised once even when several threads arrive together; the others
    // wait until the constructor is done.
    static stCurlGlobalState state;
    return state;
}

// Collects both headers and body, depending on the target set with it. libcurl may call it many
// times per transfer, so it appends; returning any other count than the one received would abort
// the transfer.
size_t WriteToText(char* data, size_t size, size_t count, void* target)
{
    static_cast<XString*>(target)->Append(data, size * count);
    return size * count;
}

// The position is the number of bytes already handed to libcurl and never exceeds the size of
// data.
struct stUploadSource
{
    std::string data;
    size_t position = 0;
};

// Hands out the next piece of the body. With 10 bytes, position 8 and room for 4 it copies 2 and
// moves to 10; the next call returns 0, which libcurl takes as the end of the data.
size_t ReadFromUpload(char* buffer, size_t size, size_t count, void* source)
{
    stUploadSource* upload = static_cast<stUploadSource*>(source);
    const size_t n = std::min(size * count, upload->data.size() - upload->position);
    if (n)
        std::memcpy(buffer, upload->data.data() + upload->position, n);
    upload->position += n;
    return n;
}

// A bundle that can't be loaded ends the transfer with an error before the handshake.
CURLcode OnSslContext(CURL*, void* context, void*)
{
    return stOpenSslGlobalInitter::LoadGlobalCaCertToOpenSslContext(static_cast<SSL_CTX*>(context))
               ? CURLE_OK
               : CURLE_ABORTED_BY_CALLBACK;
}

std::string ToStd(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Headers whose values are credentials: never written into a report.
bool IsCredentialHeader(const XString& name)
{
    // Lower-cased first, because HTTP header names are case-insensitive and callers may spell them
    // either way.
    const std::string lower = Lower(ToStd(name));
    return lower == "vk-password" || lower == "x-vormi-apikey" || lower == "apikey";
}

// libcurl's text for CURLE_COULDNT_RESOLVE_HOST, given without loading the library.
const char kCouldNotResolveHost[] = "Couldn't resolve host name";

bool IsReservedName(std::string name)
{
    name = Lower(name);
    // A trailing dot only marks a name as fully qualified, so "a.invalid." has to match like
    // "a.invalid".
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    // The suffix is compared with its dot and must have something before it: "a.invalid" matches,
    // "notinvalid" and ".invalid" don't.
    return name == "invalid" || (name.size() > 8 && name.compare(name.size() - 8, 8, ".invalid") == 0);
}

// ASCII only, whatever the locale.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of a hexadecimal digit, or -1.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The host of a URL of the plain form "http(s)://host[:port][/?#rest]" (a host of letters,
// digits, hyphens and dots, a port of at most 5 digits, a rest of visible ASCII), which libcurl
// reads to the same host; false for any other form.
bool PlainUrlHost(const std::string& url, std::string& host)
{
    const std::string scheme = Lower(url.substr(0, 8));
    // at becomes the length of the scheme prefix, 7 or 8; 0 means that neither scheme was found.
    size_t at = scheme.compare(0, 7, "http://") == 0 ? 7 : scheme.compare(0, 8, "https://") == 0 ? 8 : 0;
    if (!at)
        return false;
    const size_t start = at;
    while (at < url.size() && (IsLetterOrDigit(url[at]) || url[at] == '-' || url[at] == '.'))
        ++at;
    host = url.substr(start, at - start);
    // A single trailing dot passes here and is dealt with by IsReservedName.
    if (host.empty() || host[0] == '.' || host.find("..") != std::string::npos)
        return false;
    if (at < url.size() && url[at] == ':')
    {
        const size_t digits = ++at;
        while (at < url.size() && IsDigit(url[at]))
            ++at;
        // Refuses a colon without digits. The test for more than 5 digits comes before std::stol,
        // which would throw on a number too long for it; 65536 still fails the last test.
        if (at == digits || at - digits > 5 || std::stol(url.substr(digits, at - digits)) > 65535)
            return false;
    }
    if (at < url.size() && url[at] != '/' && url[at] != '?' && url[at] != '#')
        return false;
    for (; at < url.size(); ++at)
        if (url[at] <= 0x20 || url[at] >= 0x7f)
            return false;
    return true;
}
} // namespace

bool CCurlNetworkHelper::IsReservedInvalidHost(const XString& url)
{
    // The tool's own services default to such hosts: their plain URLs are read without libcurl.
    std::string plainHost;
    if (PlainUrlHost(ToStd(url), plainHost))
        return IsReservedName(plainHost);
    // libcurl must be initialised before its URL parser is used.
    GlobalState();
    CURLU* parsed = curl_url();
    if (!parsed)
        return false;
    bool invalid = false;
    char* host = nullptr;
    // Guessing the scheme lets "host.invalid/path" be recognised too. A URL that can't be parsed
    // counts as not reserved, which leaves it to the transfer to report the error.
    if (curl_url_set(parsed, CURLUPART_URL, url.GetString(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host)
    {
        invalid = IsReservedName(host);
        // The host text was allocated by libcurl and so goes back through curl_free, not free.
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return invalid;
}

namespace
{
// Puts the short message into the exception text and headers, post data, timeout and method into
// its debug data. Unset proxy values show as "-".
[[noreturn]] void RaiseTransferFailure(const stHttpRequest& request, const char* errorText)
{
    XString port = request.proxyPort == Velkor::kNullInteger ? XString("-") : XString::FromInt64(request.proxyPort);
    XString debug("Headers:\n");
    for (const auto& header : request.headers)
    {
        debug += header.first;
        debug += ":";
        debug += IsCredentialHeader(header.first) ? XString("-") : header.second;
        debug += "\n";
    }
    debug += "\n";
    debug += "PostData:\n";
    debug += request.postData;
    debug += "\n";
    debug += "\n";
    debug.AppendFormat("Timeout: %d\n", request.timeoutSeconds);
    debug.AppendFormat("Method: %s\n", request.method);
    CException exception;
    // The password argument is always "-", whether or not one is set, so it doesn't reach the
    // message.
    exception << exception_formatted_message(
        "curl_easy_perform(), url:%s\n failed: %s\nProxy settings: url:%s, port:%s, login:%s, pass:%s]", request.url,
        errorText, request.proxyServer.IsNull() ? XString("-") : request.proxyServer, port,
        request.proxyLogin.IsNull() ? XString("-") : request.proxyLogin, "-");
    exception.SetDebugData(debug);
    VK_THROW_EXCEPTION(exception);
}

// Runs one transfer. The result is true when libcurl finished it, whatever the HTTP status: a 404
// is true with statusCode 404.
bool PerformOnce(stHttpRequest& request, stHttpResponse& response, CURLcode& result)
{
    CURL* curl = static_cast<CURL*>(stCurlGlobalSingleton::GetCurlHandle());
    curl_slist* headerList = nullptr;
    for (const auto& header : request.headers)
    {
        XString line = header.first;
        line += ": ";
        line += header.second;
        headerList = curl_slist_append(headerList, line.GetString());
    }
    // Clears the options left by this thread's previous request but keeps open connections for
    // reuse; it has to come before the first setopt.
    curl_easy_reset(curl);
    // Keeps libcurl from using signals for timeouts, which doesn't work with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToText);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &WriteToText);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.GetString());
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headersText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followLocation ? 1L : 0L);
    // Limits the whole transfer in seconds; libcurl reads 0 as no limit. The options for numbers
    // are variadic and need a real long, hence the casts and L suffixes here.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    // Every TLS connection verifies peer and host against the compiled-in bundle.
    curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &OnSslContext);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the requested host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.proxyServer.IsNullOrEmpty())
        curl_easy_setopt(curl, CURLOPT_PROXY, request.proxyServer.GetString());
    if (request.proxyPort != Velkor::kNullInteger)
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(request.proxyPort));
    XString credentials;
    if (!request.proxyLogin.IsNullOrEmpty())
    {
        // libcurl splits this text at the colon and URL-decodes both halves, so a login "a:b" has
        // to go in as "a%3Ab".
        credentials = CCurlNetworkHelper::UrlEncode(request.proxyLogin);
        credentials += ":";
        credentials += CCurlNetworkHelper::UrlEncode(request.proxyPassword);
        curl_easy_setopt(curl, CURLOPT_PROXYUSERPWD, credentials.GetString());
    }
    if (headerList)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    const std::string cookieFile = ToStd(request.cookieFile.GetAsString());
    if (!request.cookieFile.IsEmpty())
    {
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, cookieFile.c_str());
        curl_easy_setopt(curl, CURLOPT_COOKIEJAR, cookieFile.c_str());
    }
    // Declared outside the branch because libcurl reads from it during curl_easy_perform.
    stUploadSource upload;
    if (request.method == "PUT")
    {
        // PUT bodies are streamed through ReadFromUpload, with the size announced up front.
        upload.data = ToStd(request.postData);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromUpload);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
    }
    else if (!request.postData.IsEmpty() || request.method == "POST")
    {
        // Post data turns the request into a POST whatever its method says, PUT aside; a POST
        // without data is sent with length 0.
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit length keeps zero bytes in the body, which libcurl would otherwise measure
        // as a C string.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.postData.GetLength()));
        // libcurl doesn't copy this buffer, so request.postData must stay unchanged until the
        // transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postData.GetString());
    }
    else
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);

    result = curl_easy_perform(curl);
    // Must be a long, since libcurl writes one through the pointer. It stays 0 when no response
    // arrived.
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response.statusCode = code;
    // libcurl uses the list without copying it, so it can be freed only after the transfer.
    curl_slist_free_all(headerList);
    // The credentials stay in the handle until its next reset; clear them now.
    curl_easy_setopt(curl, CURLOPT_PROXYUSERPWD, nullptr);
    return result == CURLE_OK;
}
} // namespace

stCurlPerThreadStorage::~stCurlPerThreadStorage()
{
    if (handle)
        curl_easy_cleanup(static_cast<CURL*>(handle));
}

// Returns the calling thread's own handle, made on first use, because an easy handle must not be
// used by two threads at once. The storage owns it, so callers don't clean it up.
void* stCurlGlobalSingleton::GetCurlHandle()
{
    stCurlGlobalState& state = GlobalState();
    stCurlPerThreadStorage* storage = state.slot.get();
    if (!storage)
    {
        storage = new stCurlPerThreadStorage(*state.storageTemplate);
        state.slot.reset(storage);
    }
    if (!storage->handle)
    {
        storage->handle = curl_easy_init();
        // The handle stays null after a failure, so the next call tries again.
        if (!storage->handle)
            VK_THROW_EXCEPTION_MSG("curl_easy_init() failed");
    }
    return storage->handle;
}

// Returns true or throws; it never returns false. request.attempts is counted down in the caller's
// object: with 3 attempts and retryOnTimeout, three timeouts take it to 0 and the third one
// throws.
bool CCurlNetworkHelper::SendHttpRequest(stHttpRequest& request, stHttpResponse& response)
{
    // Refused before anything is sent, so a caller isn't left believing that its setting was
    // honoured.
    if (!request.verifyCertificates)
        VK_THROW_EXCEPTION_MSG("Certificate verification can't be turned off, url:%s", request.url);
    // Fails as a name lookup would, without touching the network, and uses up an attempt like a
    // real failure.
    if (IsReservedInvalidHost(request.url))
    {
        --request.attempts;
        RaiseTransferFailure(request, kCouldNotResolveHost);
    }
    for (;;)
    {
        CURLcode result = CURLE_OK;
        if (PerformOnce(request, response, result))
            return true;
        --request.attempts;
        // Only a timeout is tried again; other errors throw at once.
        if (result == CURLE_OPERATION_TIMEDOUT && request.attempts > 0 && request.retryOnTimeout)
            continue;
        RaiseTransferFailure(request, curl_easy_strerror(result));
    }
}

XString CCurlNetworkHelper::DownloadString(const XString& url)
{
    stHttpRequest request(url.GetString());
    stHttpResponse response;
    SendHttpRequest(request, response);
    // A status other than 200 gives a null string, which differs from an empty body; a failed
    // transfer throws instead.
    return response.statusCode == 200 ? response.body : String::NullString();
}

// Percent-encoding as curl_easy_escape and curl_easy_unescape do it, without the library: every
// byte but the unreserved ones of RFC 3986 becomes "%XX".
XString CCurlNetworkHelper::UrlEncode(const XString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.GetLength());
    const char* data = text.GetString();
    for (size_t i = 0; i < text.GetLength(); ++i)
    {
        const char c = data[i];
        if (IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~')
        {
            escaped += c;
            continue;
        }
        // The unsigned cast keeps the table index in range: byte 0xE9 becomes "%E9", and a space
        // becomes "%20", not "+".
        const unsigned char byte = static_cast<unsigned char>(c);
        escaped += '%';
        escaped += digits[byte >> 4];
        escaped += digits[byte & 15];
    }
    return XString(escaped.c_str(), escaped.size());
}

// "+" reads as a space; a "%" without two hexadecimal digits after it stays as it is.
XString CCurlNetworkHelper::UrlDecode(const XString& text)
{
    const std::string plain = ToStd(text);
    std::string decoded;
    decoded.reserve(plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
    {
        // The bound makes sure both digits exist: "%41" becomes "A", while "100%" and "%4" stay as
        // they are. An encoded plus survives, since "%2B" is decoded here and not read as a space.
        if (plain[i] == '%' && i + 2 < plain.size() && HexValue(plain[i + 1]) >= 0 && HexValue(plain[i + 2]) >= 0)
        {
            decoded += static_cast<char>(HexValue(plain[i + 1]) * 16 + HexValue(plain[i + 2]));
            // Skips the two digits; the loop itself steps over the "%".
            i += 2;
        }
        else
            decoded += plain[i] == '+' ? ' ' : plain[i];
    }
    return XString(decoded.c_str(), decoded.size());
}

bool CCurlNetworkHelper::HasHttpsSupport()
{
    GlobalState();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_SSL) != 0;
}

XString CCurlNetworkHelper::ConvertMapOfParamsToPostParams(const std::mapEx<XString, XString>& params)
{
    XString result;
    for (const auto& entry : params)
    {
        // An entry adds at least "=", so the result is empty only before the first one.
        if (!result.IsEmpty())
            result += "&";
        // Names and values are encoded one by one, so a separator inside them can't split a pair:
        // "a" with "x&y" gives "a=x%26y".
        result += UrlEncode(entry.first);
        result += "=";
        result += UrlEncode(entry.second);
    }
    return result;
}

XString CCurlNetworkHelper::ConvertMapOfParamsToBase64Buffer(const std::mapEx<XString, XString>& params)
{
    return String::CStringHelper::EncodeStringToBase64(ConvertMapOfParamsToPostParams(params));
}

std::mapEx<XString, XString> CCurlNetworkHelper::ConvertResponseHeadersToMapOfParams(const XString& headersText)
{
    std::mapEx<XString, XString> result;
    bool first = true;
    auto trim = [](std::string s) {
        const char* blanks = " \t\r\n";
        // For text of blanks only, find_first_not_of gives npos and the whole string is erased;
        // the next step then works on an empty string.
        s.erase(0, s.find_first_not_of(blanks));
        const size_t end = s.find_last_not_of(blanks);
        s.erase(end == std::string::npos ? 0 : end + 1);
        return s;
    };
    for (const XString& part : String::CStringNameHelper::SplitWordUnderline(headersText, '\n'))
    {
        const std::string line = ToStd(part);
        if (trim(line).empty())
            continue;
        // The first line that isn't blank is the status line, not a header.
        if (first)
        {
            first = false;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = trim(line.substr(0, colon));
        // When a name occurs again, the later value replaces the earlier one.
        result[XString(key.c_str(), key.size())] = XString(trim(line.substr(colon + 1)).c_str());
    }
    return result;
}

void stOpenSslGlobalInitter::InitializeOpenSslThreads()
{
    // OpenSSL 1.1 and later lock for themselves: the count is 1 and the callbacks stay unset.
    g_openSslLockCount = CRYPTO_num_locks();
    g_openSslLocks = static_cast<pthread_mutex_t*>(std::calloc(g_openSslLockCount, sizeof(pthread_mutex_t)));
    assert(g_openSslLocks);
    for (int i = 0; i < g_openSslLockCount; ++i)
        pthread_mutex_init(&g_openSslLocks[i], nullptr);
}

// Resets pointer and count as well, so a second call finds no locks to destroy and frees a null
// pointer.
void stOpenSslGlobalInitter::DeinitializeOpenSslThrads()
{
    for (int i = 0; i < g_openSslLockCount; ++i)
        pthread_mutex_destroy(&g_openSslLocks[i]);
    std::free(g_openSslLocks);
    g_openSslLocks = nullptr;
    g_openSslLockCount = 0;
}

void stOpenSslGlobalInitter::lock_callback(int mode, int n, const char*, int)
{
    // The lowest bit of mode asks for locking; without it the lock is released.
    if (mode & 1)
        pthread_mutex_lock(&g_openSslLocks[n]);
    else
        pthread_mutex_unlock(&g_openSslLocks[n]);
}

unsigned long stOpenSslGlobalInitter::thread_id()
{
    return static_cast<unsigned long>(pthread_self());
}

// Succeeds when at least one certificate was added; an entry the store refuses doesn't stop the
// others.
bool stOpenSslGlobalInitter::LoadGlobalCaCertToOpenSslContext(SSL_CTX* context)
{
    const XString& bundle = GetGlobalCaCert();
    if (bundle.IsNullOrEmpty() || !context)
        return false;
    // The buffer reads the bundle in place without copying it, which works because the bundle is a
    // static that outlives it.
    BIO* buffer = BIO_new_mem_buf(bundle.GetString(), static_cast<int>(bundle.GetLength()));
    if (!buffer)
        return false;
    // The store still belongs to the context and must not be freed here.
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    STACK_OF(X509_INFO)* items = store ? PEM_X509_INFO_read_bio(buffer, nullptr, nullptr, nullptr) : nullptr;
    // The parsed items don't depend on the buffer, so it can go before the result is checked.
    BIO_free(buffer);
    if (!items)
        return false;
    int added = 0;
    for (int i = 0; i < sk_X509_INFO_num(items); ++i)
    {
        X509_INFO* item = sk_X509_INFO_value(items, i);
        if (item->x509 && X509_STORE_add_cert(store, item->x509))
            ++added;
        if (item->crl)
            X509_STORE_add_crl(store, item->crl);
    }
    // The store holds its own references to what was added, so the whole list is released here.
    sk_X509_INFO_pop_free(items, X509_INFO_free);
    return added > 0;
}

CFilePath GetTempFilePath(const XString& name)
{
    return CFilePath(GetTempPath(), CFilePath(name));
}

} // namespace Velkor
