#pragma once

#include <QByteArray>
#include <QString>

namespace suite {

// Number of the error raised when a text cannot be enciphered or deciphered.
inline constexpr long CipherErrorNumber = -2147220503;

// The suite's password cipher: AES-256-GCM with a random nonce, written as base64 text
// (nonce, ciphertext, tag) so it fits a text column. A changed text is refused, not misread.
class Cipher {
public:
    static constexpr int KeySize = 32;

    // Throws VbError when the key is not KeySize bytes.
    explicit Cipher(QByteArray key);

    // An empty text stays empty, so empty stored passwords read back as empty.
    QString encrypt(const QString& plain) const;
    // Blanks around the text are ignored (fixed-width columns pad it). Throws VbError when the
    // text was not enciphered with this key or was changed.
    QString decrypt(const QString& text) const;

private:
    QByteArray key_;
};

} // namespace suite
