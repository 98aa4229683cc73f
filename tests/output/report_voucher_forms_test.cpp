/*
 * Checks how the voucher's number changes the form NombreReporte picks: electronic vouchers take
 * forms with an e before the type, and delivery notes of letter R take theirs from a unit's folder
 * or the configured one. The fixture names three folders outside the program folder and writes the
 * database rows that tie vouchers and units to them. Forms there carry their folder's name as
 * content, so a cached copy shows where it came from. Rival forms are often written beside the
 * expected one, so that a wrong choice gives another result.
 */
#include "report_files_fixture.h"

#include "output/report_files.h"
#include "state/session_state.h"

#include "core/paths.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Used as it stands for the general folder and, with CAJA01_ before it, for one computer.
const QString FormsFolderKey = u"RUTA_FORMULARIOS_EFACTURA"_s;

class VoucherForms : public ReportFilesTest {
protected:
    QString unitFolder() const { return dir.filePath(u"unidad"_s); }
    QString configuredFolder() const { return dir.filePath(u"efactura"_s); }
    QString computerFolder() const { return dir.filePath(u"caja01"_s); }

    // The code must be given with its padding, such as "   2", because the WHERE compares it
    // whole; with no such unit the update changes nothing.
    void setUnitForms(const QString& code, const core::Variant& usaefc, const core::Variant& folder)
    {
        DB_Dll& db = ModGlobal::gDB();
        execute(u"UPDATE TA_UNIDADNEGOCIO SET USAEFC = %1, RUTA_REPORTE = %2 WHERE CODIGO = %3"_s.arg(
            db.SQLValue(usaefc, u"@"_s), db.SQLValue(folder), db.SQLValue(code)));
    }
    void electronicVoucher(const QString& tc, const QString& id, const QString& isoDate)
    {
        // Values are placed between quotes as they are, so they must hold no apostrophe.
        execute(u"INSERT INTO MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES ('%1', '%2', '%3')"_s.arg(
            tc, id, isoDate));
    }
    // A form outside the program folder; its content is its folder's name and its own.
    void writeFormIn(const QString& folder, const QString& name)
    {
        // For eFC-E.RPT in efactura the content is efactura/eFC-E.RPT, which where() gives back
        // after "cache:".
        writeFile(folder + u'/' + name, (core::fileNameOf(folder) + u'/' + name).toUtf8());
    }

    QStringList copies = QStringList(5);
};

// Electronic vouchers.

TEST_F(VoucherForms, ElectronicVoucherFormOfTheConfiguredFolder)
{
    electronicVoucher(u"EEFC"_s, u"000100000042A"_s, u"2024-05-06 00:00:00"_s);
    putConfig(FormsFolderKey, configuredFolder());
    writeFormIn(configuredFolder(), u"eFC-E.RPT"_s);
    writeForm(u"FC.RPT"_s);
    // The extra EE leads both the voucher type and the name; the choice drops it, finds eFC-E.RPT
    // and leaves FC-E in the caller's variable.
    QString name = u"EEFC-E"_s;

    const QString result = ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies, u"000100000042A"_s);

    EXPECT_EQ(where(result), u"cache:efactura/eFC-E.RPT"_s);
    EXPECT_EQ(name, u"FC-E"_s);
    EXPECT_EQ(copies.mid(1), QStringList(4, result));
}

TEST_F(VoucherForms, VoucherThatIsNotElectronicKeepsItsForm)
{
    // The stored voucher ends in 42A and the one asked for in 43A, so no row matches and the type
    // form stands, although an electronic form exists.
    electronicVoucher(u"EEFC"_s, u"000100000042A"_s, u"2024-05-06 00:00:00"_s);
    putConfig(FormsFolderKey, configuredFolder());
    writeFormIn(configuredFolder(), u"eFC-A.RPT"_s);
    writeForm(u"FC.RPT"_s);
    QString name = u"FC-A"_s;

    EXPECT_EQ(where(ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies, u"000100000043A"_s)),
              u"cache:FC.RPT"_s);
}

struct QrCase {
    const char* label;
    QString qrStart; // "" leaves the key out
    QString voucherDate;
    QString form;
};

std::ostream& operator<<(std::ostream& out, const QrCase& c)
{
    return out << c.label;
}

class QrStart : public VoucherForms, public ::testing::WithParamInterface<QrCase> {};

TEST_P(QrStart, ChoosesTheFormWithOrWithoutTheCode)
{
    const QrCase& c = GetParam();
    // Without the key a default start applies; the cases for 2021-02-28 and 2021-03-01 fall on
    // either side of it.
    if (!c.qrStart.isEmpty())
        putConfig(u"FechaInicioeFacQR"_s, c.qrStart);
    electronicVoucher(u"FC"_s, u"000100000042B"_s, c.voucherDate);
    putConfig(FormsFolderKey, configuredFolder());
    writeFormIn(configuredFolder(), u"eFC-B.RPT"_s);
    writeFormIn(configuredFolder(), u"eFC-B_SINQR.RPT"_s);
    writeForm(u"FC.RPT"_s);
    QString name = u"FC-B"_s;

    EXPECT_EQ(where(ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies, u"000100000042B"_s)), c.form);
}

// The start is written day first and the voucher's date in ISO order. The start day counts in
// full: 2024-03-15 at 00:00 and at 18:30 both take the form with the code, while the day before
// takes _SINQR.
INSTANTIATE_TEST_SUITE_P(
    Dates, QrStart,
    ::testing::Values(
        QrCase{"DayBeforeTheStart", u"15/03/2024"_s, u"2024-03-14 00:00:00"_s, u"cache:efactura/eFC-B_SINQR.RPT"_s},
        QrCase{"OnTheStart", u"15/03/2024"_s, u"2024-03-15 00:00:00"_s, u"cache:efactura/eFC-B.RPT"_s},
        QrCase{"LaterInTheStartDay", u"15/03/2024"_s, u"2024-03-15 18:30:00"_s, u"cache:efactura/eFC-B.RPT"_s},
        QrCase{"BeforeTheDefaultStart", u""_s, u"2021-02-28 00:00:00"_s, u"cache:efactura/eFC-B_SINQR.RPT"_s},
        QrCase{"OnTheDefaultStart", u""_s, u"2021-03-01 00:00:00"_s, u"cache:efactura/eFC-B.RPT"_s}),
    [](const auto& info) { return std::string(info.param.label); });

// Where the electronic form is looked for: the branch's unit when it issues electronic invoices and has a folder,
// else this computer's folder, else the general one.
struct FolderCase {
    const char* label;
    // The first four digits are the branch: 000200000042B belongs to branch 0002.
    QString id;
    core::Variant unitIssues; // of unit 2, which holds branch 0002; Null leaves the unit as it is
    bool unitFolder;
    bool computerFolder;
    QString result;
};

std::ostream& operator<<(std::ostream& out, const FolderCase& c)
{
    return out << c.label;
}

class ElectronicFolder : public VoucherForms, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ElectronicFolder, HoldsTheForm)
{
    const FolderCase& c = GetParam();
    if (!c.unitIssues.isNull())
        setUnitForms(u"   2"_s, c.unitIssues, c.unitFolder ? unitFolder() : u"  "_s);
    putConfig(FormsFolderKey, configuredFolder());
    // CAJA01 is the part of the station key before the bar.
    if (c.computerFolder)
        putConfig(u"CAJA01_"_s + FormsFolderKey, computerFolder());
    // The three names differ only in letter case, and the expected results keep each file's own
    // spelling, so the search must ignore case and the content tells which folder won.
    writeFormIn(configuredFolder(), u"eFC-B.RPT"_s);
    writeFormIn(computerFolder(), u"efc-b.rpt"_s);
    writeFormIn(unitFolder(), u"EFC-B.RPT"_s);
    writeForm(u"FC.RPT"_s);
    electronicVoucher(u"FC"_s, c.id, u"2024-05-06 00:00:00"_s);
    QString name = u"FC-B"_s;

    EXPECT_EQ(where(ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies, c.id)), c.result);
}

// The unit wins over the computer's folder, and that over the general one. A unit is passed over
// when its flag is 0 or its folder blank: UnitWithoutFolder has flag 1 but two blanks as folder,
// and so ends at caja01.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElectronicFolder,
    ::testing::Values(
        FolderCase{"General", u"000100000042B"_s, core::Variant::null(), false, false, u"cache:efactura/eFC-B.RPT"_s},
        FolderCase{"ThisComputersFirst", u"000100000042B"_s, core::Variant::null(), false, true,
                   u"cache:caja01/efc-b.rpt"_s},
        FolderCase{"UnitThatIssuesElectronicInvoices", u"000200000042B"_s, 1, true, true, u"cache:unidad/EFC-B.RPT"_s},
        FolderCase{"UnitThatDoesNot", u"000200000042B"_s, 0, true, false, u"cache:efactura/eFC-B.RPT"_s},
        FolderCase{"UnitWithoutFolder", u"000200000042B"_s, 1, false, true, u"cache:caja01/efc-b.rpt"_s}),
    [](const auto& info) { return std::string(info.param.label); });

// A branch that no unit holds takes the configured folder, except after a row of the first look-up.
TEST_F(VoucherForms, BranchWithoutUnitAfterTheFirstLookupKeepsTheTableForm)
{
    electronicVoucher(u"FC"_s, u"000900000042B"_s, u"2024-05-06 00:00:00"_s);
    putConfig(FormsFolderKey, configuredFolder());
    writeFormIn(configuredFolder(), u"eFC-B.RPT"_s);
    // Passing the station key makes this row a hit of the first look-up; with a blank station it
    // is found only after the station's own row was sought in vain.
    putReport(u"FC-B;factura"_s);
    writeForm(u"factura.rpt"_s);
    writeForm(u"FC.RPT"_s);
    QString name = u"FC-B"_s;

    EXPECT_EQ(where(ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies, u"000900000042B"_s)),
              u"cache:factura.rpt"_s);
    // The name is passed by reference, so it is set again before the second call.
    name = u"FC-B"_s;
    EXPECT_EQ(where(ModGlobal::NombreReporte(name, {}, &copies, u"000900000042B"_s)), u"cache:efactura/eFC-B.RPT"_s)
        << "found by the second look-up";
}

// Delivery notes of letter R.

struct DeliveryCase {
    const char* label;
    QString id;
    bool unitFolder;
    bool unitForm;
    bool configuredForm;
    QString result; // "{unit}" and "{configured}" stand for the forms there, else as where() gives it
    QString copy;
};

std::ostream& operator<<(std::ostream& out, const DeliveryCase& c)
{
    return out << c.label;
}

class DeliveryNote : public VoucherForms, public ::testing::WithParamInterface<DeliveryCase> {
protected:
    // The demo numbers its sales vouchers; delivery notes here are keyed the suite's way (branch, number, letter).
    void SetUp() override
    {
        // The base prepares the database first, and the table must stand before the view that
        // reads it.
        VoucherForms::SetUp();
        execute(u"CREATE TABLE REMITOS (TC varchar(4), IDCOMPROBANTE char(13), UNEGOCIO char(4))"_s);
        execute(u"DROP VIEW V_MV_CPTE"_s);
        execute(u"CREATE VIEW V_MV_CPTE AS SELECT TC, IDCOMPROBANTE, UNEGOCIO FROM REMITOS"_s);
    }
    QString expected(const QString& text) const
    {
        // where() returns such a path unchanged, as it lies in neither the cache nor the program
        // folder: these forms are used in place, not copied.
        if (text == u"{unit}")
            return unitFolder() + u"/rm-r.RPT"_s;
        if (text == u"{configured}")
            return configuredFolder() + u"/RM-R.rpt"_s;
        return text;
    }
};

TEST_P(DeliveryNote, ChoosesTheForms)
{
    const DeliveryCase& c = GetParam();
    // The voucher holds its unit as 1 and the unit's own code is "   1", so the match must see
    // past the padding.
    execute(u"INSERT INTO REMITOS (TC, IDCOMPROBANTE, UNEGOCIO) VALUES ('RM', '%1', '1')"_s.arg(c.id));
    putReport(u"RM-R;remito;remito;remito;remito"_s);
    putReport(u"RM-A;remito;remito;remito;remito"_s);
    writeForm(u"remito.rpt"_s);
    // The flag is 0: unlike an electronic voucher, a delivery note uses the unit's folder without
    // it. The trailing blanks must be dropped, as the expected path has none.
    if (c.unitFolder)
        setUnitForms(u"   1"_s, 0, unitFolder() + u"  "_s);
    if (c.unitForm)
        writeFormIn(unitFolder(), u"rm-r.RPT"_s);
    putConfig(FormsFolderKey, configuredFolder());
    if (c.configuredForm)
        writeFormIn(configuredFolder(), u"RM-R.rpt"_s);
    QString name = u"RM-"_s + c.id.right(1);

    const QString result = ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies, c.id);

    EXPECT_EQ(where(result), expected(c.result));
    QStringList chosen;
    for (int copy = 1; copy <= 4; ++copy)
        chosen << where(copies[copy]);
    EXPECT_EQ(chosen, QStringList(4, expected(c.copy)));
}

// A unit with a folder shuts out the configured one, even when it lacks the form. Its form
// replaces the four copies but not the returned file, while a configured form replaces both.
INSTANTIATE_TEST_SUITE_P(Cases, DeliveryNote,
                         ::testing::Values(DeliveryCase{"UnitFormForEveryCopy", u"000100000077R"_s, true, true, true,
                                                        u"cache:remito.rpt"_s, u"{unit}"_s},
                                           DeliveryCase{"UnitFolderWithoutTheFormKeepsTheTableFiles",
                                                        u"000100000077R"_s, true, false, true, u"cache:remito.rpt"_s,
                                                        u"cache:remito.rpt"_s},
                                           DeliveryCase{"UnitWithoutFolderTakesTheConfiguredForm", u"000100000077R"_s,
                                                        false, false, true, u"{configured}"_s, u"{configured}"_s},
                                           DeliveryCase{"NoFormAnywhere", u"000100000077R"_s, false, false, false,
                                                        u"cache:remito.rpt"_s, u"cache:remito.rpt"_s},
                                           DeliveryCase{"OtherLetterIsAnOrdinaryForm", u"000100000077A"_s, true, true,
                                                        true, u"cache:remito.rpt"_s, u"cache:remito.rpt"_s}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
