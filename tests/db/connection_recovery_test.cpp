/*
 * Drives what happens when a statement meets a lost connection: one silent attempt to reconnect,
 * then a question, then either the end of the program or series of attempts in a window with a
 * progress bar. Losses are simulated by arming a number of failures on the main connection, and
 * each attempt uses one up, so the remaining count tells how many were made. The fake clock adds
 * up the waiting time, and the end of the program arrives as an exception. Further tests cover
 * errors that are not a lost connection, and where and how errors are logged.
 */
#include "db_fixture.h"

#include "db/frm_reconectar.h"

#include "platform/ado/constants.h"
#include "platform/sys/folders.h"
#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"

#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The server name in brackets is the one that openMain() sets, so the two have to change together.
const QString Question = QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (SRV01) \r\n\r\n¿Querés que intentemos "
                                        "reconectar (Sí) \r\no cerrar la aplicación (No)?");
const QString QuestionTitle = QStringLiteral("Conexión a la base de datos");

// Returns null when no such window is on screen, which the tests also use to check that it has
// gone away.
frmReconectar* visibleReconnectWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmReconectar*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// Watches the reconnect window while the series runs (a zero timer fires whenever window messages run)
// and records each attempt's progress and "Reintentar" state; `act` may press its buttons.
class ReconnectWatcher {
public:
    explicit ReconnectWatcher(std::function<void(frmReconectar&, int percent)> act = {}) : act_(std::move(act))
    {
        timer_.setInterval(0);
        // The lambda uses this object, and the timer is a member, so the calls stop when the
        // watcher is destroyed. The watcher must outlive the query it observes.
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    std::vector<std::pair<int, bool>> attempts;

private:
    void look()
    {
        frmReconectar* window = visibleReconnectWindow();
        if (!window)
            return;
        // Both widgets are looked up by object name, so renaming them in the window means changing
        // these strings as well.
        const int percent = window->findChild<QProgressBar*>(QStringLiteral("prgIntentos"))->value();
        const bool retry = window->findChild<QPushButton*>(QStringLiteral("CmdReintentar"))->isEnabled();
        // Zero means that no attempt has been made yet. The timer fires many times during one
        // attempt, so a pair equal to the last one is skipped: 30 and false seen fifty times gives
        // one entry.
        if (percent == 0 || (!attempts.empty() && attempts.back() == std::pair{percent, retry}))
            return;
        // Recorded before the callback runs, so the attempt at which a button is pressed is
        // counted too.
        attempts.emplace_back(percent, retry);
        if (act_)
            act_(*window, percent);
    }

    std::function<void(frmReconectar&, int)> act_;
    QTimer timer_;
};

// A window of the program that must not be asked to close when the program ends.
class OtherWindow : public QWidget {
public:
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted first and then passed on, so the window reacts to a close as an ordinary one
        // does.
        ++closeEvents;
        QWidget::closeEvent(event);
    }
};

class ConnectionRecovery : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }

    DB_Dll& db() { return ModGlobal::gDB(); }
    ado::FaultInjector& faults() { return db().gCnn->faultInjector(); }
    QString dataLog() const { return QDir(data.path()).filePath(QStringLiteral("ZRERR.LOG")); }

    // Opens a query on the main connection; the recordset is open when the step finally ran.
    bool query()
    {
        // Starts from a new record set; otherwise one left open by an earlier call would make a
        // failed query look like a success.
        rows = ado::Recordset();
        db().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM TA_CAJAS"), rows);
        return rows.State() == ado::adStateOpen;
    }

    QTemporaryDir data;
    // Points the data folder at the temporary one, where dataLog() expects ZRERR.LOG. It reads the
    // path of the member above, which therefore has to be declared first.
    sys::ScopedFolders folders{{.data = data.path()}};
    FakeClock clock{QDateTime(QDate(2024, 11, 2), QTime(18, 5, 9))};
    ado::Recordset rows;
};

TEST_F(ConnectionRecovery, OtherErrorsAreNotALostConnection)
{
    // The title starts with the source of the error and the name of the routine, and this box is
    // the only one expected.
    prompter.expectMsgBox(QStringLiteral("SQLite - AbrirRecordset Aviso al operador!!!"), QStringLiteral("NO_EXISTE"))
        .answer(ui::vbAbort);
    db().AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rows);
    EXPECT_EQ(faults().remaining(), 0);
    // Between attempts in the window the clock is made to wait, so zero means that no series was
    // started.
    EXPECT_EQ(clock.slept(), 0);
}

TEST_F(ConnectionRecovery, AnUnspecifiedStatementErrorIsShownOnceWithoutReconnecting)
{
    prompter.expectMsgBox(QStringLiteral("SQLite - AbrirRecordset Aviso al operador!!!"), QStringLiteral("ambiguous"))
        .answer(ui::vbAbort);
    db().AbrirRecordset(QStringLiteral("SELECT IDCAJAS FROM TA_CAJAS a, TA_CAJAS b"), rows);
    EXPECT_NE(rows.State(), ado::adStateOpen);
    EXPECT_EQ(clock.slept(), 0);
    EXPECT_FALSE(QFile::exists(dataLog())) << "no program end was recorded";
}

TEST_F(ConnectionRecovery, ALostConnectionThatComesBackAtOnceRunsTheStepAgainSilently)
{
    // Three losses in a row, each cured by the silent attempt. If the attempt counter were not
    // reset after a recovery, a later round would bring up the question.
    for (int round = 0; round < 3; ++round) {
        faults().failNext(1, ado::nativeLostConnection);
        EXPECT_TRUE(query());
    }
    EXPECT_EQ(rows(0).Value(), scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TA_CAJAS")));
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_FALSE(QFile::exists(dataLog()));
}

TEST_F(ConnectionRecovery, NoEndsTheProgramThroughTheHookWithoutClosingWindows)
{
    OtherWindow other;
    other.show();
    // The first failure hits the query and the second the silent attempt, so the question follows
    // at once.
    faults().failNext(2, ado::nativeLostConnection);
    prompter.expectMsgBox(QuestionTitle, Question).buttons(ui::vbYesNo + ui::vbCritical).answer(ui::vbNo);

    // The end of the program surfaces as an exception in the tests, which lets the state left
    // behind be inspected.
    EXPECT_THROW(query(), sys::ProgramEnded);

    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(other.closeEvents, 0);
    EXPECT_EQ(db().gCnn->State(), ado::adStateClosed);
    EXPECT_FALSE(db().gOpenFlag);
    // The log is written with one byte per accented letter (D3 is Ó, F3 is ó) and with the month
    // first, so 2 November is 11-02-2024.
    EXPECT_EQ(readBytes(dataLog()),
              QByteArray("11-02-2024 18:05:09 Rutina: - AbrirRecordset Mensaje Fin del programa: SE PERDI\xD3 LA "
                         "CONEXION CON EL SERVIDOR. (SRV01) Respondi\xF3 : No\r\n"));
}

TEST_F(ConnectionRecovery, YesTriesInSeriesOfTenUntilTheConnectionIsBack)
{
    // The failing open and the silent attempt, then twelve attempts in the window; the thirteenth gets through.
    faults().failNext(14, ado::nativeLostConnection);
    prompter.expectMsgBox(QuestionTitle, Question).answer(ui::vbYes);
    ReconnectWatcher watcher;

    EXPECT_TRUE(query());

    std::vector<std::pair<int, bool>> expected;
    // Every attempt adds 10 percent. The retry button is enabled only at the tenth, and the next
    // series then starts again at 10 with the button disabled.
    for (int i = 1; i <= 10; ++i)
        expected.emplace_back(i * 10, i == 10);
    expected.insert(expected.end(), {{10, false}, {20, false}, {30, false}});
    EXPECT_EQ(watcher.attempts, expected);
    // Thirteen attempts were seen but only twelve waits of 500: the attempt that gets through is
    // not followed by one.
    EXPECT_EQ(clock.slept(), 12 * 500);
    EXPECT_EQ(visibleReconnectWindow(), nullptr);
    EXPECT_TRUE(db().gOpenFlag);

    // Coming back reset the counter: the next loss is again tried silently first.
    faults().failNext(1, ado::nativeLostConnection);
    EXPECT_TRUE(query());
    EXPECT_EQ(prompter.prompts().size(), 1u);
}

TEST_F(ConnectionRecovery, CerrarSistemaEndsTheProgramAtTheNextAttempt)
{
    // Far more failures than the test uses up, so the connection cannot come back by itself.
    faults().failNext(100, ado::nativeLostConnection);
    prompter.expectMsgBox(QuestionTitle, Question).answer(ui::vbYes);
    ReconnectWatcher watcher([](frmReconectar& window, int percent) {
        // Pressed at the third attempt. The click does not interrupt anything at once; the series
        // ends before a fourth attempt is made.
        if (percent == 30)
            window.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
    });

    EXPECT_THROW(query(), sys::ProgramEnded);

    EXPECT_EQ(watcher.attempts.size(), 3u);
    // Two failures went to the query and the silent attempt and three to the window, which leaves
    // 95.
    EXPECT_EQ(faults().remaining(), 100 - 2 - 3);
    EXPECT_EQ(clock.slept(), 3 * 500);
    EXPECT_EQ(visibleReconnectWindow(), nullptr);
    // No answer follows the colon here, because the program was ended by the button and not by a
    // reply to a question.
    EXPECT_TRUE(
        readBytes(dataLog()).endsWith("Rutina: - AbrirRecordset Mensaje Fin del programa: SE PERDI\xD3 LA CONEXION "
                                      "CON EL SERVIDOR. (SRV01) Cerrar Sistema Respondi\xF3 : \r\n"));
}

TEST_F(ConnectionRecovery, AStatementErrorWithoutADiagnosticOfTheLinkIsNoLostConnection)
{
    // The failing statement's diagnostics go to the other connection: the main one carries none.
    ado::Connection other;
    other.Open(db().gCnn->ConnectionString());
    prompter.expectMsgBox(QStringLiteral("SQLite - AbrirRecordset Aviso al operador!!!"), QStringLiteral("ambiguous"))
        .answer(ui::vbAbort);
    // The last argument makes the query run on the second connection instead of the main one.
    db().AbrirRecordset(QStringLiteral("SELECT IDCAJAS FROM TA_CAJAS a, TA_CAJAS b"), rows, &other);
    EXPECT_NE(rows.State(), ado::adStateOpen);
    EXPECT_EQ(clock.slept(), 0);
    // The main connection has to remain marked as open, since the failure was not its own.
    EXPECT_TRUE(db().gOpenFlag);
    EXPECT_FALSE(QFile::exists(dataLog())) << "no program end was recorded";
}

TEST_F(ConnectionRecovery, UnderAModalWindowTheReconnectWindowStaysOnTopAndCerrarSistemaWorks)
{
    QDialog modal;
    faults().failNext(100, ado::nativeLostConnection);
    prompter.expectMsgBox(QuestionTitle, Question).answer(ui::vbYes);
    QWidget* ownerSeen = nullptr;
    bool onTop = false;
    ReconnectWatcher watcher([&](frmReconectar& window, int percent) {
        if (percent != 20)
            return;
        ownerSeen = window.parentWidget();
        onTop = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // Sends mouse events instead of calling click(), so the test also covers whether the
        // button can be reached while another window is modal.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    bool ended = false;
    // Queued so that the query runs inside the event loop of the modal window, after exec() has
    // started.
    QTimer::singleShot(0, &modal, [&] {
        try {
            // The exception is caught within the callback, because Qt does not support exceptions
            // passing through its event loop.
            query();
        } catch (const sys::ProgramEnded&) {
            ended = true;
        }
        // Reached on both paths; without it exec() would never return.
        modal.done(0);
    });

    modal.exec();

    EXPECT_TRUE(ended);
    // The reconnect window has to be owned by the active modal window, or the modal one would
    // block its buttons.
    EXPECT_EQ(ownerSeen, &modal);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(watcher.attempts.size(), 2u) << "the click took effect at the next attempt";
}

// Runs `during` when the lost-connection question comes up, before it is answered.
class PrompterWithInterruption : public ScriptedPrompter {
public:
    std::function<void()> during;

    int msgBox(const QString& text, int buttons, const QString& title) override
    {
        // The callback is emptied before it runs, so a question raised from inside it would not
        // start it a second time.
        if (title == QuestionTitle && during)
            std::exchange(during, {})();
        return ScriptedPrompter::msgBox(text, buttons, title);
    }
};

TEST_F(ConnectionRecovery, ALossMetWhileTheQuestionIsOnScreenIsReportedTheUsualWay)
{
    PrompterWithInterruption interrupting;
    faults().failNext(100, ado::nativeLostConnection);
    int remainingDuringQuestion = 0;
    interrupting.during = [&] {
        const int before = faults().remaining();
        // Called while the outer recovery is still waiting for its answer, this must return false
        // and not open a second question.
        EXPECT_FALSE(db().AsegurarConexion());
        // Its own silent attempt was made; then the suite's box, not a second question.
        EXPECT_EQ(before - faults().remaining(), 2);
        remainingDuringQuestion = faults().remaining();
    };
    // The boxes are announced in the order they appear: the error box comes from the interruption,
    // which runs before the outer question reaches the scripted answers.
    interrupting
        .expectMsgBox(QStringLiteral("FaultInjector - AsegurarConexion Aviso al operador!!!"),
                      QStringLiteral("(-2147467259)"))
        .answer(ui::vbAbort);
    interrupting.expectMsgBox(QuestionTitle, Question).answer(ui::vbNo);

    EXPECT_THROW(query(), sys::ProgramEnded);
    // Two failures for the outer query and two for the call made during the question, so 96
    // remain.
    EXPECT_EQ(remainingDuringQuestion, 100 - 2 - 2);
}

// The rows hold functions instead of paths because the temporary folders exist only once a test is
// running.
struct LogFileRow {
    const char* name;
    QString (*gLogErr)(const QTemporaryDir& dir);
    QString (*expected)(const QTemporaryDir& data, const QTemporaryDir& dir);
};

void PrintTo(const LogFileRow& row, std::ostream* os)
{
    *os << row.name;
}

// Takes over the connection, data folder and clock of the recovery tests and adds only the row
// parameter.
class DatabaseErrorLog : public ConnectionRecovery, public ::testing::WithParamInterface<LogFileRow> {};

TEST_P(DatabaseErrorLog, GoesWhereArchivoErroresSays)
{
    const LogFileRow& row = GetParam();
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("logs")));
    db().setArchivoErrores(row.gLogErr(other));
    prompter
        .expectMsgBox(QStringLiteral("ADODB.Recordset - Grabar Aviso al operador!!! - 5 "),
                      QStringLiteral("Ha ocurrido el Siguiente Error (3021) Sin registro actual"))
        .buttons(ui::vbYesNo + ui::vbQuestion)
        .answer(ui::vbYes);

    EXPECT_EQ(db().TratamientoErrores(
                  core::VbError(3021, QStringLiteral("Sin registro actual"), QStringLiteral("ADODB.Recordset")),
                  ui::vbYesNo + ui::vbQuestion, QStringLiteral("Grabar")),
              ui::vbYes);
    // Error number 0 means that there was no error: it returns 0 without a box and, as the file
    // check below shows, without a log line.
    EXPECT_EQ(db().TratamientoErrores(core::VbError(0, QStringLiteral("nada"))), 0);

    const QString expected = row.expected(data, other);
    EXPECT_EQ(readBytes(expected),
              QByteArray("11-02-2024 18:05:09 Rutina: - Grabar Mensaje Ha ocurrido el Siguiente Error "
                         "(3021) Sin registro actual Respondi\xF3 : S\xED\r\n"));
    // One file across all three folders proves that the log went to the configured place and not
    // to the default one as well.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files).size() + QDir(other.path()).entryList(QDir::Files).size()
                  + QDir(other.filePath(QStringLiteral("logs"))).entryList(QDir::Files).size(),
              1);
}

// A name made only of blanks falls back to ZRERR.LOG in the data folder. A configured name may use
// backslashes, and the file is then found under the same path with forward slashes.
INSTANTIATE_TEST_SUITE_P(Rows, DatabaseErrorLog,
                         ::testing::Values(LogFileRow{"beside_the_program",
                                                      [](const QTemporaryDir&) { return QStringLiteral("   "); },
                                                      [](const QTemporaryDir& data, const QTemporaryDir&) {
                                                          return data.filePath(QStringLiteral("ZRERR.LOG"));
                                                      }},
                                           LogFileRow{"named_file",
                                                      [](const QTemporaryDir& dir) {
                                                          return dir.path() + QStringLiteral("\\logs\\errores.txt");
                                                      },
                                                      [](const QTemporaryDir&, const QTemporaryDir& dir) {
                                                          return dir.filePath(QStringLiteral("logs/errores.txt"));
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionRecovery, ErrorTextsNeverCarryThePassword)
{
    // The value after Pwd= must already be replaced by asterisks in the text shown on screen, not
    // just in the log.
    prompter
        .expectMsgBox(QStringLiteral(" - Abrir Aviso al operador!!! - 5 "),
                      QStringLiteral("Ha ocurrido el Siguiente Error (5) No se pudo abrir Server=S;UId=sa;Pwd=***;"))
        .answer(ui::vbIgnore);
    db().TratamientoErrores(core::VbError(5, QStringLiteral("No se pudo abrir Server=S;UId=sa;Pwd=secreta;")),
                            std::nullopt, QStringLiteral("Abrir"));
    EXPECT_FALSE(readBytes(dataLog()).contains("secreta"));
    // Confirms that the line was really written; the check above would also pass on an empty or
    // absent log.
    EXPECT_TRUE(readBytes(dataLog()).contains("Pwd=***;"));
}

} // namespace
