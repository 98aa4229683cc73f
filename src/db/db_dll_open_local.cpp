/*
 * Opens a local Access database on gCnn, going round again until it opens, the operator gives up
 * or an error offers no remedy. Each pass runs three steps: get a file name, build the connection
 * string, open it. The error handler does not retry a step; it renews the file name or the
 * password and sets startOver so that a new pass rebuilds the string.
 */
#include "db/db_dll.h"

#include "platform/ado/odbc_connection_string.h"
#include "platform/ui/prompter.h"

#include "core/step_runner.h"
#include "core/text.h"

namespace {

// A password the file keeps refusing is asked for (or tried from gUserPassWord) this many times.
constexpr int MaxPasswordTries = 3;

bool isFileProblem(const QString& jetError)
{
    // The file is missing, locked, or its path is not valid.
    return jetError == u"3024" || jetError == u"3051" || jetError == u"3044";
}

} // namespace

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD)
{
    const auto chooseFile = [this] {
        CmdDlg->Titulo = QStringLiteral("Buscar Base de Datos");
        CmdDlg->Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
        CmdDlg->MuestraAbrir();
        gDBName = CmdDlg->NombreArchivo;
        return !CmdDlg->Cancelado;
    };

    // Declared outside the loop so the password and the number of tries carry over from one pass
    // to the next.
    QString passwordItem;
    int passwordTries = 0;
    bool startOver = true;
    while (startOver) {
        startOver = false;
        bool cancelled = false;
        QString connectionString;
        const auto onError = [&](const core::VbError& error) -> int {
            const ado::ErrorCollection& errors = gCnn->Errors();
            const QString jetError = errors.Count() > 0 ? errors(0).SQLState() : QString();
            if (isFileProblem(jetError)) {
                // A cancelled dialog leaves startOver false, which ends the loop without a further
                // message.
                startOver = chooseFile();
                return 0;
            }
            // Refusals one to three raise the count from 0 to 3 and can start over; a fourth fails
            // the test and falls through to the message box.
            if (jetError == u"3031" && passwordTries < MaxPasswordTries) {
                ++passwordTries;
                if (gIgnoraPassWord.toBool()) {
                    passwordItem =
                        QStringLiteral("Jet OLEDB:Database Password=") + ado::odbcValue(gUserPassWord) + u';';
                } else {
                    const std::optional<QString> answer = ui::prompter().inputBox(
                        QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
                    // No value means the prompt was cancelled and ends the attempt; an empty
                    // password is still a value and is tried.
                    if (!answer)
                        return 0;
                    passwordItem = QStringLiteral(" Jet OLEDB:Database Password=") + ado::odbcValue(*answer) + u';';
                }
                startOver = true;
                return 0;
            }
            ui::prompter().msgBox(QString::number(error.number()) + QStringLiteral("  ") + error.description(),
                                  ui::vbCritical + ui::vbOKOnly);
            return 0;
        };

        core::runSteps(onError,
                       {
                           [&] {
                               // Asked for whenever gDBName is blank, even if the caller supplied
                               // a complete ConnString.
                               if (core::trim(gDBName).isEmpty())
                                   cancelled = !chooseFile();
                           },
                           [&] {
                               if (cancelled)
                                   return;
                               // Typed values are braced where they could end their item or start another.
                               connectionString = !core::trim(ConnString).isEmpty()
                                   ? ConnString
                                   : QStringLiteral("PROVIDER=") + gProveedor + u';' + QStringLiteral("Data Source =")
                                       + ado::odbcValue(gDBName) + u';' + CadenaID + u'=' + ado::odbcValue(gUsuario)
                                       + u';' + CadenaPWD + u'=' + ado::odbcValue(gUserPassWord) + u';' + gExtended;
                               connectionString += passwordItem;
                           },
                           [&] {
                               if (cancelled)
                                   return;
                               gCnn->Open(connectionString, {}, {}, -1);
                               // Stored only after Open succeeds, so later reconnections use a
                               // string, password item included, that has worked.
                               gConnString = connectionString;
                           },
                       });
    }
}
