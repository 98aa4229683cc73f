#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace suite {

// The libcrypto functions the cipher calls. The library is loaded by the first text enciphered or deciphered
// instead of with the program, so the start does not wait for it.
struct CryptoLibrary {
    decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
    decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
    decltype(&::EVP_CIPHER_CTX_ctrl) EVP_CIPHER_CTX_ctrl;
    decltype(&::EVP_CipherInit_ex) EVP_CipherInit_ex;
    decltype(&::EVP_EncryptUpdate) EVP_EncryptUpdate;
    decltype(&::EVP_EncryptFinal_ex) EVP_EncryptFinal_ex;
    decltype(&::EVP_DecryptUpdate) EVP_DecryptUpdate;
    decltype(&::EVP_DecryptFinal_ex) EVP_DecryptFinal_ex;
    decltype(&::EVP_aes_256_gcm) EVP_aes_256_gcm;
    decltype(&::RAND_bytes) RAND_bytes;
};

// Loads libcrypto on the first call. Throws VbError (CipherErrorNumber, as for a text that cannot be deciphered)
// when it cannot be loaded; a later call tries again.
const CryptoLibrary& libcrypto();

} // namespace suite
