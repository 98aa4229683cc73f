#include "db/error_log.h"

#include "platform/suite/entorno.h"
#include "platform/sys/environment.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/file_replacement.h"
#include "core/paths.h"

#include "core/text.h"
#include "core/windows1252.h"

#include <QFile>

namespace db {

QString answerName(int answer, ErrorReporter reporter)
{
    switch (answer) {
    case ui::vbRetry: return QStringLiteral("Reintentar");
    case ui::vbIgnore: return QStringLiteral("Ignorar");
    case ui::vbAbort: return QStringLiteral("Abortar");
    case ui::vbCancel: return QStringLiteral("Cancelar");
    case ui::vbYes: return reporter == ErrorReporter::ReportaError ? QStringLiteral("Si") : QStringLiteral("Sí");
    case ui::vbNo: return QStringLiteral("No");
    default: return {};
    }
}

QString errorLogLine(const QDateTime& when, const QString& routinePart, const QString& message, int answer,
                     ErrorReporter reporter)
{
    const QString answerLabel =
        reporter == ErrorReporter::ReportaError ? QStringLiteral(" Respondio : ") : QStringLiteral(" Respondió : ");
    return when.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) + QStringLiteral(" Rutina: ") + core::trim(routinePart)
        + QStringLiteral(" Mensaje ") + core::trim(message) + answerLabel + answerName(answer, reporter);
}

QString temporaryErrorLogFile()
{
    const sys::Environment& env = sys::environment();
    QString folder;
    if (!core::trim(env.variable(QStringLiteral("TEMP"))).isEmpty())
        folder = core::trim(env.variable(QStringLiteral("TMP")));
    if (folder.isEmpty())
        folder = KorvaVinto2::Entorno().CarpetaTemporal();
    return core::joinPath(folder, u"ZRERR.LOG");
}

QString databaseErrorLogFile(const QString& gLogErr)
{
    if (!core::trim(gLogErr).isEmpty())
        return core::normalizeSeparators(gLogErr);
    return core::joinPath(sys::dataFolder(), u"ZRERR.LOG");
}

bool touchErrorLog(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::Append);
}

bool appendErrorLog(const QString& path, const QString& line)
{
    return core::appendToFile(path, core::toWindows1252(line + QStringLiteral("\r\n")));
}

} // namespace db
