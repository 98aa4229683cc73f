/*
 * Checks how COM numbers turn into device paths, and how a port opens, sends bytes and reports
 * failures. The fixture points the program and data folders at temporary ones, and the tests write
 * an INI there to map a COM number to a device before opening it. Tests with real traffic use a
 * device from socat, whose other end shows what was sent, and they stop early when socat is not
 * ready.
 */
#include "platform/serial/comm_port.h"
#include "platform/serial/port_devices.h"

#include "platform/sys/folders.h"

#include "core/vb_error.h"

#include "support/file_bytes.h"
#include "support/socat_ports.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeIni(const QString& folder, const QString& text)
{
    writeBytes(QDir(folder).filePath(QStringLiteral("Osmirel.INI")), text.toLatin1());
}

// Gives the number of the VbError the action throws, or 0 when it throws nothing. Exceptions of
// other types pass through and fail the test.
long errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const core::VbError& error) {
        return error.number();
    }
    return 0;
}

class SerialTest : public ::testing::Test {
protected:
    // Writes an INI that maps a single port: with 3 and a path, [Puertos] holds COM3=path.
    void map(int number, const QString& device)
    {
        writeIni(program.path(),
                 QStringLiteral("[ADO]\r\nSQLOLEDB=SQLite\r\n[Puertos]\r\nCOM%1=%2\r\n").arg(number).arg(device));
    }

    QTemporaryDir program;
    QTemporaryDir data;
    // Declared after both temporary folders because it takes their paths. Destruction runs in
    // reverse, so the override ends before the folders are removed.
    sys::ScopedFolders folders{{program.path(), data.path(), {}}};
};

TEST_F(SerialTest, PortNamesMapThroughTheIniOrFallBackToTheNumberedDevice)
{
    // Unmapped ports count devices from zero, so COM3 is ttyS2 and COM1 is ttyS0.
    EXPECT_EQ(serial::devicePath(3), QStringLiteral("/dev/ttyS2")) << "no INI at all";
    writeIni(program.path(), QStringLiteral("[puertos]\r\ncom10=/dev/ttyUSB0\r\nCOM2=\r\n"));
    EXPECT_EQ(serial::devicePath(10), QStringLiteral("/dev/ttyUSB0")) << "section and key in any case";
    EXPECT_EQ(serial::devicePath(2), QStringLiteral("/dev/ttyS1")) << "an empty mapping is no mapping";
    EXPECT_EQ(serial::devicePath(1), QStringLiteral("/dev/ttyS0"));
    writeIni(data.path(), QStringLiteral("[Puertos]\r\nCOM10=/dev/ttyACM1\r\n"));
    EXPECT_EQ(serial::devicePath(10), QStringLiteral("/dev/ttyACM1")) << "the copy written beside the program wins";
}

TEST_F(SerialTest, BytesReachTheOtherEndUnchanged)
{
    SocatPorts ports;
    ASSERT_TRUE(ports.ready()) << "socat did not start";
    map(3, ports.device());
    serial::CommPort port;
    port.setCommPort(3);
    port.setPortOpen(true);
    ASSERT_TRUE(port.portOpen());
    // Control bytes, a zero, and bytes above 0x7F pass as they are (no translation of line ends or code page).
    const QByteArray bytes = QByteArray::fromHex("1B21200D1B6101 436166E9 0A 0D 00 FF 1D5600");
    port.output(bytes);
    port.setPortOpen(false);
    EXPECT_FALSE(port.portOpen());
    // The last three bytes of the sample are the end mark; their length is given because a zero
    // byte would end a plain C string. Reading starts after the port is closed, so closing must
    // not drop bytes already sent.
    EXPECT_EQ(ports.readUntil(QByteArray("\x1D\x56\x00", 3)), bytes);
}

TEST_F(SerialTest, OpeningFailuresAreTheControlsErrors)
{
    QFile plain(QDir(program.path()).filePath(QStringLiteral("printer.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Closed while still empty, so a later size above 0 would show that opening the port wrote to
    // it.
    plain.close();

    map(3, plain.fileName());
    serial::CommPort port;
    port.setCommPort(3);
    EXPECT_EQ(errorOf([&] { port.setPortOpen(true); }), serial::ErrInvalidPort) << "a regular file";
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(plain.size(), 0) << "nothing was written to it";

    map(3, QDir(program.path()).filePath(QStringLiteral("missing")));
    EXPECT_EQ(errorOf([&] { port.setPortOpen(true); }), serial::ErrInvalidPort) << "no such device";
    EXPECT_EQ(errorOf([&] { port.output("x"); }), serial::ErrPortNotOpen);
    EXPECT_EQ(errorOf([&] { port.setCommPort(0); }), serial::ErrInvalidPort);
    // The refused number 0 leaves the earlier one in place.
    EXPECT_EQ(port.commPort(), 3);
}

TEST_F(SerialTest, APortHeldOpenElsewhereIsInUse)
{
    SocatPorts ports;
    ASSERT_TRUE(ports.ready()) << "socat did not start";
    map(3, ports.device());
    // QSerialPort opens a device for exclusive access, which is what makes the port under test
    // find it taken.
    QSerialPort holder(ports.device());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();

    serial::CommPort port;
    port.setCommPort(3);
    EXPECT_EQ(errorOf([&] { port.setPortOpen(true); }), serial::ErrPortOpen);
    EXPECT_FALSE(port.portOpen());

    holder.close();
    port.setPortOpen(true);
    EXPECT_TRUE(port.portOpen()) << "free again once the other holder lets go";
    EXPECT_EQ(errorOf([&] { port.setCommPort(4); }), serial::ErrPortOpen) << "the port cannot change while open";
}

} // namespace
