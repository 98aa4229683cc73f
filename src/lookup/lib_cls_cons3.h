#pragma once

#include "lookup/lookup_window.h"

#include "session/lookup_masks.h"

#include "core/variant.h"

#include <QString>

// The lookup engine: turns a table or view name, or a ready SELECT, into the query of a lookup, shows it in
// the list or the tree window and hands back what the user chose. Runs on the user-interface thread.
class Lib_ClsCons3 {
public:
    // Reads the configuration the engine keeps for its lifetime (stock colours, like-search) and copies
    // the start-up's connection and mask settings (session::lookupSettings()).
    Lib_ClsCons3();

    // The public variables, in their order.
    core::Variant StkNivel1;
    core::Variant StkNivel2;
    core::Variant StkNivel3;
    core::Variant StkNivel4;
    QString MuestraStock;
    lookup::ColumnNames CmpsDevueltos;
    lookup::Values Valores;
    lookup::Values Cantidades;
    // The next lookup shows check boxes; every lookup sets it back to false.
    bool Checks = false;
    core::Variant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    // The column whose value becomes ValorDevuelto; every lookup clears it.
    QString CampoDevuelto;

    // Shows the lookup of `sql` modally and returns when its window has closed. `CampoBusqueda` and `Where`
    // come back as the engine used them. The collection given as `CmpsDevueltos` comes back emptied and the
    // caller's reference released (the engine's own CmpsDevueltos, passed itself, is only emptied).
    void ConsultaSearch(const QString& sql, lookup::ColumnNames& CmpsDevueltos, const QString& Clave,
                        QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional, bool TreeView,
                        const QString& ValoresDefault);
    // The lookup without columns to return, key, search column, condition, ready query or default values.
    void ConsultaSearch(const QString& sql);
    // Does nothing.
    void GrabaConsultaDefault() {}

private:
    // The query of a bare name without a mask: the ready query, the fixed columns or the table's own.
    QString fallbackQuery(const QString& sql, int rowLimit, QString& CampoBusqueda, const QString& Where,
                          const QString& SentenciaOpcional);
    void showList(const QString& query, const lookup::ColumnNames& columns, const QString& Clave,
                  const QString& CampoBusqueda, const QString& ValoresDefault);
    void showTree(const QString& query);

    // The last mask record read; kept from one lookup to the next.
    RegistroMascaraConsulta mascara_;
    bool usaConsultaLike_ = false;
};

namespace ModGlobal {

// The process-wide lookup engine, created on first use.
Lib_ClsCons3& gClsConsulta();

} // namespace ModGlobal
