/*
 * Fills a notice box, shows the one picture that fits the style, runs the box modally and then
 * waits until its waiting time is over.
 */
#include "forms/msg_box_temporal.h"

#include "forms/frm_msg_box.h"
#include "platform/ui/prompter.h"

#include <QLabel>

namespace MsgBoxTemporal {

namespace {

int pictureFor(std::int16_t estilo)
{
    switch (estilo) {
    case 16: return 0;
    case 64: return 1;
    case 32: return 2;
    case 48: return 3;
    default: return 4;
    }
}

} // namespace

void MuestraMensajeTemporal(const QString& mensaje, std::int16_t estilo, const QString& titulo, std::int16_t espera)
{
    FrmMsgBox box;
    box.mensaje = mensaje;
    box.Titulo = titulo;
    box.Espera = espera;
    box.Form_Load();
    // The indexes 0 to 4 are those pictureFor returns; hiding all five first leaves just the
    // chosen one visible.
    for (int i = 0; i < 5; ++i)
        box.Image1(i)->setVisible(false);
    box.Image1(pictureFor(estilo))->setVisible(true);
    ui::prompter().runModal(box);
    box.EsperarFinDeEspera();
}

} // namespace MsgBoxTemporal
