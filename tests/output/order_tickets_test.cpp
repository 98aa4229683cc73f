/*
 * Checks the order ticket printer by the bytes it puts on a serial line. SetUp replaces three demo
 * views with plain tables, then order, items, printers and mapPorts set the order, its lines, the
 * station's printer records and the port names. The print helper calls ImprimeEnComandera with a
 * pair of socat ports in place of the printer and returns what arrived, up to the cut bytes. Files
 * and expected message boxes must both be set up before that call.
 */
#include "output/order_tickets.h"

#include "db_fixture.h"

#include "db/order_printers.h"

#include "platform/serial/comm_port.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/windows1252.h"

#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/socat_ports.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>

#include <vector>

namespace {

// These bytes end each complete ticket checked here, so the tests also use them as the mark at
// which to stop reading the port.
const QByteArray Cut = QByteArray::fromHex("1D5600");
const QString NoPrinter =
    QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!");
const QString PortError =
    QStringLiteral("Error de Comunicacion con el Puerto seleccionado (COM3 ) verifiquelo y vuelva "
                   "a intentarlo. EL COMPROBANTE NO SE HA IMPRESO");

// The argument is two bytes in hex, the mode and then the alignment: "2001" gives 1B 21 20 0D 1B
// 61 01.
QByteArray prefix(const char* modeAndAlign)
{
    const QByteArray m = QByteArray::fromHex(modeAndAlign);
    return QByteArray::fromHex("1B21") + m.left(1) + QByteArray::fromHex("0D1B61") + m.right(1);
}

// Each text gets its own line feed, so an empty string stands for a blank line. Texts are read as
// UTF-8 and sent as Windows-1252, which turns the two bytes C3 A9 into the single byte E9.
QByteArray lines(std::initializer_list<const char*> texts)
{
    QByteArray out;
    for (const char* text : texts)
        out += core::toWindows1252(QString::fromUtf8(text)) + '\n';
    return out;
}

// A station record of Comanderas.cfg as the suite's settings program writes it: fields blank-filled.
struct Record {
    QString station = QStringLiteral("caja01|operador");
    QString printer = QStringLiteral("Cocina");
    QString port = QStringLiteral("COM3");
    bool header1 = false, header2 = false, voucher = false, customer = false, footer = false, twoLines = false;
    QString text1, text2, foot;

    // Fields are placed by position alone, so their order and widths must match what the reader
    // expects. They add up to 910 bytes a record, with no separator before the next one.
    QByteArray bytes() const
    {
        QByteArray out;
        const auto put = [&](const QString& text, int width) {
            // Width is counted in bytes after conversion, so an accented letter takes one place. A
            // longer text is cut first, which keeps the fill length from going negative.
            QByteArray field = core::toWindows1252(text).left(width);
            field.append(width - field.size(), ' ');
            out += field;
        };
        const auto flag = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
        put(station, 254);
        put(printer, 150);
        put(port, 5);
        put({}, 2);
        put(flag(header1), 1);
        put(text1, 150);
        put(flag(header2), 1);
        put(text2, 150);
        put(flag(voucher), 1);
        put(flag(customer), 1);
        put(flag(footer), 1);
        put(foot, 150);
        put({}, 1);
        put({}, 20);
        put({}, 20);
        put(flag(twoLines), 1);
        put({}, 2);
        return out;
    }
};

// An order line for the items helper. The unit price is text so that it reaches the SQL exactly as
// typed, without a trip through a double; areas holds the letters C for kitchen and B for bar, in
// either case.
struct Item {
    QString description;
    double quantity = 1;
    double prepared = 0;
    double served = 0;
    QString unit = QStringLiteral("2.345");
    QString areas = QStringLiteral("CB");
};

// The order PE 0001-00000042-P of table 12 served by waiter V07, on the demo database with the order views made
// tables, and this station's order printers in the program folder.
class OrderTickets : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        ModGlobal::gComandera = {};
        execute(QStringLiteral("DROP VIEW V_MV_CPTE"));
        execute(
            QStringLiteral("CREATE TABLE V_MV_CPTE (TC varchar(4), IDCOMPROBANTE varchar(13), TRANSPORTE varchar(10), "
                           "IDVENDEDOR varchar(4), NOMBRE varchar(60), IMPORTE money)"));
        execute(QStringLiteral("DROP VIEW V_MV_CPTEINSUMOS"));
        execute(
            QStringLiteral("CREATE TABLE V_MV_CPTEINSUMOS (ID INTEGER PRIMARY KEY, TC varchar(4), IDCOMPROBANTE "
                           "varchar(13), IDARTICULO varchar(15), DESCRIPCION varchar(100), CANTIDAD float, "
                           "CANTIDADPREPARADA float, CANTIDADAFACTURAR float, IMPORTE_S_IVA money, IMPORTE money)"));
        execute(QStringLiteral("DROP VIEW V_MA_ARTICULOS"));
        execute(QStringLiteral(
            "CREATE TABLE V_MA_ARTICULOS (IDARTICULO varchar(15), PESABLE bit, TALLEDEFAULT varchar(10))"));
        execute(
            QStringLiteral("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('V07', 'Ana Maria Fernandez de la "
                           "Torre')"));
        order(QStringLiteral("V07"), QStringLiteral("2.34"));
    }

    // Leaves exactly one order in the table. The table number and customer carry blanks on both
    // sides, which the tickets must show trimmed, as in MESA:12.
    void order(const QString& waiter, const QString& total)
    {
        execute(QStringLiteral("DELETE FROM V_MV_CPTE"));
        execute(QStringLiteral("INSERT INTO V_MV_CPTE VALUES ('PE', '000100000042P', ' 12 ', '%1', ' Juan Perez ', %2)")
                    .arg(waiter, total));
    }

    void items(const std::vector<Item>& rows)
    {
        execute(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS"));
        execute(QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
        int n = 0;
        // Inserted in reverse: the ticket follows ID, not the order rows were written.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            // Counts down from the last row: three rows get ids 3, 2 and 1 as they are inserted,
            // so the first item of the vector still has ID 1.
            const int id = int(rows.size()) - n++;
            // The served quantity goes into CANTIDADAFACTURAR and the unit price into IMPORTE,
            // while IMPORTE_S_IVA stays 0. The id also forms the article code, such as A1, that
            // ties the row to its areas below.
            execute(
                QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS VALUES (%1, 'PE', '000100000042P', 'A%1', '%2', %3, %4, "
                               "%5, 0, %6)")
                    .arg(id)
                    .arg(it->description)
                    .arg(it->quantity)
                    .arg(it->prepared)
                    .arg(it->served)
                    .arg(it->unit));
            execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS VALUES ('A%1', NULL, '%2')").arg(id).arg(it->areas));
        }
    }

    // Opening for writing empties the file, so each call replaces the earlier records. An
    // assertion that fails here ends only this helper, not the test that called it.
    void printers(const std::vector<Record>& records)
    {
        QByteArray bytes;
        for (const Record& r : records)
            bytes += r.bytes();
        QFile file(QDir(program.path()).filePath(QStringLiteral("Comanderas.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void mapPorts(const QString& lines)
    {
        QFile file(QDir(program.path()).filePath(QStringLiteral("Osmirel.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("[Puertos]\r\n") + lines).toLatin1());
    }

    // Prints the order on COM3, mapped to a fresh pair of ports, and gives what the printer received.
    QByteArray print(const Record& record, bool cocina = false, bool barra = false,
                     const QString& destino = QStringLiteral("Comandera : Cocina"))
    {
        SocatPorts ports;
        EXPECT_TRUE(ports.ready()) << "socat did not start";
        printers({record});
        mapPorts(QStringLiteral("COM3=%1\r\nCOM10=%1\r\n").arg(ports.device()));
        ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"), destino,
                                                  cocina, barra);
        return ports.readUntil(Cut);
    }

    // The item lines of a kitchen ticket with all switches off.
    QByteArray kitchenItems(const QByteArray& ticket) const
    {
        // The text between the fixed head and tail is returned, keeping the line feed of the last
        // item. A ticket with another frame comes back whole behind a marker, so the failing
        // comparison shows it. The waiter's name is expected cut to 15 characters.
        const QByteArray head = prefix("0002") + lines({"", "15/03/24 10:30", "MESA:12  Mozo:Ana Maria Ferna"});
        const QByteArray tail = lines({"", ""}) + prefix("2002");
        if (!ticket.startsWith(head) || !ticket.contains(tail))
            return "<unexpected ticket> " + ticket;
        return ticket.mid(head.size(), ticket.indexOf(tail) - head.size());
    }

    // program is declared before folders because members are built in that order and folders takes
    // its path.
    QTemporaryDir program;
    sys::ScopedFolders folders{{program.path(), program.path(), {}}};
    FakeEnvironment environment;
    // The 59 seconds show that the printed time, 10:30, drops them rather than rounding up.
    FakeClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 59))};
};

TEST_F(OrderTickets, PricedTicketWithEverySwitchOffIsExactlyTheseBytes)
{
    items({{QStringLiteral("Cafe con leche")}});
    // The item line is 33 places wide: 24 for the text, which cuts the description short, then a
    // dollar sign, a blank and 7 for the amount.
    const QByteArray expected = prefix("0002") + lines({"", "15/03/24 10:30", "MESA:12  Mozo:Ana Maria Ferna"})
        + lines({"[1.00 X $ 2.35] Cafe con$    2.34", "", ""}) + prefix("2002")
        + lines({"TOTAL $     2.34", "", "", "", "", "", ""}) + Cut;
    EXPECT_EQ(print(Record{}).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(OrderTickets, LineAmountsRoundHalfToEven)
{
    struct Case {
        const char* unit;
        double quantity;
        const char* line;
    };
    // The unit price and the line amount round differently. 2.345 shows as 2.35 but gives an
    // amount of 2.34, where the half goes to the even cent; 0.125 shows as 0.13, and three of them
    // make 0.375, which becomes 0.38.
    for (const Case& c :
         {Case{"2.345", 1, "[1.00 X $ 2.35] Cafe con$    2.34"}, Case{"2.355", 1, "[1.00 X $ 2.36] Cafe con$    2.36"},
          Case{"0.125", 3, "[3.00 X $ 0.13] Cafe con$    0.38"}}) {
        SCOPED_TRACE(c.unit);
        items({{QStringLiteral("Cafe con leche"), c.quantity, 0, 0, QString::fromLatin1(c.unit)}});
        EXPECT_TRUE(print(Record{}).contains(lines({c.line})));
    }
    EXPECT_EQ(ModImprimeEnComandera::LineaConImporte(QStringLiteral("Pizza"), core::Currency::fromInteger(12345), 33),
              QStringLiteral("Pizza                   $ 12345.0"))
        << "an amount wider than its 7 places is cut on the right, as the suite's alignment does";
}

TEST_F(OrderTickets, KitchenTicketListsWhatIsLeftToPrepareWithoutPrices)
{
    // Milanesa has 2 - 0 = 2 left and Papas 3 - 1 = 2, its served count of 3 being ignored and its
    // lower-case areas accepted. Flan is fully prepared and Cerveza belongs to the bar, so neither
    // appears.
    items({{QStringLiteral("Milanesa"), 2, 0, 0, QStringLiteral("10"), QStringLiteral("C")},
           {QStringLiteral("Flan"), 1, 1, 0, QStringLiteral("3"), QStringLiteral("C")},
           {QStringLiteral("Cerveza"), 1, 0, 0, QStringLiteral("4"), QStringLiteral("B")},
           {QStringLiteral("Papas"), 3, 1, 3, QStringLiteral("5"), QStringLiteral("bc")}});
    const QByteArray ticket = print(Record{}, true);
    EXPECT_EQ(kitchenItems(ticket), lines({"2.00  Milanesa", "2.00  Papas"}));
    EXPECT_TRUE(ticket.endsWith(prefix("2002") + lines({"", "", "** COCINA **", "", "", "", "", ""}) + Cut));
    EXPECT_FALSE(ticket.contains('$')) << "no prices and no total";
}

TEST_F(OrderTickets, BarTicketListsWhatIsLeftToServe)
{
    // The bar subtracts what was served: Cerveza has 3 - 1 = 2 left and Vino 1 - 1 = 0, so Vino is
    // left out although the bar is one of its areas. Milanesa is for the kitchen alone.
    items({{QStringLiteral("Milanesa"), 2, 0, 0, QStringLiteral("10"), QStringLiteral("C")},
           {QStringLiteral("Cerveza"), 3, 0, 1, QStringLiteral("4"), QStringLiteral("B")},
           {QStringLiteral("Vino"), 1, 0, 1, QStringLiteral("9"), QStringLiteral("CB")}});
    const QByteArray ticket = print(Record{}, false, true);
    EXPECT_EQ(kitchenItems(ticket), lines({"2.00  Cerveza"}));
    EXPECT_TRUE(ticket.contains(lines({"** BARRA **"})));
}

TEST_F(OrderTickets, LongDescriptionsWrapInPiecesOf27OnAtMostThreeLines)
{
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz");
    // The alphabet has 62 characters, so it is doubled to reach 90. Of those, three lines of 27
    // print 81 and the last 9 are dropped; the six blanks on later lines match the width of the
    // quantity column.
    const QString text = (alphabet + alphabet).left(90);
    struct Case {
        int length;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {27, {QStringLiteral("1.00  ") + text.left(27)}},
        {28, {QStringLiteral("1.00  ") + text.left(27), QStringLiteral("      ") + text.mid(27, 1)}},
        {55,
         {QStringLiteral("1.00  ") + text.left(27), QStringLiteral("      ") + text.mid(27, 27),
          QStringLiteral("      ") + text.mid(54, 1)}},
        {90,
         {QStringLiteral("1.00  ") + text.left(27), QStringLiteral("      ") + text.mid(27, 27),
          QStringLiteral("      ") + text.mid(54, 27)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        items({{text.left(c.length), 1, 0, 0, QStringLiteral("1"), QStringLiteral("C")}});
        EXPECT_EQ(QString::fromLatin1(kitchenItems(print(Record{}, true))), c.expected.join(u'\n') + u'\n');
    }
}

TEST_F(OrderTickets, SwitchedOnPartsAndTheTwoLineLayout)
{
    execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Mitre' WHERE CLAVE = 'CALLE'"));
    items({{QStringLiteral("Café")}});
    Record record;
    // text1 and text2 stay empty with their headers switched on, so the first ticket must fall
    // back to the company name and the configured street. The second ticket fills both and must
    // show them instead.
    record.header1 = record.header2 = record.voucher = record.customer = record.footer = record.twoLines = true;
    record.foot = QStringLiteral("Gracias por su visita");
    const QByteArray ticket = print(record);
    const QByteArray expected = prefix("2001") + lines({"DEMO COMERCIAL S.A."}) + prefix("0001")
        + core::toWindows1252(ModGlobal::gDB()
                                  .DatosTabla(QStringLiteral("TA_CONFIGURACION"), QStringLiteral("CALLE"),
                                              QStringLiteral("VALOR"), QStringLiteral("CLAVE"))
                                  .toText())
        + ' ';
    ASSERT_TRUE(ticket.startsWith(expected)) << ticket.toStdString();
    // In the two-line layout the quantity and unit price take a line of their own, and the
    // description shares the next with the amount.
    EXPECT_TRUE(ticket.contains(prefix("0002") + lines({"PE 000100000042P"}) + prefix("0000")
                                + lines({"Juan Perez", "", ""}) + prefix("0000")
                                + lines({"[1.00 X $ 2.35]", "Caf\xc3\xa9                    $    2.34"})))
        << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QByteArray("Caf\xe9"))) << "Windows-1252 on the wire";
    EXPECT_TRUE(ticket.endsWith(prefix("0001") + lines({"Gracias por su visita", "", "", ""}) + Cut));

    record.text1 = QStringLiteral("La Esquina");
    record.text2 = QStringLiteral("Abierto 24 hs");
    EXPECT_TRUE(
        print(record).startsWith(prefix("2001") + lines({"La Esquina"}) + prefix("0001") + lines({"Abierto 24 hs"})));
}

TEST_F(OrderTickets, WaiterWithoutARowLeavesTheNameEmpty)
{
    order(QStringLiteral("V99"), QStringLiteral("0"));
    items({});
    const QByteArray ticket = print(Record{});
    EXPECT_TRUE(ticket.contains(lines({"MESA:12  Mozo:", "", ""}) + prefix("2002") + lines({"TOTAL $     0.00"})))
        << ticket.toStdString();
}

TEST_F(OrderTickets, TheDestinationNamesThePrinterAndAnyCaseOfComWorks)
{
    items({{QStringLiteral("Agua"), 1, 0, 0, QStringLiteral("1"), QStringLiteral("B")}});
    Record kitchen;
    kitchen.port = QStringLiteral("COM7");
    Record bar;
    // The destination below must find this name despite its different case and trailing blank.
    // com10 fills the five bytes of the port field exactly.
    bar.printer = QStringLiteral("Barra");
    bar.port = QStringLiteral("com10");
    SocatPorts ports;
    ASSERT_TRUE(ports.ready());
    printers({kitchen, bar});
    mapPorts(QStringLiteral("COM10=%1\r\n").arg(ports.device()));
    // COM7 is not mapped: reaching it would report the port.
    ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"),
                                              QStringLiteral("COMANDERA : barra "), false, true);
    EXPECT_TRUE(ports.readUntil(Cut).contains(lines({"1.00  Agua"})));
}

TEST_F(OrderTickets, NoPrinterForThisStationSaysSoAndTouchesNoPort)
{
    Record other;
    other.station = QStringLiteral("caja02|operador");
    printers({other});
    mapPorts(QStringLiteral("COM3=/nonexistent/ttyV0\r\n"));
    prompter.expectMsgBox(QStringLiteral("Aviso al operador!!! - 7"), NoPrinter)
        .buttons(ui::vbCritical)
        .answer(ui::vbOK);
    ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"), {}, false, false);

    // Now the station has a record, but for Cocina; asking for Barra must give the same message
    // rather than fall back to it.
    printers({Record{}});
    prompter.expectMsgBox(QStringLiteral("Aviso al operador!!! - 7"), NoPrinter).answer(ui::vbOK);
    ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"),
                                              QStringLiteral("Comandera : Barra"), false, false);
}

TEST_F(OrderTickets, APortInUseOrAPlainFileIsACommunicationError)
{
    items({{QStringLiteral("Agua")}});
    printers({Record{}});
    SocatPorts ports;
    ASSERT_TRUE(ports.ready());
    mapPorts(QStringLiteral("COM3=%1\r\n").arg(ports.device()));
    {
        QSerialPort holder(ports.device());
        ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
        prompter.expectMsgBox(QStringLiteral("Aviso al operador!!"), PortError)
            .buttons(ui::vbCritical)
            .answer(ui::vbOK);
        ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"), {}, false,
                                                  false);
    }
    const QString plain = QDir(program.path()).filePath(QStringLiteral("impresora.txt"));
    QFile(plain).open(QIODevice::WriteOnly);
    mapPorts(QStringLiteral("COM3=%1\r\n").arg(plain));
    prompter.expectMsgBox(QStringLiteral("Aviso al operador!!"), PortError).answer(ui::vbOK);
    ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"), {}, false, false);
    // The file exists and was just opened for writing, so its size of 0 shows that no ticket bytes
    // reached it before the error.
    EXPECT_EQ(QFile(plain).size(), 0);
}

TEST_F(OrderTickets, AMissingOrderIsReportedAndLeavingStopsBeforeTheCut)
{
    execute(QStringLiteral("DELETE FROM V_MV_CPTE"));
    items({{QStringLiteral("Agua")}});
    SocatPorts ports;
    ASSERT_TRUE(ports.ready());
    printers({Record{}});
    mapPorts(QStringLiteral("COM3=%1\r\n").arg(ports.device()));
    prompter.expectMsgBox(QStringLiteral(" - ImprimeEnComandera Aviso al operador!!! - 2 "), QStringLiteral("3021"))
        .answer(ui::vbAbort);
    ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042P"), {}, false, false);
    // The cut is not expected here, so the read is given its own limit instead of ending at the
    // mark.
    const QByteArray got = ports.readUntil(Cut, 500);
    EXPECT_EQ(got, prefix("0002") + lines({"", "15/03/24 10:30"})) << "the date line went out, nothing after it";

    serial::CommPort again;
    again.setCommPort(3);
    EXPECT_NO_THROW(again.setPortOpen(true)) << "the port was closed on leaving";
}

} // namespace
