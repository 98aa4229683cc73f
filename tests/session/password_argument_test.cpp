/*
 * Takes a password to its command-line form with passwordArgument and back with
 * passwordFromArgument, under a key that the fixture puts in a settings file for the length of
 * each test. The two calls must agree on the key and on the "ENC:" mark, which separates
 * enciphered values from plain ones. Plain values come back unchanged, while a marked value that
 * does not decipher ends in core::VbError.
 */
#include "session/password_argument.h"

#include "core/vb_error.h"

#include "support/scoped_install_settings_file.h"

#include <gtest/gtest.h>

namespace {

class PasswordArgument : public ::testing::Test {
protected:
    // As a fixture member it exists before the test body runs, so the key is there for the first
    // call.
    ScopedInstallSettingsFile settings{"[Cifrado]\nClave=YnJlbnZhdC10ZXN0cy1rZXktMDEyMzQ1Njc4OWFiY2Q=\n"};
};

TEST_F(PasswordArgument, TravelsEncipheredAndReadsBack)
{
    // The empty password is in the list too: it still gets the "ENC:" mark and must come back
    // empty.
    for (const QString& password : {QStringLiteral("clave; @x=1"), QStringLiteral("ñandú"), QStringLiteral("a"),
                                    QStringLiteral("ab"), QStringLiteral("abc"), QString()}) {
        const QString argument = session::passwordArgument(password);
        EXPECT_TRUE(argument.startsWith(QStringLiteral("ENC:")));
        // The command-line reader drops "=" and ";" would end the value: neither may be in it.
        EXPECT_FALSE(argument.contains(u'=') || argument.contains(u';') || argument.contains(u' '));
        // (a one- or two-letter text may turn up in any cipher text by chance)
        EXPECT_FALSE(password.size() > 4 && argument.contains(password));
        EXPECT_EQ(session::passwordFromArgument(argument), password);
    }
}

TEST_F(PasswordArgument, APlainValueIsTakenAsItIs)
{
    EXPECT_EQ(session::passwordFromArgument(QStringLiteral("clave")), QStringLiteral("clave"));
    // The mark is matched by exact case, so "enc:x" is a plain password and keeps its prefix.
    EXPECT_EQ(session::passwordFromArgument(QStringLiteral("enc:x")), QStringLiteral("enc:x"));
}

TEST_F(PasswordArgument, AChangedOrForeignCipherTextIsRefused)
{
    QString argument = session::passwordArgument(QStringLiteral("clave"));
    // The replacement must differ from what was there: an A becomes B, and anything else becomes
    // A.
    argument[argument.size() - 3] = argument[argument.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_THROW(session::passwordFromArgument(argument), core::VbError);
    EXPECT_THROW(session::passwordFromArgument(QStringLiteral("ENC:bm90IGEgY2lwaGVy")), core::VbError);
}

} // namespace
