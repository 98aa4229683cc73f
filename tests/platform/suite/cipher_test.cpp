/*
 * Checks that enciphered texts come back exactly, that altered or foreign texts are refused with a
 * VbError, and that the crypto library is loaded only when needed. The tests build a cipher from a
 * key of one repeated character and pass the output of encrypt to decrypt, whole or deliberately
 * changed. The last test looks at the loaded libraries, so it has to run in a fresh process.
 */
#include "platform/suite/cipher.h"

#include "core/vb_error.h"

#include "support/loaded_libraries.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QByteArray keyOf(char fill)
{
    return QByteArray(suite::Cipher::KeySize, fill);
}

TEST(Cipher, SpanishTextsComeBackUnchanged)
{
    const suite::Cipher cipher(keyOf('k'));
    // The euro sign has no place in Latin-1, so a conversion through that code page would lose it.
    // Blanks at either end belong to the text and must survive.
    for (const QString& text :
         {QStringLiteral("quembar"), QStringLiteral("contraseña"), QStringLiteral("Ñandú ácido: ¿qué? ¡sí! €"),
          QStringLiteral("a"), QStringLiteral("  con blancos  "), QString(500, u'ñ')}) {
        const QString sealed = cipher.encrypt(text);
        EXPECT_NE(sealed, text);
        EXPECT_FALSE(sealed.contains(u'ñ')) << "base64 text fits any text column";
        EXPECT_EQ(cipher.decrypt(sealed), text);
    }
}

TEST(Cipher, SameTextEnciphersDifferentlyEachTime)
{
    const suite::Cipher cipher(keyOf('k'));
    const QString first = cipher.encrypt(QStringLiteral("Tarvane"));
    const QString second = cipher.encrypt(QStringLiteral("Tarvane"));
    EXPECT_NE(first, second);
    EXPECT_EQ(cipher.decrypt(second), QStringLiteral("Tarvane"));
}

TEST(Cipher, EmptyStaysEmptyAndPaddingIsIgnored)
{
    const suite::Cipher cipher(keyOf('k'));
    EXPECT_EQ(cipher.encrypt(QString()), QString());
    EXPECT_EQ(cipher.decrypt(QStringLiteral("   ")), QString());
    const QString sealed = cipher.encrypt(QStringLiteral("clave"));
    // Blanks after the enciphered text are dropped before decoding, unlike blanks inside the
    // original text, which are kept.
    EXPECT_EQ(cipher.decrypt(sealed + QStringLiteral("      ")), QStringLiteral("clave"));
}

TEST(Cipher, EveryChangedByteIsRefused)
{
    const suite::Cipher cipher(keyOf('k'));
    // The change is made on the decoded bytes and encoded again, so each attempt is still
    // well-formed base64 and the refusal must come from the content.
    const QByteArray sealed = QByteArray::fromBase64(cipher.encrypt(QStringLiteral("contraseña")).toLatin1());
    for (qsizetype i = 0; i < sealed.size(); ++i) {
        QByteArray changed = sealed;
        changed[i] = char(changed[i] ^ 0x01);
        EXPECT_THROW(cipher.decrypt(QString::fromLatin1(changed.toBase64())), core::VbError) << "byte " << i;
    }
}

TEST(Cipher, RefusesOtherKeysAndTextsItDidNotWrite)
{
    const suite::Cipher cipher(keyOf('k'));
    const suite::Cipher other(keyOf('o'));
    const QString sealed = cipher.encrypt(QStringLiteral("secreto"));
    EXPECT_THROW(other.decrypt(sealed), core::VbError);
    // The texts are a plain word, a base64 text that encrypt did not produce, an enciphered text
    // short of its last four characters, and one with characters outside base64.
    for (const QString& text : {QStringLiteral("secreto"), QStringLiteral("c2VjcmV0bw=="),
                                sealed.left(sealed.size() - 4), QStringLiteral("!!not base64!!")}) {
        // Caught by hand because the error's number and description are checked too; ADD_FAILURE
        // lets the remaining texts run.
        try {
            cipher.decrypt(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), suite::CipherErrorNumber);
            EXPECT_FALSE(error.description().contains(text)) << "the refused text is not echoed";
        }
    }
}

TEST(Cipher, KeyMustBeThirtyTwoBytes)
{
    EXPECT_THROW(suite::Cipher(QByteArray(16, 'k')), core::VbError);
    // Braces are needed here: with parentheses the statement would declare a function and
    // construct nothing.
    EXPECT_THROW(suite::Cipher{QByteArray()}, core::VbError);
}

} // namespace

// The cipher's library loads with the first text enciphered, not with the program (a process of its own, where
// nothing enciphered before); an empty text needs no library.
TEST(Cipher, ItsLibraryLoadsWithTheFirstTextEnciphered)
{
    // The threadsafe style starts the test program again for the child. A plain fork would inherit
    // any library that earlier tests had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 only if every condition holds. The library is
    // looked for after the empty texts and before the first real one, so both halves of the rule
    // are covered.
    EXPECT_EXIT(
        {
            const suite::Cipher cipher(keyOf('k'));
            const bool emptyKeptEmpty = cipher.encrypt({}).isEmpty() && cipher.decrypt({}).isEmpty();
            const bool loadedBefore = libraryLoaded(QStringLiteral("libcrypto."));
            const bool roundTrip =
                cipher.decrypt(cipher.encrypt(QStringLiteral("contraseña"))) == QStringLiteral("contraseña");
            std::_Exit(emptyKeptEmpty && !loadedBefore && roundTrip && libraryLoaded(QStringLiteral("libcrypto.")) ? 0
                                                                                                                   : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
