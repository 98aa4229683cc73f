#pragma once

#include <QString>

class QWidget;

// The state of a window's input controls kept in TA_CONFIG_FORM, and the named report templates built on it.
// Controls are told by their objectName; the template combo of a window is the editable combo "CboPlantilla".
namespace ModGlobal {

// Replaces the stored rows of the window (its name followed by `sufijo`; a suffix with "@" is shared by all
// users) by the state of its controls, in one transaction. `nombreControl` non-empty: only that control's rows.
// `listItems`: list boxes write their items too. An empty suffix adds the window's position and size.
void GrabaConfigForm(QWidget& ventana, const QString& sufijo, const QString& nombreControl, bool listItems);

// Brings the stored rows back into the controls (`OnlyObjectName` non-empty: that control only); an empty
// suffix also brings back the window's position and size and keeps the window on the screen.
void RecuperaUltimosValoresDB(QWidget& ventana, const QString& OtrosParametros, const QString& OnlyObjectName);

void GrabaPlantilla(const QString& nombreFormulario, QWidget& formulario);
void AplicaPlantilla(const QString& nombreFormulario, QWidget& formulario);
void EliminaPlantilla(const QString& nombreFormulario, QWidget& formulario);
void CargaPlantillas(const QString& nombreFormulario, QWidget& formulario);

} // namespace ModGlobal
