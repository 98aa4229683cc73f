// The ledger fill's load, against SQLite used directly: 100,000 AUX_MAYORES rows inserted as T-SQL
// text through Connection::Execute in one transaction, versus the same rows through one prepared
// statement with bound values; then the rows read back through a Recordset, versus sqlite3_step
// putting every cell into a QVariant. The four runs alternate in one process; each ratio is the
// median of the rounds.
#include "platform/ado/connection.h"

#include "raw_sqlite.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <malloc.h>

#include <cstdio>
#include <vector>

namespace {

using bench::check;

constexpr int Rows = 100000;
// Odd, so that the median is the middle round with as many rounds above it as below.
constexpr int Rounds = 5;
const QString User = QStringLiteral("PC1|ANA|7");

// One row in the forms both sides need: dayMonthYear goes into the T-SQL text, isoDate is bound as
// it stands by the raw insert.
struct LedgerRow {
    int amount;
    QString isoDate;
    QString dayMonthYear;
    QString detail;
    QString number;
};

// Each row follows from i alone, so both sides and all rounds write the same data. For i = 30 the
// amount is 30, the day 1 + 30 % 28 = 3, the dates 2024-05-03 00:00:00 and 03/05/2024, and the
// number 00000030. The day stays within 1 to 28.
std::vector<LedgerRow> ledgerRows()
{
    std::vector<LedgerRow> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        const QString day = QStringLiteral("%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        rows.push_back({i % 5000, QStringLiteral("2024-05-%1 00:00:00").arg(day), QStringLiteral("%1/05/2024").arg(day),
                        QStringLiteral("Cobranza %1").arg(i), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
    }
    return rows;
}

QString insertStatement(const LedgerRow& r)
{
    // The three-text arg() at the end fills its markers in one pass, so a percent sign inside a
    // detail would not be taken for another marker. The values go in unescaped, which holds
    // because the generated texts contain no apostrophe.
    return QStringLiteral(
               "INSERT INTO AUX_MAYORES  (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], "
               "[IMPORTE-HABER], FECHA, DETALLE, TC,SUCURSAL,NUMERO,LETRA,NROCOMPROBANTEBANCARIO,SALDO_PERIODO, "
               "ORDENDECOMPRA,TIPO_REG, CCosto,VENCIMIENTO,UNEGOCIO)  VALUES ('%1','   1','1.1.01','1',1,%2,0,"
               "'%3','%4','CB','0001','%5','X','',0,'','EF','1','','   1')")
        .arg(User)
        .arg(r.amount)
        .arg(r.dayMonthYear, r.detail, r.number);
}

void bindText(sqlite3_stmt* st, int index, const QString& s)
{
    // SQLITE_STATIC makes SQLite use the caller's buffer without copying it, so `s` must stay
    // alive and unchanged until the statement has been stepped. The length is in bytes, two for
    // each UTF-16 unit: "1.1.01" gives 12.
    sqlite3_bind_text16(st, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_STATIC);
}

// A database with the demo schema; the raw runs open it with SQLite itself.
QString newDatabase(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    bench::createDemoFile(path);
    return path;
}

// Opened as the program's connection opens it: without SQLite's locking, and with its PRAGMAs.
sqlite3* openRaw(const QString& path)
{
    sqlite3* db = bench::openRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    // The journal and sync settings decide how much a commit costs, so the ratio means something
    // only while they match those of the program's connection.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                 nullptr, nullptr);
    return db;
}

// Hands freed memory back before a run, so that no run pays for the heap the one before it left.
void settleHeap()
{
    malloc_trim(0);
}

// Takes finished statement texts, so the time covers what Execute does with them and not the
// building of the strings.
qint64 insertThroughExecute(ado::Connection& cnn, const std::vector<QString>& statements)
{
    settleHeap();
    QElapsedTimer clock;
    clock.start();
    // A single transaction for the whole load; without it each insert would commit by itself and
    // the commits would dominate the time.
    cnn.BeginTrans();
    for (const QString& sql : statements)
        cnn.Execute(sql);
    cnn.CommitTrans();
    return clock.nsecsElapsed();
}

// The baseline: one statement prepared once, then bound, stepped and reset for each row. Preparing
// and committing are inside the clock, as the commit is on the other side.
qint64 insertRaw(sqlite3* db, const std::vector<LedgerRow>& rows)
{
    settleHeap();
    QElapsedTimer clock;
    clock.start();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = bench::prepare(db,
                                      "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, "
                                      "[IMPORTE-DEBE], [IMPORTE-HABER], FECHA, DETALLE, TC, SUCURSAL, NUMERO, "
                                      "LETRA, NROCOMPROBANTEBANCARIO, SALDO_PERIODO, ORDENDECOMPRA, TIPO_REG, "
                                      "CCosto, VENCIMIENTO, UNEGOCIO) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Static and therefore alive through each step, as bindText needs. A temporary made in the
    // call would be gone before the row is inserted.
    static const QString cash = QStringLiteral("   1"), account = QStringLiteral("1.1.01"), one = QStringLiteral("1"),
                         cb = QStringLiteral("CB"), branch = QStringLiteral("0001"), x = QStringLiteral("X"), empty,
                         ef = QStringLiteral("EF"), baseDate = QStringLiteral("1900-01-01 00:00:00");
    // The indexes follow the column list above from 1 to 20. Adding or moving a column means
    // changing the list, the question marks and these calls together.
    for (const LedgerRow& r : rows) {
        bindText(st, 1, User);
        bindText(st, 2, cash);
        bindText(st, 3, account);
        bindText(st, 4, one);
        sqlite3_bind_int64(st, 5, 1);
        sqlite3_bind_int64(st, 6, r.amount);
        sqlite3_bind_int64(st, 7, 0);
        bindText(st, 8, r.isoDate);
        bindText(st, 9, r.detail);
        bindText(st, 10, cb);
        bindText(st, 11, branch);
        bindText(st, 12, r.number);
        bindText(st, 13, x);
        bindText(st, 14, empty);
        sqlite3_bind_int64(st, 15, 0);
        bindText(st, 16, empty);
        bindText(st, 17, ef);
        bindText(st, 18, one);
        bindText(st, 19, baseDate);
        bindText(st, 20, cash);
        check(sqlite3_step(st), db, "insert");
        // A stepped statement refuses new bindings until it is reset. The reset keeps the old
        // values, so a column left out of the loop would repeat the previous row's value.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    return clock.nsecsElapsed();
}

// Counts the cells that are not null, which makes the loop fetch each value and gives main a
// figure to compare with readRaw. Opening the recordset is part of the time.
qint64 readThroughRecordset(ado::Connection& cnn, long& cells)
{
    settleHeap();
    QElapsedTimer clock;
    clock.start();
    ado::Recordset rs;
    rs.Open(QStringLiteral("Select * From Aux_Mayores where usuario = '%1'").arg(User), cnn);
    const long count = rs.Fields().Count();
    cells = 0;
    for (; !rs.Eof(); rs.MoveNext())
        for (long i = 0; i < count; ++i)
            cells += rs.Fields(i).Value().isNull() ? 0 : 1;
    return clock.nsecsElapsed();
}

// Copies the whole result into memory before counting, so the time includes the allocation of the
// rows and their texts as well as the stepping.
qint64 readRaw(sqlite3* db, long& cells)
{
    settleHeap();
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* st = bench::prepare(db, "SELECT * FROM AUX_MAYORES WHERE USUARIO = ?");
    bindText(st, 1, User);
    const int n = sqlite3_column_count(st);
    std::vector<std::vector<QVariant>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> row(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            // Leaves the default QVariant, which is null and so is not counted below.
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: row[i] = QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT: row[i] = QVariant(sqlite3_column_double(st, i)); break;
            default:
                row[i] = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                    sqlite3_column_bytes(st, i)));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    cells = 0;
    for (const auto& row : rows)
        for (const QVariant& v : row)
            cells += v.isNull() ? 0 : 1;
    return clock.nsecsElapsed();
}

} // namespace

// Builds the rows and statement texts once, then has each round load and read two new databases.
// The result is the median of the per-round ratios, so one disturbed round hardly moves it.
int main()
{
    const std::vector<LedgerRow> rows = ledgerRows();
    std::vector<QString> statements;
    statements.reserve(Rows);
    for (const LedgerRow& r : rows)
        statements.push_back(insertStatement(r));

    std::vector<double> insertRatios, readRatios;
    for (int round = 0; round < Rounds; ++round) {
        // Declared before the connection and so destroyed after it: the files are deleted only
        // once cnn is gone.
        QTemporaryDir dir;
        const QString adoPath = newDatabase(dir, QStringLiteral("ado.db"));
        const QString rawPath = newDatabase(dir, QStringLiteral("raw.db"));
        ado::Connection cnn;
        cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(adoPath));
        sqlite3* raw = openRaw(rawPath);

        // Alternate which side goes first, so warm caches favour neither.
        qint64 adoInsert = 0, rawInsert = 0, adoRead = 0, rawRead = 0;
        long adoCells = 0, rawCells = 0;
        // On each side the insert must come before the read, which selects the rows just written.
        if (round % 2 == 0) {
            adoInsert = insertThroughExecute(cnn, statements);
            rawInsert = insertRaw(raw, rows);
            adoRead = readThroughRecordset(cnn, adoCells);
            rawRead = readRaw(raw, rawCells);
        } else {
            rawInsert = insertRaw(raw, rows);
            adoInsert = insertThroughExecute(cnn, statements);
            rawRead = readRaw(raw, rawCells);
            adoRead = readThroughRecordset(cnn, adoCells);
        }
        sqlite3_close_v2(raw);
        // Equal counts show that both sides stored and read the same amount of data; otherwise the
        // times would not be comparable and the run ends with 1.
        if (adoCells != rawCells) {
            std::fprintf(stderr, "cells differ: %ld through the recordset, %ld raw\n", adoCells, rawCells);
            return 1;
        }
        // Above 1 the program's path is the slower one: 300 ms against 200 ms gives 1.5.
        insertRatios.push_back(double(adoInsert) / double(rawInsert));
        readRatios.push_back(double(adoRead) / double(rawRead));
        std::printf(
            "round %d: insert Execute %.0f ms, raw %.0f ms (%.2fx); read Recordset %.0f ms, raw %.0f ms (%.2fx)\n",
            round + 1, adoInsert / 1e6, rawInsert / 1e6, insertRatios.back(), adoRead / 1e6, rawRead / 1e6,
            readRatios.back());
    }
    std::printf("median of %d rounds: inserts %.2fx raw prepared (goal <= 2), reads %.2fx raw step (goal <= 1.3)\n",
                Rounds, bench::median(insertRatios), bench::median(readRatios));
    return 0;
}
