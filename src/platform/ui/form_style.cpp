/*
 * Keeps one styling function for the whole process and applies it to a form on request; an empty
 * one turns styling off.
 */
#include "platform/ui/form_style.h"

namespace ui {

namespace {

FormStyler& installedStyler()
{
    static FormStyler styler;
    return styler;
}

} // namespace

void setFormStyler(FormStyler styler)
{
    installedStyler() = std::move(styler);
}

void styleForm(QWidget& form)
{
    if (const FormStyler& styler = installedStyler())
        styler(form);
}

} // namespace ui
