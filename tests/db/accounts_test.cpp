/*
 * Runs the account look-up against the demo database that the base fixture builds. One
 * parameterised test walks a table of seven inputs, and a second test edits a record through the
 * record set that the look-up hands back. The look-up takes the code and the by-optional flag by
 * reference, so each table row holds the values passed in as well as the values expected
 * afterwards.
 */
#include "db_fixture.h"

#include "db/accounts.h"

#include "support/qt_printers.h"

namespace {

struct AccountRow {
    const char* name;
    const char16_t* code;
    bool byOptional;
    bool found;
    const char16_t* codeAfter;
    bool byOptionalAfter;
};

void PrintTo(const AccountRow& row, std::ostream* os)
{
    *os << row.name;
}

class AccountLookUp : public DbTest, public ::testing::WithParamInterface<AccountRow> {
protected:
    void SetUp() override
    {
        // The base set-up creates the database file that openMain() then connects to, so the order
        // is fixed.
        DbTest::SetUp();
        openMain();
    }
};

TEST_P(AccountLookUp, TriesBothCodes)
{
    const AccountRow& row = GetParam();
    QString code = QString::fromUtf16(row.code);
    bool byOptional = row.byOptional;
    ado::Recordset account;

    EXPECT_EQ(ModGlobal::ExisteCuenta(code, account, true, byOptional), row.found);

    EXPECT_EQ(code, QString::fromUtf16(row.codeAfter));
    EXPECT_EQ(byOptional, row.byOptionalAfter);
    // The record set is expected open for the rows that find nothing too, so a caller can tell
    // "not found" only by the return value.
    ASSERT_EQ(account.State(), ado::adStateOpen);
    if (row.found) {
        EXPECT_EQ(account(QStringLiteral("Codigo")).Value().toText(), QStringLiteral("1.1.01"));
    }
    EXPECT_TRUE(prompter.prompts().empty());
}

// The flag only chooses which code is tried first. With "caja" and false, no account code matches,
// the optional code does, and the caller gets back "1.1.01" and true. When neither matches, both
// arguments keep their values.
INSTANTIATE_TEST_SUITE_P(
    Rows, AccountLookUp,
    ::testing::Values(AccountRow{"by_code", u"1.1.01", false, true, u"1.1.01", false},
                      AccountRow{"code_misses_optional_finds", u"caja", false, true, u"1.1.01", true},
                      AccountRow{"by_optional_code", u"CAJA", true, true, u"1.1.01", true},
                      AccountRow{"optional_misses_code_finds", u"1.1.01", true, true, u"1.1.01", true},
                      AccountRow{"neither", u"9.9.99", false, false, u"9.9.99", false},
                      AccountRow{"neither_by_optional", u"9.9.99", true, false, u"9.9.99", true},
                      AccountRow{"quote_in_code", u"X' OR '1'='1", false, false, u"X' OR '1'='1", false}),
    [](const auto& info) { return std::string(info.param.name); });

// This is a TEST_F on a parameterised fixture, so GetParam() must not be called here. Starting
// from "TARJ", the edit has to land in account 1.1.02.
TEST_F(AccountLookUp, AnUpdatableLookUpLeavesTheAccountReadyToChange)
{
    QString code = QStringLiteral("TARJ");
    bool byOptional = false;
    ado::Recordset account;
    ASSERT_TRUE(ModGlobal::ExisteCuenta(code, account, false, byOptional));
    account(QStringLiteral("Descripcion")) = QStringLiteral("TARJETAS");
    account.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.02'")).toText(),
              QStringLiteral("TARJETAS"));
}

} // namespace
