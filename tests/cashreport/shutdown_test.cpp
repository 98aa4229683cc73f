/*
 * Ends the program through the close button, the toolbar, Esc and a direct Form_Unload(), then
 * checks what stays in the database. SetUp() seeds AUX_MAYORES with five rows, two under this
 * session's key and three under keys that merely resemble it, and keeps those three in others. A
 * test catches sys::ProgramEnded, which is how the end of the program shows itself here, and then
 * compares remaining() with others or counts its commas. The session number and the station are
 * globals that SetUp() reads after load(), because loading opens the session.
 */
#include "quillon_fixture.h"

#include "support/recording_progress_display.h"

#include "toolbar/tbar_rep.h"

#include "state/session_state.h"

#include "platform/sys/program_end.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

class Shutdown : public QuillonTest {
protected:
    void SetUp() override
    {
        QuillonTest::SetUp();
        load(u"ANA"_s);
        session = ModGlobal::gIdControlAcceso;
        const QString station = ModGlobal::gPcUsuario;
        // This session's rows, and rows of an earlier session, another station and a longer number.
        for (const QString& usuario :
             {station + u'|' + QString::number(session), station + u'|' + QString::number(session),
              station + u'|' + QString::number(session - 1), u"CAJA02|OTRO|"_s + QString::number(session),
              station + u'|' + QString::number(session) + u'0'})
            change(u"INSERT INTO AUX_MAYORES (USUARIO, CCOSTO) VALUES ('"_s + usuario + u"', '1')"_s);
        // Kept in the order of insertion, because remaining() lists the rows by ID and the two
        // strings are compared whole.
        others =
            QStringList{station + u'|' + QString::number(session - 1), u"CAJA02|OTRO|"_s + QString::number(session),
                        station + u'|' + QString::number(session) + u'0'}
                .join(u", ");
    }

    // The exit times of the start-up's entry row and the window's.
    void expectExitStamped()
    {
        EXPECT_TRUE(query(u"SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = %1"_s.arg(session - 1)).isNull());
        EXPECT_FALSE(query(u"SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = %1"_s.arg(session)).isNull());
    }

    std::int32_t session = 0;
    QString others;

    QString remaining()
    {
        // Reads through a connection of its own, so the result can be had even after a test or the
        // shutdown has closed the program's connection. The keys hold no comma, so n rows give n -
        // 1 commas: 4 means all five seeded rows, 2 means the three foreign ones.
        QStringList keys;
        ado::Connection reader;
        reader.Open(u"Provider=SQLite;Data Source="_s + dir.filePath(DatabaseName));
        ado::Recordset rows = reader.Execute(u"SELECT USUARIO FROM AUX_MAYORES ORDER BY ID"_s);
        for (; !rows.Eof(); rows.MoveNext())
            keys << rows(0).Value().toText();
        return keys.join(u", ");
    }
};

TEST_F(Shutdown, CloseButtonDeletesOnlyThisSessionsLedgerRowsAndEndsTheProgram)
{
    window->show();
    // The handler is called directly, so that the exception reaches EXPECT_THROW without having to
    // pass through Qt's event delivery.
    QCloseEvent close;
    EXPECT_THROW(window->closeEvent(&close), sys::ProgramEnded);
    EXPECT_EQ(remaining(), others);
    expectExitStamped();
    // This proves something because the window was shown first; a window never shown counts as
    // hidden too.
    EXPECT_TRUE(window->isHidden());
}

TEST_F(Shutdown, CerrarOnTheToolbarEndsTheProgramTheSameWay)
{
    window->show();
    EXPECT_THROW(window->TBarRep1->ItemClick(window->TBarRep1->FindItem(u"CERRAR"_s)), sys::ProgramEnded);
    EXPECT_EQ(remaining(), others);
    expectExitStamped();
    EXPECT_TRUE(window->isHidden());
}

TEST_F(Shutdown, AFailingDeleteIsPassedOver)
{
    // With the connection closed the delete can't run. The program must end all the same, with
    // cancel untouched and the five rows still there.
    ModGlobal::gDB().gCnn->Close();
    int cancel = 0;
    EXPECT_THROW(window->Form_Unload(cancel), sys::ProgramEnded);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(remaining().count(u','), 4);
}

TEST_F(Shutdown, EscReachesTheToolbarOnlyWhileNoControlHasTheFocus)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    window->show();
    window->txtfields[0]->setFocus();
    window->keyPressEvent(&esc);
    // With the focus in a date box, Esc neither throws nor deletes: five rows, four commas.
    EXPECT_EQ(remaining().count(u','), 4);

    window->txtfields[0]->clearFocus();
    ASSERT_EQ(window->focusWidget(), nullptr);
    EXPECT_THROW(window->keyPressEvent(&esc), sys::ProgramEnded);
    EXPECT_EQ(remaining().count(u','), 2);
}

// A progress window that runs a hook the first time it shows a line that starts with a given text.
class HookedDisplay : public RecordingProgressDisplay {
public:
    void CartelMostrar(bool& Cancelado, std::optional<core::Variant> L1, std::optional<core::Variant> l2,
                       std::optional<core::Variant> l3) override
    {
        // The base class records the call first, so calls.last() below is the line being shown
        // now.
        RecordingProgressDisplay::CartelMostrar(Cancelado, L1, l2, l3);
        // The hook is emptied before it runs. Lines shown while it runs can't start it again, and
        // a test can tell from an empty hook that it was reached, even when it threw.
        if (hook && calls.last().startsWith(at))
            std::exchange(hook, nullptr)();
    }

    QString at;
    std::function<void()> hook;
};

// Esc while the opening balance fills this session's ledger: "Cerrar" ends the program under the run, and neither
// the rows the fill wrote nor those of the session's earlier run stay behind.
TEST_F(Shutdown, CerrarDuringTheLedgerFillEndsTheProgramAndLeavesNoRowsOfTheSession)
{
    HookedDisplay progress;
    window->show();
    for (const auto& [date, text] :
         {std::pair{window->txtfields[0], u"01/05/2024"_s}, std::pair{window->txtfields[1], u"31/05/2024"_s}}) {
        date->setFocus();
        // Selecting the old text first lets the typed date replace it instead of being added to
        // it.
        date->selectAll();
        QTest::keyClicks(date, text);
    }
    QTest::mouseClick(window->ChkSaldoInicial, Qt::LeftButton);
    ASSERT_NE(window->ChkSaldoInicial->checkState(), Qt::Unchecked);
    progress.at = u"CartelMostrar(Preparando...|2"_s;
    progress.hook = [&] {
        // Starting the run may leave the focus in a control, and Esc would then stop there instead
        // of reaching the toolbar.
        if (QWidget* focus = window->focusWidget())
            focus->clearFocus();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        window->keyPressEvent(&esc);
    };

    // The exception starts inside the hook, deep in the run, and has to come out through the run
    // and the toolbar click unswallowed.
    EXPECT_THROW(window->TBarRep1->ItemClick(window->TBarRep1->FindItem(u"PANTALLA"_s)), sys::ProgramEnded);

    EXPECT_FALSE(progress.hook) << "the run reached the ledger fill";
    EXPECT_EQ(remaining(), others);
    expectExitStamped();
    EXPECT_TRUE(window->isHidden());
}

} // namespace
