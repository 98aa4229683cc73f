/*
 * Runs a report with the mail flag on and checks the three results of such a run: the export left
 * in the mail folder, what the sending window receives, and the recipient, subject and message
 * stored for the next run. The fixture installs a recording window through the output factory, so
 * a run drives it like a real one while its events and fields stay readable afterwards. Tests
 * first store configuration rows, queue the answers to expected boxes and set the window's hook,
 * then call run() and compare. The report control, the send mode and the window factory live
 * outside the fixture, so a test sets what it depends on before running.
 */
#include "output_fixture.h"
#include "recording_sending_window.h"

#include "output/email_aux.h"
#include "output/rt_crystal2.h"

#include "core/program_name.h"
#include "platform/report/run_program.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Title of the run's own error box. The box about a report file not found at attach time has
// another title, with a capital O and exclamation marks, so the two can't share this constant.
const QString ErrorTitle = QStringLiteral("Aviso al operador");

// Fixture for runs that go to mail. A test changes call or the configuration and then calls
// call.run(); window holds the record across several runs, so a test that compares events after a
// second run clears them first.
class MailRunTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The factory hands out a reference to the fixture's member, not a new window, so the
        // fields can still be read after the run has unloaded it. The lambda captures this and is
        // usable only while the fixture lives.
        output::setSendingWindowFactory([this]() -> output::SendingWindow& { return window; });
        call.mail = true;
        // Destination 2 sends the report to a file, which the mail step can then attach.
        call.destino = 2;
    }

    QString file(const QString& name) const { return QDir(mailFolder()).filePath(name); }
    // The rows of this program's saved recipient, subject and message.
    static QString defaultRows()
    {
        // Starts at FROM so that the same text completes both a SELECT COUNT(*) and a DELETE. The
        // three-argument arg() fills the places in one pass, so a percent sign inside a key would
        // not be taken for another place.
        return QStringLiteral("FROM TA_CONFIGURACION WHERE CLAVE IN ('%1', '%2', '%3')")
            .arg(key("EMAIL_PARA"), key("EMAIL_ASUNTO"), key("EMAIL_MENSAJE"));
    }
    // Gives 3 once a run has stored recipient, subject and message, and 0 when it stopped before
    // saving.
    long savedDefaults() { return long(scalar(QStringLiteral("SELECT COUNT(*) ") + defaultRows()).toInt64()); }
    // The program name is part of the key, so programs sharing the configuration table keep
    // separate mail defaults.
    static QString key(const char* stem) { return QString::fromLatin1(stem) + core::programName(); }

    RecordingSendingWindow window;
    ReportCall call;
};

// With no format put by the test, the run leaves two files, 090507.RPT and 090507.PDF, and
// attaches the second.
TEST_F(MailRunTest, BlankFormatExportsTheReportFileAndAttachesItsPdf)
{
    call.run();

    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("090507.RPT"))).isFile());
    const QString pdf = file(QStringLiteral("090507.PDF"));
    const QString text = report_test::pdfText(pdf);
    EXPECT_TRUE(text.contains(u"Reportes de Caja")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"TOTAL GENERAL (20 movimientos)"));
    // The path is handed over twice, in the window's attachment text and in its variables, and
    // both must agree.
    EXPECT_EQ(window.txtAttach, pdf);
    EXPECT_EQ(window.variables.archAdjunto, pdf);
    // Each level of the folder is the user's alone.
    for (QString level = mailFolder(); level != tempFolder(); level = QFileInfo(level).path())
        EXPECT_EQ(QFileInfo(level).permissions() & 0x0077, 0) << level.toStdString();
}

// One configured format and what it must produce. The members point to string literals, which
// outlive the test registration.
struct FormatCase {
    const char* name;
    const char16_t* configured;
    const char16_t* attachment;
    // Expected file type on the report control, which is not always that of the attachment: the
    // PDF row expects 7, the same as the saved document.
    std::int32_t exportType;
    // First bytes of the attached file, so a file with the right extension and the wrong contents
    // still fails.
    const char* startsWith;
};

// Takes the parameter through WithParamInterface because the fixture base already brings in the
// gtest test class.
class MailFormat : public MailRunTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(MailFormat, AttachesTheExportOfTheConfiguredFormat)
{
    putConfig(QStringLiteral("eMail_formatoadjunto"), QString::fromUtf16(GetParam().configured));
    call.run();
    const QString attachment = file(QString::fromUtf16(GetParam().attachment));
    EXPECT_EQ(window.txtAttach, attachment);
    EXPECT_TRUE(bytes(attachment).startsWith(GetParam().startsWith)) << attachment.toStdString();
    EXPECT_EQ(RT_Crystal2::CrystalReport1().settings().printFileType, GetParam().exportType);
}

// The extension follows the configured text, trimmed but with its case kept: " pdf " gives
// 090507.pdf and "HTM" gives 090507.HTM. The exception is "xls", which becomes 090507.xlsx with
// type 25. The names become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Formats, MailFormat,
                         ::testing::Values(FormatCase{"LowerCasePdf", u" pdf ", u"090507.pdf", 7, "%PDF"},
                                           FormatCase{"Html", u"html", u"090507.html", 22, "<"},
                                           FormatCase{"Htm", u"HTM", u"090507.HTM", 22, "<"},
                                           FormatCase{"Rtf", u"RTF", u"090507.RTF", 15, "{\\rtf1"},
                                           FormatCase{"Spreadsheet", u"xls", u"090507.xlsx", 25, "PK"},
                                           FormatCase{"SavedDocument", u"RPT", u"090507.RPT", 7, "<?xml"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "DOC" maps to no export type, so the type stays 0 and the export reports error 30005. Abort ends
// the run before the window is loaded and before anything is saved.
TEST_F(MailRunTest, AnUnknownFormatIsTheRunsErrorAndAbortShowsNoWindow)
{
    putConfig(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("DOC"));
    prompter
        .expectMsgBox(ErrorTitle,
                      QStringLiteral("Ha ocurrido el siguiente error: 30005 Tipo de exportación 0 no "
                                     "soportado ContErr% = 0"))
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbAbort);
    call.run();
    // The file name is built from the configured text before the type is refused, so the control
    // already holds the .DOC name.
    EXPECT_EQ(RT_Crystal2::CrystalReport1().settings().printFileName, file(QStringLiteral("090507.DOC")));
    EXPECT_TRUE(window.events.isEmpty());
    EXPECT_EQ(savedDefaults(), 0);
}

TEST_F(MailRunTest, TheWindowGetsTheDefaultsTheSenderAndTheAttachment)
{
    putConfig(QStringLiteral("email_de"), QStringLiteral("  caja@demo.com  "));
    putConfig(key("EMAIL_PARA"), QStringLiteral("contador@demo.com"));
    putConfig(key("EMAIL_ASUNTO"), QStringLiteral("Caja de mayo"));
    // The message goes in the third argument with the second left empty: it is kept in VALORAUX,
    // while recipient and subject are kept in VALOR.
    putConfig(key("EMAIL_MENSAJE"), QString(), QStringLiteral("Adjunto la caja."));
    // Seeds a recognisable old name, so the snapshot taken at load can tell whether the new
    // attachment was set too early.
    window.variables.archAdjunto = QStringLiteral("anterior.pdf");
    // With an empty title the run falls back to the program name and also writes it back into the
    // caller's argument, as the last check of this run shows.
    call.titulo.clear();
    call.run();

    EXPECT_EQ(window.events, (QStringList{u"load"_qs, u"modal"_qs, u"unload"_qs}));
    EXPECT_TRUE(window.atLoad.MostrarAntes);
    EXPECT_TRUE(window.atLoad.ArchivoWeb.isEmpty() && window.atLoad.TC.isEmpty()
                && window.atLoad.idcomprobante.isEmpty() && window.atLoad.Cuenta.isEmpty());
    EXPECT_EQ(window.atLoad.archAdjunto, QStringLiteral("anterior.pdf")); // the attachment comes after the load
    EXPECT_EQ(window.text(0), QStringLiteral("caja@demo.com"));
    EXPECT_EQ(window.text(1), QStringLiteral("contador@demo.com"));
    EXPECT_EQ(window.text(2), QStringLiteral("Caja de mayo"));
    EXPECT_EQ(window.mensaje, QStringLiteral("Adjunto la caja."));
    EXPECT_EQ(window.heights.at(3), 5460);
    EXPECT_FALSE(window.webBrowserVisible);
    EXPECT_EQ(window.chkAutomatico, 0);
    EXPECT_EQ(window.caption, core::programName());
    EXPECT_EQ(call.titulo, core::programName());

    // The user's own sender name wins over the general one.
    execute(QStringLiteral("UPDATE TA_USUARIOS SET EMAIL_NOMBRE = 'Ana <ana@demo.com>' WHERE NOMBRE = 'ANA'"));
    // The first run filled titulo with the program name, so a title must be given again to see it
    // reach the caption.
    call.titulo = QStringLiteral("Reportes de Caja");
    call.run();
    EXPECT_EQ(window.text(0), QStringLiteral("Ana <ana@demo.com>"));
    EXPECT_EQ(window.caption, QStringLiteral("Reportes de Caja"));
}

TEST_F(MailRunTest, WithoutAGeneralSenderTheWindowKeepsItsAccountsAddress)
{
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'email_de'"));
    // Sender the recording window puts in its own field while loading. The run must leave it there
    // when the configuration has no sender.
    window.deAtLoad = QStringLiteral("admin.demo.comercial@gmail.com");
    call.run();
    EXPECT_EQ(window.text(0), QStringLiteral("admin.demo.comercial@gmail.com"));

    // A row holding just blanks counts as no sender; copying it would wipe the address the window
    // loaded.
    putConfig(QStringLiteral("email_de"), QStringLiteral("   "));
    call.run();
    EXPECT_EQ(window.text(0), QStringLiteral("admin.demo.comercial@gmail.com"));
}

TEST_F(MailRunTest, WhatTheWindowHandsBackIsSavedForTheNextRun)
{
    putConfig(key("EMAIL_MENSAJE"), QString(), QStringLiteral("Mensaje anterior"));
    // The hook plays the user: it edits the fields while the window is shown and then closes it.
    // The edits must come before unload().
    window.onShown = [](RecordingSendingWindow& w) {
        w.txtfields()[1]->setText(QStringLiteral(" gerencia@demo.com "));
        w.txtfields()[2]->setText(QStringLiteral("Cierre"));
        w.mensaje = QStringLiteral("Nuevo mensaje");
        w.unload();
    };
    call.run();
    // The blanks typed around the address are gone in the stored value.
    EXPECT_EQ(configColumn(key("EMAIL_PARA"), QStringLiteral("VALOR")).toText(), QStringLiteral("gerencia@demo.com"));
    EXPECT_EQ(configColumn(key("EMAIL_ASUNTO"), QStringLiteral("VALOR")).toText(), QStringLiteral("Cierre"));
    EXPECT_EQ(configColumn(key("EMAIL_MENSAJE"), QStringLiteral("VALORAUX")).toText(), QStringLiteral("Nuevo mensaje"));

    // An emptied message leaves the stored one, so the next run shows it again.
    window.onShown = [](RecordingSendingWindow& w) {
        w.mensaje.clear();
        w.unload();
    };
    call.run();
    EXPECT_EQ(configColumn(key("EMAIL_MENSAJE"), QStringLiteral("VALORAUX")).toText(), QStringLiteral("Nuevo mensaje"));
    // The message row's VALOR stays blank; trimmed() accepts an empty value as well as one made of
    // spaces.
    EXPECT_EQ(configColumn(key("EMAIL_MENSAJE"), QStringLiteral("VALOR")).toText().trimmed(), QString());
}

TEST_F(MailRunTest, AfterAnAutomaticSendTheWindowOpensModelessAndSendsAtOnce)
{
    struct Case {
        std::int16_t modo;
        QStringList events;
        int chk;
        bool mostrarAntes;
    };
    // Mode 1 comes first on purpose: modes 2 and 0 then show that the check box returns to 0 and
    // MostrarAntes to true on the same window.
    for (const Case& c : {Case{1, {u"load"_qs, u"modeless"_qs, u"send"_qs, u"unload"_qs}, 1, false},
                          Case{2, {u"load"_qs, u"modal"_qs, u"unload"_qs}, 0, true},
                          Case{0, {u"load"_qs, u"modal"_qs, u"unload"_qs}, 0, true}}) {
        // The window gathers events over the whole loop, so each pass starts from an empty list.
        window.events.clear();
        eMailAux::gModoEnvio = c.modo;
        call.run();
        EXPECT_EQ(window.events, c.events) << c.modo;
        EXPECT_EQ(window.chkAutomatico, c.chk) << c.modo;
        EXPECT_EQ(window.variables.MostrarAntes, c.mostrarAntes) << c.modo;
    }
}

TEST_F(MailRunTest, AMissingReportFileIgnoredStillHandsOnAndAbortedDoesNot)
{
    call.reporte = QStringLiteral("RP_CobrVdorCptes");
    // The boxes appear in this order: the failed export first, then, because it is ignored, the
    // notice that 090507.RPT is not there to attach.
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("Ha ocurrido el siguiente error: 30001 ")).answer(ui::vbIgnore);
    prompter
        .expectMsgBox(QStringLiteral("Aviso al Operador!!!"),
                      QStringLiteral("No se encontró el Reporte: \r\n") + file(QStringLiteral("090507.RPT")))
        .buttons(ui::vbInformation);
    call.run();
    EXPECT_EQ(window.events, (QStringList{u"load"_qs, u"modal"_qs, u"unload"_qs}));
    // The window still gets the PDF's path although no such file was written, and the three
    // defaults are saved all the same.
    EXPECT_EQ(window.txtAttach, file(QStringLiteral("090507.PDF")));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("090507.PDF"))));
    EXPECT_EQ(savedDefaults(), 3);

    // Removes the rows of the ignored run, so the final count of 0 speaks for the aborted run
    // alone.
    execute(QStringLiteral("DELETE ") + defaultRows());
    window.events.clear();
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("Ha ocurrido el siguiente error: 30001 ")).answer(ui::vbAbort);
    call.run();
    EXPECT_TRUE(window.events.isEmpty());
    EXPECT_EQ(savedDefaults(), 0);
}

TEST_F(MailRunTest, WithoutASendingWindowTheUserIsToldWhereTheFileIs)
{
    // An empty factory replaces the one from SetUp. The export still happens and the box gives its
    // path, but with no window to hand fields back nothing is saved.
    output::setSendingWindowFactory({});
    prompter
        .expectMsgBox(ErrorTitle,
                      QStringLiteral("El envío por correo no está disponible. El archivo quedó en ")
                          + file(QStringLiteral("090507.PDF")))
        .buttons(ui::vbInformation);
    call.run();
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("090507.PDF"))).isFile());
    EXPECT_EQ(savedDefaults(), 0);
}

TEST_F(MailRunTest, ALevelThatCannotBeMadeIsTheRunsError)
{
    // A file stands where the ENVIOS folder goes: it is left alone and the next level fails.
    ASSERT_TRUE(QDir().mkpath(tempFolder() + QStringLiteral("/E-MAILS")));
    QFile blocker(tempFolder() + QStringLiteral("/E-MAILS/ENVIOS"));
    // Opening for writing creates the empty file, which takes the folder's name before the run
    // tries to make it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("Ha ocurrido el siguiente error: 75 ")).answer(ui::vbAbort);
    call.run();
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
    EXPECT_TRUE(window.events.isEmpty());
}

} // namespace
