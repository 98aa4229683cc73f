#pragma once

#include "core/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace lookup {

// A collection as the suite's programs pass it: shared by whoever holds it, null for "no collection".
using ColumnNames = std::shared_ptr<QStringList>;
using Values = std::shared_ptr<QList<core::Variant>>;

// What the engine gives the tree window before showing it.
struct TreeWindowSettings {
    QString sql;
    QString CampoDevuelto;
    bool CheckBoxes = false;
};

// The tree lookup window as the engine drives it: configured, shown once through
// ui::prompter().runModal(dialog()), then read after it has hidden. One window serves one lookup.
class TreeLookupWindow {
public:
    virtual ~TreeLookupWindow() = default;

    virtual void configure(const TreeWindowSettings& settings) = 0;
    virtual QDialog& dialog() = 0;
    // What the user chose; "" and no collection when nothing was.
    virtual core::Variant ValorDevuelto() const = 0;
    virtual Values Valores() const = 0;
};

// What the engine gives the list window before showing it.
struct ListWindowSettings {
    core::Variant StkNivel1;
    core::Variant StkNivel2;
    core::Variant StkNivel3;
    core::Variant StkNivel4;
    QString MuestraStock;
    bool CfgUsaConsultaLIKE = false;
    bool OrdenarPorLwv = true;
    QString FiltroInicial;
    QString CampoBusqueda;
    QString sql;
    QString gConnString;
    QString CampoDevuelto;
    bool CheckBoxes = false;
    bool UsaCantidades = false;
    QString ValoresDefault;
    ColumnNames CmpsDevueltos;
};

// One row of an option list or file lookup: its text and whether it starts ticked.
struct OptionRow {
    QString text;
    bool ticked = false;

    bool operator==(const OptionRow&) const = default;
};

// What the engine gives the list window to list options instead of a query's rows: the caption, which
// also titles the only column and names it as the one returned; check boxes or not; the rows in order; and
// the longest text in characters, title included, which sizes the window.
struct OptionListSettings {
    QString Titulo;
    bool CheckBoxes = false;
    QList<OptionRow> rows;
    int longest = 0;
};

// The list lookup window as the engine drives it: configured, optionally loaded before it is shown (to
// clear its check marks), shown once through ui::prompter().runModal(dialog()), then read.
class ListLookupWindow {
public:
    virtual ~ListLookupWindow() = default;

    virtual void configure(const ListWindowSettings& settings) = 0;
    // Loads the window now (it reads its rows) rather than when it is shown; it loads only once.
    virtual void load() = 0;
    // Clears the check mark of every row.
    virtual void clearChecks() = 0;
    // Loads the window without a query and lists the options instead, sized to them.
    virtual void fillOptionList(const OptionListSettings& settings) = 0;
    virtual QDialog& dialog() = 0;
    virtual core::Variant ValorDevuelto() const = 0;
    virtual Values Valores() const = 0;
    virtual Values Cantidades() const = 0;
};

// How the engine makes its windows, one per lookup. An empty maker means the window is not available:
// the lookup then ends as if nothing was chosen.
struct LookupWindowMakers {
    std::function<std::unique_ptr<ListLookupWindow>()> list;
    std::function<std::unique_ptr<TreeLookupWindow>()> tree;
};

LookupWindowMakers& lookupWindowMakers();

} // namespace lookup
