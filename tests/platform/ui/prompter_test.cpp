/*
 * Checks how button flags and file filters are translated for Qt, and what the real message and
 * input boxes show and return. A modal call does not return until its box closes, so these tests
 * queue a zero-delay timer first and open the box after it. The box's own event loop then runs the
 * timer, which reads the captions and presses a button or key. With nothing queued, the call would
 * wait for ever.
 */
#include "platform/ui/qt_prompter.h"
#include "platform/ui/qt_texts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

TEST(Prompter, ButtonsGiveTheSuitesAnswerCodes)
{
    struct Row {
        // A sum of one button set, at most one icon and at most one default button. The default
        // counts along answers: vbYesNoCancel with vbDefaultButton2 picks the second, vbNo.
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
        // vbOKOnly with vbDefaultButton3 asks for a third button that the box does not have, and
        // the answer is still vbOK.
        EXPECT_EQ(ui::defaultAnswer(r.buttons), r.defaultAnswer) << r.buttons;
    }
}

TEST(Prompter, FileFiltersTurnIntoQtFilters)
{
    // The input alternates labels and patterns between bars. In Qt's form the patterns stand in
    // brackets, semicolons between them become spaces, pairs are joined by two semicolons, and *.*
    // becomes *, which also covers names without a dot. Text already in Qt's form stays as it is.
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
    // The text is captured by value because the timer fires after this function has returned, when
    // the caller's temporary string is gone.
    QTimer::singleShot(0, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The ampersand marks a shortcut key and is not part of the visible word, so &Reintentar
        // must match Reintentar.
        for (QAbstractButton* b : box->buttons())
            if (box->standardButton(b) != QMessageBox::NoButton && b->text().remove(u'&') == text) {
                b->click();
                return;
            }
        // Without a match the box still has to be closed, or msgBox would not return and the test
        // would hang instead of failing.
        ADD_FAILURE() << "no button " << text.toStdString();
        box->reject();
    });
}

TEST(QtPrompter, MessageBoxShowsTheButtonsAndReturnsTheClickedOne)
{
    ui::QtPrompter qt;
    clickWhenShown(QStringLiteral("Reintentar"));
    EXPECT_EQ(qt.msgBox(QStringLiteral("Error"), ui::vbAbortRetryIgnore + ui::vbCritical, QStringLiteral("Aviso")),
              ui::vbRetry);
    clickWhenShown(QStringLiteral("No"));
    EXPECT_EQ(qt.msgBox(QStringLiteral("Seguro?"), ui::vbYesNo, {}), ui::vbNo);
}

// The captions of a box's buttons once it is up, sorted, and one of them clicked.
void readButtonsWhenShown(QStringList& captions)
{
    // The list is captured by reference, so the caller must keep it alive until msgBox has
    // returned.
    QTimer::singleShot(0, [&captions] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        // Sorting leaves the test independent of the order in which the box lists its buttons.
        captions.sort();
        // Which button is pressed makes no difference, since the caller ignores the answer; the
        // click only closes the box.
        box->buttons().constLast()->click();
    });
}

TEST(QtPrompter, StandardButtonsSpeakSpanishWhateverTheMachinesLanguage)
{
    ui::QtPrompter qt;
    struct Row {
        int buttons;
        QStringList captions; // sorted
    };
    const Row rows[] = {
        {ui::vbOKOnly, {u"Aceptar"_s}},
        {ui::vbOKCancel, {u"Aceptar"_s, u"Cancelar"_s}},
        {ui::vbAbortRetryIgnore, {u"Anular"_s, u"Omitir"_s, u"Reintentar"_s}},
        {ui::vbYesNoCancel, {u"Cancelar"_s, u"No"_s, u"Sí"_s}},
        {ui::vbYesNo + ui::vbQuestion, {u"No"_s, u"Sí"_s}},
        {ui::vbRetryCancel, {u"Cancelar"_s, u"Reintentar"_s}},
    };
    for (const Row& row : rows) {
        QStringList captions;
        readButtonsWhenShown(captions);
        qt.msgBox(QStringLiteral("Texto"), row.buttons, QStringLiteral("Aviso"));
        EXPECT_EQ(captions, row.captions) << row.buttons;
    }
}

TEST(QtPrompter, InputBoxButtonsSpeakSpanish)
{
    ui::QtPrompter qt;
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            captions << b->text();
        captions.sort();
        // Selecting the default text 0 first makes the typed digits replace it instead of joining
        // it.
        dialog->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("1234"));
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    EXPECT_EQ(qt.inputBox(QStringLiteral("Clave"), QStringLiteral("Aviso"), QStringLiteral("0")), u"1234"_s);
    EXPECT_EQ(captions, (QStringList{u"Aceptar"_s, u"Cancelar"_s}));
}

// Qt's own texts, such as a text box's edit menu, come from Qt's Spanish translation.
TEST(QtTexts, QtsOwnMenusSpeakSpanish)
{
    QTranslator* spanish = ui::useSpanishQtTexts(*QCoreApplication::instance());
    ASSERT_NE(spanish, nullptr) << "Qt's Spanish translation (qt6-translations-l10n) is not installed";
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    // A menu text can hold an ampersand and, after a tab, the shortcut; taking both away leaves
    // the bare word to compare.
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text().remove(u'&').section(u'\t', 0, 0);
    // The translator goes before the checks, so that later tests do not run with it installed. The
    // entries are already strings of their own and outlive it.
    QCoreApplication::removeTranslator(spanish);
    delete spanish;
    EXPECT_TRUE(entries.contains(u"Deshacer"_s)) << entries.join(u", ").toStdString();
    EXPECT_TRUE(entries.contains(u"Pegar"_s)) << entries.join(u", ").toStdString();
}

} // namespace
