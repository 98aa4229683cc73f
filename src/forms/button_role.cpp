/*
 * Classifies a push button as 1 for accepting, 2 for cancelling or 0 for neither. Its cancel and
 * default settings are tried before its caption, and cancel comes first, so a button with both
 * gives 2.
 */
#include "forms/form_theme.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace ModGlobal {

namespace {

bool isCancelButton(const QPushButton& boton)
{
    if (boton.property("Cancel").toBool())
        return true;
    const auto* box = qobject_cast<const QDialogButtonBox*>(boton.parentWidget());
    // buttonRole takes a non-const pointer, though it only looks the button up.
    return box && box->buttonRole(const_cast<QPushButton*>(&boton)) == QDialogButtonBox::RejectRole;
}

bool containsAny(const QString& caption, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* word : words) {
        if (caption.contains(QString::fromUtf16(word)))
            return true;
    }
    return false;
}

} // namespace

std::int16_t TipoBoton(const QPushButton& boton)
{
    if (isCancelButton(boton))
        return 2;
    if (boton.isDefault())
        return 1;
    const QString caption = boton.text().toUpper();
    // Words match anywhere in the caption and the accepting ones are tried first, so "Guardar y
    // salir" gives 1.
    if (containsAny(caption, {u"ACEPTAR", u"CARGAR", u"GUARDAR", u"GRABAR", u"CONFIRMAR", u"CONECTAR"}))
        return 1;
    if (containsAny(caption, {u"CANCELAR", u"BORRAR", u"ELIMINAR", u"SALIR", u"CERRAR"}))
        return 2;
    return 0;
}

} // namespace ModGlobal
