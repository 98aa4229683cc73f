/*
 * Enciphers and deciphers short texts with AES-256-GCM through the OpenSSL functions that
 * libcrypto() supplies. encrypt draws a nonce, seals the UTF-8 bytes and packs nonce, ciphertext
 * and tag into base64; decrypt cuts the same layout apart and returns text only after the tag has
 * been verified. Both get their context from gcmContext, and failures end as VbError.
 */
#include "platform/suite/cipher.h"

#include "platform/suite/crypto_library.h"

#include "core/vb_error.h"

#include <memory>

namespace suite {

namespace {

// These sizes are part of the stored format: changing either one makes texts already stored
// unreadable.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&::EVP_CIPHER_CTX_free)>;

[[noreturn]] void fail(const QString& description)
{
    throw core::VbError(CipherErrorNumber, description, QStringLiteral("Cipher"));
}

unsigned char* bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}
const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// A context set up for AES-256-GCM in the given direction; null when OpenSSL refuses.
CipherContext gcmContext(const QByteArray& key, const QByteArray& nonce, bool encrypt)
{
    const CryptoLibrary& f = libcrypto();
    // The deleter is the loaded library's own function pointer; unique_ptr does not call it for a
    // null context.
    CipherContext ctx(f.EVP_CIPHER_CTX_new(), f.EVP_CIPHER_CTX_free);
    // The order is required: choose the cipher, set the nonce length, and only then supply key and
    // nonce, because the nonce is read with the length in force at that moment.
    const bool ok = ctx
        && f.EVP_CipherInit_ex(ctx.get(), f.EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1
        && f.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
        && f.EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce), encrypt ? 1 : 0) == 1;
    return ok ? std::move(ctx) : CipherContext(nullptr, f.EVP_CIPHER_CTX_free);
}

} // namespace

Cipher::Cipher(QByteArray key) : key_(std::move(key))
{
    // The check reads key_, since the parameter has already been moved from.
    if (key_.size() != KeySize)
        fail(QStringLiteral("The cipher key must be %1 bytes").arg(KeySize));
}

QString Cipher::encrypt(const QString& plain) const
{
    if (plain.isEmpty())
        return {};
    const QByteArray message = plain.toUtf8();
    // Each call needs a fresh nonce, because repeating one under the same key breaks GCM's
    // protection. The same text therefore enciphers differently each time, so stored values must
    // be deciphered to be compared.
    QByteArray nonce(NonceSize, '\0');
    if (libcrypto().RAND_bytes(bytes(nonce), NonceSize) != 1)
        fail(QStringLiteral("No random nonce available"));

    // GCM adds no padding, so the ciphertext is as long as the message.
    QByteArray sealed(message.size(), '\0');
    QByteArray tag(TagSize, '\0');
    const CipherContext ctx = gcmContext(key_, nonce, true);
    int written = 0;
    int finalWritten = 0;
    const bool ok = ctx
        && libcrypto().EVP_EncryptUpdate(ctx.get(), bytes(sealed), &written, bytes(message), int(message.size())) == 1
        && libcrypto().EVP_EncryptFinal_ex(ctx.get(), bytes(sealed) + written, &finalWritten) == 1
        && libcrypto().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) == 1;
    if (!ok)
        fail(QStringLiteral("The text could not be enciphered"));
    sealed.truncate(written + finalWritten);
    // An 8-byte message gives 12 + 8 + 16 = 36 bytes, which is 48 base64 characters; a text column
    // must allow for this growth.
    return QString::fromLatin1((nonce + sealed + tag).toBase64());
}

QString Cipher::decrypt(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // At least 29 bytes are needed: encrypt never seals an empty message, so nonce and tag alone
    // are refused.
    if (!decoded || decoded.decoded.size() <= NonceSize + TagSize)
        fail(QStringLiteral("The enciphered text is not valid"));
    const QByteArray& data = decoded.decoded;
    const QByteArray nonce = data.first(NonceSize);
    QByteArray tag = data.last(TagSize);
    const QByteArray sealed = data.sliced(NonceSize, data.size() - NonceSize - TagSize);

    QByteArray message(sealed.size(), '\0');
    const CipherContext ctx = gcmContext(key_, nonce, false);
    int written = 0;
    int finalWritten = 0;
    // The tag must be set before the final step, which checks it. Until that step succeeds, the
    // bytes in message are unverified and must not be used.
    const bool ok = ctx
        && libcrypto().EVP_DecryptUpdate(ctx.get(), bytes(message), &written, bytes(sealed), int(sealed.size())) == 1
        && libcrypto().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1
        && libcrypto().EVP_DecryptFinal_ex(ctx.get(), bytes(message) + written, &finalWritten) == 1;
    // A wrong key and altered data both end here, since the tag check cannot tell them apart.
    if (!ok)
        fail(QStringLiteral("The enciphered text is not valid"));
    message.truncate(written + finalWritten);
    return QString::fromUtf8(message);
}

} // namespace suite
