#pragma once

#include <QString>

namespace KorvaVinto2 {

// The suite library's file-open dialog: set the title and filter ("Description|pattern;pattern|..."),
// call MuestraAbrir, then read Cancelado and NombreArchivo.
class DialogoArchivo {
public:
    QString Titulo;
    QString Filtro;
    // The open dialog starts on the first filter, the one every caller selects.
    int IndiceFiltro = 1;
    bool OpcionDialogo = false;

    // Shows the open dialog modally through the prompter.
    void MuestraAbrir();

    // The chosen path, empty when none.
    QString NombreArchivo;
    // True when the last dialog was closed without a choice.
    bool Cancelado = false;
};

} // namespace KorvaVinto2
