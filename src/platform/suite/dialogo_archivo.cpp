/*
 * Asks the prompter for a file and treats an empty path as a cancelled dialog.
 */
#include "platform/suite/dialogo_archivo.h"

#include "platform/ui/prompter.h"

namespace KorvaVinto2 {

void DialogoArchivo::MuestraAbrir()
{
    NombreArchivo = ui::prompter().openFileName(Titulo, {}, Filtro);
    Cancelado = NombreArchivo.isEmpty();
}

} // namespace KorvaVinto2
