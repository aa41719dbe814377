// The libssl functions the HTTP client and its tests call, each standing in for the library's
// own: the library is opened on the first call (vkCore/vkSystem/sharedLibrary), so the tool does
// not link it.

#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include <openssl/ssl.h>

extern "C"
{

    const SSL_METHOD* TLS_client_method(void)
    {
        VK_CLIENT_FUNCTION(Ssl, TLS_client_method);
        return real();
    }

    SSL_CTX* SSL_CTX_new(const SSL_METHOD* meth)
    {
        VK_CLIENT_FUNCTION(Ssl, SSL_CTX_new);
        return real(meth);
    }

    void SSL_CTX_free(SSL_CTX* context)
    {
        VK_CLIENT_FUNCTION(Ssl, SSL_CTX_free);
        real(context);
    }

    X509_STORE* SSL_CTX_get_cert_store(const SSL_CTX* context)
    {
        VK_CLIENT_FUNCTION(Ssl, SSL_CTX_get_cert_store);
        return real(context);
    }

} // extern "C"
