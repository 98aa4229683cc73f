/*
 * Asks the user through Qt dialogs and translates between the vb constants and filters of the
 * callers and Qt's own buttons, icons and filters. A message box takes its buttons from answersFor
 * and maps the clicked one back to its answer. The dialogs built here take the window active at
 * the time of the call as their parent, and each call returns only when its dialog has closed.
 */
#include "platform/ui/qt_prompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QString titleOrAppName(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}

// The captions a Spanish-speaking desk knows, whatever language the machine's Qt speaks.
QString caption(int answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("Aceptar");
    case vbCancel: return QStringLiteral("Cancelar");
    case vbAbort: return QStringLiteral("Anular");
    case vbRetry: return QStringLiteral("Reintentar");
    case vbIgnore: return QStringLiteral("Omitir");
    case vbYes: return QStringLiteral("Sí");
    default: return QStringLiteral("No");
    }
}

QMessageBox::Icon icon(int buttons)
{
    // The icon is a number within these bits, not a set of flags: vbExclamation (48) equals
    // vbCritical + vbQuestion, so testing single bits would confuse them.
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int QtPrompter::msgBox(const QString& text, int buttons, const QString& title)
{
    QMessageBox box(icon(buttons), titleOrAppName(title), text, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<int> answers = answersFor(buttons);
    // The buttons stay Qt's standard ones with another caption, which is what lets the clicked one
    // be mapped back below. They must be in the box before the default and escape buttons are
    // chosen.
    for (int answer : answers)
        box.addButton(standardButton(answer))->setText(caption(answer));
    box.setDefaultButton(standardButton(defaultAnswer(buttons)));
    // Closing the box with Esc or the title bar: Cancel where there is one, else the only button.
    const bool hasCancel = std::find(answers.begin(), answers.end(), vbCancel) != answers.end();
    // Yes/No and Abort/Retry/Ignore set none, so Qt takes the one button with a reject or no role:
    // No or Abort.
    if (hasCancel || answers.size() == 1)
        box.setEscapeButton(standardButton(hasCancel ? vbCancel : answers.front()));
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (int answer : answers)
        if (standardButton(answer) == clicked)
            return answer;
    // Reached when the click matches none of the box's buttons; the caller still gets an answer
    // that the box offers.
    return hasCancel ? vbCancel : answers.back();
}

std::optional<QString> QtPrompter::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(titleOrAppName(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(caption(vbOK));
    dialog.setCancelButtonText(caption(vbCancel));
    // Cancelling differs from accepting an empty field, which returns an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtPrompter::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return fileName(QFileDialog::AcceptOpen, title, folder, filter);
}

QStringList QtPrompter::openFileNames(const QString& title, const QString& folder, const QString& filter)
{
    // Qt's static function builds this dialog itself, so the captions that fileName sets do not
    // apply. Cancelling gives an empty list.
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, folder, qtFileFilter(filter));
}

QString QtPrompter::saveFileName(const QString& title, const QString& folder, const QString& filter)
{
    return fileName(QFileDialog::AcceptSave, title, folder, filter);
}

QString QtPrompter::fileName(int mode, const QString& title, const QString& folder, const QString& filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder, qtFileFilter(filter));
    const auto acceptMode = static_cast<QFileDialog::AcceptMode>(mode);
    dialog.setAcceptMode(acceptMode);
    // Opening needs a file that exists; saving must also accept a new name.
    dialog.setFileMode(acceptMode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept,
                        acceptMode == QFileDialog::AcceptOpen ? QStringLiteral("Abrir") : QStringLiteral("Guardar"));
    dialog.setLabelText(QFileDialog::Reject, caption(vbCancel));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    // An empty string tells the caller that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int QtPrompter::runModal(QDialog& dialog)
{
    return dialog.exec();
}

QString qtFileFilter(const QString& filter)
{
    // Without a bar the text is taken to be in Qt's form already.
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts go in pairs of description and patterns, and a last part without a partner is dropped:
    // "Text|*.txt|" splits into three parts and gives one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // As a pattern, *.* asks for a dot in the name; * also shows files without an
            // extension.
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        }
        // Qt expects the patterns of one entry separated by spaces, so "*.txt; *.csv" ends up as
        // "(*.txt *.csv)".
        entries << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace ui
