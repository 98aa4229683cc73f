/*
 * Builds a modal date dialog in code, lets the prompter run it and turns the selected day into
 * text. The starting day comes from sys::clock(), so a clock installed there decides which day is
 * preselected. The buttons only end the dialog with a result code, and that code decides whether
 * the calendar is read at all.
 */
#include "platform/suite/utilidades.h"

#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace KorvaVinto2 {

QString Utilidades::ElegirFecha() const
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("ElegirFecha"));
    dialog.setWindowTitle(QStringLiteral("Fecha"));
    auto* calendario = new QCalendarWidget(&dialog);
    calendario->setObjectName(QStringLiteral("Calendario"));
    // Month and day names in Spanish, whatever the machine's language.
    calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    calendario->setSelectedDate(sys::clock().now().date());
    auto* botones = new QDialogButtonBox(&dialog);
    auto* aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancelar"));
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendario);
    layout->addWidget(botones);
    if (ui::prompter().runModal(dialog) != QDialog::Accepted)
        return {};
    // Capital MM is the month in a Qt date format, lower-case mm is not; 5 March 2024 becomes
    // "05/03/2024".
    return calendario->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace KorvaVinto2
