/*
 * Writes and reads text made of "KEY=value;" pairs, and holds the rules for remote folders and
 * plain file names. ftpParameterPair quotes a value just when reading it back bare would go wrong,
 * and readFtpParameters undoes that through quotedValue. The reader walks the text once from left
 * to right and maps keys to fields with a table.
 */
#include "sending/ftp_parameters.h"

#include "core/text.h"
#include "core/vb_error.h"

#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace sending {

namespace {

struct Key {
    QStringView name;
    QString FtpParameters::*value;
};

// A new parameter needs a field in FtpParameters and a row here; the reader's loop and its array
// of seen flags take their size from this table.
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

constexpr QChar Quote = u'"';

// The value written quoted from the double quote at `open` on, and the position of the ";" that ends its
// pair; nothing when the quotes do not close right before a ";" (the value is then read as it stands).
std::optional<std::pair<QString, qsizetype>> quotedValue(QStringView text, qsizetype open)
{
    // For the text "a;""b"; the first ";" is copied as part of the value, the doubled quote gives
    // one quote, and the last quote stands right before a ";", so the result is a;"b" cut before
    // its final quote, with the position of that last ";".
    QString value;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] != Quote) {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == Quote) {
            value += Quote;
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == u';') {
            return std::pair{value, i + 1};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

QString ftpParameterPair(QStringView key, QStringView value)
{
    QString written = value.toString();
    if (value.contains(u';') || value.startsWith(Quote))
        written = Quote + written.replace(Quote, QStringLiteral("\"\"")) + Quote;
    return key.toString() + u'=' + written + u';';
}

void readFtpParameters(QStringView text, FtpParameters& values)
{
    // Filled apart from `values`, so a key missing from this text reads as empty rather than
    // keeping what the caller had there before.
    FtpParameters result;
    std::array<bool, Keys.size()> seen{};
    qsizetype start = 0;
    for (qsizetype semicolon = text.indexOf(u';'); semicolon >= 0; semicolon = text.indexOf(u';', start)) {
        const qsizetype equals = text.indexOf(u'=', start);
        qsizetype end = semicolon;
        // An "=" found beyond the semicolon belongs to a later pair, so this piece has none and is
        // skipped.
        if (equals >= 0 && equals < semicolon) {
            QString value = text.mid(equals + 1, semicolon - equals - 1).toString();
            // The index is in range because "=" comes before the semicolon; for an empty value it
            // reads the semicolon itself.
            if (text[equals + 1] == Quote) {
                if (auto quoted = quotedValue(text, equals + 1))
                    std::tie(value, end) = std::move(*quoted);
            }
            const QString key = core::trim(text.mid(start, equals - start));
            for (std::size_t k = 0; k < Keys.size(); ++k) {
                // Flags mark the keys already met, because an empty first value also counts and
                // could not be told from a missing key by looking at the field.
                if (seen[k] || !core::equalsNoCase(key, Keys[k].name))
                    continue;
                seen[k] = true;
                result.*(Keys[k].value) = value;
            }
        }
        // `end` is the semicolon that closes the pair, which for a quoted value may lie beyond the
        // one the loop found, so semicolons inside quotes start no new pair.
        start = end + 1;
    }
    if (core::trim(result.PUERTO).isEmpty())
        result.PUERTO = QStringLiteral("21");
    // Handed over before the check below, so a caller that catches the error still has the
    // complete pairs.
    values = std::move(result);
    if (!core::trim(text.mid(start)).isEmpty())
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
