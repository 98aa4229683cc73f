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

    // Option lists and file lookups: the list window without a query, shown modally; each returns when it
    // has closed and touches none of Checks, CampoDevuelto, ValorDevuelto and Cantidades.
    //
    // Options with check boxes: each option's first character ticks the row when it is "1", the rest is
    // shown. The ticked rows' texts come back in Valores (no collection after a cancel); the result is "".
    // `CmpsDevueltos` has no effect. The options come as one list or as separate arguments.
    QString CheckOpciones(const QString& Titulo, const lookup::ColumnNames& CmpsDevueltos,
                          const QList<core::Variant>& Opc);
    template <typename... Options>
    QString CheckOpciones(const QString& Titulo, const lookup::ColumnNames& CmpsDevueltos, const Options&... Opc)
    {
        return CheckOpciones(Titulo, CmpsDevueltos, QList<core::Variant>{core::Variant(Opc)...});
    }
    // Options to choose one from: the chosen option, "" when none was chosen or the title is blank.
    QString MenuOpciones(const QString& Titulo, const QList<core::Variant>& Opc);
    template <typename... Options>
    QString MenuOpciones(const QString& Titulo, const Options&... Opc)
    {
        return MenuOpciones(Titulo, QList<core::Variant>{core::Variant(Opc)...});
    }
    // The lines of a Windows-1252 text file to choose one from (a path in double quotes is read without
    // them): the chosen line, "" when none was chosen or the title is blank. A missing file is reported
    // and gives "". `Separador` has no effect: each line is one row, shown whole.
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador);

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
