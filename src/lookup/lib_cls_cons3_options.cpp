/*
 * Shows ready-made rows in the list window, with no query behind them. Each public method turns
 * its input into option rows plus their plain texts, optionList bundles them with the title, and
 * showOptionList runs the window and returns both possible answers. The callers keep the one they
 * need, so CheckOpciones alone writes to the engine, in Valores.
 */
#include "lookup/lib_cls_cons3.h"

#include "lookup/option_lists.h"

#include "session/file_copy.h"
#include "session/pass_over.h"

#include "platform/ui/prompter.h"

#include <QDialog>
#include <QFile>

namespace {

struct OptionListResult {
    // Starts as empty text so that a call for which no window could be made still gives "", with
    // no collection in Valores.
    core::Variant ValorDevuelto = QString();
    lookup::Values Valores;
};

// Lists the options in a list window made for this one call, shows it modally and reads what it left.
OptionListResult showOptionList(const lookup::OptionListSettings& options)
{
    OptionListResult result;
    const auto& make = lookup::lookupWindowMakers().list;
    std::unique_ptr<lookup::ListLookupWindow> window = make ? make() : nullptr;
    if (!window)
        return result;
    ModGlobal::runPassingOver({
        [&] { window->fillOptionList(options); },
        [&] { ui::prompter().runModal(window->dialog()); },
        [&] { result.Valores = window->Valores(); },
        [&] { result.ValorDevuelto = window->ValorDevuelto(); },
    });
    return result;
}

lookup::OptionListSettings optionList(const QString& Titulo, bool checkBoxes, QList<lookup::OptionRow> rows,
                                      const QStringList& texts)
{
    return {Titulo, checkBoxes, std::move(rows), lookup::longestText(Titulo, texts)};
}

QStringList textsOf(const QList<core::Variant>& options)
{
    QStringList texts;
    for (const core::Variant& option : options)
        texts.append(option.toText());
    return texts;
}

} // namespace

QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, const lookup::ColumnNames&, const QList<core::Variant>& Opc)
{
    // Replaces the previous collection even when no window could be made; Valores is then null.
    Valores = showOptionList(optionList(Titulo, true, lookup::checkOptionRows(Opc), textsOf(Opc))).Valores;
    return {};
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QList<core::Variant>& Opc)
{
    return showOptionList(optionList(Titulo, false, lookup::menuOptionRows(Opc), textsOf(Opc))).ValorDevuelto.toText();
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString&)
{
    if (!ModGlobal::ExisteArchivo(QueArchivo)) {
        ui::prompter().msgBox(QStringLiteral("No existe el archivo ") + QueArchivo
                              + QStringLiteral(" que desea consultar consulta "));
        return {};
    }
    // The existence test reads the path without its double quotes, and so does the reading.
    QFile file(QString(QueArchivo).remove(u'"'));
    // Stays empty when the file exists but cannot be opened; the window is then still shown, with
    // no rows.
    QList<lookup::OptionRow> rows;
    if (file.open(QIODevice::ReadOnly))
        rows = lookup::fileRows(file.readAll());
    // Gathered before the rows are moved into the settings below, which leaves the local list
    // unusable.
    QStringList texts;
    for (const lookup::OptionRow& row : rows)
        texts.append(row.text);
    return showOptionList(optionList(Titulo, false, std::move(rows), texts)).ValorDevuelto.toText();
}
