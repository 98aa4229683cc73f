/*
 * Checks where FechaServidor() takes its date from, with a fake clock in place of the real one.
 * When the query works, the server's time wins. When it fails, the result is the operating day
 * stored under FECHAOPERHASTA, provided gUtilizarFechaDia is on and the text is a date; otherwise
 * it is the clock's time.
 */
#include "config_fixture.h"

#include "session/server_date.h"

#include "state/most_used_settings.h"

#include "support/fake_clock.h"
#include "support/qt_printers.h"

namespace {

using namespace ModGlobal;

const QDateTime Now(QDate(2026, 5, 4), QTime(10, 30, 15));

class ServerDate : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // Removes any row the configuration starts with, so that a test has this key only if it
        // puts it there.
        execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FECHAOPERHASTA'"));
    }

    // Call it last, just before FechaServidor(): the failure is meant for the next statement sent,
    // and a row stored afterwards would meet it instead. It also queues the answer to the message
    // that the failure brings up.
    void failTheQuery()
    {
        gDB().gCnn->faultInjector().failNext(1, 208, QStringLiteral("Invalid object name."));
        prompter
            .expectMsgBox(QStringLiteral("FaultInjector - AbrirRecordset Aviso al operador!!!"),
                          QStringLiteral("Invalid object name."))
            .answer(ui::vbAbort);
    }

    FakeClock clock{Now};
};

TEST_F(ServerDate, TheServersDateToTheWholeSecond)
{
    gUtilizarFechaDia = true;
    // The operating day is switched on and readable, yet must be ignored because the server
    // answers.
    putRow(QStringLiteral("DATOS"), QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2026"));
    // Moves the clock a fraction past 10:30:15; the result must still be 10:30:15 exactly.
    clock.advance(400);
    EXPECT_EQ(FechaServidor(), Now);
}

struct FallbackCase {
    const char* name;
    bool utilizarFechaDia;
    const char16_t* fechaOperHasta; // nullptr: no row
    QDateTime expected;
};

class ServerDateFallback : public ServerDate, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ServerDateFallback, WhenTheServerGivesNoDate)
{
    const FallbackCase& c = GetParam();
    gUtilizarFechaDia = c.utilizarFechaDia;
    if (c.fechaOperHasta)
        putRow(QStringLiteral("DATOS"), QStringLiteral("FECHAOPERHASTA"), QString::fromUtf16(c.fechaOperHasta));
    failTheQuery();
    EXPECT_EQ(FechaServidor(), c.expected);
}

// Only the first case meets both conditions and gives midnight of 31/12/2026. The others break one
// each: switch off, text that is no date, no row.
INSTANTIATE_TEST_SUITE_P(Cases, ServerDateFallback,
                         ::testing::Values(FallbackCase{"operating_day", true, u"31/12/2026",
                                                        QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
                                           FallbackCase{"day_not_used", false, u"31/12/2026", Now},
                                           FallbackCase{"day_not_a_date", true, u"fin de mes", Now},
                                           FallbackCase{"day_missing", true, nullptr, Now}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
