#include "forms/form_services.h"

#include "forms/dll_display.h"
#include "forms/form_theme.h"
#include "platform/report/report_fonts.h"
#include "platform/ui/form_style.h"
#include "platform/ui/progress_display.h"

#include <QFont>

namespace forms {

void installFormServices()
{
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), report::reportFontFamily());
    ui::setFormStyler([](QWidget& form) { ModGlobal::AplicarEstiloFormulario(form, true, -1); });
    ui::setProgressDisplayFactory([]() -> ui::ProgressDisplay& { return ModGlobal::gDllDisplay(); });
}

} // namespace forms
