/*
 * Checks how an error becomes a message box, an answer and a line in ZRERR.LOG. The fixture points
 * TEMP and TMP at a private folder and holds the clock still, so that whole log lines can be
 * compared byte for byte. Each test queues the boxes it expects, with their answers, before it
 * reports an error, because the report asks and logs within the same call. One group of rows calls
 * db::showAndLogError with an explicit log path; the other tests go through
 * ModGlobal::ReportaError, which finds the log folder itself.
 */
#include "db/db_dll.h"
#include "db/error_report.h"
#include "db/report_error.h"

#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using db::ErrorReporter;

// Takes UTF-16 literals, so accented letters do not depend on the compiler's narrow character set.
QString q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// TEMP and TMP set to a folder of the test; the clock stands at 05/03/2024 09:07:04.
class ErrorReportTest : public ::testing::Test {
protected:
    // Both are set because the log goes to TMP only while TEMP is not blank; the LogFolder rows
    // cover the other combinations.
    ErrorReportTest() { env.set(QStringLiteral("TEMP"), tmp.path()).set(QStringLiteral("TMP"), tmp.path()); }

    QString tmpLog() const { return tmp.filePath(QStringLiteral("ZRERR.LOG")); }

    QTemporaryDir tmp;
    // The fallback folder, kept apart from tmp so that a test can tell which of the two received
    // the log. It must stay declared before folders, whose initializer reads its path.
    QTemporaryDir suiteTemp;
    sys::ScopedFolders folders{{.temp = suiteTemp.path()}};
    FakeEnvironment env;
    // 5 March 2024. The log writes the month first, so its lines begin with 03-05-2024.
    FakeClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 4))};
    ScriptedPrompter prompter;
};

struct AnswerRow {
    const char* name;
    // Decides the number that ends the box title and the spelling of the logged answer.
    ErrorReporter reporter;
    int buttons;
    int answer;
    // It starts with the last letter of that word, since one reporter writes a plain o and the
    // other an accented one (byte F3).
    const char* logged; // Windows-1252 bytes after "Respondi"
};

void PrintTo(const AnswerRow& row, std::ostream* os)
{
    *os << row.name;
}

class AnswersAreLogged : public ErrorReportTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(AnswersAreLogged, WithTheReportersSpelling)
{
    const AnswerRow& row = GetParam();
    const bool module = row.reporter == ErrorReporter::ReportaError;
    // The titles differ only in the closing 2 or 5; the trailing blank is part of the title.
    const QString title = module ? q(u"Microsoft OLE DB Provider - Cobranzas Aviso al operador!!! - 2 ")
                                 : q(u"Microsoft OLE DB Provider - Cobranzas Aviso al operador!!! - 5 ");
    prompter.expectMsgBox(title, q(u"Ha ocurrido el Siguiente Error (-2147217900) Sintaxis incorrecta"))
        .buttons(row.buttons)
        .answer(row.answer);

    // The description has two blanks on each side; neither the box nor the log line may keep them.
    const core::VbError error(-2147217900, QStringLiteral("  Sintaxis incorrecta  "),
                              QStringLiteral("Microsoft OLE DB Provider"));
    EXPECT_EQ(db::showAndLogError(error, row.buttons, QStringLiteral("Cobranzas"), row.reporter, tmpLog()), row.answer);

    // Built as bytes, not as a QString, because the accented answers are single Windows-1252
    // bytes: "db yes" ends in F3, " : S", ED, while "yes" ends in plain "o : Si".
    const QByteArray expected = QByteArray("03-05-2024 09:07:04 Rutina: - Cobranzas Mensaje Ha ocurrido el Siguiente "
                                           "Error (-2147217900) Sintaxis incorrecta Respondi")
        + row.logged + "\r\n";
    EXPECT_EQ(readBytes(tmpLog()), expected);
    // An expected box may give just part of the text, so the full message is compared here.
    EXPECT_EQ(prompter.messages(), QStringList{q(u"Ha ocurrido el Siguiente Error (-2147217900) Sintaxis incorrecta")});
}

constexpr int AbortRetryIgnore = ui::vbAbortRetryIgnore + ui::vbCritical;

// Different button sets lead to the same wording for an answer, with or without an icon added. An
// OK answer has no word of its own: the line stops after the colon and its blank.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnswersAreLogged,
    ::testing::Values(
        AnswerRow{"retry", ErrorReporter::ReportaError, AbortRetryIgnore, ui::vbRetry, "o : Reintentar"},
        AnswerRow{"ignore", ErrorReporter::ReportaError, AbortRetryIgnore, ui::vbIgnore, "o : Ignorar"},
        AnswerRow{"abort", ErrorReporter::ReportaError, AbortRetryIgnore, ui::vbAbort, "o : Abortar"},
        AnswerRow{"cancel", ErrorReporter::ReportaError, ui::vbRetryCancel, ui::vbCancel, "o : Cancelar"},
        AnswerRow{"yes", ErrorReporter::ReportaError, ui::vbYesNo, ui::vbYes, "o : Si"},
        AnswerRow{"no", ErrorReporter::ReportaError, ui::vbYesNo + ui::vbQuestion, ui::vbNo, "o : No"},
        AnswerRow{"ok", ErrorReporter::ReportaError, ui::vbOKOnly, ui::vbOK, "o : "},
        AnswerRow{"db retry", ErrorReporter::TratamientoErrores, AbortRetryIgnore, ui::vbRetry, "\xF3 : Reintentar"},
        AnswerRow{"db cancel", ErrorReporter::TratamientoErrores, ui::vbOKCancel, ui::vbCancel, "\xF3 : Cancelar"},
        AnswerRow{"db yes", ErrorReporter::TratamientoErrores, ui::vbYesNoCancel, ui::vbYes, "\xF3 : S\xED"},
        AnswerRow{"db no", ErrorReporter::TratamientoErrores, ui::vbYesNo, ui::vbNo, "\xF3 : No"},
        AnswerRow{"db ok", ErrorReporter::TratamientoErrores, ui::vbOKOnly + ui::vbExclamation, ui::vbOK, "\xF3 : "}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "db retry"
        // becomes db_retry.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// An omitted routine and an empty one are not the same: the first gives no dash in the title or
// the log, the second gives a dash with nothing after it.
TEST_F(ErrorReportTest, LinesAreAppendedWithoutARoutineWhenNoneIsGiven)
{
    // No buttons are passed in the call below, so this also fixes the default set.
    prompter.expectMsgBox(u"Conexión Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (3709) ")
        .buttons(AbortRetryIgnore)
        .answer(ui::vbIgnore);
    prompter.expectMsgBox(u"Conexión -  Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (5) Llamada")
        .answer(ui::vbAbort);

    EXPECT_EQ(ModGlobal::ReportaError(core::VbError(3709, QString(), q(u"Conexión"))), ui::vbIgnore);
    // Milliseconds: 61 seconds take the clock from 09:07:04 to 09:08:05, the time of the second
    // line.
    clock.advance(61'000);
    EXPECT_EQ(
        ModGlobal::ReportaError(core::VbError(5, q(u"Llamada inválida"), q(u"Conexión")), std::nullopt, QString()),
        ui::vbAbort);

    EXPECT_EQ(
        readBytes(tmpLog()),
        QByteArray("03-05-2024 09:07:04 Rutina:  Mensaje Ha ocurrido el Siguiente Error (3709) Respondio : Ignorar\r\n"
                   "03-05-2024 09:08:05 Rutina: - Mensaje Ha ocurrido el Siguiente Error (5) Llamada inv\xE1lida "
                   "Respondio : Abortar\r\n"));
}

// Secrets are masked both by value, wherever the current password appears, and by position, after
// Pwd= or Password=.
TEST_F(ErrorReportTest, PasswordsReachNeitherTheBoxNorTheLog)
{
    // Stored with capitals while the message has it in lower case, so the match must ignore case.
    // The semicolon shows that masking does not stop at a separator.
    ModGlobal::gDB().gUserPassWord = q(u"Clave;Secreta");
    prompter
        .expectMsgBox(u"ADODB Aviso al operador!!! - 2 ",
                      u"Ha ocurrido el Siguiente Error (5) Fallo (Pwd=***) con ***, Password=*** y PWD=***")
        .answer(ui::vbIgnore);
    ModGlobal::ReportaError(
        core::VbError(5, q(u"Fallo (Pwd=x;y) con clave;secreta, Password={a;b} y PWD=se;creto"), q(u"ADODB")));
    // The object outlives this test; a password left in it would be masked in the messages of
    // later ones.
    ModGlobal::gDB().gUserPassWord.clear();
    const QByteArray log = readBytes(tmpLog());
    // The pieces after a semicolon, such as "creto", would survive if a value were cut at that
    // point.
    for (const char* secret : {"Clave", "clave", "creto", "x;y", "a;b"})
        EXPECT_FALSE(log.contains(secret)) << secret << ": " << log.toStdString();
    EXPECT_TRUE(log.contains("Fallo (Pwd=***)")) << log.toStdString();
}

TEST_F(ErrorReportTest, ErrorZeroShowsNothingButLeavesTheLogFile)
{
    // Error number 0 means nothing to report: the result is 0, yet the log file has been created,
    // empty.
    EXPECT_EQ(ModGlobal::ReportaError(core::VbError(0, QStringLiteral("nada"))), 0);
    EXPECT_TRUE(QFile::exists(tmpLog()));
    EXPECT_EQ(readBytes(tmpLog()), QByteArray());

    // With a log already there, the same call must leave its content as it was.
    writeBytes(tmpLog(), "earlier line\r\n");
    EXPECT_EQ(ModGlobal::ReportaError(core::VbError(0, {}), ui::vbYesNo, QStringLiteral("X")), 0);
    EXPECT_EQ(readBytes(tmpLog()), QByteArray("earlier line\r\n"));
    EXPECT_TRUE(prompter.prompts().empty());
}

struct FolderRow {
    const char* name;
    const char16_t* temp;
    const char16_t* tmp; // "*" stands for the test's TMP folder
    bool inTmp;          // else in the suite library's temporary folder
};

void PrintTo(const FolderRow& row, std::ostream* os)
{
    *os << row.name;
}

class LogFolder : public ErrorReportTest, public ::testing::WithParamInterface<FolderRow> {};

TEST_P(LogFolder, FollowsTempAndTmp)
{
    const FolderRow& row = GetParam();
    // The blanks around the path check that TMP is trimmed before use.
    const QString tmpValue = q(row.tmp) == u"*" ? QStringLiteral("  ") + tmp.path() + u' ' : q(row.tmp);
    env.set(QStringLiteral("TEMP"), q(row.temp)).set(QStringLiteral("TMP"), tmpValue);
    // A piece of the message is enough here, as these rows are about the folder.
    prompter.expectMsgBox(u"src - R Aviso al operador!!! - 2 ", u"(7)").answer(ui::vbRetry);

    EXPECT_EQ(ModGlobal::ReportaError(core::VbError(7, QStringLiteral("Memoria"), QStringLiteral("src")), std::nullopt,
                                      QStringLiteral("R")),
              ui::vbRetry);

    const QString suiteLog = QDir(suiteTemp.path()).filePath(QStringLiteral("ZRERR.LOG"));
    // Both places are checked, so a log written twice or in the wrong folder fails.
    EXPECT_EQ(QFile::exists(tmpLog()), row.inTmp);
    EXPECT_EQ(QFile::exists(suiteLog), !row.inTmp);
    EXPECT_TRUE(readBytes(row.inTmp ? tmpLog() : suiteLog).endsWith("Respondio : Reintentar\r\n"));
}

// TEMP only decides whether TMP is looked at: C:\Temp itself never receives the log, and a blank
// TEMP sends it to the fallback even when TMP is good.
INSTANTIATE_TEST_SUITE_P(Rows, LogFolder,
                         ::testing::Values(FolderRow{"temp_set_goes_to_tmp", u"C:\\Temp", u"*", true},
                                           FolderRow{"temp_set_tmp_blank", u"C:\\Temp", u"   ", false},
                                           FolderRow{"temp_blank_tmp_set", u" ", u"*", false},
                                           FolderRow{"both_missing", u"", u"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Failing to write the log must not cost the user the question, nor the caller the answer.
TEST_F(ErrorReportTest, AnUnusableLogFolderStillAsksAndAnswers)
{
    env.set(QStringLiteral("TMP"), tmp.filePath(QStringLiteral("missing/folder")));
    prompter
        .expectMsgBox(u" - Grabar Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (75) Error de acceso")
        .answer(ui::vbIgnore);

    EXPECT_EQ(ModGlobal::ReportaError(core::VbError(75, QStringLiteral("Error de acceso")), std::nullopt,
                                      QStringLiteral("Grabar")),
              ui::vbIgnore);
    // The absent folder is not created on the way.
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("missing"))));
}

} // namespace
