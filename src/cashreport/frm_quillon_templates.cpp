/*
 * Runs the form's template commands: the button applies the template chosen in CboPlantilla, while
 * its menu applies, saves or deletes it, with objectName() and the form itself passed to each
 * ModGlobal call.
 */
#include "cashreport/frm_quillon.h"

#include "forms/form_state.h"
#include "session/pass_over.h"

#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QComboBox>

void FrmQuillon::TbarPlantilla_ButtonClick()
{
    ModGlobal::runPassingOver({[this] {
        // A blank choice is passed over silently here; the menu handler shows a message instead.
        if (!core::trim(CboPlantilla->currentText()).isEmpty())
            ModGlobal::AplicaPlantilla(objectName(), *this);
    }});
}

void FrmQuillon::TbarPlantilla_ButtonMenuClick(const QString& ButtonMenu)
{
    ModGlobal::runPassingOver({[&] {
        const QString aviso = QStringLiteral("Aviso al Operador");
        if (core::trim(CboPlantilla->currentText()).isEmpty()) {
            ui::prompter().msgBox(QStringLiteral("Debe seleccionar una plantilla"), ui::vbInformation, aviso);
            return;
        }
        // Entries are matched by text regardless of case, and an unknown one does nothing.
        if (core::equalsNoCase(ButtonMenu, u"Aplicar")) {
            ModGlobal::AplicaPlantilla(objectName(), *this);
        } else if (core::equalsNoCase(ButtonMenu, u"Grabar")) {
            ModGlobal::GrabaPlantilla(objectName(), *this);
        } else if (core::equalsNoCase(ButtonMenu, u"Eliminar")) {
            // The second button, No, is the default, so pressing Enter keeps the template.
            const int respuesta =
                ui::prompter().msgBox(QStringLiteral("Seguro desea borrar la plantilla ") + CboPlantilla->currentText(),
                                      ui::vbYesNo + ui::vbDefaultButton2, aviso);
            if (respuesta == ui::vbYes)
                ModGlobal::EliminaPlantilla(objectName(), *this);
        }
    }});
}
