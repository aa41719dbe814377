/*
 * Accepts an update archive by returning and refuses it by raising, so a caller can't overlook a
 * refusal. The key is tested before the signature, so a missing setting is reported as such. The
 * signature is then verified over the archive's complete bytes.
 */
#include "vkPlugins/UpdateChecker/Logic/updateSignature.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCryptopp/cryptoSignatureHelper.h"

namespace Velkor
{
void CheckUpdateArchiveSignature(const XString& archive, const XString& signature, const XString& publicKey)
{
    if (publicKey.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("No key to verify the update archive's signature is set "
                               "(cfg/updateChecker/signingPublicKey)");
    if (signature.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("The update archive has no signature");
    // A key or signature that can't be used raises its own reason.
    if (!CCryptoSignatureHelper::VerifyEd25519Signature(archive, signature, publicKey))
        VK_THROW_EXCEPTION_MSG("The update archive's signature doesn't match the key of "
                               "cfg/updateChecker/signingPublicKey");
}
} // namespace Velkor
