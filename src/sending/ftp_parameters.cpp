#include "sending/ftp_parameters.h"

#include "core/text.h"
#include "core/vb_error.h"

#include <QList>

#include <array>

namespace sending {

namespace {

struct Key {
    QStringView name;
    QString FtpParameters::*value;
};

const std::array<Key, 10> Keys{{
    {u"DOWNLOAD", &FtpParameters::DOWNLOAD},
    {u"SERVER", &FtpParameters::SERVER},
    {u"USUARIO", &FtpParameters::USUARIO},
    {u"PASSWORD", &FtpParameters::PASSWORD},
    {u"PUERTO", &FtpParameters::PUERTO},
    {u"ARCHIVO", &FtpParameters::ARCHIVO},
    {u"DIRWEB", &FtpParameters::DIRWEB},
    {u"DIRDESTINO", &FtpParameters::DIRDESTINO},
    {u"PROXY", &FtpParameters::PROXY},
    {u"PROXYPASS", &FtpParameters::PROXYPASS},
}};

} // namespace

void readFtpParameters(QStringView text, FtpParameters& values)
{
    FtpParameters result;
    std::array<bool, Keys.size()> seen{};
    const QList<QStringView> pieces = text.split(u';');
    for (qsizetype p = 0; p + 1 < pieces.size(); ++p) {
        const QStringView piece = pieces[p];
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = core::trim(piece.left(equals));
        for (std::size_t k = 0; k < Keys.size(); ++k) {
            if (seen[k] || !core::equalsNoCase(key, Keys[k].name))
                continue;
            seen[k] = true;
            result.*(Keys[k].value) = piece.mid(equals + 1).toString();
        }
    }
    if (core::trim(result.PUERTO).isEmpty())
        result.PUERTO = QStringLiteral("21");
    values = std::move(result);
    if (!core::trim(pieces.back()).isEmpty())
        throw core::VbError(5, QStringLiteral("Invalid procedure call or argument: a pair without its \";\""));
}

QString absoluteRemoteFolder(const QString& folder)
{
    if (core::trim(folder).isEmpty())
        return QStringLiteral("/");
    return folder.startsWith(u'/') ? folder : QLatin1Char('/') + folder;
}

bool isBareFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace sending
