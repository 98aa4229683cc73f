/*
 * Looks up this station's order-printer settings in a file of fixed-width records. A layout table
 * maps byte ranges to fields, fromBytes cuts a record by it, and the search walks the file from
 * the start until station and printer match. The record being examined lives in the shared
 * gComandera, so its content is meaningful to a caller only after a match.
 */
#include "db/order_printers.h"

#include "platform/suite/entorno.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/folders.h"

#include "core/paths.h"
#include "core/text.h"
#include "core/windows1252.h"

#include <QFile>

#include <array>
#include <numeric>

namespace {

struct FieldLayout {
    QString RegistroComandera::*field;
    int width;
};

// The order is the byte order in the file, as offsets are running sums of the widths: PcUsuario
// takes bytes 0 to 253, Impresora 254 to 403, and Puerto starts at 404.
constexpr std::array<FieldLayout, 17> Layout{{
    {&RegistroComandera::PcUsuario, 254},
    {&RegistroComandera::Impresora, 150},
    {&RegistroComandera::Puerto, 5},
    {&RegistroComandera::Reservado1, 2},
    {&RegistroComandera::ImprimeEncabezado1, 1},
    {&RegistroComandera::Encabezado1, 150},
    {&RegistroComandera::ImprimeEncabezado2, 1},
    {&RegistroComandera::Encabezado2, 150},
    {&RegistroComandera::ImprimeComprobante, 1},
    {&RegistroComandera::ImprimeCliente, 1},
    {&RegistroComandera::ImprimePie, 1},
    {&RegistroComandera::Pie, 150},
    {&RegistroComandera::Reservado2, 1},
    {&RegistroComandera::Reservado3, 20},
    {&RegistroComandera::Reservado4, 20},
    {&RegistroComandera::ItemEnDosLineas, 1},
    {&RegistroComandera::Reservado5, 2},
}};

// Stops the build if a width changes without the record length, which would shift the fields of
// later records.
static_assert(std::accumulate(Layout.begin(), Layout.end(), 0,
                              [](int sum, const FieldLayout& f) { return sum + f.width; })
              == RegistroComandera::Length);

} // namespace

RegistroComandera RegistroComandera::fromBytes(QByteArrayView bytes)
{
    RegistroComandera record;
    qsizetype offset = 0;
    for (const FieldLayout& f : Layout) {
        // Widths count bytes, so the cut comes before decoding; sliced needs the full record to be
        // present.
        record.*f.field = core::fromWindows1252(bytes.sliced(offset, f.width));
        offset += f.width;
    }
    return record;
}

namespace ModGlobal {

void ExisteComanderaConfigurada(bool& Encontrada, const QString& Impresora)
{
    const std::optional<QString> path = core::findPathNoCase(core::joinPath(sys::programFolder(), u"Comanderas.cfg"));
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const KorvaVinto2::Entorno entorno;
    const KorvaVinto2::Utilidades util;
    const QString station = core::trim(entorno.NombrePC() + u'|' + entorno.NombreUsuario());
    const auto clean = [&util](const QString& field) { return core::trim(util.LimpiaCampoFijo(field)); };

    // Integer division ignores an incomplete tail: 2000 bytes hold two records, and the last 180
    // bytes are not read.
    for (qint64 records = file.size() / RegistroComandera::Length; records > 0; --records) {
        const QByteArray bytes = file.read(RegistroComandera::Length);
        if (bytes.size() != RegistroComandera::Length)
            return;
        gComandera = RegistroComandera::fromBytes(bytes);
        const QString printer = clean(gComandera.Impresora);
        // A record without a printer name never matches, even when the caller accepts any printer.
        if (printer.isEmpty() || !core::equalsNoCase(clean(gComandera.PcUsuario), station))
            continue;
        if (Impresora.isEmpty() || core::equalsNoCase(printer, Impresora)) {
            Encontrada = true;
            return;
        }
    }
}

} // namespace ModGlobal
