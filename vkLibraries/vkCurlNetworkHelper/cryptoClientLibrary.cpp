// The libcrypto functions the HTTP client and its tests call (with the stack functions that
// OpenSSL's typed stack helpers call inline), each standing in for the library's own: the library
// is opened on the first call (vkCore/vkSystem/sharedLibrary), so the tool does not link it.

#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/stack.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

extern "C"
{

    BIO* BIO_new_mem_buf(const void* buf, int len)
    {
        VK_CLIENT_FUNCTION(Crypto, BIO_new_mem_buf);
        return real(buf, len);
    }

    int BIO_free(BIO* a)
    {
        VK_CLIENT_FUNCTION(Crypto, BIO_free);
        return real(a);
    }

    STACK_OF(X509_INFO) * PEM_X509_INFO_read_bio(BIO* bp, STACK_OF(X509_INFO) * sk, pem_password_cb* cb, void* u)
    {
        VK_CLIENT_FUNCTION(Crypto, PEM_X509_INFO_read_bio);
        return real(bp, sk, cb, u);
    }

    void X509_INFO_free(X509_INFO* a)
    {
        VK_CLIENT_FUNCTION(Crypto, X509_INFO_free);
        real(a);
    }

    int X509_STORE_add_cert(X509_STORE* ctx, X509* x)
    {
        VK_CLIENT_FUNCTION(Crypto, X509_STORE_add_cert);
        return real(ctx, x);
    }

    int X509_STORE_add_crl(X509_STORE* ctx, X509_CRL* x)
    {
        VK_CLIENT_FUNCTION(Crypto, X509_STORE_add_crl);
        return real(ctx, x);
    }

    STACK_OF(X509_OBJECT) * X509_STORE_get0_objects(const X509_STORE* v)
    {
        VK_CLIENT_FUNCTION(Crypto, X509_STORE_get0_objects);
        return real(v);
    }

    int OPENSSL_sk_num(const OPENSSL_STACK* stack)
    {
        VK_CLIENT_FUNCTION(Crypto, OPENSSL_sk_num);
        return real(stack);
    }

    void* OPENSSL_sk_value(const OPENSSL_STACK* stack, int index)
    {
        VK_CLIENT_FUNCTION(Crypto, OPENSSL_sk_value);
        return real(stack, index);
    }

    void OPENSSL_sk_pop_free(OPENSSL_STACK* stack, void (*func)(void*))
    {
        VK_CLIENT_FUNCTION(Crypto, OPENSSL_sk_pop_free);
        real(stack, func);
    }

} // extern "C"
