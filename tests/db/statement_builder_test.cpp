/*
 * Checks how lists of fields become INSERT and UPDATE text. AgregaCampoSql collects names and
 * values in the global gCamposSql, writing each value as an SQL literal according to a marker;
 * ArmaSentenciaSql turns a list into a whole statement, and ArmaValoresInsert completes an INSERT
 * the caller has begun. Because gCamposSql outlives a test, the tests that use it start by
 * restarting or clearing it, while the others pass local lists. Building from a list without
 * elements, or appending to one, raises VbError 9.
 */
#include "db/statement_builder.h"

#include "db/db_dll.h"

#include "core/vb_error.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using ModGlobal::ArmaSentenciaSql;
using ModGlobal::ArmaValoresInsert;

// Bypasses AgregaCampoSql, so the values must already be SQL literals: text comes with its quotes,
// numbers come bare.
std::vector<RegistroCampoSql> fields(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
{
    std::vector<RegistroCampoSql> list;
    for (const auto& [campo, valor] : pairs)
        list.push_back({QString::fromUtf16(campo), QString::fromUtf16(valor)});
    return list;
}

TEST(StatementBuilder, InsertJoinsColumnsAndValuesWithoutBlanks)
{
    using ModGlobal::gCamposSql;
    ModGlobal::AgregaCampoSql(QStringLiteral("Maquina"), QStringLiteral("PC1"), QStringLiteral("'"), true);
    ModGlobal::AgregaCampoSql(QStringLiteral("Usuario"), QStringLiteral("ANA"), QStringLiteral("'"), false);
    ModGlobal::AgregaCampoSql(QStringLiteral("Formulario"), QStringLiteral("X"), QStringLiteral("'"), false);
    QStringList sentencias{QString()};
    QString condicion;

    ArmaSentenciaSql(gCamposSql, sentencias, QStringLiteral("Control_Acceso"), false, condicion);

    // From one empty element the call makes three: the old one, the statement at index 1 and a new
    // empty one at the end.
    EXPECT_EQ(sentencias,
              (QStringList{QString(),
                           QStringLiteral("INSERT INTO Control_Acceso (Maquina,Usuario,Formulario) VALUES "
                                          "('PC1','ANA','X')"),
                           QString()}));
    // Called without the optional sixth argument, the builder resets the list to one blank field,
    // not to zero elements.
    ASSERT_EQ(gCamposSql.size(), 1u);
    EXPECT_TRUE(gCamposSql[0].Campo.isEmpty() && gCamposSql[0].Valor.isEmpty());
    EXPECT_TRUE(condicion.isEmpty());
}

struct ValueRow {
    const char* name;
    const char16_t* value;
    const char16_t* type;
    const char16_t* literal;
    const char16_t* valueAfter;
};

void PrintTo(const ValueRow& row, std::ostream* os)
{
    *os << row.name;
}

class AddedValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(AddedValue, IsWrittenAsALiteral)
{
    const ValueRow& row = GetParam();
    QString value = QString::fromUtf16(row.value);
    // Previo restarts the list and takes index 0, so Campo goes through the appending path and is
    // found at index 1.
    ModGlobal::AgregaCampoSql(QStringLiteral("Previo"), QStringLiteral("1"), QStringLiteral("@"), true);
    ModGlobal::AgregaCampoSql(QStringLiteral("Campo"), value, QString::fromUtf16(row.type), false);

    ASSERT_EQ(ModGlobal::gCamposSql.size(), 2u);
    EXPECT_EQ(ModGlobal::gCamposSql[1].Campo, QStringLiteral("Campo"));
    EXPECT_EQ(ModGlobal::gCamposSql[1].Valor, QString::fromUtf16(row.literal));
    // Removing apostrophes also changes the caller's variable: O'Brien's becomes OBriens there,
    // while the list holds the same text inside quotes.
    EXPECT_EQ(value, QString::fromUtf16(row.valueAfter));
}

// The marker ' puts the value in quotes; @ and the empty marker write it bare. The word null, in
// upper, lower or mixed case, overrides the marker and becomes an unquoted Null.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddedValue,
    ::testing::Values(ValueRow{"text", u"ANA", u"'", u"'ANA'", u"ANA"},
                      ValueRow{"apostrophes_removed", u"O'Brien's", u"'", u"'OBriens'", u"OBriens"},
                      ValueRow{"empty_text", u"", u"'", u"''", u""},
                      ValueRow{"null_any_case", u"nUlL", u"'", u"Null", u"nUlL"},
                      ValueRow{"null_number", u"NULL", u"@", u"Null", u"NULL"},
                      ValueRow{"number", u"1234.5", u"@", u"1234.5", u"1234.5"},
                      ValueRow{"date_as_text", u"15/04/2024", u"'", u"'15/04/2024'", u"15/04/2024"},
                      ValueRow{"other_marker", u"getdate()", u"", u"getdate()", u"getdate()"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatementBuilder, AddingToAnErasedListWithoutRestartRaisesError9)
{
    // Leaves zero elements, unlike the single blank field that remains after ArmaSentenciaSql, so
    // there is nothing to append to until a restart.
    ModGlobal::gCamposSql.clear();
    try {
        ModGlobal::AgregaCampoSql(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), false);
        ADD_FAILURE() << "no error";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    ModGlobal::AgregaCampoSql(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    EXPECT_EQ(ModGlobal::gCamposSql.size(), 1u);
}

struct UpdateRow {
    const char* name;
    const char16_t* condition;
    const char16_t* statement;
    const char16_t* conditionAfter;
};

void PrintTo(const UpdateRow& row, std::ostream* os)
{
    *os << row.name;
}

class UpdateCondition : public ::testing::TestWithParam<UpdateRow> {};

TEST_P(UpdateCondition, GetsOneWhere)
{
    const UpdateRow& row = GetParam();
    auto campos = fields({{u"A", u"'x'"}});
    QStringList sentencias{QString()};
    QString condicion = QString::fromUtf16(row.condition);

    ArmaSentenciaSql(campos, sentencias, QStringLiteral("T"), true, condicion);

    EXPECT_EQ(sentencias.value(1), QString::fromUtf16(row.statement));
    EXPECT_EQ(condicion, QString::fromUtf16(row.conditionAfter));
}

// The builder puts one blank after the SET list. In the "added" case the condition gains " WHERE "
// with a leading blank of its own, hence two blanks in the statement; in "kept" the lower-case
// where is recognised and one blank remains.
INSTANTIATE_TEST_SUITE_P(
    Rows, UpdateCondition,
    ::testing::Values(
        UpdateRow{"added", u"IdContacto = 5", u"UPDATE T SET A = 'x'  WHERE IdContacto = 5", u" WHERE IdContacto = 5"},
        UpdateRow{"kept", u"where IdContacto = 5", u"UPDATE T SET A = 'x' where IdContacto = 5",
                  u"where IdContacto = 5"},
        UpdateRow{"empty", u"", u"UPDATE T SET A = 'x'  WHERE ", u" WHERE "},
        UpdateRow{"word inside", u"ANYWHERE_ID = 1", u"UPDATE T SET A = 'x' ANYWHERE_ID = 1", u"ANYWHERE_ID = 1"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept blanks in parameter names, so "word inside" becomes
        // word_inside.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(StatementBuilder, StatementsAlternateWithEmptyElementsAndKeptFieldsServeTwice)
{
    auto campos = fields({{u"Nombre", u"'Ana'"}, {u"Edad", u"30"}});
    QStringList sentencias{QString()};
    QString condicion = QStringLiteral("Id = 1");

    // The final true keeps campos for the second call. This call also rewrites condicion to "
    // WHERE Id = 1", yet the INSERT that follows carries no condition.
    ArmaSentenciaSql(campos, sentencias, QStringLiteral("P"), true, condicion, true);
    ArmaSentenciaSql(campos, sentencias, QStringLiteral("Q"), false, condicion, false);

    EXPECT_EQ(sentencias,
              (QStringList{QString(), QStringLiteral("UPDATE P SET Nombre = 'Ana',Edad = 30  WHERE Id = 1"), QString(),
                           QStringLiteral("INSERT INTO Q (Nombre,Edad) VALUES ('Ana',30)"), QString()}));
}

TEST(StatementBuilder, ValuesAreAppendedToABegunInsertAndErasingEmptiesTheList)
{
    auto campos = fields({{u"TC", u"'FC'"}, {u"Importe", u"12.5"}, {u"Nota", u"Null"}});
    QString texto = QStringLiteral(" INSERT INTO Aux_MV_Cpte ");

    ArmaValoresInsert(texto, campos, false);
    EXPECT_EQ(texto, QStringLiteral(" INSERT INTO Aux_MV_Cpte (TC,Importe,Nota) VALUES ('FC',12.5,Null)"));
    EXPECT_EQ(campos.size(), 3u);

    QString again;
    ArmaValoresInsert(again, campos, true);
    EXPECT_TRUE(campos.empty());
}

TEST(StatementBuilder, AnUnstartedListRaisesSubscriptOutOfRange)
{
    std::vector<RegistroCampoSql> none;
    QStringList sentencias{QString()};
    QStringList noStatements;
    QString condicion;
    auto campos = fields({{u"A", u"1"}});
    // Gives true just for a VbError numbered 9; a normal return or another number gives false, and
    // an exception of another type escapes and fails the test.
    const auto raises9 = [](const auto& call) {
        try {
            call();
        } catch (const core::VbError& e) {
            return e.number() == 9;
        }
        return false;
    };

    EXPECT_TRUE(raises9([&] { ArmaSentenciaSql(none, sentencias, QStringLiteral("T"), false, condicion); }));
    EXPECT_TRUE(raises9([&] { ArmaSentenciaSql(none, sentencias, QStringLiteral("T"), true, condicion); }));
    // Here the fields exist but the statement list lacks its first element, which raises the same
    // error.
    EXPECT_TRUE(raises9([&] { ArmaSentenciaSql(campos, noStatements, QStringLiteral("T"), false, condicion); }));
    EXPECT_TRUE(raises9([&] { ArmaValoresInsert(condicion, none, true); }));
    EXPECT_EQ(sentencias, QStringList{QString()});
}

} // namespace
