/*
 * Decides what follows a lost connection: retry, ask the operator, or end the program.
 * lostConnectionAnswer turns the verdict of ControlaErrorConexion into an answer for
 * core::runSteps, and keepReconnecting loops on ReintentaConectar, bringing in
 * askToKeepReconnecting when attempts keep failing.
 */
#include "db/db_dll.h"

#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"

#include "core/step_runner.h"

void DB_Dll::askToKeepReconnecting()
{
    const QString crLf = QStringLiteral("\r\n");
    const DB_Dll& main = ModGlobal::gDB();
    const QString text = crLf + crLf + crLf + QStringLiteral("Se perdio la conexion con la base de datos ")
        + main.gDBName + crLf + QStringLiteral(" Servidor ") + main.gServidor + crLf + crLf
        + QStringLiteral("Elija SI para reintentar conectarse") + crLf
        + QStringLiteral("Elija NO para cerrar la aplicacion") + crLf + crLf + crLf;
    if (ui::prompter().msgBox(text, ui::vbYesNo + ui::vbCritical, QStringLiteral("AVISO AL OPERADOR")) != ui::vbYes)
        sys::endProgram();
}

void DB_Dll::keepReconnecting(int& reconnections)
{
    while (!ReintentaConectar()) {
        // Starting from 0, the first two failures are retried without asking; the third and later
        // ones ask, since the count is not reset here.
        if (++reconnections >= 3)
            askToKeepReconnecting();
    }
}

int DB_Dll::lostConnectionAnswer(const core::VbError& error, std::int16_t& reconnections, const QString& routine)
{
    switch (ControlaErrorConexion(error.number(), reconnections, routine)) {
    case Reconnected: return core::AnswerRetry;
    // There is no break, so this relies on endProgram not returning; otherwise control would run
    // into the NotLost case.
    case EndProgram: sys::endProgram();
    case NotLost: return util_->MuestraError(error, std::nullopt, routine);
    default: return 0;
    }
}
