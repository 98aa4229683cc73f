#pragma once

class QWidget;

namespace ModGlobal {

// Gives the window the suite's icon (the program's own, else "tarvane.ico" of the current folder) and,
// except for the main frame "FRMMDI", hands the station's flat-toolbar setting to those of its toolbars
// that have a "StyleBar" property; then lets pending events other than user input run. Every failing
// step is passed over.
void AsignaIconoForm(QWidget& Ventana);

} // namespace ModGlobal
