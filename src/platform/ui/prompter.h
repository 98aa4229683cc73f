#pragma once

#include "core/scoped_instance.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QDialog;

namespace ui {

// Buttons and icons of a message box, with the values the suite's programs pass (add them up).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers of a message box.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The answers a box with these buttons can give, in the order the buttons stand.
std::vector<int> answersFor(int buttons);
// The answer of the default button (vbDefaultButton2/3 pick the second or third).
int defaultAnswer(int buttons);

// Every message box, input box, file dialog and modal window of the program goes through one Prompter,
// so tests can script the answers.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Returns vbOK..vbNo. An empty title stands for the application's name.
    virtual int msgBox(const QString& text, int buttons = vbOKOnly, const QString& title = {}) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // The filter is "Description|pattern[;pattern]|..." or Qt's "Description (pattern);;...".
    // "" when cancelled.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // The same dialog letting the user choose several files at once: their full paths, none when cancelled.
    virtual QStringList openFileNames(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // Shows the dialog modally and returns its result (QDialog::Accepted, Rejected or done()'s value).
    virtual int runModal(QDialog& dialog) = 0;
};

// The process-wide prompter: Qt dialogs unless a ScopedPrompter installed another.
Prompter& prompter();

// Installs another prompter for its lifetime.
class ScopedPrompter : public core::ScopedInstance<Prompter> {
public:
    explicit ScopedPrompter(Prompter& replacement);
};

} // namespace ui
