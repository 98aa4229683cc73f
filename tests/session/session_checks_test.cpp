/*
 * Checks two small session questions: whether a user is a central administrator, read from
 * TA_USUARIOS through the open main connection, and which decimal separator the installed number
 * format uses. The administrator tests run on the demo's users first and then on a rebuilt table
 * that can hold odd values.
 */
#include "db_fixture.h"

#include "session/session_checks.h"

#include "core/format_locale.h"

#include "support/qt_printers.h"

namespace {

using namespace ModGlobal;

class CentralAdmin : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }
};

TEST_F(CentralAdmin, DemoUsers)
{
    EXPECT_TRUE(EsAdminCentral(QStringLiteral("ADMIN")));
    // Neither case nor a trailing blank in the name matters.
    EXPECT_TRUE(EsAdminCentral(QStringLiteral("admin ")));
    EXPECT_FALSE(EsAdminCentral(QStringLiteral("ANA")));
    // A user without a row is not an administrator, and this is not an error.
    EXPECT_FALSE(EsAdminCentral(QStringLiteral("NADIE")));
}

TEST_F(CentralAdmin, StoredValues)
{
    // The suite's databases allow Null and any text in the column; the demo's does not.
    execute(QStringLiteral("DROP TABLE TA_USUARIOS"));
    execute(QStringLiteral("CREATE TABLE TA_USUARIOS (NOMBRE varchar(30) PRIMARY KEY, ADMINCENTRAL varchar(10))"));
    struct Case {
        const char* name;
        core::Variant stored;
        bool admin;
    };
    // A number other than zero counts as true, so "2" does, as does the word True. Null, blanks
    // and unreadable text count as false.
    const Case cases[] = {
        {"one", 1, true},
        {"zero", 0, false},
        {"two", QStringLiteral("2"), true},
        {"true_text", QStringLiteral("True"), true},
        {"false_text", QStringLiteral("false"), false},
        {"null", core::Variant::null(), false},
        {"empty", QString(), false},
        {"blanks", QStringLiteral("   "), false},
        {"not_a_boolean", QStringLiteral("x"), false},
    };
    for (const Case& c : cases) {
        gDB().gCnn->Execute(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, ADMINCENTRAL) VALUES (?, ?)"),
                            {QString::fromLatin1(c.name), c.stored});
    }
    for (const Case& c : cases)
        EXPECT_EQ(EsAdminCentral(QString::fromLatin1(c.name)), c.admin) << c.name;
    // Even "x", which cannot be read as a boolean, must give its answer without a message to the
    // user.
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST(DecimalSeparator, FollowsTheUsersNumberFormat)
{
    const core::FormatLocale comma{u',', u'.'};
    const core::FormatLocale point{u'.', u','};
    {
        // The format holds only inside these braces, so the second block starts from the earlier
        // one.
        core::ScopedFormatLocale installed(comma);
        EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
    }
    {
        core::ScopedFormatLocale installed(point);
        EXPECT_EQ(SeparadorDecimal(), QStringLiteral("."));
    }
}

} // namespace
