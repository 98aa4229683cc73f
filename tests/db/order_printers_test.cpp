/*
 * Checks ModGlobal::ExisteComanderaConfigurada, which searches Comanderas.cfg in the program
 * folder for a printer set up for this computer and user. The tests build files of fixed-width
 * records, run the lookup and inspect two results: the caller's flag and the shared
 * ModGlobal::gComandera, which keeps the last record read, matching or not. The fixture points the
 * program folder at a temporary directory and fakes the computer and user names, so both are in
 * place before a lookup.
 */
#include "db/order_printers.h"

#include "platform/sys/folders.h"

#include "core/windows1252.h"

#include "support/fake_environment.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A record as the suite's other program writes it: each field left-aligned and filled to its width,
// with blanks or, where `zeroFill`, with zero bytes.
struct Record {
    QString pcUsuario;
    QString impresora;
    QString puerto = QStringLiteral("COM1");
    QString encabezado1;
    QString pie;
    char switches = 'N';
    bool zeroFill = false;

    QByteArray bytes() const
    {
        QByteArray out;
        // The width counts bytes, so the text is converted to Windows-1252 first, where é or ñ
        // takes one byte. Cutting before padding keeps the fill count from going negative. The
        // widths below add up to 910 bytes a record.
        const auto put = [&](const QString& text, int width) {
            QByteArray field = core::toWindows1252(text).left(width);
            field.append(width - field.size(), zeroFill ? '\0' : ' ');
            out += field;
        };
        const QString flag(QChar::fromLatin1(switches));
        put(pcUsuario, 254);
        put(impresora, 150);
        put(puerto, 5);
        put({}, 2);
        put(flag, 1);
        put(encabezado1, 150);
        put(flag, 1);
        put(QStringLiteral("Segunda linea"), 150);
        put(flag, 1);
        put(flag, 1);
        put(flag, 1);
        put(pie, 150);
        put({}, 1);
        put({}, 20);
        put({}, 20);
        put(flag, 1);
        put({}, 2);
        return out;
    }
};

class OrderPrinters : public ::testing::Test {
protected:
    // gComandera is global and outlives a test, so it is emptied before each one.
    OrderPrinters() { ModGlobal::gComandera = {}; }

    QString cfg() const { return QDir(program.path()).filePath(QStringLiteral("Comanderas.cfg")); }

    void writeFile(const QByteArray& bytes, const QString& name = QStringLiteral("Comanderas.cfg")) const
    {
        writeBytes(QDir(program.path()).filePath(name), bytes);
    }

    // Copes with both fills: a zero-filled field ends at its first zero byte; without one, indexOf
    // gives -1, for which left() returns the whole string, and the blanks are trimmed.
    static QString clean(const QString& field) { return field.left(field.indexOf(QChar(0))).trimmed(); }

    // The flag is passed in and out by reference, so a test can start it as true and see whether a
    // miss changes it.
    bool lookUp(const QString& printer, bool found = false)
    {
        ModGlobal::ExisteComanderaConfigurada(found, printer);
        return found;
    }

    // Declared before folders, which takes its path from it; members are built in the order of
    // declaration.
    QTemporaryDir program;
    sys::ScopedFolders folders{{.program = program.path()}};
    FakeEnvironment env{QStringLiteral("CAJA01"), QStringLiteral("OPERADOR")};
};

TEST_F(OrderPrinters, TwoRecordsAndAShortTail)
{
    // 500 of 910 bytes are enough to hold the matching user and the name BARRA, yet this is not a
    // whole record, so BARRA must not be found.
    const QByteArray tail =
        Record{.pcUsuario = QStringLiteral("caja01|operador"), .impresora = QStringLiteral("BARRA")}.bytes().left(500);
    writeFile(
        Record{.pcUsuario = QStringLiteral("caja01|operador"), .impresora = QString(), .puerto = QStringLiteral("COM9")}
            .bytes()
        + Record{.pcUsuario = QStringLiteral("caja01|operador"),
                 .impresora = QStringLiteral("Cocina"),
                 .puerto = QStringLiteral("COM3"),
                 .encabezado1 = QStringLiteral("Café Ñandú"),
                 .pie = QStringLiteral("Gracias"),
                 .switches = 's',
                 .zeroFill = true}
              .bytes()
        + tail);

    struct Row {
        const char16_t* printer;
        bool found;
    };
    // The empty name passes over the first record, whose printer is blank, and ends on Cocina.
    for (const Row& row : {Row{u"", true}, Row{u"COCINA", true}, Row{u"BARRA", false}}) {
        SCOPED_TRACE(QString::fromUtf16(row.printer).toStdString());
        ModGlobal::gComandera = {};
        EXPECT_EQ(lookUp(QString::fromUtf16(row.printer)), row.found);
        // Found or not, the last record read is the second one: the tail is never read.
        const RegistroComandera& c = ModGlobal::gComandera;
        EXPECT_EQ(clean(c.Impresora), QStringLiteral("Cocina"));
        EXPECT_EQ(clean(c.Puerto), QStringLiteral("COM3"));
        EXPECT_EQ(clean(c.Encabezado1), QStringLiteral("Café Ñandú"));
        EXPECT_EQ(clean(c.Encabezado2), QStringLiteral("Segunda linea"));
        EXPECT_EQ(clean(c.Pie), QStringLiteral("Gracias"));
        EXPECT_EQ(c.ImprimeEncabezado1 + c.ImprimeEncabezado2 + c.ImprimeComprobante + c.ImprimeCliente + c.ImprimePie
                      + c.ItemEnDosLineas,
                  QStringLiteral("ssssss"));
        EXPECT_EQ(c.Reservado3.size(), 20);
    }
    EXPECT_EQ(QFile(cfg()).size(), 2 * RegistroComandera::Length + 500);
}

TEST_F(OrderPrinters, TheFirstMatchingRecordOfThisStationWins)
{
    // The first record belongs to another station. The second matches in spite of its leading
    // blanks and mixed case and wins over the exact third, hence COM6. The file name in capitals
    // has to be found too.
    writeFile(Record{.pcUsuario = QStringLiteral("CAJA02|OPERADOR"),
                     .impresora = QStringLiteral("COCINA"),
                     .puerto = QStringLiteral("COM5")}
                      .bytes()
                  + Record{.pcUsuario = QStringLiteral("  Caja01|Operador"),
                           .impresora = QStringLiteral("COCINA"),
                           .puerto = QStringLiteral("COM6")}
                        .bytes()
                  + Record{.pcUsuario = QStringLiteral("CAJA01|OPERADOR"),
                           .impresora = QStringLiteral("COCINA"),
                           .puerto = QStringLiteral("COM7")}
                        .bytes(),
              QStringLiteral("COMANDERAS.CFG"));

    EXPECT_TRUE(lookUp(QStringLiteral("cocina")));
    EXPECT_EQ(clean(ModGlobal::gComandera.Puerto), QStringLiteral("COM6"));

    env.setComputerName(QStringLiteral("CAJA03"));
    EXPECT_FALSE(lookUp(QString()));
    // No record fits CAJA03, so the search runs to the end and leaves the third record behind.
    EXPECT_EQ(clean(ModGlobal::gComandera.Puerto), QStringLiteral("COM7"));
    EXPECT_TRUE(lookUp(QString(), true)) << "a miss never clears the caller's flag";
}

TEST_F(OrderPrinters, AMissingFileFindsNothingAndIsNotCreated)
{
    // A recognisable value, to show that a lookup that reads no record leaves the global alone.
    ModGlobal::gComandera.Puerto = QStringLiteral("COM2 ");
    EXPECT_FALSE(lookUp(QString()));
    EXPECT_TRUE(lookUp(QStringLiteral("COCINA"), true));
    EXPECT_FALSE(QFile::exists(cfg()));
    EXPECT_EQ(ModGlobal::gComandera.Puerto, QStringLiteral("COM2 "));

    // One byte short of a record, so this file counts as having none.
    writeFile(QByteArray(909, ' '));
    EXPECT_FALSE(lookUp(QString()));
    EXPECT_EQ(ModGlobal::gComandera.Puerto, QStringLiteral("COM2 "));
}

} // namespace
