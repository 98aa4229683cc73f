/*
 * Drives the date dialog behind ElegirFecha through its own widgets and checks the text that comes
 * back. Each test queues a script on the prompter before making the call, because the call gives
 * its result only once that script has ended the dialog. The script receives the dialog, works its
 * calendar or buttons, and control then returns to the comparison.
 */
#include "platform/suite/utilidades.h"

#include "support/fake_clock.h"
#include "support/scripted_prompter.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QPushButton* button(QDialog& dialog, const QString& name)
{
    return dialog.findChild<QPushButton*>(name);
}

TEST(ElegirFecha, StartsOnTodayAndGivesTheChosenDayAsDayMonthYear)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    ScriptedPrompter prompter;
    prompter.expectModal(u"ElegirFecha").drive([](QDialog& dialog) {
        auto* calendar = dialog.findChild<QCalendarWidget*>();
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 15));
        // Day 5 and month 1 differ and have one digit each, so 05/01/2025 proves both the zero
        // padding and the day-first order.
        calendar->setSelectedDate(QDate(2025, 1, 5));
        QTest::mouseClick(button(dialog, u"Aceptar"_s), Qt::LeftButton);
    });
    EXPECT_EQ(KorvaVinto2::Utilidades().ElegirFecha(), u"05/01/2025"_s);
}

TEST(ElegirFecha, CancelledGivesEmptyText)
{
    FakeClock clock;
    ScriptedPrompter prompter;
    prompter.expectModal(u"ElegirFecha").drive([](QDialog& dialog) {
        QTest::mouseClick(button(dialog, u"Cancelar"_s), Qt::LeftButton);
    });
    EXPECT_EQ(KorvaVinto2::Utilidades().ElegirFecha(), QString());
    // Closed without a button.
    prompter.expectModal(u"ElegirFecha").drive([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(KorvaVinto2::Utilidades().ElegirFecha(), QString());
}

} // namespace
