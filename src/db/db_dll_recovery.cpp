#include "db/db_dll.h"

#include "db/error_log.h"
#include "db/error_report.h"
#include "db/frm_reconectar.h"
#include "db/program_end_log.h"
#include "db/reconnect_series.h"

#include "platform/ado/connection.h"
#include "platform/ado/constants.h"
#include "platform/ui/prompter.h"

#include <QApplication>

namespace {

// E_FAIL also covers plain statement errors (an ambiguous column, a failing function, an error raised by
// the layer itself): reconnecting for those would run the same statement again for ever. Only a closed
// connection or a provider diagnostic that names the link counts.
bool linkReportedLost(ado::Connection& connection)
{
    if (connection.State() != ado::adStateOpen)
        return true;
    for (const ado::Error& error : connection.Errors())
        if (error.SQLState().startsWith(u"08") || error.NativeError() == ado::nativeLostConnection)
            return true;
    return false;
}

} // namespace

int DB_Dll::TratamientoErrores(const core::VbError& CodErr, std::optional<int> Botones,
                               const std::optional<QString>& Rutina)
{
    if (CodErr.number() == 0)
        return 0;
    return db::showAndLogError(CodErr, Botones, Rutina, db::ErrorReporter::TratamientoErrores,
                               db::databaseErrorLogFile(gLogErr));
}

long DB_Dll::ControlaErrorConexion(long numero, std::int16_t& contador, const QString& rutina)
{
    constexpr long ErrUnspecified = -2147467259; // 0x80004005
    if (numero != ErrUnspecified && numero != ado::adErrInvalidConnection && numero != ado::adErrObjectClosed)
        return NotLost;
    if (numero == ErrUnspecified && !linkReportedLost(*gCnn))
        return NotLost;
    if (contador < 2) {
        ++contador;
        if (ReintentaConectar()) {
            contador = 0;
            return Reconnected;
        }
    }
    // Another window's event reached the database while the question is on screen.
    if (reconnectQuestionShown_)
        return NotLost;
    reconnectQuestionShown_ = true;
    const QString crLf = QStringLiteral("\r\n");
    const QString lost =
        QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + ModGlobal::gDB().gServidor + QStringLiteral(") ");
    const int answer =
        ui::prompter().msgBox(lost + crLf + crLf + QStringLiteral("¿Querés que intentemos reconectar (Sí) ") + crLf
                                  + QStringLiteral("o cerrar la aplicación (No)?"),
                              ui::vbYesNo + ui::vbCritical, QStringLiteral("Conexión a la base de datos"));
    reconnectQuestionShown_ = false;
    if (answer != ui::vbYes) {
        db::noteProgramEndReason(rutina, lost, answer);
        return EndProgram;
    }
    if (!MuestraReconexion(10)) {
        db::noteProgramEndReason(rutina, lost + QStringLiteral("Cerrar Sistema"), 0);
        return EndProgram;
    }
    contador = 0;
    return Reconnected;
}

bool DB_Dll::MuestraReconexion(std::int16_t intentos)
{
    // Under a modal window of the program a window of its own would take no clicks: it belongs to that one.
    frmReconectar window(QApplication::activeModalWidget());
    // The user is told which server is being reached; the routine that lost it is the log's business.
    return db::reconnectInSeries(
        window, intentos, ModGlobal::gDB().gServidor, [this] { return ReintentaConectar(); },
        [this] { return gOpenFlag; });
}
