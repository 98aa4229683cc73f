/*
 * Turns a menu command such as msedge --app=ADDRESS into a logged-in page of the back office.
 * AbrirKorvaCoreDirecto splits the address into base and module, fills a DatosTicket from the
 * session globals and hands it to AbrirKorvaCore, which checks it, posts it through SolicitaTicket
 * and passes the page with the returned ticket to AbrirEdgeApp. An answer of 428 travels back as a
 * flag: PideIdBase then stores the missing id in TA_CONFIGURACION and the request runs once more.
 * Failures move upwards as text in mensaje, with VbError turned into text on the way, so the entry
 * point can show them in one place.
 */
#include "session/korva_core.h"

#include "session/config_store.h"
#include "session/menu_exes.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/net/http_post.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/environment.h"
#include "platform/sys/process_launcher.h"
#include "platform/sys/url_opener.h"
#include "platform/ui/prompter.h"

#include "core/numbers.h"
#include "core/program_name.h"
#include "core/text.h"
#include "core/variant.h"
#include "core/vb_error.h"

#include <QUrl>

namespace ModKorvaCore {
namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString Titulo = QStringLiteral("KorvaCore");
const QString ClaveIdBase = QStringLiteral("KORVACORE_IDBASE");
// Longest part of a refused answer, in characters, that the error message quotes; a whole HTML
// error page would otherwise fill the message box.
constexpr int AnswerCut = 500;
// What the system's shell answers: above 32 started, 2 file not found, 31 nothing to open it with.
constexpr std::int32_t ShellStarted = 33;
constexpr std::int32_t ShellNotFound = 2;
constexpr std::int32_t ShellNoAssociation = 31;

QString setting(QStringView key)
{
    return suite::installSettings().value(u"KorvaCore", key);
}

QString rutaTicket()
{
    return setting(u"RutaTicket");
}

QString whatsapp()
{
    return setting(u"Whatsapp");
}

// The credentials travel in the request body: only over TLS, or in clear to this very machine.
void requireSecureBase(const QString& base)
{
    const QUrl url(base);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return;
    const QString host = url.host().toLower();
    const bool loopback = host == u"127.0.0.1" || host == u"::1" || host == u"localhost";
    if (scheme == u"http" && loopback)
        return;
    throw core::VbError(5, QStringLiteral("La direccion de KorvaCore tiene que usar https: ") + base);
}

// The executable's name, the logged user and the computer: how the back office lists the session.
QString nombreSesion()
{
    QString computer = sys::environment().variable(QStringLiteral("COMPUTERNAME"));
    if (computer.isEmpty()) // Windows always sets it; elsewhere the computer's name stands in
        computer = sys::environment().computerName();
    return core::programName() + u'|' + ModGlobal::gUsuarioLogeado + u'|' + computer;
}

// Each value passes through CodificaUrl, so a & or = inside a password arrives as %26 or %3D
// instead of starting a new form field.
QByteArray cuerpo(const DatosTicket& datos)
{
    QString body = QStringLiteral("servidor=") + CodificaUrl(datos.servidorSql) + QStringLiteral("&baseDatos=")
        + CodificaUrl(datos.baseDatos) + QStringLiteral("&usuarioSql=") + CodificaUrl(datos.usuarioSql)
        + QStringLiteral("&passwordSql=") + CodificaUrl(datos.passwordSql) + QStringLiteral("&usuarioSistema=")
        + CodificaUrl(datos.usuarioSistema) + QStringLiteral("&passwordSistema=") + CodificaUrl(datos.passwordSistema)
        + QStringLiteral("&modulo=") + CodificaUrl(datos.modulo);
    // The two optional fields are left out when blank, so the server sees them as absent rather
    // than as empty values.
    if (!core::trim(datos.nombreSesion).isEmpty())
        body += QStringLiteral("&nombreSesion=") + CodificaUrl(datos.nombreSesion);
    if (!core::trim(datos.idBase).isEmpty())
        body += QStringLiteral("&idBaseCentral=") + CodificaUrl(datos.idBase);
    // Names and escaped values are plain ASCII by now, so the Latin-1 conversion loses nothing.
    return body.toLatin1();
}

// Gives two capital hexadecimal digits with a leading zero: 10 becomes %0A.
QString hexByte(unsigned value)
{
    return u'%' + QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper();
}

} // namespace

// The result tells whether the command was taken over, not whether the page opened. Once address,
// base and module have passed the checks, every path returns true, errors and a cancelled question
// included, so the caller does not open the same address again in the plain browser.
bool AbrirKorvaCoreDirecto(const QString& comando, bool mostrar)
{
    const QString url = UrlDeParametroApp(comando);
    if (url.isEmpty() || !core::containsNoCase(url, u"directo=1"))
        return false;
    const QString base = UrlBase(url);
    const QString modulo = ModuloDeUrl(url);
    if (base.isEmpty() || modulo.isEmpty())
        return false;
    try {
        const DB_Dll& db = ModGlobal::gDB();
        // The values are matched to the fields by position, so their order must follow the
        // declaration of DatosTicket. The last one, idBase, starts empty and is filled in each
        // round of the loop.
        DatosTicket datos{base,
                          modulo,
                          db.gServidor,
                          db.gDBName,
                          db.gUsuario,
                          db.gUserPassWord,
                          ModGlobal::gUsuarioLogeado,
                          ModGlobal::gPassword,
                          nombreSesion(),
                          {}};
        bool idPedido = false;
        // Runs at most twice: the second round comes only after a 428 and a stored id, and
        // idPedido stops a third.
        for (;;) {
            QString aux;
            // Read inside the loop so that the second round picks up the id PideIdBase has just
            // stored.
            datos.idBase = core::trim(ModGlobal::Cfg(ClaveIdBase, aux, ModGlobal::CfgGrupoDatos));
            bool status428 = false;
            QString mensaje;
            if (AbrirKorvaCore(datos, status428, mensaje))
                return true;
            // The first 428 leads to the question instead of an error message. Another failure, or
            // a 428 that comes back after the id was stored, is final.
            if (!status428 || idPedido) {
                if (mostrar)
                    ui::prompter().msgBox(mensaje, ui::vbCritical, Titulo);
                return true;
            }
            idPedido = true;
            // PideIdBase has already told the user why nothing was stored, so no further message
            // follows.
            if (!PideIdBase())
                return true;
        }
    } catch (const core::VbError& error) {
        if (mostrar)
            ui::prompter().msgBox(QStringLiteral("No se pudo abrir KorvaCore.") + Crlf + error.description(),
                                  ui::vbCritical, Titulo);
        return true;
    }
}

// Works on a copy of the data with base and module trimmed. Each false return leaves a reason in
// mensaje, and status428 can be true only when the server itself gave that answer.
bool AbrirKorvaCore(const DatosTicket& datos, bool& status428, QString& mensaje)
{
    status428 = false;
    mensaje.clear();
    try {
        DatosTicket pedido = datos;
        pedido.serverBaseUrl = core::trim(datos.serverBaseUrl);
        if (pedido.serverBaseUrl.endsWith(u'/'))
            pedido.serverBaseUrl.chop(1);
        pedido.modulo = core::trim(datos.modulo);
        // Checked in this order; the first blank value decides the message. The pairs hold
        // references, two of them into pedido, so pedido must outlive the list. nombreSesion and
        // idBase are not in it because the request can go without them.
        const std::pair<const QString&, const char16_t*> requeridos[] = {
            {pedido.serverBaseUrl, u"Falta serverBaseUrl."},
            {pedido.modulo, u"Falta modulo."},
            {datos.servidorSql, u"Falta servidor SQL."},
            {datos.baseDatos, u"Falta base de datos."},
            {datos.usuarioSql, u"Falta usuario SQL."},
            {datos.passwordSql, u"Falta clave SQL."},
            {datos.usuarioSistema, u"Falta usuario del sistema."},
            {datos.passwordSistema, u"Falta clave del sistema."},
        };
        for (const auto& [valor, falta] : requeridos) {
            if (core::trim(valor).isEmpty()) {
                mensaje = QString::fromUtf16(falta);
                return false;
            }
        }
        // Stands before the request so that no credentials leave for a refused base; the throw is
        // caught below and becomes mensaje.
        requireSecureBase(pedido.serverBaseUrl);

        const QString ticket = SolicitaTicket(pedido, status428, mensaje);
        if (ticket.isEmpty()) {
            // A 2xx answer with an empty body yields neither a ticket nor a message, so the text
            // is supplied here.
            if (mensaje.isEmpty())
                mensaje = QStringLiteral("KorvaCore no devolvio ticket.");
            return false;
        }
        // The ticket is escaped because it becomes a query value: a & inside it would otherwise
        // end the value early.
        const QString pagina =
            pedido.serverBaseUrl + setting(u"PaginaTicket") + QStringLiteral("?t=") + CodificaUrl(ticket);
        const std::int32_t codigo = AbrirEdgeApp(pagina);
        if (codigo > 32)
            return true;
        mensaje = QStringLiteral("No se pudo abrir KorvaCore en modo app de Edge.") + Crlf + QStringLiteral("URL: ")
            + pagina + Crlf + QStringLiteral("Comando: msedge --app=") + pagina + Crlf
            + QStringLiteral("Codigo ShellExecute: ") + QString::number(codigo);
        return false;
    } catch (const core::VbError& error) {
        mensaje = QStringLiteral("No se pudo abrir KorvaCore.") + Crlf + error.description();
        return false;
    }
}

// Returns the trimmed body of a 2xx answer as the ticket. It writes status428 only for other
// answers and mensaje only on failure, so the caller must reset both first, as AbrirKorvaCore
// does.
QString SolicitaTicket(const DatosTicket& datos, bool& status428, QString& mensaje)
{
    const QString url = datos.serverBaseUrl + rutaTicket();
    try {
        // Repeated here because this function can also be called directly; inside the try, a
        // refused base comes back as mensaje instead of a throw.
        requireSecureBase(datos.serverBaseUrl);
        const net::HttpResponse respuesta = net::postForm(
            url, cuerpo(datos),
            {{QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded; charset=utf-8")},
             {QStringLiteral("Accept"), QStringLiteral("text/plain")}},
            gTiemposTicket);
        const QString texto = core::trim(QString::fromUtf8(respuesta.body));
        if (respuesta.status >= 200 && respuesta.status <= 299)
            return texto;
        status428 = respuesta.status == 428;
        mensaje =
            DetalleErrorTicket(static_cast<std::int32_t>(respuesta.status), url, datos.serverBaseUrl, datos.modulo,
                               datos.servidorSql, datos.baseDatos, datos.usuarioSistema, texto.left(AnswerCut));
    } catch (const core::VbError& error) {
        mensaje = QStringLiteral("No se pudo solicitar el ticket a KorvaCore.") + Crlf + QStringLiteral("URL: ") + url
            + Crlf + QStringLiteral("Modulo: ") + datos.modulo + Crlf + QStringLiteral("Base: ") + datos.servidorSql
            + QStringLiteral(" / ") + datos.baseDatos + Crlf + QStringLiteral("Detalle: ") + error.description();
    }
    return {};
}

// Picks one hint by status and puts it under the details of the call. Single codes are tested
// before the 500 to 599 range, and the rest share a general hint: 503 points to the server's logs,
// 302 to the answer itself. Neither password is a parameter, so the function cannot add one to the
// text.
QString DetalleErrorTicket(std::int32_t status, const QString& url, const QString& serverBaseUrl, const QString& modulo,
                           const QString& servidorSql, const QString& baseDatos, const QString& usuarioSistema,
                           const QString& respuesta)
{
    QString pista;
    if (status == 400)
        pista = QStringLiteral(
            "La solicitud llego a KorvaCore, pero algun dato enviado no es valido. Revisar nombres de campos y modulo.");
    else if (status == 401 || status == 403)
        pista = QStringLiteral(
            "KorvaCore rechazo las credenciales o permisos. Revisar usuario/clave del sistema y credenciales SQL.");
    else if (status == 404)
        pista = QStringLiteral("No existe el endpoint en esa URL. Revisar serverBaseUrl, puerto y que KorvaCore tenga "
                               "publicado POST ")
            + rutaTicket() + u'.';
    else if (status == 405)
        pista = QStringLiteral("El endpoint existe, pero no acepta POST. Revisar la ruta ") + rutaTicket()
            + QStringLiteral(" en KorvaCore.");
    else if (status == 428)
        pista = QStringLiteral("Falta configurar Cfg(\"KORVACORE_IDBASE\") en este equipo (Id de la base en "
                               "KORVA_CENTRAL).");
    else if (status >= 500 && status <= 599)
        pista =
            QStringLiteral("KorvaCore recibio la solicitud pero fallo del lado servidor. Revisar logs de KorvaCore.");
    else
        pista = QStringLiteral("Revisar respuesta HTTP y logs de KorvaCore.");

    QString texto = QStringLiteral("No se pudo obtener el ticket de KorvaCore.") + Crlf + Crlf
        + QStringLiteral("HTTP: ") + QString::number(status) + Crlf + QStringLiteral("URL llamada: ") + url + Crlf
        + QStringLiteral("URL base: ") + serverBaseUrl + Crlf + QStringLiteral("Modulo: ") + modulo + Crlf
        + QStringLiteral("Servidor/Base SQL: ") + servidorSql + QStringLiteral(" / ") + baseDatos + Crlf
        + QStringLiteral("Usuario sistema: ") + usuarioSistema + Crlf + Crlf + QStringLiteral("Pista: ") + pista;
    // The heading is added only when there is an answer to put under it.
    if (!core::trim(respuesta).isEmpty())
        texto += Crlf + Crlf + QStringLiteral("Respuesta KorvaCore:") + Crlf + respuesta;
    return texto;
}

// Each refusal shows its own message and returns false. True means that the row is written and the
// cached value dropped, which the caller's second attempt relies on.
bool PideIdBase()
{
    const QString soporte = whatsapp();
    const QString respuesta = core::trim(
        ui::prompter()
            .inputBox(QStringLiteral("Este equipo todavia no tiene configurado el Id de base de KorvaCore SaaS.") + Crlf
                          + Crlf
                          + QStringLiteral("Es el numero que identifica esta base en KORVA_CENTRAL (Admin > Bases "
                                           "dentro de KorvaCore).")
                          + Crlf + Crlf
                          + QStringLiteral("Si no lo sabes, consultale al administrador del sistema o escribinos por "
                                           "WhatsApp al ")
                          + soporte + u'.',
                      QStringLiteral("KorvaCore - Falta un dato de configuracion"))
            .value_or(QString()));
    // Cancelling gives no value and is turned into empty text above, so it ends like a box left
    // blank.
    if (respuesta.isEmpty()) {
        ui::prompter().msgBox(
            QStringLiteral("No se configuro el Id de base.") + Crlf
                + QStringLiteral("Consultale al administrador del sistema o escribinos por WhatsApp al ") + soporte
                + QStringLiteral(" para poder abrir este modulo."),
            ui::vbInformation, Titulo);
        return false;
    }
    // Tested before the conversion so that text such as abc gets its own message rather than a
    // conversion error.
    if (!core::Variant(respuesta).isNumeric()) {
        ui::prompter().msgBox(
            QStringLiteral("El Id de base tiene que ser un numero.") + Crlf
                + QStringLiteral("Consultale al administrador del sistema o escribinos por WhatsApp al ") + soporte
                + u'.',
            ui::vbExclamation, Titulo);
        return false;
    }
    try {
        const std::int32_t id = core::cLng(core::Variant(respuesta));
        if (id <= 0) {
            ui::prompter().msgBox(QStringLiteral("El Id de base no es valido."), ui::vbExclamation, Titulo);
            return false;
        }
        // The SQL is built from the converted number, not from the typed text, so only digits can
        // enter the statements.
        const QString valor = QString::number(id);
        // The insert serves a database without the key and the update one that already has it;
        // after both, the row holds the new value in either case.
        ModGlobal::gDB().EjecutaConsultaSQL(
            QStringLiteral("IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'KORVACORE_IDBASE') "
                           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'KORVACORE_IDBASE', '")
            + valor + QStringLiteral("')"));
        ModGlobal::gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '") + valor
                                            + QStringLiteral("' WHERE CLAVE = 'KORVACORE_IDBASE'"));
        // The retry reads the key again: a cached " " must not hide the value just stored.
        ModGlobal::CfgCacheQuitar(ClaveIdBase, ModGlobal::CfgGrupoDatos);
        return true;
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(QStringLiteral("No se pudo guardar el Id de base.") + Crlf + error.description(),
                              ui::vbCritical, Titulo);
        return false;
    }
}

// Answers on the shell's scale so that the caller can test for more than 32. Without an Edge
// program the address goes to the default opener, giving 33 or 31; an Edge that does not start
// gives 2.
std::int32_t AbrirEdgeApp(const QString& url)
{
    const QString browser = ModGlobal::RutaEdge();
    if (browser.isEmpty())
        return sys::openUrl(url) ? ShellStarted : ShellNoAssociation;
    return sys::launcher().startDetached(browser, {QStringLiteral("--app=") + url}) ? ShellStarted : ShellNotFound;
}

QString CodificaUrl(const QString& texto)
{
    // Letters, digits and - . _ ~ pass unchanged. Codes below 128 give one escaped byte, below
    // 2048 two, the rest three. For ñ, code 241, the bytes are 192 + 3 and 128 + 49, so %C3%B1;
    // for the euro sign, code 8364, they are 226, 130 and 172, so %E2%82%AC.
    QString encoded;
    for (const QChar character : texto) {
        const unsigned code = character.unicode();
        if ((code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z') || (code >= u'0' && code <= u'9')
            || code == u'-' || code == u'.' || code == u'_' || code == u'~')
            encoded += character;
        else if (code == u' ')
            encoded += QStringLiteral("%20");
        else if (code < 128)
            encoded += hexByte(code);
        else if (code < 2048)
            encoded += hexByte(192 + code / 64) + hexByte(128 + code % 64);
        else
            encoded += hexByte(224 + code / 4096) + hexByte(128 + (code / 64) % 64) + hexByte(128 + code % 64);
    }
    return encoded;
}

QString UrlDeParametroApp(const QString& comando)
{
    // The switch is found in any letter case and anywhere in the command; the 6 added below is its
    // length.
    const qsizetype at = comando.indexOf(u"--app=", 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QString resto = core::trim(QStringView(comando).mid(at + 6));
    if (resto.isEmpty())
        return {};
    // An unquoted address ends at the first blank. A quoted one ends at the same kind of quote, so
    // it may contain blanks; if the closing quote is missing, the rest of the text is taken.
    QChar fin = u' ';
    if (resto.front() == u'"' || resto.front() == u'\'') {
        fin = resto.front();
        resto.remove(0, 1);
    }
    const qsizetype end = resto.indexOf(fin);
    return core::trim(end < 0 ? QStringView(resto) : QStringView(resto).left(end));
}

QString UrlBase(const QString& url)
{
    const qsizetype scheme = url.indexOf(u"://");
    if (scheme < 0)
        return {};
    // The search starts after the three characters of "://", whose own slashes would otherwise end
    // the base. Without a later slash the whole text is the base, and ModuloDeUrl then finds no
    // module.
    const qsizetype slash = url.indexOf(u'/', scheme + 3);
    return slash < 0 ? url : url.left(slash);
}

QString ModuloDeUrl(const QString& url)
{
    const QString base = UrlBase(url);
    if (base.isEmpty())
        return {};
    QString resto = url.mid(base.size());
    if (resto.startsWith(u'/'))
        resto.remove(0, 1);
    // Cutting at both marks in turn leaves the text before whichever comes first:
    // ventas?directo=1#top becomes ventas.
    for (const QChar corte : {u'?', u'#'}) {
        const qsizetype at = resto.indexOf(corte);
        if (at >= 0)
            resto.truncate(at);
    }
    return core::trim(resto);
}

} // namespace ModKorvaCore
