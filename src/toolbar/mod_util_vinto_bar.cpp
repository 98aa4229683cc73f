/*
 * Works out which bar style applies to a user and a database. ObtieneEstiloBarra drives it: blank
 * arguments are filled from the environment or the command line, SeccionEstilos picks a section of
 * the settings file, and the text found there becomes a number that MapeaEstilo maps. LeeIni does
 * the reading for the lookups here, resolving the file through RutaIni and ignoring the letter
 * case of its path.
 */
#include "toolbar/mod_util_vinto_bar.h"

#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "platform/suite/archivo_ini.h"
#include "platform/suite/entorno.h"
#include "platform/sys/environment.h"
#include "platform/sys/folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <optional>

namespace ModUtilVintoBar {

namespace {

const QString Settings = QStringLiteral("osmirel.ini");
const QString Styles = QStringLiteral("Styles");

QString upperTrim(const QString& text)
{
    return core::trim(text).toUpper();
}

// The number at the start of the text taken to the nearest whole number (VbError 6 beyond 16 bits).
int leadingInt16(const QString& text)
{
    return core::cInt(core::Variant(core::val(text)));
}

// The program's command line after its name, as one text.
QString commandLine()
{
    return QCoreApplication::arguments().mid(1).join(QChar(u' '));
}

} // namespace

QString AgregaBarraFinal(const QString& path)
{
    QString p = core::trim(path);
    if (!p.isEmpty() && !p.endsWith(u'\\') && !p.endsWith(u'/'))
        p += u'\\';
    return p;
}

QString UsuarioEntorno()
{
    const QString user = core::trim(sys::environment().userName());
    return user.isEmpty() ? QStringLiteral("DEFAULT") : user;
}

QString BaseEntorno()
{
    QString db = ParametroLinea(QStringLiteral("@dbname"));
    if (db.isEmpty())
        db = ParametroLinea(QStringLiteral("@DbName"));
    // A value found on the command line ends the loop at once; otherwise the first variable that
    // is not blank after trimming wins.
    for (const char16_t* name : {u"QTR_DBNAME", u"GDBNAME", u"DBNAME"}) {
        if (!db.isEmpty())
            break;
        db = core::trim(sys::environment().variable(QString::fromUtf16(name)));
    }
    return db.isEmpty() ? QStringLiteral("DEFAULT") : db;
}

QString ParametroLinea(const QString& name)
{
    return ParametroLinea(commandLine(), name);
}

QString ParametroLinea(const QString& commandLineText, const QString& name)
{
    const QString line = core::trim(commandLineText);
    const QString wanted = upperTrim(name);
    if (line.isEmpty() || wanted.isEmpty())
        return {};
    const qsizetype at = line.toUpper().indexOf(wanted);
    if (at < 0)
        return {};
    // Blanks may stand before the equals sign. From '@dbname = "Ventas" ;x' the text after the
    // sign is cut at the semicolon, trimmed, and freed of its quotes, which gives Ventas.
    const QString rest = core::trim(QStringView(line).mid(at + wanted.size()));
    if (!rest.startsWith(u'='))
        return {};
    const QStringView afterEquals = QStringView(rest).mid(1);
    // Without a semicolon the value runs to the end of the line, later arguments included.
    const qsizetype semicolon = afterEquals.indexOf(u';');
    QString value = core::trim(semicolon < 0 ? afterEquals : afterEquals.left(semicolon));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = core::trim(QStringView(value).mid(1, value.size() - 2));
    return value;
}

QString RutaIni(const QString& fileName)
{
    const QString name = core::trim(fileName);
    if (name.isEmpty())
        return {};
    if (!name.contains(u'/') && !name.contains(u'\\'))
        return AgregaBarraFinal(sys::programFolder()) + name;
    return name;
}

QString LeeIni(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    const QString path = RutaIni(file);
    if (path.isEmpty())
        return defaultValue;
    const std::optional<QString> existing = core::findPathNoCase(path);
    if (!existing)
        return defaultValue;
    return core::readIniValue(*existing, section, key, defaultValue);
}

int EstiloDeSeccion(const QString& file, const QString& section)
{
    // SeccionEstilos takes -1 as the sign to try its next candidate, so a section without a usable
    // number is passed over.
    if (core::trim(section).isEmpty())
        return -1;
    const QString value = core::trim(LeeIni(file, section, Styles, {}));
    if (value.isEmpty())
        return -1;
    // A number beyond 16 bits raises VbError, which passes through SeccionEstilos to
    // ObtieneEstiloBarra; that one then goes on without a section.
    const int n = leadingInt16(value);
    return n >= 0 && n <= 99 ? n : -1;
}

QString PrimeraSeccionStyles(const QString& file)
{
    const std::optional<QString> path = core::findPathNoCase(RutaIni(file));
    if (!path)
        return {};
    const core::IniFile ini = core::IniFile::load(*path);
    for (const QString& raw : ini.text().split(u'\n')) {
        QString line = raw;
        // Splitting on line feeds leaves a carriage return on the lines of a CRLF file, and it
        // must not stand behind the closing bracket tested below.
        line.remove(u'\r');
        line = core::trim(line);
        // Three characters is the shortest line that has a name between its brackets.
        if (line.size() < 3 || !line.startsWith(u'[') || !line.endsWith(u']'))
            continue;
        const QString name = line.mid(1, line.size() - 2);
        if (name.right(6).compare(QStringLiteral("STYLES"), Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

QString SeccionEstilos(const QString& file, const QString& user, const QString& database)
{
    const QString u = upperTrim(user);
    const QString db = upperTrim(database);
    const QString pc = upperTrim(sys::environment().computerName());
    // The order is the priority. For USER1, DB1 and computer PC1 the user's sections are
    // USER1Styles, PC1|USER1Styles, USER1_DB1Styles and PC1|USER1_DB1Styles. A blank part makes
    // its entry empty, and the loop skips it.
    const QString candidates[] = {
        u.isEmpty() ? QString() : u + Styles,
        pc.isEmpty() || u.isEmpty() ? QString() : pc + u'|' + u + Styles,
        u.isEmpty() || db.isEmpty() ? QString() : u + u'_' + db + Styles,
        pc.isEmpty() || u.isEmpty() || db.isEmpty() ? QString() : pc + u'|' + u + u'_' + db + Styles,
        db.isEmpty() ? QString() : db + u'_' + db + Styles,
    };
    for (const QString& section : candidates) {
        if (!section.isEmpty() && EstiloDeSeccion(file, section) >= 0)
            return section;
    }
    // The fallback takes the first styles section whoever it belongs to, and does not check its
    // number.
    return PrimeraSeccionStyles(file);
}

int ObtieneEstiloBarra(const QString& user, const QString& database)
{
    QString u = upperTrim(user);
    if (u.isEmpty())
        u = UsuarioEntorno().toUpper();
    QString db = upperTrim(database);
    if (db.isEmpty())
        db = BaseEntorno().toUpper();

    // Each source is tried on its own: one that fails leaves the value as it was.
    QString section;
    try {
        section = SeccionEstilos(Settings, u, db);
    } catch (const core::VbError&) {
    }
    QString value;
    if (!section.isEmpty())
        value = core::trim(LeeIni(Settings, section, Styles, {}));
    // Reached when no section was found or its value is blank. The suite's own section is asked
    // first, with "0" passed as the default, and the UtilVintoBar_ section only if the result is
    // still empty.
    if (value.isEmpty()) {
        const QString suiteSection = KorvaVinto2::Entorno().NombreUsuario().toUpper() + Styles;
        value = KorvaVinto2::ArchivoIni().LeeValor(Settings, suiteSection, Styles, QStringLiteral("0"));
        if (value.isEmpty())
            value = core::trim(LeeIni(Settings, QStringLiteral("UtilVintoBar_") + db, QStringLiteral("Estilo"), {}));
    }
    // This is a stored number, not a style: MapeaEstilo turns 4 into style 5.
    if (value.isEmpty())
        value = QStringLiteral("4");
    // Zero stays when the conversion raises VbError, so an oversized number ends as style 1, while
    // a readable one outside 0 to 4, such as 7, ends as style 2.
    int stored = 0;
    try {
        stored = leadingInt16(value);
    } catch (const core::VbError&) {
    }
    return MapeaEstilo(stored);
}

int MapeaEstilo(int stored)
{
    return stored >= 0 && stored <= 4 ? stored + 1 : 2;
}

} // namespace ModUtilVintoBar
