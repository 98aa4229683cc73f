/*
 * Carries a lookup from a name or SELECT to the user's answer. ConsultaSearch chooses where the
 * query comes from, then showList or showTree makes a window for this one call, configures it,
 * runs it modally and copies its answers into the engine's public fields. Those fields are inputs
 * as well: Checks and CampoDevuelto must be set before the call and are cleared after the window
 * closes. Answers have to be read before the next lookup overwrites them.
 */
#include "lookup/lib_cls_cons3.h"

#include "lookup/lookup_query.h"
#include "lookup/mask_file.h"

#include "session/config_store.h"
#include "session/lookup_settings.h"
#include "session/pass_over.h"

#include "db/db_dll.h"

#include "platform/ado/recordset.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QDialog>

namespace {

// An empty setting becomes the number 0 while a filled one stays text, so the type inside the
// Variant differs.
core::Variant stockLevel(const QString& key)
{
    const QString value = ModGlobal::Cfg(key);
    return value.isEmpty() ? core::Variant(0) : core::Variant(value);
}

// The field names of the table, in order; those read before a failure when the query is refused.
QStringList fieldNames(const QString& table)
{
    QStringList names;
    ado::Recordset rows;
    DB_Dll& db = ModGlobal::gDB();
    ModGlobal::runPassingOver({
        [&] { db.AbrirRecordset(QStringLiteral("select top 1 * from ") + table, rows, nullptr, 0, 1, -1, true); },
        [&] {
            const long count = rows.Fields().Count();
            for (long i = 0; i < count; ++i)
                names.append(rows.Fields(i).Name());
        },
        [&] { db.CierraRecordset(rows); },
    });
    return names;
}

} // namespace

Lib_ClsCons3::Lib_ClsCons3()
{
    // Copied once, and gClsConsulta() builds the engine at its first call, so the start-up
    // settings must be in place before then.
    const session::LookupSettings& settings = session::lookupSettings();
    gConnString = settings.gConnString;
    gUsarMascarasConsultas = settings.gUsarMascarasConsultas;
    gRutaMascaraConsultas = settings.gRutaMascaraConsultas;

    CmpsDevueltos = std::make_shared<QStringList>();
    Valores = std::make_shared<QList<core::Variant>>();
    ModGlobal::runPassingOver({
        [&] { MuestraStock = ModGlobal::Cfg(QStringLiteral("MostrarStockenConsultas")); },
        [&] { StkNivel1 = stockLevel(QStringLiteral("Stk_Nivel1")); },
        [&] { StkNivel2 = stockLevel(QStringLiteral("Stk_Nivel2")); },
        [&] { StkNivel3 = stockLevel(QStringLiteral("Stk_Nivel3")); },
        [&] { StkNivel4 = stockLevel(QStringLiteral("Stk_Nivel4")); },
        [&] { usaConsultaLike_ = core::equalsNoCase(ModGlobal::Cfg(QStringLiteral("UsaConsultaLike")), u"SI"); },
    });
}

void Lib_ClsCons3::ConsultaSearch(const QString& sql)
{
    // The full overload writes to its reference arguments, so it gets throwaway variables here.
    // The null collection means no columns are passed on and none are emptied afterwards.
    lookup::ColumnNames none;
    QString CampoBusqueda;
    QString Where;
    ConsultaSearch(sql, none, {}, CampoBusqueda, Where, {}, false, {});
}

void Lib_ClsCons3::ConsultaSearch(const QString& sql, lookup::ColumnNames& CmpsDevueltos, const QString& Clave,
                                  QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional,
                                  bool TreeView, const QString& ValoresDefault)
{
    // Changes the caller's variable, since the query builders below need the wrapped form.
    Where = lookup::wrapCondition(Where);
    const int rowLimit = lookup::rowLimit(ModGlobal::Cfg(QStringLiteral("TopConsArt")));

    QString query;
    // SELECT anywhere in the text, in any case, makes it a ready query, which bypasses the masks
    // and gets no row limit. A bare name tries its mask record when masks are on, and goes to
    // fallbackQuery when they are off or no record is found.
    const bool ready = core::containsNoCase(sql, u"SELECT");
    if (!ready && gUsarMascarasConsultas && lookup::findMask(gRutaMascaraConsultas, sql, mascara_)) {
        const std::optional<QString> masked = lookup::maskQuery(mascara_, rowLimit, CampoBusqueda, Where);
        if (!masked) {
            ui::prompter().msgBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                                  ui::vbOKOnly + ui::vbInformation, QStringLiteral("Aviso al operador"));
            // Leaves before the resets at the end, so Checks, CampoDevuelto, the caller's columns
            // and the previous answers stay as they were.
            return;
        }
        query = *masked;
    } else if (ready) {
        query = lookup::readyQuery(sql, Where);
    } else {
        query = fallbackQuery(sql, rowLimit, CampoBusqueda, Where, SentenciaOpcional);
    }

    if (TreeView)
        showTree(query);
    else
        showList(query, CmpsDevueltos, Clave, CampoBusqueda, ValoresDefault);
    // Reset only now because the window's settings are built from both fields. Left set, they
    // would leak into the next lookup on the shared engine.
    Checks = false;

    CampoDevuelto.clear();
    if (CmpsDevueltos) {
        // Empties the shared list itself, so other holders of the same collection see it empty
        // too.
        CmpsDevueltos->clear();
        // The engine's own collection passed through its variable stays, as a copy of the reference would.
        if (&CmpsDevueltos != &this->CmpsDevueltos)
            CmpsDevueltos.reset();
    }
}

QString Lib_ClsCons3::fallbackQuery(const QString& sql, int rowLimit, QString& CampoBusqueda, const QString& Where,
                                    const QString& SentenciaOpcional)
{
    // A ready sentence is used as it stands, without condition, row limit or change to
    // CampoBusqueda. Next come the fixed columns, which replace the caller's search column; only
    // then is the table itself asked, and CampoBusqueda changes just when a search column is
    // found.
    if (!SentenciaOpcional.isEmpty())
        return SentenciaOpcional;
    QString columns;
    if (const auto fixed = lookup::fixedColumns(sql)) {
        columns = fixed->columns;
        CampoBusqueda = fixed->CampoBusqueda;
    } else {
        const lookup::DiscoveredColumns found = lookup::discoverColumns(sql, fieldNames(sql));
        columns = found.columns;
        if (found.CampoBusqueda)
            CampoBusqueda = *found.CampoBusqueda;
    }
    return lookup::fallbackQuery(sql, rowLimit, columns, CampoBusqueda, Where);
}

void Lib_ClsCons3::showList(const QString& query, const lookup::ColumnNames& columns, const QString& Clave,
                            const QString& CampoBusqueda, const QString& ValoresDefault)
{
    const auto& make = lookup::lookupWindowMakers().list;
    std::unique_ptr<lookup::ListLookupWindow> window = make ? make() : nullptr;
    // Happens when no maker is registered or it returns null. Cantidades keeps its earlier
    // content.
    if (!window) {
        ValorDevuelto = QString();
        Valores.reset();
        return;
    }
    if (gConnString.isEmpty())
        gConnString = ModGlobal::gDB().gConnString;

    lookup::ListWindowSettings settings;
    settings.StkNivel1 = StkNivel1;
    settings.StkNivel2 = StkNivel2;
    settings.StkNivel3 = StkNivel3;
    settings.StkNivel4 = StkNivel4;
    settings.MuestraStock = MuestraStock;
    settings.CfgUsaConsultaLIKE = usaConsultaLike_;
    // A query with its own ORDER BY turns this off; one without it turns it on.
    settings.OrdenarPorLwv = !core::containsNoCase(query, u"ORDER BY");
    settings.FiltroInicial = Clave;
    settings.CampoBusqueda = CampoBusqueda;
    settings.sql = query;
    settings.gConnString = gConnString;
    settings.CampoDevuelto = CampoDevuelto;
    settings.CheckBoxes = Checks;
    settings.UsaCantidades = UsaCantidades;
    settings.ValoresDefault = ValoresDefault;
    settings.CmpsDevueltos = columns;

    // The order matters: settings go in before loading, marks are cleared before the window is
    // shown, and the answers are read after the modal run but before the local window is
    // destroyed.
    ModGlobal::runPassingOver({
        [&] { window->configure(settings); },
        [&] {
            // Rows pre-marked from the default values come up unmarked.
            if (Checks) {
                window->load();
                window->clearChecks();
            }
        },
        [&] { ui::prompter().runModal(window->dialog()); },
        [&] { Valores = window->Valores(); },
        [&] { Cantidades = window->Cantidades(); },
        [&] { ValorDevuelto = window->ValorDevuelto(); },
    });
}

void Lib_ClsCons3::showTree(const QString& query)
{
    const auto& make = lookup::lookupWindowMakers().tree;
    std::unique_ptr<lookup::TreeLookupWindow> window = make ? make() : nullptr;
    // Dropped before anything can fail, so ticks from an earlier lookup cannot pass for this
    // one's.
    Valores.reset();
    if (!window) {
        ValorDevuelto = QString();
        return;
    }
    ModGlobal::runPassingOver({
        [&] {
            window->configure({query, CampoDevuelto, Checks});
        },
        [&] { ui::prompter().runModal(window->dialog()); },
        [&] { ValorDevuelto = window->ValorDevuelto(); },
        [&] { Valores = window->Valores(); },
    });
}

namespace ModGlobal {

// All callers share this one object, including its pending inputs and last answers.
Lib_ClsCons3& gClsConsulta()
{
    static Lib_ClsCons3 engine;
    return engine;
}

} // namespace ModGlobal
