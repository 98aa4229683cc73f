/*
 * Runs the form's GeneraAuxiliarCuenta on a SQLite database and checks the AUX_MAYORES rows it
 * leaves, the statements it sends and the progress lines it shows. A test stores entries in
 * MV_ASIENTOS, may arm the progress display, calls fill and reads the result back over a separate
 * connection. The display also serves as a trigger: at a chosen line it presses Cancel or runs a
 * hook that injects a database fault, and it moves the fake clock on. Rows belong to a session
 * through USUARIO; CCOSTO is '0' on opening balances and '1' on movements of the period. Whatever
 * stops a fill, no row of its session may remain and those of other sessions must survive.
 */
#include "quillon_fixture.h"

#include "cashreport/ledger_writer.h"

#include "support/fake_clock.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/ado/connection.h"

#include "core/format_locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include <functional>

using namespace Qt::StringLiterals;

// GoogleTest finds PrintTo by the namespace of its argument, so the function has to stand in the
// one QString lives in, which these macros open when Qt was built with a namespace.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The recording progress window with a cancel button: pressed at the first line pair that starts with a
// given text, it stays pressed until the window closes. A hook can run at another call. Unless stopped, the
// clock moves on a second at every call, so that the fill shows every row.
class CancellableDisplay : public RecordingProgressDisplay {
public:
    // Only a reference to the clock is kept, so the clock must outlive the display.
    explicit CancellableDisplay(FakeClock& clock) : clock_(clock) {}
    void stopClock() { ticking_ = false; }
    // The text is matched as a prefix of the first lines shown, for example 1.1.02|06/03/2026, and
    // it presses the button once only.
    void cancelAt(const QString& lines) { cancelAt_ = lines; }
    // Cancel pressed at the nth line pair of a row (not a "Preparando..." step), counted from 1.
    void cancelAtRow(int row) { cancelAtRow_ = row; }
    // Counts rows as cancelAtRow does, from 1, and runs the hook a single time.
    void atRow(int row, std::function<void()> hook)
    {
        hookAtRow_ = row;
        rowHook_ = std::move(hook);
    }
    // There is one slot for a hook by text, so a second call replaces the first. A hook may itself
    // call this to arm the next one.
    void at(const QString& lines, std::function<void()> hook)
    {
        hookAt_ = lines;
        hook_ = std::move(hook);
    }

    void CartelMostrar(bool& Cancelado, std::optional<core::Variant> L1, std::optional<core::Variant> l2,
                       std::optional<core::Variant> l3) override
    {
        // The base class goes first because it records the call, and the text matched below is the
        // last one recorded.
        RecordingProgressDisplay::CartelMostrar(Cancelado, L1, l2, l3);
        if (ticking_)
            clock_.advance(1000);
        const QString shown = calls.last();
        // The text is forgotten once it has matched, so the same line shown again after the window
        // closes does not press the button a second time.
        if (!cancelAt_.isEmpty() && shown.startsWith(u"CartelMostrar("_s + cancelAt_)) {
            pressed_ = true;
            cancelAt_.clear();
        }
        // The slot is emptied before the hook runs. A hook that arms another one therefore neither
        // destroys itself while running nor has its successor wiped afterwards.
        if (hook_ && shown.startsWith(u"CartelMostrar("_s + hookAt_))
            std::exchange(hook_, nullptr)();
        if (!shown.startsWith(u"CartelMostrar(Preparando..."_s)) {
            // The count runs over the whole life of the display and sees only rows that are shown.
            // It matches the number of movements only while the clock ticks. The default of 0 for
            // the row settings never matches, because the first row counts as 1.
            ++rows_;
            if (rows_ == cancelAtRow_)
                pressed_ = true;
            if (rowHook_ && rows_ == hookAtRow_)
                std::exchange(rowHook_, nullptr)();
        }
        // Written at every call, so a pressed button is reported again and again until the window
        // closes.
        Cancelado = pressed_;
    }
    void CartelCerrar() override
    {
        RecordingProgressDisplay::CartelCerrar();
        pressed_ = false;
    }

private:
    FakeClock& clock_;
    bool ticking_ = true;
    QString cancelAt_;
    QString hookAt_;
    int cancelAtRow_ = 0;
    int hookAtRow_ = 0;
    std::function<void()> rowHook_;
    int rows_ = 0;
    std::function<void()> hook_;
    bool pressed_ = false;
};

// Ends in VALUES, so a test appends only its tuples, each with these 19 values in this order.
const QString EntryColumns = u"INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, VENCIMIENTO, TC, "
                             u"SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, MONEDA, COTIZACION, "
                             u"NROCOMPROBANTEBANCARIO, TJ_NROCUPON, TJ_CUOTAS, DETALLE, IDCAJAS, UNEGOCIO) VALUES "_s;

// More movements than one batch writes, one per row of the period on the payment accounts.
QString manyMovements(int count)
{
    // Entry 7 gets account 1.1.03, 8 March and the amount 7. The accounts cycle through 1.1.01 to
    // 1.1.05 and the days through 1 to 28, so any count stays inside March and no entry makes an
    // opening balance.
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << u"(%1, 1, '1.1.0%2', '2026-03-%3 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', %1, '1', 1, NULL, "
                  u"NULL, NULL, NULL, '   1', '   1')"_s.arg(i)
                      .arg(1 + i % 5)
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    return values.join(u',');
}

class LedgerFillTest : public QuillonTest {
protected:
    void SetUp() override
    {
        QuillonTest::SetUp();
        // An administrator: the statements go out as written.
        load(u"ADMIN"_s);
        // The USUARIO value of this session: user and access number joined by a bar. The other
        // session stored below has the same key with a 0 after it, so a delete that compared only
        // the beginning of the key would be noticed.
        key = ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
        change(u"DELETE FROM MV_ASIENTOS"_s);
        // A row of this session from an earlier run, and one of another session.
        change(u"INSERT INTO AUX_MAYORES (USUARIO, CUENTA, CCOSTO) VALUES ('%1', 'VIEJA', '1'), ('%1' || '0', "
               u"'OTRA', '1')"_s.arg(key));
        progress = std::make_unique<CancellableDisplay>(clock);
        // With the three options off no voucher type is left out; a test switches on what it needs
        // before it calls fill.
        window->ChkSinProforma->setChecked(false);
        window->ChkSoloProformas->setChecked(false);
        window->ChkSoloCobranzas->setChecked(false);
        choose({}, {});
        // Switched on last, so that the statements of the set-up do not count among those of the
        // fill.
        ModGlobal::gDB().gCnn->statementLog().setEnabled(true);
    }

    void TearDown() override
    {
        // The display goes before the base fixture takes down what it set up.
        progress.reset();
        QuillonTest::TearDown();
    }

    void entries(const QString& values) { change(EntryColumns + values); }

    // The dates are day/month/year text, March 2026 unless a test says otherwise. They are taken
    // by value, so the form gets variables of this call and not the caller's.
    bool fill(QString desde = u"01/03/2026"_s, QString hasta = u"31/03/2026"_s)
    {
        return window->GeneraAuxiliarCuenta(desde, hasta);
    }

    // Chooses a cash desk and a unit as the combos hold them ("" for all).
    void choose(const QString& caja, const QString& unegocio)
    {
        // Signals are blocked so that refilling the combos does not set off the form's own
        // handlers. The single item added to an emptied combo becomes the current one: "   1" is
        // held as "   1 ELEGIDA", and no code as an empty text.
        for (auto [combo, code] : {std::pair{window->cboCaja, caja}, std::pair{window->cboUnegocio, unegocio}}) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            combo->addItem(code.isEmpty() ? QString() : code + u" ELEGIDA"_s);
        }
    }

    QStringList rows(const QString& columns, const QString& where)
    {
        QStringList found;
        // A connection of its own sees only committed rows, so anything still inside an open
        // transaction of the fill would be missing here.
        ado::Connection reader;
        reader.Open(u"Provider=SQLite;Data Source="_s + dir.filePath(DatabaseName));
        ado::Recordset rs = reader.Execute(u"SELECT %1 FROM AUX_MAYORES WHERE %2 ORDER BY ID"_s.arg(columns, where));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (long i = 0; i < rs.Fields().Count(); ++i) {
                const core::Variant v = rs(i).Value();
                // Null is spelled out so that it differs from an empty text. The rows come in the
                // order of ID.
                cells << (v.isNull() ? u"NULL"_s : v.toText());
            }
            found << cells.join(u'|');
        }
        return found;
    }
    QStringList sessionRows(const QString& columns) { return rows(columns, u"USUARIO = '%1'"_s.arg(key)); }

    QStringList statements() const
    {
        QStringList texts;
        for (const QString& text : ModGlobal::gDB().gCnn->statementLog().texts())
            texts << text;
        return texts;
    }

    QString key;
    FakeClock clock;
    std::unique_ptr<CancellableDisplay> progress;
};

const QString MovementColumns =
    u"IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], [IMPORTE-HABER], FECHA, DETALLE, TC, SUCURSAL, NUMERO, "
    u"LETRA, NROCOMPROBANTEBANCARIO, SALDO_PERIODO, ORDENDECOMPRA, TIPO_REG, CCOSTO, VENCIMIENTO, UNEGOCIO"_s;

TEST_F(LedgerFillTest, MovementRowsCarryEachEntryOfThePeriodOnAPaymentAccount)
{
    // The three entries taken differ where it matters. A lower-case 'd' still counts as debit,
    // while 'H' and also 'X' end on the credit side. The doubled quote is SQL for the single one
    // in the expected text. Coupon 0012 and bank number 0345 are joined to 00120345, with the
    // coupon alone in ORDENDECOMPRA. The 3 instalments go to SALDO_PERIODO, which is 0 without
    // any.
    entries(u"(1, 1, '1.1.01', '2026-03-05 00:00:00', '2026-03-10 00:00:00', 'FC', '0001', '00000001', 'A', 'd', "
            u"100, '1', 1, NULL, NULL, 3, 'D''Angelo', '   1', '   1'),"
            u"(1, 2, '1.1.02', '2026-03-06 00:00:00', NULL, NULL, NULL, NULL, NULL, 'H', 50.5, '2', 4.25, '0345', "
            u"'0012', NULL, NULL, NULL, '   2'),"
            u"(1, 3, '1.1.03', '2026-03-07 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'X', 7, '1', 1, NULL, NULL, "
            u"NULL, '', '   2', '   1'),"
            // Not taken: no payment method, an empty one, no amount, outside the period.
            u"(2, 1, '1.3.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 100, '1', 1, NULL, NULL, "
            u"NULL, NULL, '   1', '   1'),"
            u"(2, 2, '1.1.06', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 100, '1', 1, NULL, NULL, "
            u"NULL, NULL, '   1', '   1'),"
            u"(2, 3, '1.1.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 0, '1', 1, NULL, NULL, "
            u"NULL, NULL, '   1', '   1'),"
            u"(2, 4, '1.1.01', '2026-04-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 100, '1', 1, NULL, NULL, "
            u"NULL, NULL, '   1', '   1')"_s);

    EXPECT_TRUE(fill());

    // Missing texts arrive as blanks of fixed width: four for SUCURSAL, eight for NUMERO, one for
    // LETRA. A missing desk stays null. The earlier row VIEJA is gone, because the fill first
    // clears its own session.
    EXPECT_EQ(sessionRows(MovementColumns),
              QStringList({
                  u"   1|1.1.01|1|1|100|0|05/03/2026|D'Angelo|FC|0001|00000001|A||3||EF|1|10/03/2026|   1"_s,
                  // SQL Server's reading of '' as a date.
                  u"NULL|1.1.02|2|4.25|0|50.5|06/03/2026|||    |        | |00120345|0|0012|TJ|1|01/01/1900|   2"_s,
                  u"   2|1.1.03|1|1|0|7|07/03/2026||CB|    |        | ||0||CH|1|01/01/1900|   1"_s,
              }));
    EXPECT_EQ(rows(u"CUENTA"_s, u"USUARIO = '%1' || '0'"_s.arg(key)), QStringList{u"OTRA"_s});
    // The values travel bound, never as text of the statement.
    const QStringList inserts = statements().filter(u"INSERT INTO AUX_MAYORES"_s);
    EXPECT_EQ(inserts.size(), 3);
    EXPECT_EQ(inserts.filter(u"1.1.0"_s), QStringList());
    // Step 2 is shown twice before the first movement. The test of a failing source query relies
    // on that.
    EXPECT_EQ(progress->calls.mid(0, 6),
              QStringList({
                  u"CartelInicio(Generando Informe, 1)"_s,
                  u"CartelMostrar(Preparando...|0|-)"_s,
                  u"CartelMostrar(Preparando...|1|-)"_s,
                  u"CartelMostrar(Preparando...|2|-)"_s,
                  u"CartelMostrar(Preparando...|2|-)"_s,
                  u"CartelMostrar(1.1.01|05/03/2026|-)"_s,
              }));
    // Step 3 comes only after the movements, so its presence tells that a fill reached its end.
    EXPECT_EQ(progress->calls.mid(progress->calls.size() - 2),
              QStringList({u"CartelMostrar(Preparando...|3|-)"_s, u"CartelCerrar()"_s}));
}

TEST_F(LedgerFillTest, APeriodOfSeveralWeeksIsReadAWeekAtATimeWithEveryEntryOnce)
{
    entries(
        u"(1, 1, '1.1.01', '2026-01-14 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 1, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 2, '1.1.01', '2026-01-15 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 2, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 3, '1.1.01', '2026-01-31 18:30:00', NULL, 'FC', NULL, NULL, NULL, 'D', 3, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 4, '1.1.01', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 4, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 5, '1.1.01', '2026-02-28 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 5, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 6, '1.1.01', '2026-03-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 6, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 7, '1.1.01', '2026-03-10 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 7, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 8, '1.1.01', '2026-03-10 12:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 8, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1')"_s);

    EXPECT_TRUE(fill(u"15/01/2026"_s, u"10/03/2026"_s));

    // As one query over the period reads them: the 14th is before it, midday of the 10th after its last day.
    EXPECT_EQ(rows(u"[IMPORTE-DEBE]"_s, u"USUARIO = '%1' AND CCOSTO = '1'"_s.arg(key)),
              QStringList({u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    // Only the weekly movement queries contain this amount condition; the two opening balance
    // queries are left out by it.
    const QStringList weeks = statements().filter(u"MV_ASIENTOS.IMPORTE > 0"_s);
    // From 15 January to 10 March are 17 + 28 + 10 = 55 days: seven full weeks and a last one of
    // six days.
    ASSERT_EQ(weeks.size(), 8);
    // Each week but the last stops before its end date, which is the first day of the next, so an
    // entry on the border is read once. The last one includes its end date, but only at midnight.
    EXPECT_TRUE(weeks[0].contains(u"(FECHA  > = '15/01/2026' AND FECHA < '22/01/2026') "_s)) << weeks[0].toStdString();
    EXPECT_TRUE(weeks[2].contains(u"(FECHA  > = '29/01/2026' AND FECHA < '05/02/2026') "_s)) << weeks[2].toStdString();
    EXPECT_TRUE(weeks[7].contains(u"(FECHA  > = '05/03/2026' AND FECHA <= '10/03/2026') "_s)) << weeks[7].toStdString();
}

TEST_F(LedgerFillTest, RowsAreShownAFewTimesASecondAndEveryStepLineAlways)
{
    entries(manyMovements(40));
    progress->stopClock();

    EXPECT_TRUE(fill());

    // The display limits only what is shown: all 40 rows are written although the clock stands
    // still.
    EXPECT_EQ(sessionRows(u"CCOSTO"_s).size(), 40);
    // Within one interval only the first row shows; the steps show whenever they come.
    EXPECT_EQ(progress->calls.filter(u"/2026|"_s).size(), 1);
    EXPECT_EQ(progress->calls.filter(u"Preparando..."_s).size(), 5);
    EXPECT_EQ(progress->calls.last(), u"CartelCerrar()"_s);
}

// The texts are plain pointers to literals, so they live for the whole run and end in the zero
// that fromUtf16 looks for.
struct ConditionCase {
    const char* name;
    bool soloCobranzas;
    bool sinProforma;
    bool soloProformas;
    const char16_t* condition;
    const char16_t* types; // the voucher types written, in entry order
};

class VoucherConditions : public LedgerFillTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(VoucherConditions, NarrowEveryQueryAndTheRowsWritten)
{
    const ConditionCase& c = GetParam();
    // The last entry lies in February, so it can only show up as an opening balance, and only when
    // the options let CBFP through. That is why SALDO is missing in the cases that exclude it.
    entries(
        u"(1, 1, '1.1.01', '2026-03-05 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'D', 1, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 2, '1.1.01', '2026-03-05 00:00:00', NULL, 'CBCT', NULL, NULL, NULL, 'D', 2, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 3, '1.1.01', '2026-03-05 00:00:00', NULL, 'CBFP', NULL, NULL, NULL, 'D', 3, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 4, '1.1.01', '2026-03-05 00:00:00', NULL, 'PGFP', NULL, NULL, NULL, 'D', 4, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(1, 5, '1.1.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 5, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
        u"(2, 1, '1.1.01', '2026-02-05 00:00:00', NULL, 'CBFP', NULL, NULL, NULL, 'D', 6, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1')"_s);
    window->ChkSoloCobranzas->setChecked(c.soloCobranzas);
    window->ChkSinProforma->setChecked(c.sinProforma);
    window->ChkSoloProformas->setChecked(c.soloProformas);

    EXPECT_TRUE(fill());

    const QString condition = QString::fromUtf16(c.condition);

    // Debit pass, credit pass, the movements of each week.
    const QStringList sources = statements().filter(u"INNER JOIN"_s);
    // March has 31 days, which makes five weekly queries, the last for the 29th to the 31st, after
    // the debit and credit passes.
    ASSERT_EQ(sources.size(), 2 + 5);
    // The condition must follow directly on the closing bracket of the date range, in all seven
    // queries.
    for (const QString& sql : sources)
        EXPECT_TRUE(sql.contains(u"/2026') "_s + condition)) << sql.toStdString();
    // The debit pass repeats it among its grouped conditions.
    EXPECT_TRUE(sources[0].endsWith(u"MedioDePago <> N'')"_s + condition)) << sources[0].toStdString();
    // Opening rows have no voucher type and are shown as SALDO; they come first because they are
    // written before the movements.
    EXPECT_EQ(sessionRows(u"coalesce(TC, 'SALDO')"_s).join(u','), QString::fromUtf16(c.types));
}

// Options add up, always in the order collections, without proformas, only proformas. Collections
// without proformas leave CB and CBCT, since CBFP is in the first list but excluded by the second.
// Only proformas together with none of them is a contradiction, so nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Options, VoucherConditions,
    ::testing::Values(ConditionCase{"none", false, false, false, u"", u"SALDO,CB,CBCT,CBFP,PGFP,FC"},
                      ConditionCase{"soloCobranzas", true, false, false, u" and mv_asientos.tc IN ('CB','CBCT','CBFP')",
                                    u"SALDO,CB,CBCT,CBFP"},
                      ConditionCase{"sinProforma", false, true, false,
                                    u" AND (mv_asientos.tc <> 'CBFP' AND mv_asientos.tc <> 'PGFP')", u"CB,CBCT,FC"},
                      ConditionCase{"soloProformas", false, false, true,
                                    u" AND (mv_asientos.tc = 'CBFP' OR mv_asientos.tc = 'PGFP')", u"SALDO,CBFP,PGFP"},
                      ConditionCase{"soloCobranzasSinProforma", true, true, false,
                                    u" and mv_asientos.tc IN ('CB','CBCT','CBFP') AND (mv_asientos.tc <> 'CBFP' AND "
                                    u"mv_asientos.tc <> 'PGFP')",
                                    u"CB,CBCT"},
                      ConditionCase{
                          "soloProformasSinProforma", false, true, true,
                          u" AND (mv_asientos.tc <> 'CBFP' AND mv_asientos.tc <> 'PGFP') AND (mv_asientos.tc = 'CBFP' "
                          u"OR mv_asientos.tc = 'PGFP')",
                          u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries before the period, one group of cases each.
const QString OpeningEntries =
    // Credits only: a negative row.
    u"(1, 1, '1.1.05', '2026-02-01 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'H', 30, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
    // One debit group in two voucher types, less a credit: one row.
    u"(2, 1, '1.1.01', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 100, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(2, 2, '1.1.01', '2026-02-02 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'D', 20, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(2, 3, '1.1.01', '2026-02-03 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'H', 10, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
    // The credit of another unit keeps a row of its own.
    u"(2, 4, '1.1.01', '2026-02-03 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'H', 4, '1', 1, NULL, NULL, NULL, NULL, '   1', '   2'),"
    // Foreign currency at rates 2 and 4, less a credit at 3; and a rate of 0.
    u"(3, 1, '1.1.02', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 100, '2', 2, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(3, 2, '1.1.02', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 100, '2', 4, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(3, 3, '1.1.02', '2026-02-01 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'H', 10, '2', 3, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(3, 4, '1.1.03', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 10, '2', 0, NULL, NULL, NULL, NULL, '   1', '   1'),"
    // Debits without a cash desk in two voucher types, less a credit: one row.
    u"(4, 1, '1.1.04', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 5, '1', 1, NULL, NULL, NULL, NULL, NULL, '   1'),"
    u"(4, 2, '1.1.04', '2026-02-01 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'D', 7, '1', 1, NULL, NULL, NULL, NULL, NULL, '   1'),"
    u"(4, 3, '1.1.04', '2026-02-01 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'H', 2, '1', 1, NULL, NULL, NULL, NULL, NULL, '   1'),"
    // Another desk, and one entry of the period.
    u"(5, 1, '1.1.01', '2026-02-01 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 9, '1', 1, NULL, NULL, NULL, NULL, '   2', '   1'),"
    u"(6, 1, '1.1.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 1, '1', 1, NULL, NULL, NULL, NULL, '   2', '   2')"_s;

// For a foreign currency SALDO_ANTERIOR is the balance divided by the rates and ADICIONAL1 the
// undivided one; for currency '1' the latter is 0.
const QString OpeningColumns =
    u"CUENTA, IDCAJAS, MONEDA, UNEGOCIO, COTIZACION, DETALLE, TIPO_REG, SALDO_ANTERIOR, ADICIONAL1"_s;

TEST_F(LedgerFillTest, OpeningRowsHoldTheBalanceBeforeThePeriodPerAccountCurrencyDeskAndUnit)
{
    // Account 1.1.01 at desk and unit 1 gives 100 + 20 - 10 = 110, whatever the voucher types.
    // Account 1.1.02 divides each amount by its own rate: 100/2 + 100/4 - 10/3 = 71.6667, with 100
    // + 100 - 10 = 190 undivided. A rate of 0 does not divide, so 1.1.03 stays at 10. Entries
    // without a desk form a group of their own: 5 + 7 - 2 = 10.
    entries(OpeningEntries);

    EXPECT_TRUE(fill());

    QStringList opening = rows(OpeningColumns, u"USUARIO = '%1' AND CCOSTO = '0'"_s.arg(key));
    // Sorted because the order in which the groups are written is not part of what is checked.
    opening.sort();
    EXPECT_EQ(opening,
              QStringList({
                  u"1.1.01|   1|1|   1|1|Saldo Anterior|EF|110|0"_s,
                  u"1.1.01|   1|1|   2|1|Saldo Anterior|EF|-4|0"_s,
                  u"1.1.01|   2|1|   1|1|Saldo Anterior|EF|9|0"_s,
                  u"1.1.02|   1|2|   1|1|Saldo Anterior|TJ|71.6667|190"_s,
                  u"1.1.03|   1|2|   1|1|Saldo Anterior|CH|10|10"_s,
                  u"1.1.04|NULL|1|   1|1|Saldo Anterior|DC|10|0"_s,
                  u"1.1.05|   1|1|   1|1|Saldo Anterior|DB|-30|0"_s,
              }));
    // The account is the last cell, so "1|" can only match a CCOSTO of 1: the one movement of the
    // period.
    EXPECT_EQ(sessionRows(u"CCOSTO, CUENTA"_s).filter(u"1|"_s), QStringList{u"1|1.1.01"_s});
}

TEST_F(LedgerFillTest, AChosenDeskAndUnitReadOnlyTheirOpeningGroupsButEveryMovement)
{
    entries(OpeningEntries);
    // Codes are padded with blanks on the left to four characters, as they are stored in the
    // entries.
    choose(u"   1"_s, u"   1"_s);

    EXPECT_TRUE(fill());

    QStringList opening = rows(u"CUENTA, IDCAJAS, UNEGOCIO"_s, u"USUARIO = '%1' AND CCOSTO = '0'"_s.arg(key));
    opening.sort();
    EXPECT_EQ(
        opening,
        QStringList({u"1.1.01|   1|   1"_s, u"1.1.02|   1|   1"_s, u"1.1.03|   1|   1"_s, u"1.1.05|   1|   1"_s}));
    // The only movement belongs to desk 2 and unit 2, and it is written all the same: the choice
    // narrows the opening balances alone.
    EXPECT_EQ(rows(u"IDCAJAS, UNEGOCIO"_s, u"USUARIO = '%1' AND CCOSTO = '1'"_s.arg(key)), QStringList{u"   2|   2"_s});
    // The first two are the debit and credit passes; the weekly queries after them do not carry
    // the desk and unit filter checked here.
    const QStringList sources = statements().filter(u"INNER JOIN"_s).mid(0, 2);
    ASSERT_EQ(sources.size(), 2);
    // The desk and the unit filter the entries before they are grouped.
    for (const QString& sql : sources)
        EXPECT_TRUE(sql.contains(u" AND MV_ASIENTOS.IDCajas = '   1' AND MV_ASIENTOS.unegocio = '   1' GROUP BY"_s))
            << sql.toStdString();
}

// Also holds one February entry, so a complete fill writes three rows: the opening balance of
// 1.1.05 and then the two movements.
const QString TwoMovements =
    u"(1, 1, '1.1.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 1, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(1, 2, '1.1.02', '2026-03-06 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 2, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1'),"
    u"(2, 1, '1.1.05', '2026-02-01 00:00:00', NULL, 'CB', NULL, NULL, NULL, 'H', 30, '1', 1, NULL, NULL, NULL, NULL, '   1', '   1')"_s;

TEST_F(LedgerFillTest, CancelConfirmedDuringTheMovementsLeavesNoLedgerRows)
{
    entries(TwoMovements);
    // The second movement, so the opening balance and the first movement have already been through
    // the fill when Cancel is pressed.
    progress->cancelAt(u"1.1.02|06/03/2026"_s);
    prompter.expectMsgBox(u"Atención", u"Cancela el proceso?").buttons(ui::vbYesNo).answer(ui::vbYes);

    EXPECT_FALSE(fill());

    // The opening balance has to go too, not just the movements.
    EXPECT_EQ(sessionRows(u"CUENTA"_s), QStringList());
    EXPECT_EQ(rows(u"CUENTA"_s, u"USUARIO = '%1' || '0'"_s.arg(key)), QStringList{u"OTRA"_s});
    // Step 3 follows the movements; its absence shows that the fill stopped instead of running on.
    EXPECT_FALSE(progress->calls.contains(u"CartelMostrar(Preparando...|3|-)"_s));
}

TEST_F(LedgerFillTest, CancelAnsweredNoGoesOnWithTheWindowClosed)
{
    entries(TwoMovements);
    progress->cancelAt(u"1.1.01|05/03/2026"_s);
    prompter.expectMsgBox(u"Atención", u"Cancela el proceso?").buttons(ui::vbYesNo).answer(ui::vbNo);

    EXPECT_TRUE(fill());

    // The movement at which Cancel was pressed is not lost either.
    EXPECT_EQ(sessionRows(u"CCOSTO, CUENTA"_s), QStringList({u"0|1.1.05"_s, u"1|1.1.01"_s, u"1|1.1.02"_s}));
    const qsizetype cancelled = progress->calls.indexOf(u"CartelMostrar(1.1.01|05/03/2026|-)"_s);
    // A line that was not found gives -1, and the next check would then look at the first call
    // instead.
    ASSERT_GE(cancelled, 0);
    // Closing releases the button, so the movements that follow do not raise the question again;
    // the prompt is announced for one answer only.
    EXPECT_EQ(progress->calls.at(cancelled + 1), u"CartelCerrar()"_s);
    EXPECT_FALSE(progress->calls.mid(cancelled).join(u'\n').contains(u"CartelInicio"_s));
}

TEST_F(LedgerFillTest, AnEmptyFromDateOnlyDeletes)
{
    entries(TwoMovements);

    // Two blanks count as no date.
    EXPECT_TRUE(fill(u"  "_s));

    EXPECT_EQ(sessionRows(u"CUENTA"_s), QStringList());
    // The search ignores case and finds exactly one statement: the delete of this session's rows,
    // with the user name trimmed. There is no insert after it.
    EXPECT_EQ(statements().filter(u"AUX_MAYORES"_s, Qt::CaseInsensitive),
              QStringList{u"DELETE AUX_MAYORES WHERE USUARIO = '%1'"_s.arg(
                  ModGlobal::gPcUsuario.trimmed() + u'|' + QString::number(ModGlobal::gIdControlAcceso))});
    // The entries are not even read, yet the progress window is closed as after a full run.
    EXPECT_EQ(statements().filter(u"MV_ASIENTOS"_s), QStringList());
    EXPECT_EQ(progress->calls.last(), u"CartelCerrar()"_s);
}

TEST_F(LedgerFillTest, ASourceQueryFailureAnsweredAbortLeavesNoLedgerRows)
{
    entries(TwoMovements);
    // The movement query fails when opened; its error box and then the fill's own are answered Abort.
    bool armed = false;
    // Step 2 is shown twice. The first showing only arms the hook for the second, after which the
    // very next statement fails.
    progress->at(u"Preparando...|2"_s, [&] {
        progress->at(u"Preparando...|2"_s, [] { ModGlobal::gDB().gCnn->faultInjector().failNext(1, 208); });
        armed = true;
    });
    prompter.expectMsgBox(u"FaultInjector - AbrirRecordset Aviso al operador!!!", u"").answer(ui::vbAbort);
    prompter.expectMsgBox(u"ADODB.Recordset - InicializaGrids Aviso al operador!!!", u"").answer(ui::vbAbort);

    EXPECT_FALSE(fill());

    // Makes sure that the first hook ran; otherwise a fill that failed for another reason could
    // pass for this one.
    EXPECT_TRUE(armed);
    EXPECT_EQ(sessionRows(u"CUENTA"_s), QStringList());
}

TEST_F(LedgerFillTest, OneLostInsertLeavesNoLedgerRows)
{
    // Both movements fall in the first week of March, 1 to 7, so four weekly queries are still to
    // come when the second one is shown. The rows are held back until those are done, which is why
    // the fault has to let the queries and the BEGIN pass.
    entries(TwoMovements);
    // After the other weeks' four queries and the batch's BEGIN, the first insert is refused.
    progress->at(u"1.1.02|06/03/2026"_s,
                 [] { ModGlobal::gDB().gCnn->faultInjector().failAfter(4 + 1, 1, 2627, u"Violation"_s); });

    // One refused row is enough to give up the whole fill, with the opening balance.
    EXPECT_FALSE(fill());

    EXPECT_EQ(sessionRows(u"CUENTA"_s), QStringList());
    EXPECT_EQ(rows(u"CUENTA"_s, u"USUARIO = '%1' || '0'"_s.arg(key)), QStringList{u"OTRA"_s});
}

// A write of another station, on a connection of its own.
class OtherStation {
public:
    explicit OtherStation(const QString& path)
    {
        // Waiting for a lock would be the fault: give up at once rather than after the usual wait.
        cnn_.setCommandTimeout(0);
        cnn_.Open(u"Provider=SQLite;Data Source="_s + path);
    }
    bool write(const QString& cuenta)
    {
        // A refused write, such as one meeting a lock, becomes false, so that a test can check it
        // as a result.
        try {
            cnn_.Execute(
                u"INSERT INTO AUX_MAYORES (USUARIO, CUENTA, CCOSTO) VALUES ('OTRA|ESTACION|1', '%1', '1')"_s.arg(
                    cuenta));
            return true;
        } catch (const core::VbError&) {
            return false;
        }
    }
    long rowsOf(const QString& key)
    {
        // Counted on this station's own connection, so rows the fill has not committed are not
        // included.
        ado::Recordset rs = cnn_.Execute(u"SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = '%1'"_s.arg(key));
        return static_cast<long>(rs(0L).Value().toDouble());
    }

private:
    ado::Connection cnn_;
};

TEST_F(LedgerFillTest, TheCancelQuestionHoldsNoTransactionAndAConfirmedCancelLeavesNoRows)
{
    const int batch = static_cast<int>(LedgerWriter::BatchRows);
    entries(manyMovements(batch * 2 + 10));
    OtherStation other(dir.filePath(DatabaseName));
    // Halfway through the second batch: were a batch 100 rows, there would be 210 movements and
    // Cancel would come at row 150, with 100 rows written and 50 waiting.
    progress->cancelAtRow(batch + batch / 2);
    // Both start at values the checks below reject, so the test fails if the question never comes
    // up and the step in between is not run.
    bool wrote = false;
    long committed = 0;
    prompter.expectMsgBox(u"Atención", u"Cancela el proceso?")
        .buttons(ui::vbYesNo)
        .meanwhile([&] {
            wrote = other.write(u"MIENTRAS"_s);
            committed = other.rowsOf(key);
        })
        .answer(ui::vbYes);

    EXPECT_FALSE(fill());

    // While the question was open another station could write, and the fill's first batch was already in.
    EXPECT_TRUE(wrote);
    // Exactly one batch: the entries all lie in March, so there are no opening rows to add to the
    // count.
    EXPECT_EQ(committed, batch);
    // The first batch was already committed, so a rollback cannot remove it; the fill has to
    // delete it. The delete is limited to its own session, since the other station's row is still
    // there.
    EXPECT_EQ(sessionRows(u"CUENTA"_s), QStringList());
    EXPECT_EQ(rows(u"CUENTA"_s, u"USUARIO = 'OTRA|ESTACION|1'"_s), QStringList{u"MIENTRAS"_s});
}

TEST_F(LedgerFillTest, AnInsertFailingAfterABatchWasWrittenLeavesNoRowsOfTheSession)
{
    const int batch = static_cast<int>(LedgerWriter::BatchRows);
    // Two full batches and a remainder, so the failure comes with one batch behind it and rows
    // still ahead.
    entries(manyMovements(batch * 2 + 10));
    // In the second batch: its transaction begins, a few rows go in, then one is refused.
    progress->atRow(batch * 2, [] {
        ModGlobal::gDB().gCnn->faultInjector().failAfter(1 + 5, 1, 2627, u"Violation of PRIMARY KEY"_s);
    });

    EXPECT_FALSE(fill());

    // Two things have to be undone here: the rows of the failed batch, and those of the first one,
    // which are already committed.
    EXPECT_EQ(sessionRows(u"CUENTA"_s), QStringList());
    EXPECT_EQ(rows(u"CUENTA"_s, u"USUARIO = '%1' || '0'"_s.arg(key)), QStringList{u"OTRA"_s});
    EXPECT_EQ(progress->calls.last(), u"CartelCerrar()"_s);
    // And the database is free: nothing of the fill is left open.
    OtherStation other(dir.filePath(DatabaseName));
    // The station gives up at once on a lock, so a transaction left open by the fill would make
    // this write fail.
    EXPECT_TRUE(other.write(u"DESPUES"_s));
}

} // namespace

// Amounts and rates of 1 to 4 decimals, and of a thousand and more, keep their value under either decimal mark,
// in the movement rows and in a foreign-currency opening balance divided by its rate.
TEST_F(LedgerFillTest, AmountsAndRatesKeepTheirValueUnderEitherDecimalMark)
{
    // With a comma as decimal mark and a point for groups, 1.125 read as text could turn into
    // 1125, and 1234.567 into 1234567. The February entry checks the division: 1234.567 / 1.125 =
    // 1097.3929 at four decimals.
    entries(u"(1, 1, '1.1.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 1.5, '1', 1, NULL, NULL, "
            u"NULL, NULL, '   1', '   1'),"
            u"(1, 2, '1.1.01', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 2.25, '1', 1, NULL, NULL, "
            u"NULL, NULL, '   1', '   1'),"
            u"(1, 3, '1.1.02', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'H', 1.125, '2', 1.125, NULL, "
            u"NULL, NULL, NULL, '   1', '   1'),"
            u"(1, 4, '1.1.02', '2026-03-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 1234.5678, '2', 12.3456, "
            u"NULL, NULL, NULL, NULL, '   1', '   1'),"
            u"(2, 1, '1.1.02', '2026-02-05 00:00:00', NULL, 'FC', NULL, NULL, NULL, 'D', 1234.567, '2', 1.125, NULL, "
            u"NULL, NULL, NULL, '   1', '   1')"_s);
    const QString columns = u"CUENTA, COTIZACION, [IMPORTE-DEBE], [IMPORTE-HABER], SALDO_ANTERIOR, ADICIONAL1"_s;
    // The second pass runs on the same entries: the fill clears what the first one wrote, so both
    // expect the same five rows.
    for (const QChar mark : {u',', u'.'}) {
        SCOPED_TRACE(QString(mark).toStdString());
        core::FormatLocale regional;
        regional.decimal = mark;
        // The group mark is always the other of the two, so that a number written with the wrong
        // mark is misread instead of rejected.
        regional.group = mark == u',' ? u'.' : u',';
        // The name keeps the object alive to the end of the pass; the former locale returns when
        // it goes.
        const core::ScopedFormatLocale user(regional);

        EXPECT_TRUE(fill());

        // The opening row comes first and has a rate of 1, because its balance is already divided.
        // It leaves both amount columns null, just as the movements leave the two balance columns.
        EXPECT_EQ(sessionRows(columns),
                  QStringList({
                      u"1.1.02|1|NULL|NULL|1097.3929|1234.567"_s,
                      u"1.1.01|1|1.5|0|NULL|NULL"_s,
                      u"1.1.01|1|2.25|0|NULL|NULL"_s,
                      u"1.1.02|1.125|0|1.125|NULL|NULL"_s,
                      u"1.1.02|12.3456|1234.5678|0|NULL|NULL"_s,
                  }));
    }
}
