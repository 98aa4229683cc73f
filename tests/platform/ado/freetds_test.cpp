// A real ODBC driver that cannot reach its server: FreeTDS pointed at a closed port.
#include "platform/ado/connection.h"
#include "platform/ado/constants.h"
#include "platform/ado/provider_map.h"

#include "core/vb_error.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A port of 127.0.0.1 that nothing listens on: one the system just gave out and took back.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port lets bind take a free port of the system's choosing, which getsockname
    // then writes back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0)
        ::close(fd);
    // sin_port is in network byte order, so ntohs converts it for use in the connection string; 0
    // means a socket call failed, and the test stops on it.
    return ok ? ntohs(address.sin_port) : 0;
}

TEST(FreeTds, UnreachableServerReportsItsDiagnosticsWithoutThePassword)
{
    ado::setSettings({ado::ProviderMap::fromIni(core::IniFile(u"[ADO]\r\nSQLOLEDB=FreeTDS\r\n"_s)), {}});
    const int port = closedPort();
    ASSERT_NE(port, 0);
    // The semicolon and the closing brace both have a meaning in ODBC connection strings, so this
    // value reaches the driver whole only if it is quoted on the way.
    const QString password = u"Cl4ve;Secreta}"_s;
    ado::Connection cnn;
    cnn.setConnectionTimeout(3);
    long number = 0;
    QString description;
    try {
        cnn.Open(u"PROVIDER=SQLOLEDB;Server=127.0.0.1;Database =Empresa;UId=Empresa;Pwd=\"Cl4ve;Secreta}\";"
                 "Connect Timeout=5;Port=%1;TDS_Version=7.4;"_s.arg(port));
        // FAIL returns from the test, so the checks below run only once Open has thrown.
        FAIL() << "connected to a closed port";
    } catch (const core::VbError& e) {
        number = e.number();
        description = e.description();
    }
    EXPECT_EQ(number, ado::hrUnspecified);
    EXPECT_EQ(cnn.State(), ado::adStateClosed);
    ASSERT_GE(cnn.Errors().Count(), 1);
    const ado::Error& first = cnn.Errors()(0);
    EXPECT_EQ(first.Number(), ado::hrUnspecified);
    // SQLSTATE class 08 covers connection failures; the three characters after it are left open.
    EXPECT_TRUE(first.SQLState().startsWith(u"08"_s)) << first.SQLState().toStdString();
    EXPECT_EQ(first.NativeError(), ado::nativeLostConnection);
    EXPECT_FALSE(first.Description().isEmpty());
    EXPECT_EQ(description, first.Description());
    for (const ado::Error& e : cnn.Errors()) {
        // Looking for the part before the semicolon also catches a password that was cut at that
        // point.
        EXPECT_FALSE(e.Description().contains(u"Cl4ve"_s)) << e.Description().toStdString();
        EXPECT_EQ(e.Source(), u"FreeTDS"_s);
    }
}

} // namespace
