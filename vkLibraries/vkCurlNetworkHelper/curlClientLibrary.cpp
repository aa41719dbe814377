// The libcurl functions the HTTP client calls, each standing in for the library's own: the
// library is opened on the first call (vkCore/vkSystem/sharedLibrary), so the tool does not link
// it. Compiled with CURL_DISABLE_TYPECHECK: curl.h's checking macros would take the definitions of
// curl_easy_setopt and curl_easy_getinfo for calls.

#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include <curl/curl.h>

#include <cstdarg>

extern "C"
{

    CURLcode curl_global_init(long flags)
    {
        VK_CLIENT_FUNCTION(Curl, curl_global_init);
        return real(flags);
    }

    curl_version_info_data* curl_version_info(CURLversion age)
    {
        VK_CLIENT_FUNCTION(Curl, curl_version_info);
        return real(age);
    }

    CURL* curl_easy_init(void)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_init);
        return real();
    }

    void curl_easy_reset(CURL* curl)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_reset);
        real(curl);
    }

    void curl_easy_cleanup(CURL* curl)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_cleanup);
        real(curl);
    }

    // The value's type follows from the option's number: each type takes a range of 10000 numbers
    // from its base (CURLOPTTYPE_*), and the value goes on with that type.
    CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_setopt);
        va_list arguments;
        va_start(arguments, option);
        CURLcode result = CURLE_UNKNOWN_OPTION;
        switch (option / 10000 * 10000)
        {
        case CURLOPTTYPE_LONG: result = real(curl, option, va_arg(arguments, long)); break;
        case CURLOPTTYPE_OBJECTPOINT: result = real(curl, option, va_arg(arguments, void*)); break;
        case CURLOPTTYPE_FUNCTIONPOINT: result = real(curl, option, va_arg(arguments, void (*)(void))); break;
        case CURLOPTTYPE_OFF_T: result = real(curl, option, va_arg(arguments, curl_off_t)); break;
        case CURLOPTTYPE_BLOB: result = real(curl, option, va_arg(arguments, struct curl_blob*)); break;
        }
        va_end(arguments);
        return result;
    }

    // Every kind of information is written through a pointer.
    CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_getinfo);
        va_list arguments;
        va_start(arguments, info);
        void* target = va_arg(arguments, void*);
        va_end(arguments);
        return real(curl, info, target);
    }

    CURLcode curl_easy_perform(CURL* curl)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_perform);
        return real(curl);
    }

    const char* curl_easy_strerror(CURLcode code)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_strerror);
        return real(code);
    }

    char* curl_easy_escape(CURL* handle, const char* string, int length)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_escape);
        return real(handle, string, length);
    }

    char* curl_easy_unescape(CURL* handle, const char* string, int length, int* outlength)
    {
        VK_CLIENT_FUNCTION(Curl, curl_easy_unescape);
        return real(handle, string, length, outlength);
    }

    void curl_free(void* p)
    {
        VK_CLIENT_FUNCTION(Curl, curl_free);
        real(p);
    }

    struct curl_slist* curl_slist_append(struct curl_slist* list, const char* data)
    {
        VK_CLIENT_FUNCTION(Curl, curl_slist_append);
        return real(list, data);
    }

    void curl_slist_free_all(struct curl_slist* list)
    {
        VK_CLIENT_FUNCTION(Curl, curl_slist_free_all);
        real(list);
    }

    CURLU* curl_url(void)
    {
        VK_CLIENT_FUNCTION(Curl, curl_url);
        return real();
    }

    void curl_url_cleanup(CURLU* handle)
    {
        VK_CLIENT_FUNCTION(Curl, curl_url_cleanup);
        real(handle);
    }

    CURLUcode curl_url_set(CURLU* handle, CURLUPart what, const char* part, unsigned int flags)
    {
        VK_CLIENT_FUNCTION(Curl, curl_url_set);
        return real(handle, what, part, flags);
    }

    CURLUcode curl_url_get(CURLU* handle, CURLUPart what, char** part, unsigned int flags)
    {
        VK_CLIENT_FUNCTION(Curl, curl_url_get);
        return real(handle, what, part, flags);
    }

} // extern "C"
