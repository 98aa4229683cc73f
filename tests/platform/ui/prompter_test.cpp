#include "platform/ui/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Prompter, ButtonsGiveTheSuitesAnswerCodes)
{
    struct Row {
        int buttons;
        std::vector<int> answers;
        int defaultAnswer;
    };
    const Row rows[] = {
        {ui::vbOKOnly + ui::vbInformation, {ui::vbOK}, ui::vbOK},
        {ui::vbOKCancel, {ui::vbOK, ui::vbCancel}, ui::vbOK},
        {ui::vbAbortRetryIgnore + ui::vbCritical, {ui::vbAbort, ui::vbRetry, ui::vbIgnore}, ui::vbAbort},
        {ui::vbAbortRetryIgnore + ui::vbDefaultButton3, {ui::vbAbort, ui::vbRetry, ui::vbIgnore}, ui::vbIgnore},
        {ui::vbYesNoCancel + ui::vbDefaultButton2, {ui::vbYes, ui::vbNo, ui::vbCancel}, ui::vbNo},
        {ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, {ui::vbYes, ui::vbNo}, ui::vbNo},
        {ui::vbRetryCancel + ui::vbExclamation, {ui::vbRetry, ui::vbCancel}, ui::vbRetry},
        {ui::vbOKOnly + ui::vbDefaultButton3, {ui::vbOK}, ui::vbOK},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ui::answersFor(r.buttons), r.answers) << r.buttons;
        EXPECT_EQ(ui::defaultAnswer(r.buttons), r.defaultAnswer) << r.buttons;
    }
}

TEST(Prompter, FileFiltersTurnIntoQtFilters)
{
    struct Row {
        const char16_t* in;
        const char16_t* out;
    };
    const Row rows[] = {
        {u"Reportes|*.rpt", u"Reportes (*.rpt)"},
        {u"Textos|*.txt;*.csv|Todos|*.*", u"Textos (*.txt *.csv);;Todos (*)"},
        {u"Images (*.png *.jpg)", u"Images (*.png *.jpg)"},
        {u"", u""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ui::qtFileFilter(QString::fromUtf16(r.in)), QString::fromUtf16(r.out));
}

// Clicks the button with `text` on the message box once it is up.
void clickWhenShown(const QString& text)
{
    QTimer::singleShot(0, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (box->standardButton(b) != QMessageBox::NoButton && b->text().remove(u'&') == text) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
        box->reject();
    });
}

TEST(QtPrompter, MessageBoxShowsTheButtonsAndReturnsTheClickedOne)
{
    ui::QtPrompter qt;
    clickWhenShown(QStringLiteral("Retry"));
    EXPECT_EQ(qt.msgBox(QStringLiteral("Error"), ui::vbAbortRetryIgnore + ui::vbCritical, QStringLiteral("Aviso")),
              ui::vbRetry);
    clickWhenShown(QStringLiteral("No"));
    EXPECT_EQ(qt.msgBox(QStringLiteral("Seguro?"), ui::vbYesNo, {}), ui::vbNo);
}

} // namespace
