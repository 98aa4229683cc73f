#pragma once

#include "send_window_fixture.h"

#include "support/fake_clock.h"
#include "support/loopback_folder_server.h"
#include "support/loopback_ftp_server.h"

#include <optional>

// The send window publishing to a loopback FTP server whose folder a loopback HTTPS server also serves, with
// the statistics database holding the customer code and the server clock on 5 March 2024, 09:07:02.
class PublishingTest : public SendWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The HTTPS server serves this folder; the settings point publishing at both servers.
    void useWebFolder(const QString& folder, const QByteArray& extra = {});

    // The program folder is the data folder here.
    QString dataFile(const QString& name) const { return programFolder() + u'/' + name; }

    // Publishes with the given base, extension and flags; gives back what the call changed.
    struct Call {
        QString nombre;
        QString ext;
        bool mantener = false;
    };
    Call publish(const QString& path, QString nombre, QString ext, bool mantener = false, bool contrato = false,
                 bool presupuesto = false)
    {
        QString original = path;
        window->uploadAdjuntoWeb(original, nombre, ext, mantener, contrato, presupuesto);
        return {nombre, ext, mantener};
    }

    FakeClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))};
    std::optional<LoopbackFtpServer> ftp;
    std::optional<LoopbackFolderServer> web;
};
