/*
 * Supplies the OpenSSL functions used by the cipher as pointers resolved at run time. One
 * process-wide loader is shared by all callers, and bind pairs each field of CryptoLibrary with
 * its symbol.
 */
#include "platform/suite/crypto_library.h"

#include "platform/suite/cipher.h"
#include "platform/sys/library_on_demand.h"

#include "core/vb_error.h"

namespace suite {
namespace {

// The OpenSSL headers supply only the types; calls go through these fields. A function added to
// CryptoLibrary needs its line here too, or its pointer is never filled in.
void bind(sys::SymbolBinder& bind, CryptoLibrary& f)
{
    bind(f.EVP_CIPHER_CTX_new, "EVP_CIPHER_CTX_new");
    bind(f.EVP_CIPHER_CTX_free, "EVP_CIPHER_CTX_free");
    bind(f.EVP_CIPHER_CTX_ctrl, "EVP_CIPHER_CTX_ctrl");
    bind(f.EVP_CipherInit_ex, "EVP_CipherInit_ex");
    bind(f.EVP_EncryptUpdate, "EVP_EncryptUpdate");
    bind(f.EVP_EncryptFinal_ex, "EVP_EncryptFinal_ex");
    bind(f.EVP_DecryptUpdate, "EVP_DecryptUpdate");
    bind(f.EVP_DecryptFinal_ex, "EVP_DecryptFinal_ex");
    bind(f.EVP_aes_256_gcm, "EVP_aes_256_gcm");
    bind(f.RAND_bytes, "RAND_bytes");
}

} // namespace

const CryptoLibrary& libcrypto()
{
    // Never destroyed: other libraries loaded later may hold on to it.
#ifdef Q_OS_WIN
    static auto* library = new sys::LibraryOnDemand<CryptoLibrary>(
        {{QStringLiteral("libcrypto-3-x64")}, {QStringLiteral("libcrypto-3")}}, bind);
#else
    static auto* library = new sys::LibraryOnDemand<CryptoLibrary>({{QStringLiteral("crypto"), 3}}, bind);
#endif
    // load() is asked on every call, so callers need not keep the reference or prepare anything
    // beforehand.
    if (const CryptoLibrary* functions = library->load())
        return *functions;
    throw core::VbError(CipherErrorNumber,
                        QStringLiteral("The cipher library could not be loaded: %1").arg(library->error()),
                        QStringLiteral("Cipher"));
}

} // namespace suite
