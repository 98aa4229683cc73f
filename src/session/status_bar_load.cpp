/*
 * Fills a window's status bar from the session state and the main database. The work is a list of
 * small steps handed to runPassingOver, so a failed query or panel does not keep the later steps
 * from running. The steps share local variables by reference and depend on their order: texts come
 * after the cash desk is settled, and tool tips and widening come after the texts.
 */
#include "session/status_bar_load.h"

#include "session/pass_over.h"
#include "session/status_bar.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/sys/screen_metrics.h"

#include "core/text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVersionNumber>

#include <array>
#include <vector>

namespace ModGlobal {

namespace {

// Panel widths by position, as fractions of the bar's width.
constexpr std::array<double, StatusBarPanels::PanelCount> PanelShares = {0.05, 0.15, 0.15, 0.15, 0.1, 0.1, 0.3};

StatusBarPanel& panel(StatusBarPanels& bar, const char16_t* key)
{
    return bar.panel(QString::fromUtf16(key));
}

// "V." major, minor and revision of the program's version ("0.1" reads "V.0.1.0").
QString versionText()
{
    // Missing segments read as 0, so an application without a version shows "V.0.0.0".
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("V.%1.%2.%3").arg(version.segmentAt(0)).arg(version.segmentAt(1)).arg(version.segmentAt(2));
}

// The cash desk comes from the command line: only a code of one to four digits is ever written.
bool isCashDeskCode(const QString& caja)
{
    static const QRegularExpression code(QStringLiteral("^[0-9]{1,4}$"));
    return code.match(caja).hasMatch();
}

QString cashDeskDescription(const QString& table)
{
    return gDB()
        .DatosTabla(table, gCaja, QStringLiteral("Descripcion"), QStringLiteral("IdCajas"), 8, {}, true, true)
        .toText();
}

void addCashDesk()
{
    // Only the trimmed code is checked and stored: " 7 " passes as "7", while "12a" or "12345"
    // leaves the table untouched.
    const QString code = core::trim(gCaja);
    if (!isCashDeskCode(code))
        return;
    DB_Dll& db = gDB();
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(")
                          + db.SQLValue(gUtil().FormatoCodigo(code, 4)) + u','
                          + db.SQLValue(QStringLiteral("CAJA ") + gCaja) + u')');
}

} // namespace

void CargaBarraEstado(StatusBarPanels& BarraEstado, const QString& Mensaje)
{
    DB_Dll& db = gDB();
    int ancho = 0;
    bool filled = false;
    // The SERVER text marks a bar that is already loaded, since the load below always writes at
    // least "Srv: " there. It must be read before those steps run; if reading it fails, filled
    // stays false and the full load goes ahead.
    runPassingOver({
        [&] { ancho = sys::pixelsToTwipsX(BarraEstado.width()); },
        [&] { panel(BarraEstado, u"MENSAJE").setText(Mensaje); },
        [&] { filled = !panel(BarraEstado, u"SERVER").text().isEmpty(); },
    });
    if (filled)
        return;

    std::vector<core::Step> steps;
    for (int position = 1; position <= StatusBarPanels::PanelCount; ++position) {
        // The position is captured by value because the step runs after the loop has ended. The
        // shares add up to 1: a bar of 12000 twips gives 600 to the first panel and 3600 to the
        // spare one.
        steps.push_back(
            [&, position] { BarraEstado.panel(position).setWidthTwips(qRound(ancho * PanelShares[position - 1])); });
    }
    // Carries the description from the lookup step to the step that may add the row; it stays
    // empty if the lookup fails, and then the insert is tried as well.
    QString descripcion;
    steps.insert(
        steps.end(),
        {
            [&] { panel(BarraEstado, u"SERVER").setText(QStringLiteral("Srv: ") + db.gServidor); },
            [&] {
                // Without a logged-in application user, the user held by the database object is
                // shown instead.
                const QString usuario = gUsuarioLogeado.isEmpty() ? db.gUsuario : gUsuarioLogeado;
                panel(BarraEstado, u"USUARIO").setText(QStringLiteral("Uid: ") + usuario);
            },
            [&] { panel(BarraEstado, u"BASEDEDATOS").setText(QStringLiteral("Db: ") + db.gDBName); },
            [&] {
                // The default is written to the session itself, so the lookups below and every
                // later reader of gCaja get "1" too.
                if (gCaja.isEmpty())
                    gCaja = QStringLiteral("1");
            },
            [&] { descripcion = cashDeskDescription(QStringLiteral("@Admin_V_TA_Cajas")); },
            [&] {
                if (core::trim(descripcion).isEmpty())
                    addCashDesk();
            },
            [&] {
                // The description is looked up again here, after the possible insert, instead of
                // reusing the earlier result, which would still be blank for a newly added desk.
                panel(BarraEstado, u"CAJA").setText(gCaja + u' ' + cashDeskDescription(QStringLiteral("V_TA_Cajas")));
            },
            [&] { panel(BarraEstado, u"VERSION").setText(versionText()); },
        });
    for (const char16_t* key : {u"SERVER", u"USUARIO", u"BASEDEDATOS", u"CAJA"})
        steps.push_back([&, key] { panel(BarraEstado, key).setToolTip(panel(BarraEstado, key).text()); });
    // Comes last because it measures the finished texts against the widths set by the first steps.
    steps.push_back([&] { BarraEstado.widenToTexts(); });
    runPassingOver(steps);
}

} // namespace ModGlobal
