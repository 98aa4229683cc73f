/*
 * Runs ModGlobal::ObtieneDatosEmpresa on the demo database and checks the seven texts it fills,
 * together with the two VAT globals it sets. A parameterized case runs its setup statements, makes
 * one call and compares the result as a single CompanyData. Two plain tests cover a call without a
 * unit and a VAT condition that can't be turned into a number. ConfigTest puts the globals back
 * after each test, so no case sees the VAT values of the one before.
 */
#include "config_fixture.h"

#include "session/company_data.h"

#include "state/most_used_settings.h"

#include "support/qt_printers.h"

namespace {

using namespace Qt::Literals::StringLiterals;

struct CompanyData {
    QString razonSocial, cuit, inicioActividades, ingresosBrutos, condicionIva, puntoVenta, domicilio;

    // One comparison covers all seven fields. A null QString equals an empty one, so the QString()
    // expected for the unknown unit's point of sale accepts either.
    bool operator==(const CompanyData&) const = default;
};

// GoogleTest finds this by argument lookup when a comparison fails. The bars between the fields
// show which one is empty or padded with blanks.
void PrintTo(const CompanyData& d, std::ostream* os)
{
    *os << QStringList{d.razonSocial,  d.cuit,       d.inicioActividades, d.ingresosBrutos,
                       d.condicionIva, d.puntoVenta, d.domicilio}
               .join(u" | ")
               .toStdString();
}

struct CompanyCase {
    const char* name;
    const char16_t* unidad;
    std::vector<const char16_t*> setup; // statements run before the call
    CompanyData expected;
};

void PrintTo(const CompanyCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompanyDataLookUp : public ConfigTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(CompanyDataLookUp, FillsTheOutputsInOrder)
{
    const CompanyCase& c = GetParam();
    // The order of the list matters: one case first adds the keys of unit 2 and then takes away
    // its CUIT.
    for (const char16_t* statement : c.setup)
        execute(QString::fromUtf16(statement));
    CompanyData d;
    ModGlobal::ObtieneDatosEmpresa(QString::fromUtf16(c.unidad), d.razonSocial, d.cuit, d.inicioActividades,
                                   d.ingresosBrutos, d.condicionIva, d.puntoVenta, d.domicilio);
    EXPECT_EQ(d, c.expected);
    EXPECT_EQ(ModGlobal::gCondicionIvaTexto, c.expected.condicionIva);
    // The number is 1 in every case because the company's condition and the unit's own ' 1 ' both
    // convert to it.
    EXPECT_EQ(ModGlobal::gCondicionIva, 1);
}

// Three of the values carry outer blanks to check trimming: ' 01/06/2015 ' must come out as
// 01/06/2015 and ' 1 ' as 1.
const char16_t* const WithUnitKeys =
    u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'INICIO_ACTIVIDADES_UN_2', ' 01/06/2015 '), "
    u"('DATOS', 'INGRESOS_BRUTOS_UN_2', '021-765432-1'), ('DATOS', 'CONDICIONIVA_UN_2', ' 1 '), "
    u"('DATOS', 'DOMICILIO_UN_2', ' Bv. Orono 90 ')";
// Unit codes are stored right-aligned in four characters, so the call with "2" has to reach the
// row '   2'.
const char16_t* const WithoutCuit = u"UPDATE TA_UNIDADNEGOCIO SET CUIT = NULL WHERE CODIGO = '   2'";
const char16_t* const WithoutAddress =
    u"DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CALLE', 'NUMERO', 'PISO', 'Departamento')";

// The demo company: DEMO COMERCIAL S.A., 30-71234567-1, activities from 01/03/2010, gross income 021-123456-7,
// VAT condition 1, Av. Pellegrini 1250 (no floor or flat keys: their blanks stay).
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyDataLookUp,
    ::testing::Values(CompanyCase{"UnitWithCuitUsesItsOwnKeys",
                                  u"2",
                                  {WithUnitKeys},
                                  {u"DEMO COMERCIAL NORTE S.R.L."_s, u"30-71234567-2"_s, u"01/06/2015"_s,
                                   u"021-765432-1"_s, u"1"_s, u"0002"_s, u"Bv. Orono 90"_s}},
                      CompanyCase{"MissingUnitKeysFallBack",
                                  u"   2",
                                  {},
                                  {u"DEMO COMERCIAL NORTE S.R.L."_s, u"30-71234567-2"_s, u"01/03/2010"_s,
                                   u"021-123456-7"_s, u"1"_s, u"0002"_s, u"Av. Pellegrini 1250     "_s}},
                      CompanyCase{"UnitWithoutCuitUsesTheCompanyButItsPointOfSale",
                                  u"2",
                                  {WithUnitKeys, WithoutCuit},
                                  {u"DEMO COMERCIAL S.A."_s, u"30-71234567-1"_s, u"01/03/2010"_s, u"021-123456-7"_s,
                                   u"1"_s, u"0002"_s, u"Av. Pellegrini 1250     "_s}},
                      CompanyCase{"NoAddressKeysGiveEightBlanks",
                                  u"1",
                                  {WithoutAddress},
                                  {u"DEMO COMERCIAL S.A."_s, u"30-71234567-1"_s, u"01/03/2010"_s, u"021-123456-7"_s,
                                   u"1"_s, u"0001"_s, u"        "_s}},
                      CompanyCase{"UnknownUnitTakesTheCompany",
                                  u"9",
                                  {},
                                  {u"DEMO COMERCIAL S.A."_s, u"30-71234567-1"_s, u"01/03/2010"_s, u"021-123456-7"_s,
                                   u"1"_s, QString(), u"Av. Pellegrini 1250     "_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, CompanyDataKeepsWhatTheCallerPassedWithoutAUnit)
{
    // Only the name and the point of sale start filled. They must survive the call, while the
    // empty CUIT must be filled from the company.
    CompanyData d{u"Mi empresa"_s, {}, {}, {}, {}, u"0007"_s, {}};
    ModGlobal::ObtieneDatosEmpresa(QString(), d.razonSocial, d.cuit, d.inicioActividades, d.ingresosBrutos,
                                   d.condicionIva, d.puntoVenta, d.domicilio);
    EXPECT_EQ(d.razonSocial, u"Mi empresa"_s);
    EXPECT_EQ(d.puntoVenta, u"0007"_s);
    EXPECT_EQ(d.cuit, u"30-71234567-1"_s);
}

TEST_F(ConfigTest, VatConditionThatIsNoNumberRaisesAfterSettingTheText)
{
    execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '4 Monotributo' WHERE CLAVE = 'CONDIVAEMPRESA'"));
    // 3 is neither the default 0 nor the leading 4 of the text, so finding it afterwards proves
    // that the number was not assigned at all.
    ModGlobal::gCondicionIva = 3;
    CompanyData d;
    try {
        ModGlobal::ObtieneDatosEmpresa(u"1"_s, d.razonSocial, d.cuit, d.inicioActividades, d.ingresosBrutos,
                                       d.condicionIva, d.puntoVenta, d.domicilio);
        FAIL() << "no error";
    } catch (const core::VbError& error) {
        // 13 is Visual Basic's type mismatch. The text global is already set by then, which is why
        // it changes and the number doesn't.
        EXPECT_EQ(error.number(), 13);
    }
    EXPECT_EQ(ModGlobal::gCondicionIvaTexto, u"4 Monotributo"_s);
    EXPECT_EQ(ModGlobal::gCondicionIva, 3);
}

} // namespace
