#include "vouchers/fmt_nro_as400.h"
#include "vouchers/stuff10.h"
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "db/file_probe.h"
#include "forms/formatting.h"
#include "output/file_into_field.h"
#include "session/config_store.h"

#include "platform/ado/constants.h"
#include "platform/qr/py_qr.h"
#include "platform/sys/folders.h"

#include "core/dates.h"
#include "core/format_locale.h"
#include "core/numbers.h"
#include "core/text.h"

#include <QDir>

#include <functional>
#include <optional>

// The voucher's row of Aux_MV_CpteQR: the picture of its fiscal QR code, the tax agency's picture and the
// company logo.
namespace vouchers {

namespace {

const QString ClaveInicioARCA = QStringLiteral("cfgFechaInicioeFacARCA");
const QString InicioARCA = QStringLiteral("01/12/2024");

// A value that cannot be worked out for this voucher is handed over empty; the others are still made.
void valor(const CorridaComprobantes& c, const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::VbError& error) {
        c.Escritor.Registra(error);
    }
}

core::Variant columna(const CorridaComprobantes& c, const QString& nombre)
{
    return (*c.Comprobante)(nombre).Value();
}

// The voucher's date; none when it has no date.
std::optional<QDate> fechaComprobante(const CorridaComprobantes& c)
{
    const core::Variant fecha = columna(c, QStringLiteral("fecha"));
    if (fecha.isNull() || fecha.isEmpty() || core::trim(fecha.toText()).isEmpty())
        return std::nullopt;
    return core::dateOf(fecha.toDate());
}

QString sinSeparadores(const QString& texto)
{
    QString limpio = texto;
    return limpio.remove(u'-').remove(u' ').remove(u'/');
}

// A number as the runtime writes it into text: the user's decimal mark.
QString textoNumero(const core::Variant& numero)
{
    return core::withUserDecimal(numero.toText());
}

// The latest rate row (highest ID) of the day, read from the column "MONEDA" + currency code.
std::optional<QString> cotizacionDelDia(const QDate& dia, const QString& moneda)
{
    ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("SELECT TOP 1 * FROM TA_COTIZACION WITH(NOLOCK) WHERE FECHA_HORA >= ? AND FECHA_HORA < ? "
                       "ORDER BY ID DESC"),
        {core::Variant(dia), core::Variant(dia.addDays(1))});
    if (rs.Eof())
        return std::nullopt;
    return textoNumero(rs(QStringLiteral("MONEDA") + moneda).Value());
}

qr::FiscalValues valoresQR(const CorridaComprobantes& c)
{
    const QString sucursal = c.Fila.IdComprobante.left(4);
    const QString numero = c.Fila.IdComprobante.mid(4, 8);
    const QString letra = c.Fila.IdComprobante.mid(12, 1);
    qr::FiscalValues v;
    v[0] = core::Variant(1);
    valor(c, [&] {
        const std::optional<QDate> fecha = fechaComprobante(c);
        v[1] = fecha ? fecha->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    });
    valor(c, [&] { v[2] = sinSeparadores(core::trim(ModGlobal::Cfg(QStringLiteral("CUIT")))); });
    valor(c, [&] { v[3] = core::Variant(static_cast<long>(core::cLng(core::Variant(sucursal)))); });
    valor(c, [&] { v[4] = core::Variant(static_cast<long>(Stuff10::TipoCpteQR(c.Fila.TC, letra, c.EsFCE))); });
    valor(c, [&] { v[5] = core::Variant(static_cast<long>(core::cLng(core::Variant(numero)))); });
    valor(c, [&] { v[6] = FmtNroAS400::FormatoNumero(textoNumero(columna(c, QStringLiteral("Importe"))), 13, 2); });
    v[7] = QStringLiteral("PES");
    v[8] = core::Variant(1);
    valor(c, [&] {
        QString moneda = core::trim(c.campo(QStringLiteral("Moneda")));
        if (moneda.isEmpty() || moneda == u"0")
            moneda = QStringLiteral("1");
        if (moneda == u"1")
            return;
        v[7] = QStringLiteral("DOL");
        const std::optional<QDate> fecha = fechaComprobante(c);
        if (!fecha)
            return;
        if (const std::optional<QString> cotizacion = cotizacionDelDia(*fecha, moneda))
            v[8] = FmtNroAS400::FormatoNumero(*cotizacion, 13, 6);
    });
    valor(c, [&] {
        v[9] = core::Variant(static_cast<long>(Stuff10::TipoDocQR(c.campo(QStringLiteral("documentotipo")))));
    });
    valor(c, [&] { v[10] = sinSeparadores(c.campo(QStringLiteral("DOCUMENTONUMERO"))); });
    // The authorization code the run reads is a CAE.
    v[11] = QStringLiteral("E");
    v[12] = c.CAE;
    return v;
}

// AFIP.PNG, or ARCA.PNG for vouchers dated on or after the configured start; an empty start is set to the
// first of December 2024 and stored.
QString imagenAgencia(const CorridaComprobantes& c)
{
    QString inicio = core::trim(ModGlobal::Cfg(ClaveInicioARCA));
    if (inicio.isEmpty()) {
        inicio = InicioARCA;
        ModGlobal::GrabaCfg(ClaveInicioARCA, core::Variant(InicioARCA), {}, false, ModGlobal::CfgGrupoDatos, true,
                            false);
    }
    const QDir programa(sys::programFolder());
    std::optional<QDate> fecha;
    valor(c, [&] { fecha = fechaComprobante(c); });
    if (!fecha)
        return programa.filePath(QStringLiteral("AFIP.PNG"));
    const std::optional<QDate> desde = core::parseDate(inicio);
    const bool arca = !desde || *desde <= *fecha;
    return programa.filePath(arca ? QStringLiteral("ARCA.PNG") : QStringLiteral("AFIP.PNG"));
}

// logo.jpg in the folder "RutaImagenes" names; empty when it cannot be opened.
QString archivoLogo()
{
    QString carpeta = ModGlobal::RutaAbsoluta(ModGlobal::Cfg(QStringLiteral("RutaImagenes")));
    if (!carpeta.isEmpty() && !carpeta.endsWith(u'\\') && !carpeta.endsWith(u'/'))
        carpeta += u'/';
    const QString logo = carpeta + QStringLiteral("logo.jpg");
    return ModGlobal::PuedeAbrirArchivo(logo) ? logo : QString();
}

} // namespace

void GeneraQRFiscal(CorridaComprobantes& c)
{
    // The component lives to the end of the step: its picture file goes with it.
    std::unique_ptr<qr::QrComponent> componente;
    QString archivoQR;
    QString resultado;
    try {
        componente = qr::createPyQR();
        archivoQR = componente->crearArchivo();
        resultado = componente->GenerarImagen(valoresQR(c));
    } catch (const core::VbError& error) {
        c.Escritor.Registra(error);
        resultado.clear();
    }

    QString agencia;
    valor(c, [&] { agencia = imagenAgencia(c); });
    QString logo;
    valor(c, [&] { logo = archivoLogo(); });

    // Only this station's row of the voucher goes; another station may be printing it too.
    c.Escritor.Ejecuta(QStringLiteral("DELETE ") + TablaQR
                           + QStringLiteral(" WHERE USUARIO = ? AND TC = ? AND IDCOMPROBANTE = ?"),
                       {core::Variant(c.Fila.Usuario), core::Variant(c.Fila.TC), core::Variant(c.Fila.IdComprobante)});
    if (!c.Escritor.activo())
        return;

    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT TOP 0 * FROM ") + TablaQR, rs, nullptr, ado::adOpenDynamic,
                      ado::adLockOptimistic);
    if (rs.State() != ado::adStateOpen)
        return;
    try {
        rs.AddNew();
        rs(QStringLiteral("Usuario")) = c.Fila.Usuario;
        rs(QStringLiteral("TC")) = c.Fila.TC;
        rs(QStringLiteral("idcomprobante")) = c.Fila.IdComprobante;
        rs(QStringLiteral("muestra_logo")) = c.muestra_logo;
        if (core::trim(resultado).isEmpty()) {
            rs(QStringLiteral("QR_AFIP")) = QByteArray();
            rs(QStringLiteral("IMG_AFIP")) = QByteArray();
        } else {
            ModGlobal::CargaArchivoEnCampo(rs(QStringLiteral("QR_AFIP")), archivoQR);
            ModGlobal::CargaArchivoEnCampoPorBloques(rs(QStringLiteral("IMG_AFIP")), agencia);
        }
        if (logo.isEmpty())
            rs(QStringLiteral("muestra_logo")) = QStringLiteral("NO");
        else if (!core::equalsNoCase(core::trim(c.muestra_logo), u"NO"))
            ModGlobal::CargaArchivoEnCampoPorBloques(rs(QStringLiteral("LOGO_EMPRESA")), logo);
        rs.Update();
    } catch (const core::VbError& error) {
        c.Escritor.Registra(error);
    }
    db.CierraRecordset(rs);
}

} // namespace vouchers
