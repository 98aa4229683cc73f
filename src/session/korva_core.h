#pragma once

#include "platform/net/timeouts.h"

#include <QString>

#include <cstdint>

// Opens the suite's web back office for the session's user without a second login: asks its ticket
// endpoint for a ticket with the session's credentials, then opens the ticket-consuming page in the
// browser. The endpoint, the page and the support number are brenvat.conf's [KorvaCore] RutaTicket,
// PaginaTicket and Whatsapp.
namespace ModKorvaCore {

// What a ticket request sends: the address parts, the session connection and the logged user.
struct DatosTicket {
    QString serverBaseUrl;
    QString modulo;
    QString servidorSql;
    QString baseDatos;
    QString usuarioSql;
    QString passwordSql;
    QString usuarioSistema;
    QString passwordSistema;
    QString nombreSesion; // may be blank
    QString idBase;       // may be blank
};

// Time limits of the ticket request (tests shorten them).
inline net::Timeouts gTiemposTicket;

// True when the command named the back office (an address with "directo=1", a base and a module),
// opened or not; False sends the caller to the plain browser. `mostrar` shows the one failure message.
bool AbrirKorvaCoreDirecto(const QString& comando, bool mostrar);
// Requests the ticket and opens the page; True when the browser started, else `mensaje` says why.
// The base must be https (http only on this machine's loopback).
bool AbrirKorvaCore(const DatosTicket& datos, bool& status428, QString& mensaje);
// The ticket, or empty text with `mensaje` set; `status428` when the back office lacks the base id.
QString SolicitaTicket(const DatosTicket& datos, bool& status428, QString& mensaje);
QString DetalleErrorTicket(std::int32_t status, const QString& url, const QString& serverBaseUrl, const QString& modulo,
                           const QString& servidorSql, const QString& baseDatos, const QString& usuarioSistema,
                           const QString& respuesta);
// Asks for the base id and stores it as KORVACORE_IDBASE; True when stored.
bool PideIdBase();
// Opens the address in the browser's app mode; above 32 when it started.
std::int32_t AbrirEdgeApp(const QString& url);

// Percent-encoding of each UTF-16 code as UTF-8 (a surrogate is encoded on its own).
QString CodificaUrl(const QString& texto);
// The address after "--app=", unquoted; empty when there is none.
QString UrlDeParametroApp(const QString& comando);
// Scheme, "://" and host with port, up to the first "/" after them.
QString UrlBase(const QString& url);
// The path after the base, without its leading "/", query and fragment.
QString ModuloDeUrl(const QString& url);

} // namespace ModKorvaCore
