#pragma once

#include "core/variant.h"
#include "platform/suite/utilidades.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace ado {
class Recordset;
}

// What the data-entry windows do with their text boxes, most of which come as control arrays bound by
// name to data fields: key navigation, input masks chosen by the box's tag, finding the box of a field,
// loading boxes from a record, limiting them to a table's columns, tab order and clearing a window.
class Dll_Texto {
public:
    // The elements of a control array in index order (forms::textBoxArray).
    using Textos = QList<QLineEdit*>;

    // Fills the boxes from the current record: periods as dates, amounts as money, the rest as text.
    void ClsAsignarDatos(const Textos& texto, ado::Recordset& lrcs);
    // Numbers the tab order of the elements from Desde to Hasta (by default all) from PrimerTab on.
    void ClsTabindex(const Textos& texto, std::optional<int> Desde = std::nullopt,
                     std::optional<int> Hasta = std::nullopt, int PrimerTab = 0);
    // Sets each bound box's limit, and the date tag, from the table's columns.
    void ClsLimitaTextos(const Textos& texto, const QString& NombreTabla, const QString& conexion);
    // Clears the window's data boxes and description labels, or only the controls named SoloObjeto.
    void ClsInicializa(QWidget& Formular, int Desde = 0, const QString& NombreLabel = QStringLiteral(".."),
                       const std::optional<QString>& SoloObjeto = std::nullopt);
    // True for the keys that move between boxes: Enter, Up and Down.
    bool ClsValidar(std::int16_t KeyCode);
    // Enter and Down move the focus from `origen` to the next box, Up to the previous one, once the
    // key event has ended. The key itself is left as it is.
    void ClsKeyDown(QWidget& origen, const core::Variant& KeyCode);
    // Applies the box's input mask to the key pressed; KeyAscii becomes the key the box must still
    // apply, 0 for none.
    void ClsDatosOk(QLineEdit& Textos, std::int16_t& KeyAscii);
    // The user's decimal symbol.
    QString SimboloDec();
    // The index of the box bound to the field; 0, after telling the programmer unless MostrarError is
    // false, when no box is.
    std::int16_t ClsID(const QString& NombreField, const Textos& texto, bool MostrarError = true);
    // With Sel, selects the box's trimmed text.
    void ClsEnfoque(QLineEdit& Textos, bool Sel = false);

private:
    KorvaVinto2::Utilidades& util();

    std::unique_ptr<KorvaVinto2::Utilidades> util_;
    QString campo_;
    std::int16_t indice_ = 0;
};

namespace ModGlobal {

// The process-wide instance, created on first use.
Dll_Texto& gDllTexto();

} // namespace ModGlobal
