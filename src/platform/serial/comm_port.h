#pragma once

#include <QByteArray>

#include <memory>

class QSerialPort;

namespace serial {

// Error numbers of the serial control.
inline constexpr int ErrInvalidPort = 8002; // no such port, or not a serial device
inline constexpr int ErrPortOpen = 8005;    // in use by another program
inline constexpr int ErrPortNotOpen = 8012; // output on a closed port
inline constexpr int ErrWriteFailed = 8010;

// The serial control of the order printers: a port chosen by number ("COMn", see devicePath), opened at
// 9600 baud, 8 data bits, no parity, 1 stop bit and no flow control, bytes written, closed. Failures throw
// core::VbError with the numbers above.
class CommPort {
public:
    CommPort();
    ~CommPort();
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    int commPort() const { return number_; }
    // Chooses the port for the next opening; the port must be closed.
    void setCommPort(int number);

    bool portOpen() const;
    // Opens or closes the chosen port; closing a closed port does nothing.
    void setPortOpen(bool open);

    // Sends the bytes and waits until they have left.
    void output(const QByteArray& bytes);

private:
    int number_ = 1;
    std::unique_ptr<QSerialPort> port_;
};

} // namespace serial
