#pragma once

#include <QString>
#include <QStringList>

// Which report file prints a report or a voucher form, and which files print a voucher's first to fourth
// copy: the report table TA_REPORTES (a station's own row first), the forms in the program folder, the
// delivery-note form of a business unit and the electronic-invoice forms. Every chosen file but the
// delivery-note form is opened from the local report cache.
namespace ModGlobal {

// The file that prints the report or the first copy. `nombre` comes back as the name looked up (without the
// "EE" of an electronic voucher's form, with the station prefix when `estacion` is blank). A blank
// `estacion` looks for this station's own row first; any other value skips it. `copias` (optional; grown
// to five elements when shorter) receives copies 1 to 4 in elements 1 to 4. `idComprobante` names the
// voucher (branch 4, number 8, letter 1), empty for a report. A failure is reported ("NombreReporte$"):
// Retry runs the step again, Ignore goes on, anything else returns the file chosen so far.
QString NombreReporte(QString& nombre, const QString& estacion, QStringList* copias = nullptr,
                      const QString& idComprobante = {});

// The path to open for a report file as stored (full, relative, a bare name, or empty) of the report or form
// `nombre`: an empty file takes the name's form in the program folder or its fallbacks, a bare name the
// program folder and ".rpt"; a missing file is reported ("Aviso al Operador") and replaced by the name's form.
// The result is also left in `archivo`. Failing steps are passed over.
QString ResuelveArchivoReporte(QString& archivo, const QString& nombre);

} // namespace ModGlobal
