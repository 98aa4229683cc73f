// Loading the list lookup window with articles (offscreen; 100,000 unless the first argument says how many, in 5
// rounds unless the second says how many): the time until the list first paints and until the window is fully
// loaded, against a baseline that reads the same rows through the same recordset without a window, measured in
// the same process; the slowest key typed in a search box, and a key typed after a text every row starts with;
// and the heap the window's rows take against the heap the recordset's rows take.
#include "lookup/frm_cons3.h"

#include "db/db_dll.h"

#include "platform/ado/connection.h"
#include "platform/ado/provider_map.h"

#include "raw_sqlite.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int Rounds = 5;
int Articles = 100'000;
QString Query;

// Bytes the heap holds in use now, large blocks that it maps on their own included.
qint64 heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<qint64>(heap.uordblks + heap.hblkhd);
}

void fillArticles(ado::Connection& cnn)
{
    cnn.BeginTrans();
    for (int i = 0; i < Articles; ++i) {
        cnn.Execute(QStringLiteral("INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock, PRECIO1) "
                                   "VALUES ('X%1', 'ARTICULO DE PRUEBA %1', %2, %3, %4)")
                        .arg(i)
                        .arg(i % 20)
                        .arg(i % 37)
                        .arg(100 + i % 900));
    }
    cnn.CommitTrans();
}

struct RecordsetRead {
    qint64 time = 0;
    // Heap the open recordset holds once every row has been read.
    qint64 bytes = 0;
};

// Reads every cell of the query through the database object, as the window's rows do, without a window.
RecordsetRead readRows()
{
    RecordsetRead read;
    const qint64 heapBefore = heapInUse();
    QElapsedTimer clock;
    clock.start();
    ado::Recordset rows;
    DB_Dll& db = ModGlobal::gDB();
    db.AbrirRecordset(Query, rows);
    long cells = 0;
    while (!rows.Eof()) {
        for (long i = 0; i < rows.Fields().Count(); ++i)
            cells += rows.Fields(i).Value().toText().isEmpty() ? 0 : 1;
        rows.MoveNext();
    }
    read.bytes = heapInUse() - heapBefore;
    db.CierraRecordset(rows);
    read.time = clock.nsecsElapsed();
    return read;
}

// Notes when the list first paints.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && painted == 0)
            painted = clock.nsecsElapsed();
        return false;
    }
    QElapsedTimer clock;
    qint64 painted = 0;
};

struct WindowTimes {
    qint64 loaded = 0;
    qint64 firstPaint = 0;
    qint64 typedKey = 0; // the slowest of the keys typed in the first search box: no row matches
    // A key that makes the text no row starts with after a text every row starts with: each row's text is read.
    qint64 sharedTextKey = 0;
    int rows = 0;
    // Heap the window holds once it has loaded and painted, beyond the window without rows (its recordset
    // closed by then).
    qint64 bytes = 0;
};

WindowTimes showWindow()
{
    PaintWatch watch;
    WindowTimes times;
    watch.clock.start();
    {
        Lib_FrmCons3 window;
        window.sql = Query;
        window.MuestraStock = QStringLiteral("SI");
        window.StkNivel1 = 32768;
        window.StkNivel2 = 16711680;
        window.StkNivel3 = 33023;
        window.StkNivel4 = 255;
        auto* list = window.findChild<QTreeView*>(QStringLiteral("ListView1"));
        list->viewport()->installEventFilter(&watch);
        const qint64 heapBefore = heapInUse();
        window.load();
        times.loaded = watch.clock.nsecsElapsed();
        window.show();
        while (watch.painted == 0)
            QApplication::processEvents();
        times.firstPaint = watch.painted;
        times.bytes = heapInUse() - heapBefore;
        times.rows = list->model()->rowCount();
        QComboBox* box = window.findChildren<QComboBox*>().value(0);
        box->setFocus();
        for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Q, Qt::Key_W}) {
            QElapsedTimer typing;
            typing.start();
            QTest::keyClick(box, key);
            times.typedKey = std::max(times.typedKey, typing.nsecsElapsed());
        }
        box->setEditText(QStringLiteral("articulo de prueba "));
        QElapsedTimer typing;
        typing.start();
        QTest::keyClick(box, Qt::Key_Z);
        times.sharedTextKey = typing.nsecsElapsed();
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        Articles = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    if (argc > 2)
        Rounds = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    Query = QStringLiteral("SELECT TOP %1 DESCRIPCION,IDARTICULO,PUNTOPEDIDO,Stock,PRECIO1 "
                           "FROM VT_MA_ARTICULOS with(nolock) WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION")
                .arg(Articles);
    QTemporaryDir dir;
    ado::Settings settings;
    settings.providers.set(QStringLiteral("SQLOLEDB"), QString::fromUtf16(ado::ProviderMap::SQLite));
    settings.dataFolder = dir.path();
    ado::setSettings(settings);
    {
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        bench::createDemoFile(path);
        ado::Connection creator;
        creator.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
        fillArticles(creator);
    }
    DB_Dll& db = ModGlobal::gDB();
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = QStringLiteral("bench.db");
    db.gUsuario = db.gUserPassWord = QStringLiteral("bench.db");
    db.OpenServerADODB(false, 3, {}, true, true);

    std::vector<double> loadRatios, paintRatios, loads, paints, keys, sharedTextKeys, windowBytes, recordsetBytes;
    for (int round = 0; round < Rounds; ++round) {
        const RecordsetRead read = readRows();
        const qint64 baseline = read.time;
        const WindowTimes times = showWindow();
        windowBytes.push_back(double(times.bytes) / Articles);
        recordsetBytes.push_back(double(read.bytes) / Articles);
        loads.push_back(times.loaded / 1e6);
        paints.push_back(times.firstPaint / 1e6);
        keys.push_back(times.typedKey / 1e6);
        sharedTextKeys.push_back(times.sharedTextKey / 1e6);
        loadRatios.push_back(double(times.loaded) / double(baseline));
        paintRatios.push_back(double(times.firstPaint) / double(baseline));
        std::printf("round %d: %d rows; fully loaded %.0f ms, first paint %.0f ms; rows read without window %.0f ms; "
                    "slowest typed key %.2f ms, after a text every row shares %.2f ms; bytes a row: window %.0f, "
                    "recordset %.0f\n",
                    round + 1, times.rows, times.loaded / 1e6, times.firstPaint / 1e6, baseline / 1e6,
                    times.typedKey / 1e6, sharedTextKeys.back(), windowBytes.back(), recordsetBytes.back());
    }
    std::printf("median of %d rounds at %d rows: fully loaded %.0f ms (%.2fx reading the rows), first paint %.0f ms "
                "(%.2fx), typed key %.2f ms, after a text every row shares %.2f ms; bytes a row: window %.0f, "
                "recordset %.0f (%.2fx)\n",
                Rounds, Articles, bench::median(loads), bench::median(loadRatios), bench::median(paints),
                bench::median(paintRatios), bench::median(keys), bench::median(sharedTextKeys),
                bench::median(windowBytes), bench::median(recordsetBytes),
                bench::median(windowBytes) / bench::median(recordsetBytes));
    return 0;
}
