#include "brenvat_app.h"
#include "program_fixture.h"

#include "cashreport/check_list_box.h"
#include "cashreport/frm_quillon.h"
#include "db/db_dll.h"
#include "session/bases_file.h"
#include "session/command_line.h"
#include "session/status_bar.h"
#include "session/suite_objects.h"
#include "toolbar/tbar_rep.h"

#include "platform/ado/connection.h"
#include "platform/report/preview_window.h"
#include "platform/report/printers.h"
#include "platform/suite/dll_print.h"
#include "platform/suite/install_settings.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/folders.h"
#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"
#include "sending/frm_enviar.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/receipt_print_data.h"
#include "sending/sending_window_registration.h"
#include "state/session_state.h"

#include "core/currency.h"
#include "core/format.h"
#include "core/variant.h"

#include "list_window_fixture.h"
#include "run_program.h"
#include "support/file_bytes.h"
#include "support/list_ticks.h"
#include "support/loaded_libraries.h"
#include "support/pdf_printers.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using core::Currency;

namespace {

const QString DemoSource = QStringLiteral(BRENVAT_SOURCE_DIR "/demo");

QString money(const Currency& value)
{
    return core::format(core::Variant(value), u"#,##0.00");
}

// The program's start-up tests, with the previews of a run exported to PDF and the amounts they must show.
class ProgramTest : public InstalledProgram {
protected:
    // The previews the last run opened, closed after this.
    std::vector<report::PreviewWindow*> previews()
    {
        std::vector<report::PreviewWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<report::PreviewWindow*>(w); preview && preview->isVisible())
                found.push_back(preview);
        return found;
    }

    // Every preview exported to PDF through its save dialog; their texts (the cash report's before the sales
    // detail's), the previews closed.
    QStringList exportPreviews()
    {
        QStringList texts;
        for (report::PreviewWindow* preview : previews()) {
            EXPECT_GT(preview->pageCount(), 0);
            const QString pdf = data.filePath(u"preview-%1.pdf"_s.arg(++exported));
            prompter.expectSaveFile(u"Exportar"_s).answer(pdf);
            preview->exportFile();
            texts << report_test::pdfText(pdf);
            preview->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            return !a.contains(u"Artículo"_s) && b.contains(u"Artículo"_s);
        });
        return texts;
    }

    // "debit credit net" of the rows an SQL statement sums as two amounts.
    QString totals(const QString& sql)
    {
        ado::Connection reader;
        reader.Open(u"Provider=SQLite;Data Source="_s + databaseFile());
        ado::Recordset rows = reader.Execute(sql);
        const Currency debe = Currency::fromDouble(rows(0).Value().toDouble());
        const Currency haber = Currency::fromDouble(rows(1).Value().toDouble());
        return u"TOTAL GENERAL %1 %2 %3"_s.arg(money(debe), money(haber), money(debe - haber));
    }

    int exported = 0;
};

// The text's lines with their runs of blanks made one.
QStringList simpleLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        lines << line.simplified();
    return lines;
}

TEST_F(ProgramTest, DemoFilesAreMadeOnceAndKeptAfterwards)
{
    const QDir folder(data.path());
    EXPECT_EQ(written,
              (QStringList{folder.filePath(u"brenvat-demo.db"_s), folder.filePath(u"Osmirel.INI"_s),
                           folder.filePath(u"BASES.TXT"_s)}));
    EXPECT_EQ(readBytes(folder.filePath(u"Osmirel.INI"_s)), QByteArray("[ADO]\r\nSQLOLEDB=SQLite\r\n"));

    const std::vector<session::ConexionRegistrada> bases = session::conexionesRegistradas();
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(bases[0].Nombre.trimmed(), u"BRENVAT-DEMO.DB / LOCAL"_s);
    EXPECT_EQ(bases[0].Dbname.trimmed(), u"brenvat-demo.db"_s);
    EXPECT_EQ(bases[0].Servidor.trimmed(), u"LOCAL"_s);
    EXPECT_NE(bases[0].Password.trimmed(), u"admin"_s);
    EXPECT_EQ(ModGlobal::gUtil().Desencripta(bases[0].Password.trimmed()), u"admin"_s);

    // The demo users' passwords are enciphered with the shipped key.
    for (const auto& [user, password] :
         {std::pair{u"ADMIN"_s, u"admin"_s}, std::pair{u"ANA"_s, u"ana"_s}, std::pair{u"LUIS"_s, u"luis"_s}})
        EXPECT_EQ(
            ModGlobal::gUtil().Desencripta(query(u"SELECT PASSWORD FROM TA_USUARIOS WHERE NOMBRE = '%1'"_s.arg(user))),
            password);

    // A user's changes survive the next start's preparation.
    QFile ini(folder.filePath(u"Osmirel.INI"_s));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Navegador]\r\nComando=firefox\r\n");
    ini.close();
    std::map<QString, QByteArray> before;
    for (const QString& path : written)
        before[path] = readBytes(path);
    EXPECT_EQ(brenvat::prepareDemoFiles(DemoSource), QStringList());
    for (const QString& path : written)
        EXPECT_EQ(readBytes(path), before[path]) << path.toStdString();
}

// One run of the window's options, and what its PDF must show.
struct RunCase {
    const char* name;
    std::function<void(FrmQuillon&)> tick;
    // One check for each report the run shows (in the order they open); the printer's file holds the last.
    std::vector<std::function<void(const QString& text)>> checks;
};

TEST_F(ProgramTest, LoginThenEveryCashReportOnScreenAndPrinterThenClose)
{
    expectLogin(u"ANA"_s, u"ana"_s);
    start();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ModGlobal::gUsuarioLogeado.toUpper(), u"ANA"_s);
    EXPECT_GT(window->cboUnegocio->count(), 0);
    EXPECT_GT(window->cboCaja->count(), 0);
    EXPECT_GT(window->LstCpte->count(), 0);
    EXPECT_GT(window->lstCptes->count(), 0);
    EXPECT_TRUE(window->sbStatusBar->isVisible());

    typeDate(0, u"01/05/2024"_s);
    typeDate(1, u"31/05/2024"_s);
    ASSERT_EQ(window->txtfields[0]->text(), u"01/05/2024"_s);
    ASSERT_EQ(window->txtfields[1]->text(), u"31/05/2024"_s);

    const PdfPrinters printers(data.path(), {{u"Caja PDF"_s, true, {}}});

    const QString unit = window->cboUnegocio->currentText();
    const QString desk = window->cboCaja->currentText();
    SCOPED_TRACE((unit + u" / "_s + desk).toStdString());
    QString where = u"WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01'"_s;
    if (!unit.trimmed().isEmpty())
        where += u" AND UNEGOCIO = '%1'"_s.arg(unit.left(4));
    if (!desk.trimmed().isEmpty())
        where += u" AND IDCAJAS = '%1'"_s.arg(desk.left(4));
    // ANA is not an administrator: the confidential entries and accounts stay out of her reports.
    const QString cash =
        totals(u"SELECT SUM(CASE WHEN DEBEHABER = 'D' THEN IMPORTE ELSE 0 END), SUM(CASE WHEN "
               u"DEBEHABER = 'D' THEN 0 ELSE IMPORTE END) FROM V_COBRANZASPORUSUARIO "_s
               + where
               + u" AND CUENTA IN (SELECT CODIGO FROM MA_CUENTAS WHERE CONFIDENCIAL = 0) AND "
                 u"NUMEROASIENTO IN (SELECT [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE CONFIDENCIAL = 0)"_s);
    const auto heading = [](const QString& text) {
        EXPECT_TRUE(text.contains(u"Reportes de Caja"_s));
        EXPECT_TRUE(text.contains(u"Fecha: 01/05/2024 - 31/05/2024 Unidad de Negocio:"_s)) << text.toStdString();
    };
    const auto cashTotals = [cash, heading](const QString& text) {
        heading(text);
        EXPECT_TRUE(simpleLines(text).contains(cash)) << cash.toStdString() << "\n" << text.toStdString();
    };
    QString salesWhere = where;
    salesWhere.replace(u"FECHA"_s, u"V.FECHA"_s)
        .replace(u"UNEGOCIO"_s, u"V.UNEGOCIO"_s)
        .replace(u"IDCAJAS"_s, u"V.IDCAJA"_s);
    const QString sales = u"TOTAL GENERAL "_s
        + money(Currency::fromDouble(
            query(u"SELECT SUM(CASE WHEN V.TC = 'NC' THEN -I.IMPORTE ELSE I.IMPORTE END) FROM MV_CPTEINSUMOS I "
                  u"INNER JOIN MV_CPTE V ON I.IDCOMPROBANTE = V.IDCOMPROBANTE "_s
                  + salesWhere + u" AND V.TC IN ('FC', 'ND', 'NC')"_s)
                .toDouble()));
    QString voucherWhere = where;
    voucherWhere.replace(u"FECHA"_s, u"A.FECHA"_s)
        .replace(u"UNEGOCIO"_s, u"A.UNEGOCIO"_s)
        .replace(u"IDCAJAS"_s, u"A.IDCAJAS"_s);
    const QString vouchers =
        totals(u"SELECT SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE 0 END), "
               u"SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN 0 ELSE A.IMPORTE END) FROM MV_ASIENTOS A "
               u"INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO "_s
               + voucherWhere + u" AND C.MEDIODEPAGO <> '' AND A.CONFIDENCIAL = 0 AND C.CONFIDENCIAL = 0"_s);

    const std::vector<RunCase> cases{
        {"Plain", [](FrmQuillon&) {}, {cashTotals}},
        {"Resumido", [](FrmQuillon& w) { QTest::mouseClick(w.chkresumido, Qt::LeftButton); }, {cashTotals}},
        {"TotalesDiarios",
         [](FrmQuillon& w) { QTest::mouseClick(w.ChkTotales, Qt::LeftButton); },
         {[cashTotals](const QString& text) {
             cashTotals(text);
             EXPECT_TRUE(text.contains(u"Total del día"_s));
         }}},
        {"FiltrarComprobantes",
         [](FrmQuillon& w) { QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton); },
         {[vouchers, heading](const QString& text) {
             heading(text);
             EXPECT_TRUE(simpleLines(text).contains(vouchers)) << vouchers.toStdString() << "\n" << text.toStdString();
         }}},
        {"SaldoInicial",
         [](FrmQuillon& w) { QTest::mouseClick(w.ChkSaldoInicial, Qt::LeftButton); },
         {[heading](const QString& text) {
             heading(text);
             EXPECT_TRUE(text.contains(u"Saldo Anterior"_s));
             EXPECT_TRUE(text.contains(u"Saldo Final"_s));
         }}},
        {"DetalleDeVenta",
         [](FrmQuillon& w) { QTest::mouseClick(w.chkDetallevtas, Qt::LeftButton); },
         {cashTotals,
          [sales](const QString& text) {
              EXPECT_TRUE(text.contains(u"Artículo"_s)) << text.toStdString();
              EXPECT_TRUE(text.contains(u"Fecha: 01/05/2024 - 31/05/2024"_s));
              EXPECT_TRUE(simpleLines(text).contains(sales)) << sales.toStdString() << "\n" << text.toStdString();
          }}},
    };
    for (const RunCase& run : cases) {
        SCOPED_TRACE(run.name);
        // The voucher filter's click clears the options: it goes first.
        for (QCheckBox* option : {window->chkFiltroCpte, window->chkresumido, window->ChkSaldoInicial,
                                  window->ChkTotales, window->ChkSoloCobranzas, window->chkDetallevtas,
                                  window->ChkSinProforma, window->ChkSoloProformas, window->ChkSinTrf})
            option->setChecked(false);
        run.tick(*window);

        click(u"PANTALLA"_s);
        const QStringList screens = exportPreviews();
        ASSERT_EQ(screens.size(), qsizetype(run.checks.size()));
        for (size_t i = 0; i < run.checks.size(); ++i)
            run.checks[i](screens[qsizetype(i)]);
        QFile::remove(printers.fileOf(u"Caja PDF"_s));
        click(u"IMPRESORA"_s);
        run.checks.back()(report_test::pdfText(printers.fileOf(u"Caja PDF"_s)));
    }

    // Cerrar: this session's ledger rows go, the exit is stamped and the program ends.
    closeProgram();
    EXPECT_TRUE(prompter.allAnswered());
}

// The cash reports of May 2024 on the demo's unit and desk of the user, for the administrator and for ANA, who is
// not one, with the confidentiality setting on: every report shows the confidential entry ("Cobranza reservada", on
// CAJA RESERVADA) to the administrator only, and the four reports tell the same movements. Once on the embedded
// back end, once through the SQLite ODBC driver.
class ConfidentialEntries : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QFile ini(data.filePath(u"Osmirel.INI"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[ADO]\r\nSQLOLEDB=" + QByteArray(GetParam()) + "\r\n");
        // The statistics database by a full path too, which the ODBC driver needs: the demo's own file serves.
        setSetting(u"Estadisticas"_s, u"BaseDeDatos"_s, databaseFile());
    }

    // Ticks one option with a click (the others cleared first), runs to the screen and gives the report's text.
    QString screen(QCheckBox* option)
    {
        for (QCheckBox* box : {window->chkFiltroCpte, window->chkresumido, window->ChkSaldoInicial, window->ChkTotales,
                               window->chkDetallevtas})
            box->setChecked(false);
        if (option)
            QTest::mouseClick(option, Qt::LeftButton);
        click(u"PANTALLA"_s);
        const QStringList screens = exportPreviews();
        EXPECT_EQ(screens.size(), 1);
        return screens.value(0);
    }

    // The line of the text that begins with `start`, blanks made one.
    static QString lineStarting(const QString& text, const QString& start)
    {
        for (const QString& line : simpleLines(text))
            if (line.startsWith(start))
                return line;
        return {};
    }
};

TEST_P(ConfidentialEntries, OnlyTheAdministratorSeesThemAndTheFourReportsAgree)
{
    for (const auto& [user, password, administrator] :
         {std::tuple{u"ADMIN"_s, u"admin"_s, true}, std::tuple{u"ANA"_s, u"ana"_s, false}}) {
        SCOPED_TRACE(user.toStdString());
        ModGlobal::gDB() = DB_Dll();
        // The database by its full path: the ODBC driver does not look in the data folder.
        start(u" ; @server=LOCAL; @dbname=%1; @usuario=%2; @Password=%3; korva@ ; @UsuarioLogeado = ;"_s.arg(
            databaseFile(), user, password));
        ASSERT_TRUE(window);
        typeDate(0, u"01/05/2024"_s);
        typeDate(1, u"31/05/2024"_s);

        // What the books hold for the desk and unit on screen, confidential entries only for the administrator.
        QString where;
        for (const auto& [combo, column] :
             {std::pair{window->cboUnegocio, u"A.UNEGOCIO"_s}, std::pair{window->cboCaja, u"A.IDCAJAS"_s}})
            if (!combo->currentText().trimmed().isEmpty())
                where += u" AND %1 = '%2'"_s.arg(column, combo->currentText().left(4));
        if (!administrator)
            where += u" AND A.CONFIDENCIAL = 0 AND C.CONFIDENCIAL = 0"_s;
        const QString net = u"SELECT SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE -A.IMPORTE END) FROM "
                            u"MV_ASIENTOS A INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE C.MEDIODEPAGO <> '' "
                            u"AND A.FECHA %1 %2"_s;
        const QString may = u">= '2024-05-01' AND A.FECHA < '2024-06-01'"_s;
        const Currency everyVoucher = Currency::fromDouble(query(net.arg(may, where)).toDouble());
        // NO INCLUIR PROFORMAS, ticked for users who may not change it, acts on the cash report and the ledger
        // fill; the voucher filter takes every voucher type.
        where += u" AND A.TC NOT IN ('CBFP', 'PGFP')"_s;
        const Currency movements = Currency::fromDouble(query(net.arg(may, where)).toDouble());
        const Currency opening = Currency::fromDouble(query(net.arg(u"< '2024-05-01'"_s, where)).toDouble());
        ASSERT_NE(movements, everyVoucher);

        const QString plain = screen(nullptr);
        EXPECT_EQ(plain.contains(u"Cobranza reservada"_s), administrator) << plain.toStdString();
        const QString total = lineStarting(plain, u"TOTAL GENERAL "_s);
        EXPECT_TRUE(total.endsWith(u' ' + money(movements)))
            << total.toStdString() << " / " << money(movements).toStdString();
        EXPECT_EQ(lineStarting(screen(window->chkresumido), u"TOTAL GENERAL "_s), total);
        EXPECT_EQ(lineStarting(screen(window->ChkTotales), u"TOTAL GENERAL "_s), total);

        const QString vouchers = screen(window->chkFiltroCpte);
        EXPECT_EQ(vouchers.contains(u"CAJA RESERVADA"_s), administrator) << vouchers.toStdString();
        EXPECT_TRUE(lineStarting(vouchers, u"TOTAL GENERAL "_s).endsWith(u' ' + money(everyVoucher)))
            << vouchers.toStdString();

        const QString balance = screen(window->ChkSaldoInicial);
        EXPECT_EQ(balance.contains(u"RESERVADA"_s, Qt::CaseInsensitive), administrator) << balance.toStdString();
        EXPECT_EQ(lineStarting(balance, u"SALDO TOTAL EN MONEDA LOCAL "_s),
                  u"SALDO TOTAL EN MONEDA LOCAL "_s + money(opening + movements));

        closeProgram();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ConfidentialEntries, ::testing::Values("SQLite", "SQLite3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "SQLite" ? std::string("Sqlite")
                                                                        : std::string("SqliteOdbc");
                         });

// The ODBC driver manager loads with the first ODBC connection, not with the program: in a process of its own, the
// login window comes up without it, and the session then opens on the embedded database through the login window
// and on the ODBC driver from the command line.
class LibrariesOnFirstUse : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ProgramTest::SetUp();
        QFile ini(data.filePath(u"Osmirel.INI"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[ADO]\r\nSQLOLEDB=" + QByteArray(GetParam()) + "\r\n");
    }
    bool odbc() const { return std::string(GetParam()) == "SQLite3"; }

    // Exits 0 when the start went as described, else 1 saying what did not.
    [[noreturn]] void startAndExit()
    {
        QStringList faults;
        const auto expectLoaded = [&](const QString& library, bool loaded, const QString& when) {
            if (libraryLoaded(library) != loaded)
                faults << library + (loaded ? u" not loaded "_s : u" loaded "_s) + when;
        };
        if (odbc()) {
            expectLoaded(u"libodbc."_s, false, u"before the start"_s);
            start(u" ; @server=LOCAL; @dbname=%1; @usuario=ANA; @Password=ana; korva@ ; @UsuarioLogeado = ;"_s.arg(
                databaseFile()));
        } else {
            bool loginShown = false;
            expectLogin(u"ANA"_s, u"ana"_s, [&](QDialog&) {
                loginShown = true;
                expectLoaded(u"libodbc."_s, false, u"when the login window shows"_s);
            });
            start();
            if (!loginShown)
                faults << u"no login window"_s;
        }
        if (!window || ModGlobal::gUsuarioLogeado != u"ANA"_s)
            faults << u"no session"_s;
        expectLoaded(u"libodbc."_s, odbc(), u"after the start"_s);
        std::fputs(qPrintable(u"start: "_s + (faults.isEmpty() ? u"as described"_s : faults.join(u"; "_s))), stderr);
        std::_Exit(faults.isEmpty() ? 0 : 1);
    }
};

TEST_P(LibrariesOnFirstUse, TheLoginWindowShowsWithoutThemAndTheSessionOpensWithThem)
{
    EXPECT_EXIT(startAndExit(), ::testing::ExitedWithCode(0), "start: as described");
}

INSTANTIATE_TEST_SUITE_P(Backends, LibrariesOnFirstUse, ::testing::Values("SQLite", "SQLite3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "SQLite" ? std::string("Sqlite")
                                                                        : std::string("SqliteOdbc");
                         });

// The sales detail as the window runs it after the cash report, on July 2024 of ANA's unit and desk: its own title
// and one line per article of what was sold (no order, delivery note or proforma), though the cash report before it
// set its formulas on the same report control.
TEST_F(ProgramTest, TheSalesDetailAfterTheCashReportSumsWhatWasSoldUnderItsOwnTitle)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    typeDate(0, u"01/07/2024"_s);
    typeDate(1, u"31/07/2024"_s);
    QTest::mouseClick(window->chkDetallevtas, Qt::LeftButton);
    click(u"PANTALLA"_s);
    const QStringList screens = exportPreviews();
    ASSERT_EQ(screens.size(), 2);
    const QString& detail = screens[1];
    EXPECT_TRUE(detail.contains(u"Detalle de Ventas"_s)) << detail.toStdString();
    EXPECT_FALSE(detail.contains(u"Reportes de Caja"_s)) << detail.toStdString();
    QStringList articles;
    for (const QString& line : simpleLines(detail))
        if (line.startsWith(u"A0"_s) || line.startsWith(u"B0"_s))
            articles << line;
    EXPECT_EQ(articles,
              (QStringList{u"A001 YERBA MATE 1 KG 4.49 2,567.00"_s, u"A002 AZUCAR 1 KG 32.00 33,610.29"_s,
                           u"B001 AGUA MINERAL 2 L 5.00 5,100.00"_s}))
        << detail.toStdString();
    EXPECT_TRUE(simpleLines(detail).contains(u"TOTAL GENERAL 41,277.29"_s)) << detail.toStdString();
}

// FILTRAR COMPROBANTES with one voucher type ticked by a click on its square prints that type's entries only,
// with the totals SQL gives for it; the space bar moves the tick to another type the same way.
TEST_F(ProgramTest, FiltrarComprobantesPrintsOnlyTheTickedVoucherTypes)
{
    expectLogin(u"ANA"_s, u"ana"_s);
    start();
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    typeDate(0, u"01/05/2024"_s);
    typeDate(1, u"31/05/2024"_s);
    QTest::mouseClick(window->chkFiltroCpte, Qt::LeftButton);
    CheckListBox& list = *window->lstCptes;
    const PdfPrinters printers(data.path(), {{u"Caja PDF"_s, true, {}}});

    const auto printed = [&](const QString& tc) {
        SCOPED_TRACE(tc.toStdString());
        QFile::remove(printers.fileOf(u"Caja PDF"_s));
        click(u"IMPRESORA"_s);
        const QString text = report_test::pdfText(printers.fileOf(u"Caja PDF"_s));
        QStringList groups;
        for (const QString& line : simpleLines(text))
            if (line.startsWith(u"Comprobante: "_s))
                groups << line.section(u' ', 1, 1);
        groups.removeDuplicates();
        EXPECT_EQ(groups, QStringList{tc}) << text.toStdString();
        const QString sums = totals(u"SELECT SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE 0 END), "
                                    u"SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN 0 ELSE A.IMPORTE END) FROM MV_ASIENTOS A "
                                    u"INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE A.FECHA >= '2024-05-01' "
                                    u"AND A.FECHA < '2024-06-01' AND A.UNEGOCIO = '   1' AND A.IDCAJAS = '   1' "
                                    u"AND C.MEDIODEPAGO <> '' AND A.CONFIDENCIAL = 0 AND C.CONFIDENCIAL = 0 "
                                    u"AND A.TC = '%1'"_s.arg(tc));
        EXPECT_TRUE(simpleLines(text).contains(sums)) << sums.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(u"Comprobantes: No son todos"_s));
    };

    const int cb = rowStartingWith(list, u"CB - "_s);
    const int trf = rowStartingWith(list, u"TRF - "_s);
    ASSERT_GE(cb, 0);
    ASSERT_GE(trf, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkSquareCentre(list, cb));
    printed(u"CB"_s);

    QTest::keyClick(&list, Qt::Key_Space);
    for (int row = cb; row < trf; ++row)
        QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    printed(u"TRF"_s);
}

// On a computer without a printer "Impresora" writes the report into a PDF file of the data folder and the
// notice box tells the user which file.
TEST_F(ProgramTest, WithoutAPrinterImpresoraSaysWhereThePdfWent)
{
    if (!report::systemPrinters().printers().empty())
        GTEST_SKIP() << "this computer has printers";
    expectLogin(u"ANA"_s, u"ana"_s);
    start();
    ASSERT_TRUE(window);
    typeDate(0, u"01/05/2024"_s);
    typeDate(1, u"31/05/2024"_s);
    QString notice;
    prompter.expectModal(u"FrmMsgBox"_s).drive([&notice](QDialog& box) {
        notice = box.findChild<QLabel*>(u"LblMensaje"_s)->text();
        QTest::mouseClick(box.findChild<QPushButton*>(u"CmdAceptar"_s), Qt::LeftButton);
    });
    click(u"IMPRESORA"_s);
    EXPECT_TRUE(prompter.allAnswered());
    const QStringList printed = QDir(data.path()).entryList({u"Impresion-*.pdf"_s}, QDir::Files);
    ASSERT_EQ(printed.size(), 1);
    const QString file = data.filePath(printed.front());
    EXPECT_TRUE(notice.contains(file)) << notice.toStdString();
    EXPECT_TRUE(report_test::pdfText(file).contains(u"Fecha: 01/05/2024 - 31/05/2024"_s));
}

TEST_F(ProgramTest, ConfiguredStartShowsItsCaptionAndPrintsItsMethodsOnly)
{
    start(u" ; @server=LOCAL; @dbname=brenvat-demo.db; @usuario=ANA; @Password=ana; @ParametroAdicional=CFG_1; "
          u"korva@ ; @UsuarioLogeado = ; @Caja=1;"_s);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), u"Cobranzas en efectivo y tarjeta"_s);
    QStringList ticked;
    for (int i = 0; i < window->LstCpte->count(); ++i)
        if (window->LstCpte->Selected(i))
            ticked << window->LstCpte->item(i)->text().left(2);
    EXPECT_EQ(ticked, (QStringList{u"EF"_s, u"TJ"_s}));

    typeDate(0, u"01/05/2024"_s);
    typeDate(1, u"31/05/2024"_s);
    click(u"PANTALLA"_s);
    const QStringList screens = exportPreviews();
    ASSERT_EQ(screens.size(), 1);
    EXPECT_TRUE(screens[0].contains(u"Cobranzas en efectivo y tarjeta"_s));
    EXPECT_TRUE(screens[0].contains(u"Medios de Pago: TJ,EF,"_s)) << screens[0].toStdString();
    // The group totals name the payment methods printed.
    QStringList methods;
    for (const QString& line : simpleLines(screens[0]))
        if (line.startsWith(u"Total "_s) && line.section(u' ', 1, 1).size() == 2)
            methods << line.section(u' ', 1, 1);
    EXPECT_EQ(methods, (QStringList{u"EF"_s, u"TJ"_s}));
}

TEST_F(ProgramTest, AWrongPasswordThreeTimesEndsTheProgram)
{
    // The first login's wrong password, then the three further attempts the start-up allows.
    expectLogin(u"ANA"_s, u"otra"_s);
    prompter
        .expectMsgBox(u"Atencion!"_s,
                      u"El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente"_s)
        .buttons(ui::vbCritical);
    for (int attempt = 0; attempt < 3; ++attempt) {
        expectLogin(u"ANA"_s, u"otra"_s);
        prompter.expectMsgBox(u"Atencion"_s, u"Usuario o Clave incorrecta"_s).buttons(ui::vbInformation);
    }
    prompter
        .expectMsgBox(u"Atencion!"_s,
                      u"Demasiados intentos para iniciar sesion!\r\nComuniquese con el administrador de sistemas"_s)
        .buttons(ui::vbCritical);
    EXPECT_THROW(start(), sys::ProgramEnded);
    EXPECT_FALSE(window);
}

TEST_F(ProgramTest, AVoucherPrintedToTheMailDestinationOpensTheSendWindowWithItsFile)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    const QString file = data.filePath(u"FC-B-0001-00000101.pdf"_s);
    QString attached;
    prompter.expectModal(u"FrmEnviar"_s).drive([&](QDialog& send) {
        attached = send.findChild<QLineEdit*>(u"txtAttach"_s)->text();
        EXPECT_TRUE(QFileInfo(file).size() > 0) << "the file is written before the window opens";
        send.reject();
    });
    printVoucher(u"FC"_s, u"000100000101B"_s, file, std::int16_t(DLL_Print::DestinoMail()));
    EXPECT_EQ(attached, file);
    EXPECT_TRUE(report_test::pdfText(file).contains(u"0001-00000101"_s));
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ProgramTest, TheSendWindowsContactLookUpRunsOnTheSharedEngineAndGivesThePhoneWithoutAMobile)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    FrmEnviar& send = sending::frmEnviar();
    send.setCuenta(u"7003"_s);
    FrmEnviarDialog& controls = send.ventana();
    QStringList shown;
    prompter.expectModal(u"Lib_FrmCons3"_s).drive(onceShown([&](QDialog& lookup) {
        QTreeView& rows = *lookup.findChild<QTreeView*>(u"ListView1"_s);
        for (int row = 0; row < rows.model()->rowCount(); ++row)
            shown << viewCell(rows, row).trimmed();
        clickViewRow(rows, 0);
        QTest::keyClick(&rows, Qt::Key_Return);
    }));
    send.cmdConsultarContacto_Click();
    EXPECT_EQ(shown, (QStringList{u"Hugo Ocampo"_s, u"Rita Ocampo"_s}));
    EXPECT_EQ(controls.txtParaWhatsapp->text(), u"4444-5555"_s);
    send.unload();
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ProgramTest, TheReceiptPrintDataBehindTheSendWindowFillsThePaymentOrdersRows)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    ASSERT_TRUE(sending::receiptPrintData());
    QStringList formulas;
    sending::receiptPrintData()(u"OPG"_s, u"0001"_s, u"00011001"_s, u"X"_s, u"2.1.01"_s, formulas, 1, -1);
    EXPECT_NE(query(u"SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'OPG' AND IDCOMPROBANTE = '000100011001X' AND "
                    u"USUARIO = '%1'"_s.arg(ModGlobal::gPcUsuario)),
              u"0"_s);
    EXPECT_FALSE(formulas.isEmpty());
    EXPECT_TRUE(prompter.allAnswered());
}

} // namespace
