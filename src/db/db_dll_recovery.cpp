#include "db/db_dll.h"

#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QCoreApplication>

int DB_Dll::TratamientoErrores(const core::VbError& CodErr, std::optional<int> Botones, const std::optional<QString>& Rutina)
{
    if (CodErr.number() == 0)
        return 0;
    const QString routinePart = Rutina ? QStringLiteral(" - ") + *Rutina : QString();
    const QString message = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.number())
        + QStringLiteral(") ") + core::trim(CodErr.description());
    return ui::prompter().msgBox(message, Botones.value_or(ui::vbAbortRetryIgnore + ui::vbCritical),
                                 CodErr.source() + routinePart + QStringLiteral(" Aviso al operador!!! - 5 "));
}

long DB_Dll::ControlaErrorConexion(long numero, std::int16_t& contador, const QString& rutina)
{
    constexpr long ErrUnspecified = -2147467259; // 0x80004005
    if (numero != ErrUnspecified && numero != ado::adErrInvalidConnection && numero != ado::adErrObjectClosed)
        return NotLost;
    if (contador < 2) {
        ++contador;
        if (ReintentaConectar()) {
            contador = 0;
            return Reconnected;
        }
    }
    if (reconnectQuestionShown_)
        return NotLost;
    reconnectQuestionShown_ = true;
    const QString crLf = QStringLiteral("\r\n");
    const int answer = ui::prompter().msgBox(
        QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + ModGlobal::gDB().gServidor + QStringLiteral(") ")
            + crLf + crLf + QStringLiteral("¿Querés que intentemos reconectar (Sí) ") + crLf
            + QStringLiteral("o cerrar la aplicación (No)?"),
        ui::vbYesNo + ui::vbCritical, QStringLiteral("Conexión a la base de datos"));
    reconnectQuestionShown_ = false;
    if (answer != ui::vbYes)
        return EndProgram;
    if (!MuestraReconexion(10, rutina))
        return EndProgram;
    contador = 0;
    return Reconnected;
}

bool DB_Dll::MuestraReconexion(std::int16_t intentos, const QString&)
{
    for (int attempt = 1; attempt <= intentos; ++attempt) {
        QCoreApplication::processEvents();
        if (ReintentaConectar())
            return true;
        sys::clock().sleep(500);
    }
    return false;
}
