/*
 * Loads the status bar from the session's globals and the cash desk table, and checks the texts,
 * tool tips and widths of its panels. The first call to CargaBarraEstado fills and sizes the bar;
 * later calls on the same bar change only the message. A test therefore sets the globals before
 * the first call, and takes a new StatusBarPanels to see a full load again. The cash desk tests
 * also check when a missing desk is added to the table.
 */
#include "db_fixture.h"

#include "session/status_bar.h"
#include "session/status_bar_load.h"

#include "state/session_state.h"

#include "platform/sys/screen_metrics.h"

#include "support/qt_printers.h"

#include <QCoreApplication>

#include <array>

namespace {

using namespace ModGlobal;

// A session on the open main database with user ANA, cash desk 1 and a fixed version, and a bar
// 600 pixels wide. Tests change single values before loading.
class StatusBarLoad : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        gUsuarioLogeado = QStringLiteral("ANA");
        gCaja = QStringLiteral("1");
        // The version belongs to the whole process, so the old one is kept for TearDown.
        previousVersion_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.5.40"));
        bar.resize(600, 24);
    }

    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(previousVersion_);
        gCaja.clear();
        DbTest::TearDown();
    }

    // The session of the fixture as the first call shows it, with `mensaje`.
    void expectSession(const char16_t* mensaje)
    {
        expectShown({{u"MENSAJE", mensaje},
                     {u"SERVER", u"Srv: SRV01"},
                     {u"USUARIO", u"Uid: ANA"},
                     {u"BASEDEDATOS", u"Db: demo.db"},
                     {u"CAJA", u"1 CAJA PRINCIPAL"},
                     {u"VERSION", u"V.2.5.40"}});
    }

    QString text(const char16_t* key) { return bar.panel(QString::fromUtf16(key)).text(); }
    QString toolTip(const char16_t* key) { return bar.panel(QString::fromUtf16(key)).toolTip(); }

    struct Shown {
        const char16_t* key;
        const char16_t* text;
    };
    // The panels' texts; the session's panels but the version have them as tool tips too.
    void expectShown(std::initializer_list<Shown> panels)
    {
        for (const Shown& shown : panels) {
            // A plain string, so that GoogleTest prints a readable key when a check fails.
            const std::string key = QString::fromUtf16(shown.key).toStdString();
            EXPECT_EQ(text(shown.key), QString::fromUtf16(shown.text)) << key;
            if (key != "MENSAJE" && key != "VERSION") {
                EXPECT_EQ(toolTip(shown.key), QString::fromUtf16(shown.text)) << key;
            }
        }
    }

    // The condition is appended to the statement as it is; the default counts every desk.
    long cashDesks(const QString& condition = QStringLiteral("1 = 1"))
    {
        return static_cast<long>(scalar(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE ") + condition).toInt64());
    }

    // Fixes the conversion at 15 twips a pixel, so the expected widths do not depend on the
    // screen.
    sys::ScopedTwipsPerPixel twips{15, 15};
    StatusBarPanels bar;

private:
    QString previousVersion_;
};

TEST_F(StatusBarLoad, FirstCallShowsTheSessionWithToolTipsAndWidths)
{
    CargaBarraEstado(bar, QString());

    expectSession(u"");
    EXPECT_EQ(toolTip(u"VERSION"), QString());

    // 600 pixels at 15 twips each: 9000 twips shared 0.05, 0.15, 0.15, 0.15, 0.1, 0.1, 0.3.
    const std::array<int, StatusBarPanels::PanelCount> widths = {450, 1350, 1350, 1350, 900, 900, 2700};
    // Positions start at 1 and the array at 0. Panel 5 is left out because it outgrows its share
    // and is checked on its own below.
    for (int position : {1, 2, 3, 4, 6, 7})
        EXPECT_EQ(bar.panel(position).widthTwips(), widths[position - 1]) << "panel " << position;
    // The maximum is in pixels: 1350 twips / 15 = 90. The spare panel 7 is left out here and
    // checked for its minimum at the end.
    for (int position : {1, 2, 3, 4, 6})
        EXPECT_EQ(bar.panel(position).maximumWidth(), widths[position - 1] / 15) << "panel " << position;
    // The cash desk's number and name need more than its share: it is widened to show them whole.
    StatusBarPanel& caja = bar.panel(5);
    EXPECT_GT(caja.widthTwips(), widths[4]);
    EXPECT_EQ(caja.maximumWidth(), caja.widthTwips() / 15);
    EXPECT_GE(caja.width(), caja.fontMetrics().horizontalAdvance(caja.text()));
    // The spare panel gives way to the wider panels and the gaps between panels.
    EXPECT_EQ(bar.panel(7).minimumWidth(), 0);
}

TEST_F(StatusBarLoad, APanelWhoseTextIsLongerThanItsShareShowsItWhole)
{
    // Set before the first call, the only one that sizes the panels.
    gDB().gDBName = QStringLiteral("una-base-de-datos-de-nombre-largo.db");
    CargaBarraEstado(bar, QString());
    StatusBarPanel& base = bar.panel(QStringLiteral("BASEDEDATOS"));
    EXPECT_GT(base.widthTwips(), 1350);
    EXPECT_GE(base.width(), base.fontMetrics().horizontalAdvance(base.text()));
    // Widening one panel does not take room from USUARIO, which keeps its 0.15 of 9000 twips.
    EXPECT_EQ(bar.panel(QStringLiteral("USUARIO")).widthTwips(), 1350);
}

TEST_F(StatusBarLoad, LaterCallsChangeOnlyTheMessage)
{
    CargaBarraEstado(bar, QString());
    // The values shown and the bar's size all change after the first call; none of this may reach
    // the panels.
    gDB().gServidor = QStringLiteral("OTRO");
    gUsuarioLogeado = QStringLiteral("LUIS");
    gCaja = QStringLiteral("2");
    QCoreApplication::setApplicationVersion(QStringLiteral("9.9.9"));
    bar.resize(1200, 24);
    // Switched on and emptied after the first load, so the log can hold only what the second call
    // runs.
    gDB().gCnn->statementLog().setEnabled(true);
    gDB().gCnn->statementLog().clear();

    CargaBarraEstado(bar, QStringLiteral("Listo"));

    expectSession(u"Listo");
    // At 1200 pixels a new share-out would give 0.3 of 18000, which is 5400 twips.
    EXPECT_EQ(bar.panel(7).widthTwips(), 2700);
    EXPECT_TRUE(gDB().gCnn->statementLog().texts().empty());
}

TEST_F(StatusBarLoad, EmptyCashDeskBecomesOneForTheSession)
{
    // The desk is set in the global as well as shown, so later code sees 1 too.
    gCaja.clear();
    CargaBarraEstado(bar, QString());
    EXPECT_EQ(gCaja, QStringLiteral("1"));
    EXPECT_EQ(text(u"CAJA"), QStringLiteral("1 CAJA PRINCIPAL"));
}

TEST_F(StatusBarLoad, WithoutApplicationUserTheServerLoginShows)
{
    gUsuarioLogeado.clear();
    // A version of two parts is filled up to three: "0.1" shows as "V.0.1.0".
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1"));
    CargaBarraEstado(bar, QString());
    EXPECT_EQ(text(u"USUARIO"), QStringLiteral("Uid: demo.db"));
    EXPECT_EQ(text(u"VERSION"), QStringLiteral("V.0.1.0"));
}

TEST_F(StatusBarLoad, MissingCashDeskIsAddedOnce)
{
    gCaja = QStringLiteral("7");
    CargaBarraEstado(bar, QString());
    EXPECT_EQ(text(u"CAJA"), QStringLiteral("7 CAJA 7"));
    // The code is stored right-aligned in four places, so 7 is found only with three blanks before
    // it.
    EXPECT_EQ(cashDesks(QStringLiteral("IDCAJAS = '   7' AND DESCRIPCION = 'CAJA 7'")), 1);

    // A new bar goes through the full load again. It finds the desk added before, so the table has
    // its three original desks and this one, four in all.
    StatusBarPanels next;
    CargaBarraEstado(next, QString());
    EXPECT_EQ(next.panel(QStringLiteral("CAJA")).text(), QStringLiteral("7 CAJA 7"));
    EXPECT_EQ(cashDesks(), 4);
}

TEST_F(StatusBarLoad, UnreadableCashDeskTableLeavesTheRestOfTheBar)
{
    // The look-up reads this view, so it fails while the connection itself stays usable.
    execute(QStringLiteral("DROP VIEW V_TA_CAJAS"));
    // The look-ups' own error box (the bar adds none); the insert fails without a word.
    prompter
        .expectMsgBox(QStringLiteral("SQLite - AbrirRecordset Aviso al operador!!!"),
                      QStringLiteral("no such table: V_TA_Cajas"))
        .answer(ui::vbAbort)
        .times(2);
    CargaBarraEstado(bar, QStringLiteral("Listo"));
    // With no name to show, the desk's panel holds the number and a trailing blank.
    expectShown({{u"MENSAJE", u"Listo"}, {u"SERVER", u"Srv: SRV01"}, {u"CAJA", u"1 "}, {u"VERSION", u"V.2.5.40"}});
}

struct CommandLineCase {
    const char* name;
    const char16_t* caja;
};

class CashDeskFromCommandLine : public StatusBarLoad, public ::testing::WithParamInterface<CommandLineCase> {};

// The cash desk comes from the command line: anything but a code of one to four digits is never written.
TEST_P(CashDeskFromCommandLine, IsNotWritten)
{
    gCaja = QString::fromUtf16(GetParam().caja);
    CargaBarraEstado(bar, QString());
    // The count is still the three desks the table starts with.
    EXPECT_EQ(cashDesks(), 3);
    // The value is shown as it came, followed by a blank where the name would be: "12345" gives
    // "12345 ".
    EXPECT_EQ(text(u"CAJA"), gCaja + u' ');
    EXPECT_EQ(text(u"SERVER"), QStringLiteral("Srv: SRV01"));
}

// "12345" has one digit too many, "A1" has a letter, and the first case breaks both conditions.
INSTANTIATE_TEST_SUITE_P(Cases, CashDeskFromCommandLine,
                         ::testing::Values(CommandLineCase{"quote_and_statement", u"7'; DROP TABLE TA_CAJAS --"},
                                           CommandLineCase{"five_digits", u"12345"}, CommandLineCase{"letters", u"A1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusBarPanels, UnknownPanelsRaiseTheControlsError)
{
    StatusBarPanels bar;
    // Keys are matched without regard to letter case, and key() returns the stored spelling.
    EXPECT_EQ(bar.panel(QStringLiteral("caja")).key(), QStringLiteral("CAJA"));
    EXPECT_THROW(bar.panel(QStringLiteral("OTRO")), core::VbError);
    EXPECT_THROW(bar.panel(QString()), core::VbError);
    // Positions run from 1 to 7, so 0 and 8 are the nearest values outside the range.
    EXPECT_THROW(bar.panel(0), core::VbError);
    EXPECT_THROW(bar.panel(8), core::VbError);
}

} // namespace
