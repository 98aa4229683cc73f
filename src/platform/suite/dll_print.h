#pragma once

#include "core/variant.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {
class PreviewWindow;
class DataProvider;
} // namespace report

// One filter record from which DLL_Print.ArmaSeleccion writes a selection formula.
struct FiltroReporte {
    QString Desde;
    QString Hasta;
    QString Campo;  // "{Table.Field}"
    short Tipo = 0; // 7 date range, 129 code
    bool Flag = false;
};

// The suite's printing object: runs report definitions through the report engine to the screen,
// a printer or a file. What is set on it (destination, formulas, properties, printer) stays for
// the following runs.
class DLL_Print {
public:
    DLL_Print();
    ~DLL_Print();

    int Destino() const { return destino_; }
    void setDestino(int destino) { destino_ = destino; }
    static constexpr int DestinoPantalla() { return 0; }
    static constexpr int DestinoImpresora() { return 1; }
    static constexpr int DestinoArchivo() { return 2; }
    static constexpr int DestinoMail() { return 3; }

    // The program folder, where bare report names are looked up.
    const QString& pPathSistema() const { return pathSistema_; }
    void setPPathSistema(const QString& folder) { pathSistema_ = folder; }

    // "PrintFileName" (the output file), "PrintFileType" (the export type, a number or its text);
    // other names are kept and have no effect.
    void AsignaPropiedad(const QString& nombre, const core::Variant& valor);
    core::Variant Propiedad(const QString& nombre) const;

    // Formula assignments for the following runs; empty elements are skipped.
    void AsignaFormulas(const QStringList& formulas, int = 0);

    // Runs the report to Destino: the preview window (returns at once), the installed printer named by
    // ImpresoraNombre (the default printer when blank; a name not installed is an error, never a print
    // on another printer), or the file of PrintFileName and
    // PrintFileType (DestinoMail also hands the file to the mail handler). A bare name is the
    // program folder's file of that name with ".rpt". The sub-reports are named as Report::setSubreports
    // takes them; formula names the report does not define go to the debug log (category
    // "brenvat.report"). Throws VbError on failure.
    void ImprimeReporte(const QString& reporte, const QStringList& camposOrden, const QString& seleccion,
                        const QString& conexion, const std::optional<QString>& f1 = {},
                        const std::optional<QString>& f2 = {}, const std::optional<QString>& f3 = {},
                        const std::optional<QString>& f4 = {}, const std::optional<QString>& f5 = {},
                        const QString& subreporte1 = {}, const QString& subreporte2 = {},
                        const QString& subreporte3 = {});

    bool OpcionAsiento() const { return opcionAsiento_; }
    void setOpcionAsiento(bool on) { opcionAsiento_ = on; }
    int AjusteFinal() const { return ajusteFinal_; }
    void setAjusteFinal(int value) { ajusteFinal_ = value; }
    const core::Variant& OpcionReporte1() const { return opciones_[0]; }
    const core::Variant& OpcionReporte2() const { return opciones_[1]; }
    const core::Variant& OpcionReporte3() const { return opciones_[2]; }
    void setOpcionReporte1(const core::Variant& v) { opciones_[0] = v; }
    void setOpcionReporte2(const core::Variant& v) { opciones_[1] = v; }
    void setOpcionReporte3(const core::Variant& v) { opciones_[2] = v; }

    const QString& ImpresoraNombre() const { return impresoraNombre_; }
    const QString& ImpresoraDispositivo() const { return impresoraDispositivo_; }
    const QString& ImpresoraPuerto() const { return impresoraPuerto_; }
    void setImpresoraNombre(const QString& v) { impresoraNombre_ = v; }
    void setImpresoraDispositivo(const QString& v) { impresoraDispositivo_ = v; }
    void setImpresoraPuerto(const QString& v) { impresoraPuerto_ = v; }

    // Writes the selection formula of the filled records, joined with " AND "; a date range takes in the
    // whole last day, a blank date or field adds nothing. `error` gets a text
    // only for a record of an unknown Tipo, and then the selection is empty.
    void ArmaSeleccion(const std::vector<FiltroReporte>& filtros, QString& seleccion, QString& error) const;

    // Wiring done once by the program: where the reports read (the session's connection, under its restricted
    // views) and the mail step of DestinoMail.
    void setReportData(std::function<std::unique_ptr<report::DataProvider>()> data) { data_ = std::move(data); }
    void setMailHandler(std::function<void(const QString& file)> handler) { mailHandler_ = std::move(handler); }

    // The preview window of the last screen run while it is open.
    report::PreviewWindow* Preview() const;

private:
    QString reportPath(const QString& reporte) const;

    int destino_ = 0;
    QString pathSistema_;
    std::vector<std::pair<QString, core::Variant>> propiedades_;
    QStringList formulas_;
    bool opcionAsiento_ = false;
    int ajusteFinal_ = 0;
    core::Variant opciones_[3];
    QString impresoraNombre_, impresoraDispositivo_, impresoraPuerto_;
    std::function<std::unique_ptr<report::DataProvider>()> data_;
    std::function<void(const QString&)> mailHandler_;
    QPointer<report::PreviewWindow> preview_;
};
