/*
 * Registers two callbacks with the ui layer, one that themes a form and one that returns the
 * shared progress window, after installing the fonts.
 */
#include "forms/form_services.h"

#include "forms/caption_fit.h"
#include "forms/dll_display.h"
#include "forms/form_theme.h"
#include "platform/ui/form_style.h"
#include "platform/ui/progress_display.h"

namespace forms {

void installFormServices()
{
    installWindowFonts();
    ui::setFormStyler([](QWidget& form) { ModGlobal::AplicarEstiloFormulario(form, true, -1); });
    ui::setProgressDisplayFactory([]() -> ui::ProgressDisplay& { return ModGlobal::gDllDisplay(); });
}

} // namespace forms
