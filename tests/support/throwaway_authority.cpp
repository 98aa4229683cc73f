/*
 * Creates a short-lived certificate chain by running openssl three times: a self-signed authority,
 * a server key with its request, and the server certificate signed by that authority. All the
 * files live in the object's temporary folder, and valid_ becomes true only when every run
 * succeeds.
 */
#include "support/throwaway_authority.h"

#include <QFile>
#include <QProcess>

namespace {

// Applies to each openssl run separately, so the constructor can wait this long up to three times.
constexpr int OpensslWaitMs = 30000;

// Shared by both key-making runs; -nodes leaves the key unencrypted, so openssl does not stop to
// ask for a passphrase.
const QStringList EcKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

ThrowawayAuthority::ThrowawayAuthority(const QString& serverNames)
{
    if (!dir_.isValid())
        return;
    QFile extensions(dir_.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return;
    // The names go in unchanged, so they must already be in openssl's subjectAltName syntax.
    extensions.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\nsubjectAltName="
                     + serverNames.toUtf8() + "\n");
    // Closing flushes the text to disk before openssl, a separate process, reads it.
    extensions.close();
    const QString authorityKey = dir_.filePath(QStringLiteral("authority.key"));
    const QString request = dir_.filePath(QStringLiteral("server.csr"));
    // The order matters, as signing reads the authority's files and the request made before it; &&
    // stops at the first failure.
    valid_ = openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKey
                     + QStringList{QStringLiteral("-keyout"), authorityKey, QStringLiteral("-out"), authorityFile(),
                                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                   QStringLiteral("/CN=Throwaway test authority"), QStringLiteral("-addext"),
                                   QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                   QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
        && openssl(QStringList{QStringLiteral("req")} + EcKey
                   + QStringList{QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), request,
                                 QStringLiteral("-subj"), QStringLiteral("/CN=Throwaway test server")})
        && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request,
                    QStringLiteral("-CA"), authorityFile(), QStringLiteral("-CAkey"), authorityKey,
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), certificateFile(),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), extensions.fileName()});
}

bool ThrowawayAuthority::openssl(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // A program that cannot be started also makes waitForFinished return false. The exit code
    // means something only after a normal exit, so that is checked first.
    if (!process.waitForFinished(OpensslWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("openssl failed: %s", process.readAll().constData());
        return false;
    }
    return true;
}
