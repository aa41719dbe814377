#include "vkPlugins/UpdateChecker/Logic/updateSignature.h"

#include "vkCore/vkExceptions/exception.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace Velkor
{
namespace
{
QByteArray FromBase64(const XString& text)
{
    return QByteArray::fromBase64(QByteArray(text.GetString(), static_cast<int>(text.GetLength())));
}
} // namespace

void CheckUpdateArchiveSignature(const XString& archive, const XString& signature, const XString& publicKey)
{
    if (publicKey.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("No key to verify the update archive's signature is set "
                               "(cfg/updateChecker/signingPublicKey)");
    if (signature.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("The update archive has no signature");
    const QByteArray key = FromBase64(publicKey);
    const unsigned char* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    EVP_PKEY* pkey = d2i_PUBKEY(nullptr, &keyBytes, key.size());
    if (!pkey || EVP_PKEY_id(pkey) != EVP_PKEY_ED25519)
    {
        EVP_PKEY_free(pkey);
        VK_THROW_EXCEPTION_MSG("The key of cfg/updateChecker/signingPublicKey is not an Ed25519 public key");
    }
    const QByteArray bytes = FromBase64(signature);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool valid =
        context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, pkey) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                         reinterpret_cast<const unsigned char*>(archive.GetString()), archive.GetLength()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(pkey);
    if (!valid)
        VK_THROW_EXCEPTION_MSG("The update archive's signature doesn't match the key of "
                               "cfg/updateChecker/signingPublicKey");
}
} // namespace Velkor
