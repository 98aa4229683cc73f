/*
 * Checks the DB_Dll helpers that cut and dress database names and paths, by comparing exact
 * results. Two tables of rows feed one test body each. Helpers that leave their argument alone
 * share a table through a function pointer, while stSTF and StripOwner are tested apart because
 * they also rewrite the caller's variable. Inputs too short to cut must raise core::VbError number
 * 5.
 */
#include "db/db_dll.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    QString (*utility)(const QString&);
    QString input;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of NameCase
// for a failing row to be reported by its name.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class NameUtility : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameUtility, GivesTheExpectedName)
{
    EXPECT_EQ(GetParam().utility(GetParam().input), GetParam().expected);
}

// StripConnect drops the arrow, what follows it and the one character before it, blank or not: in
// "Base->TA_X" the arrow is at index 4, so 3 characters remain, "Bas". StripBrackets goes by the
// opening bracket, which is why "Mis Datos]" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Examples, NameUtility,
    ::testing::Values(
        NameCase{"ConnectBlankBeforeArrow", &DB_Dll::StripConnect, QStringLiteral("Base ->TA_X"),
                 QStringLiteral("Base")},
        NameCase{"ConnectLosesTheCharacterBeforeArrow", &DB_Dll::StripConnect, QStringLiteral("Base->TA_X"),
                 QStringLiteral("Bas")},
        NameCase{"ConnectArrowSecond", &DB_Dll::StripConnect, QStringLiteral("x->y"), QString()},
        NameCase{"ConnectWithoutArrow", &DB_Dll::StripConnect, QStringLiteral("TA_X"), QStringLiteral("TA_X")},
        NameCase{"BracketsAddedForBlank", &DB_Dll::AddBrackets, QStringLiteral("Mis Datos"),
                 QStringLiteral("[Mis Datos]")},
        NameCase{"BracketsKept", &DB_Dll::AddBrackets, QStringLiteral("[Mis Datos]"), QStringLiteral("[Mis Datos]")},
        NameCase{"NoBlankNoBrackets", &DB_Dll::AddBrackets, QStringLiteral("MisDatos"), QStringLiteral("MisDatos")},
        NameCase{"BracketsStripped", &DB_Dll::StripBrackets, QStringLiteral("[Mis Datos]"),
                 QStringLiteral("Mis Datos")},
        NameCase{"EmptyBrackets", &DB_Dll::StripBrackets, QStringLiteral("[]"), QString()},
        NameCase{"NoBracketsToStrip", &DB_Dll::StripBrackets, QStringLiteral("Mis Datos]"),
                 QStringLiteral("Mis Datos]")},
        NameCase{"FolderOfFile", &DB_Dll::StripFileName, QStringLiteral("C:\\Sistemas\\Caja.exe"),
                 QStringLiteral("C:\\Sistemas")},
        NameCase{"FileWithoutFolder", &DB_Dll::StripFileName, QStringLiteral("Caja.exe"), QString()},
        NameCase{"FileAtRoot", &DB_Dll::StripFileName, QStringLiteral("\\Caja.exe"), QString()}));

TEST(NameUtility, InvalidNamesRaiseInvalidArgumentForTheCaller)
{
    // Both have the arrow at index 0, so keeping one character less than that would mean a length
    // of -1.
    for (const QString& name : {QStringLiteral("->x"), QStringLiteral("->")}) {
        try {
            DB_Dll::StripConnect(name);
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), 5);
        }
    }
    try {
        // A lone bracket has length 1, and taking two off leaves -1; "[]" in the table above
        // leaves 0 and is accepted.
        DB_Dll::StripBrackets(QStringLiteral("["));
        ADD_FAILURE() << "no error for [";
    } catch (const core::VbError& error) {
        EXPECT_EQ(error.number(), 5);
    }
}

struct OwnerCase {
    const char* name;
    QString input;
    std::int16_t part;
    QString result;
    QString variableAfter;
};

void PrintTo(const OwnerCase& c, std::ostream* os)
{
    *os << c.name;
}

class OwnerPart : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerPart, SplitsAndRewritesTheCallersName)
{
    // stSTF writes to its argument, so it needs a variable of its own rather than the const
    // parameter.
    QString name = GetParam().input;
    EXPECT_EQ(DB_Dll::stSTF(name, GetParam().part), GetParam().result);
    EXPECT_EQ(name, GetParam().variableAfter);
}

// A name of three parts loses the first one in the variable, and 0 and 1 then both return the
// rest. With two parts, 0 picks the owner and 1 the table, and the variable stays as it was.
INSTANTIATE_TEST_SUITE_P(Examples, OwnerPart,
                         ::testing::Values(OwnerCase{"OwnerOfTwoParts", QStringLiteral("dbo.TA_X"), 0,
                                                     QStringLiteral("dbo"), QStringLiteral("dbo.TA_X")},
                                           OwnerCase{"TableOfTwoParts", QStringLiteral("dbo.TA_X"), 1,
                                                     QStringLiteral("TA_X"), QStringLiteral("dbo.TA_X")},
                                           OwnerCase{"ThreePartsPartZero", QStringLiteral("base.dbo.TA_X"), 0,
                                                     QStringLiteral("dbo.TA_X"), QStringLiteral("dbo.TA_X")},
                                           OwnerCase{"ThreePartsPartOne", QStringLiteral("base.dbo.TA_X"), 1,
                                                     QStringLiteral("dbo.TA_X"), QStringLiteral("dbo.TA_X")},
                                           OwnerCase{"NoDot", QStringLiteral("TA_X"), 1, QStringLiteral("TA_X"),
                                                     QStringLiteral("TA_X")}));

TEST(StripOwner, RemovesTheFirstPartInPlace)
{
    QString name = QStringLiteral("base.dbo.TA_X");
    EXPECT_EQ(DB_Dll::StripOwner(name), QStringLiteral("dbo.TA_X"));
    EXPECT_EQ(name, QStringLiteral("dbo.TA_X"));
    QString bare = QStringLiteral("TA_X");
    EXPECT_EQ(DB_Dll::StripOwner(bare), QStringLiteral("TA_X"));
}

} // namespace
