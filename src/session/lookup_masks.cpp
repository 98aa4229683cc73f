/*
 * Writes and reads the fixed-width records of the lookup-mask file. CreaMascarasConsulta loads the
 * existing file, drops an incomplete tail, fills the shared gMascaraConsulta with one default
 * after another, appends its bytes and replaces the file as a whole. The record's bytes() and
 * fromBytes() must keep the same field order and widths, since nothing in the file marks where a
 * field begins. RutaMascaras finds the path, but the writer uses the one in lookupSettings(),
 * which has to be set before it runs.
 */
#include "session/lookup_masks.h"

#include "session/lookup_settings.h"

#include "platform/sys/folders.h"

#include "core/file_replacement.h"
#include "core/paths.h"
#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFile>

namespace {

const QString FileName = QStringLiteral("consultas.trv");

QByteArray field(const QString& text, int width)
{
    // Windows-1252 uses one byte per character, so cutting bytes cannot split a character.
    // CLIENTES in a width of 100 becomes 8 bytes and 92 blanks; a full field gets no fill.
    QByteArray bytes = core::toWindows1252(text).left(width);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

struct DefaultMask {
    const char16_t* titulo;
    const char16_t* tabla;
    const char16_t* campos;
};

// In the order the suite's programs write them; Tabla is written as it stands.
constexpr DefaultMask Defaults[] = {
    {u"ARTICULOS", u"V_MA_ARTICULOS", u"|DESCRIPCION|IDARTICULO|"},
    {u"CLIENTES", u"VT_CLIENTES", u"|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {u"PROVEEDORES", u"VT_PROVEEDORES", u"|RAZON_SOCIAL|CODIGO|"},
    {u"CONTACTOS", u"MA_CONTACTOS", u"|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {u"VENDEDORES", u"V_TA_VENDEDORES", u"|NOMBRE|IDVENDEDOR|"},
    {u"TECNICOS", u"V_TA_TECNICOS", u"|NOMBRE|IDTECNICO|"},
    {u"MANTENIMIENTOS", u"V_MA_MANTENIMIENTOS", u"|DESCRIPCION|CODIGO|"},
    {u"CUENTAS", u"MA_CUENTAS", u"|DESCRIPCION|CODIGO|"},
    {u"TAREAS", u"V_TA_Tareas  ", u"|Descripcion|IdTarea| "},
    {u"UnidadNegocio", u"V_TA_UnidadNegocio", u"|Descripcion|Codigo|"},
    {u"DEPOSITO", u"V_TA_DEPOSITO", u"|Descripcion|IdDeposito|"},
};

[[noreturn]] void cannotWrite(const QString& path, const QString& reason)
{
    throw core::VbError(75, QStringLiteral("No se pudo escribir %1: %2").arg(path, reason));
}

} // namespace

QByteArray RegistroMascaraConsulta::bytes() const
{
    return field(Titulo, TituloWidth) + field(Tabla, TablaWidth) + field(Campos, CamposWidth)
        + field(Condicion, CondicionWidth) + QByteArrayLiteral("\r\n");
}

RegistroMascaraConsulta RegistroMascaraConsulta::fromBytes(const QByteArray& record)
{
    // Brings the input to exactly 1202 bytes, so the slices below stay in range even for an empty
    // record.
    QByteArray whole = record.left(Length);
    whole.append(Length - whole.size(), ' ');
    int offset = 0;
    // Each call moves offset forward, so the four calls must follow the stored order: the fields
    // start at 0, 100, 200 and 700. The closing CR LF is not read.
    const auto next = [&](int width) {
        const QString text = core::fromWindows1252(QByteArrayView(whole).sliced(offset, width));
        offset += width;
        return text;
    };
    RegistroMascaraConsulta mask;
    mask.Titulo = next(TituloWidth);
    mask.Tabla = next(TablaWidth);
    mask.Campos = next(CamposWidth);
    mask.Condicion = next(CondicionWidth);
    return mask;
}

namespace ModGlobal {

RegistroMascaraConsulta gMascaraConsulta;

void CreaMascarasConsulta()
{
    const QString path = session::lookupSettings().gRutaMascaraConsultas;
    QFile current(path);
    // An existing file that cannot be read stops the work here; going on would replace its records
    // with the defaults alone. A missing file simply reads as empty.
    if (current.exists() && !current.open(QIODevice::ReadOnly))
        cannotWrite(path, current.errorString());
    QByteArray records = current.readAll();
    // The defaults follow the last whole record.
    records.truncate(records.size() / RegistroMascaraConsulta::Length * RegistroMascaraConsulta::Length);
    for (const DefaultMask& mask : Defaults) {
        // The shared record is overwritten in each round and keeps the last default, DEPOSITO,
        // after the loop.
        gMascaraConsulta.Titulo = QString::fromUtf16(mask.titulo).trimmed();
        gMascaraConsulta.Tabla = QString::fromUtf16(mask.tabla);
        gMascaraConsulta.Campos = QString::fromUtf16(mask.campos).trimmed();
        gMascaraConsulta.Condicion.clear();
        records += gMascaraConsulta.bytes();
    }
    if (QString error; !core::replaceFile(path, records, &error))
        cannotWrite(path, error);
}

QString RutaMascaras()
{
    if (const auto existing = core::findPathNoCase(core::joinPath(sys::programFolder(), FileName)))
        return *existing;
    return core::joinPath(sys::dataFolder(), FileName);
}

} // namespace ModGlobal
