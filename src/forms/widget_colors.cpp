/*
 * Translates between palette colours and the suite's numeric colours. A negative number is a
 * reference to a system colour, and systemRoles links its index to a palette role in both
 * directions. Reading a role the widget has not set gives the reference, while writing resolves it
 * to a real colour first.
 */
#include "forms/widget_colors.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace forms {

namespace {

constexpr core::OleColor systemColor(int index)
{
    // The top bit makes the value negative, which is how toQColor tells a reference from a plain
    // colour.
    return static_cast<core::OleColor>(0x80000000u | static_cast<unsigned>(index));
}

// The system colours a role follows when the widget leaves it alone, with the style's role for each.
struct SystemRole {
    QPalette::ColorRole role;
    int index;
};
// The order matters, because toQColor takes the first entry with a matching index: 15 resolves to
// Button, not Window, and 18 to WindowText.
constexpr SystemRole systemRoles[] = {
    {QPalette::Button, 15}, {QPalette::Window, 15},     {QPalette::Base, 5},
    {QPalette::Text, 8},    {QPalette::WindowText, 18}, {QPalette::ButtonText, 18},
};

bool isText(QPalette::ColorRole role)
{
    return role == QPalette::WindowText || role == QPalette::Text || role == QPalette::ButtonText;
}

} // namespace

core::OleColor widgetColor(const QWidget& widget, QPalette::ColorRole role)
{
    const QPalette& palette = widget.palette();
    if (!palette.isBrushSet(QPalette::Active, role)) {
        for (const SystemRole& system : systemRoles) {
            if (system.role == role)
                return systemColor(system.index);
        }
    }
    const QColor colour = palette.color(QPalette::Active, role);
    return core::rgb(colour.red(), colour.green(), colour.blue());
}

QColor toQColor(core::OleColor colour)
{
    if (colour < 0) {
        const int index = colour & 0xFF;
        const QPalette standard = QApplication::style()->standardPalette();
        for (const SystemRole& system : systemRoles) {
            if (system.index == index)
                return standard.color(system.role);
        }
        // An index without an entry falls back to the style's window colour.
        return standard.color(QPalette::Window);
    }
    return QColor(core::redOf(colour), core::greenOf(colour), core::blueOf(colour));
}

void setWidgetColor(QWidget& widget, QPalette::ColorRole role, core::OleColor colour)
{
    QPalette palette = widget.palette();
    const QColor value = toQColor(colour);
    if (isText(role)) {
        // Setting the role without a group would overwrite the disabled colour as well.
        palette.setColor(QPalette::Active, role, value);
        palette.setColor(QPalette::Inactive, role, value);
    } else {
        palette.setColor(role, value);
    }
    widget.setPalette(palette);
}

} // namespace forms
