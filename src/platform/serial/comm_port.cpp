/*
 * Drives one serial port through QSerialPort, from choosing its number to sending bytes. The
 * number is only stored by setCommPort; setPortOpen turns it into a device and opens it, and
 * output then needs that open port. port_ holds an object only after a successful opening, so a
 * failed attempt leaves the control closed.
 */
#include "platform/serial/comm_port.h"

#include "platform/serial/port_devices.h"

#include "core/vb_error.h"

#include <QSerialPort>

namespace serial {
namespace {

// A write to a printer that stopped taking bytes ends with an error rather than hanging the program.
constexpr int WriteTimeoutMs = 10000;

} // namespace

// The constructor and destructor are defined here because the header only declares QSerialPort,
// and unique_ptr needs the complete type to delete it.
CommPort::CommPort() = default;

CommPort::~CommPort() = default;

void CommPort::setCommPort(int number)
{
    // Changing the number under an open port would make commPort() disagree with the device in
    // use.
    if (portOpen())
        throw core::VbError(ErrPortOpen, QStringLiteral("El puerto ya está abierto"));
    if (number < 1 || number > 255)
        throw core::VbError(ErrInvalidPort, QStringLiteral("Número de puerto no válido (%1)").arg(number));
    number_ = number;
}

bool CommPort::portOpen() const
{
    return port_ && port_->isOpen();
}

void CommPort::setPortOpen(bool open)
{
    if (!open) {
        if (port_)
            port_->close();
        port_.reset();
        return;
    }
    if (portOpen())
        throw core::VbError(ErrPortOpen, QStringLiteral("El puerto ya está abierto"));
    // The device is looked up at each opening, so a changed INI entry takes effect the next time
    // the port is opened.
    const QString device = devicePath(number_);
    if (!isCharacterDevice(device))
        throw core::VbError(ErrInvalidPort,
                            QStringLiteral("COM%1 (%2) no es un puerto serie").arg(number_).arg(device));
    // Built in a local variable so that any throw below destroys it and leaves port_ empty.
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite)) {
        // QSerialPort reports PermissionError for a port held by another process as well as for
        // missing access rights, so both raise ErrPortOpen.
        const bool busy = port->error() == QSerialPort::PermissionError;
        throw core::VbError(
            busy ? ErrPortOpen : ErrInvalidPort,
            QStringLiteral("No se pudo abrir COM%1 (%2): %3").arg(number_).arg(device, port->errorString()));
    }
    port_ = std::move(port);
}

void CommPort::output(const QByteArray& bytes)
{
    if (!portOpen())
        throw core::VbError(ErrPortNotOpen, QStringLiteral("El puerto no está abierto"));
    // write() only places the bytes in QSerialPort's buffer; the loop below does the waiting.
    if (port_->write(bytes) != bytes.size())
        throw core::VbError(ErrWriteFailed,
                            QStringLiteral("Error al escribir en el puerto: %1").arg(port_->errorString()));
    // The timeout limits each wait, not the whole transfer. At 9600 baud with ten bits per byte,
    // about 960 bytes leave per second, so a long job may take more than ten seconds without
    // failing.
    while (port_->bytesToWrite() > 0)
        if (!port_->waitForBytesWritten(WriteTimeoutMs))
            throw core::VbError(ErrWriteFailed,
                                QStringLiteral("Error al escribir en el puerto: %1").arg(port_->errorString()));
}

} // namespace serial
