#pragma once

#include "platform/ui/prompter.h"

namespace ui {

// The production prompter: Qt's message box, input dialog and file dialogs, their buttons in Spanish.
class QtPrompter : public Prompter {
public:
    int msgBox(const QString& text, int buttons, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QStringList openFileNames(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    int runModal(QDialog& dialog) override;

private:
    // A file dialog in Spanish; `mode` is QFileDialog::AcceptMode.
    static QString fileName(int mode, const QString& title, const QString& folder, const QString& filter);
};

// "Text files|*.txt;*.csv|All|*.*" becomes "Text files (*.txt *.csv);;All (*)"; a Qt filter stays as it is.
QString qtFileFilter(const QString& filter);

} // namespace ui
