#pragma once

#include "platform/ui/prompter.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

// A prompter for tests: installs itself for its lifetime, answers each expected prompt in the order they
// were expected, records every prompt, and fails the test on a prompt nobody expected (answering Cancel).
// Expectations left unmet when it goes out of scope fail the test too.
//
//     ScriptedPrompter prompter;
//     prompter.expectMsgBox(u"Atencion", u"Desea continuar").buttons(ui::vbYesNo + ui::vbQuestion).answer(ui::vbYes);
//     prompter.expectInputBox(u"Clave").answer(u"1234");
//     prompter.expectModal(u"FrmLogin").drive([](QDialog& d) { ...; d.accept(); });
class ScriptedPrompter : public ui::Prompter {
public:
    enum class Kind { MsgBox, InputBox, OpenFile, SaveFile, Modal };

    // One prompt as the program showed it, with the answer it got.
    struct Prompt {
        Kind kind;
        QString title;
        QString text;        // message, input prompt or the dialog's objectName
        int buttons = 0;     // buttons + icon + default button of a message box
        QString defaultText; // input box's default, or the file dialog's folder
        QString filter;      // file dialog's filter
        QString answerText;  // what the input box or file dialog returned
        int answer = 0;      // message box's answer or the modal's result
        bool expected = true;
    };

    class Expectation {
    public:
        // Also require these buttons (icon and default button included) of a message box.
        Expectation& buttons(int buttons);
        // The message box's answer (must be one of its buttons) or the modal's result.
        Expectation& answer(int answer);
        // The input box's text or the file dialog's chosen name.
        Expectation& answer(const QString& text);
        Expectation& answer(const char16_t* text) { return answer(QString::fromUtf16(text)); }
        // The input box or file dialog is cancelled.
        Expectation& cancel();
        // Runs for a modal window while it is shown; its result is what the window's accept/reject/done gave.
        Expectation& drive(std::function<void(QDialog&)> driver);
        // Answers this many consecutive prompts the same way.
        Expectation& times(int count);
        // Runs while the message box is up, before it is answered (what another user does meanwhile).
        Expectation& meanwhile(std::function<void()> action);

    private:
        friend class ScriptedPrompter;
        Kind kind_ = Kind::MsgBox;
        QString title_;
        QString text_;
        std::optional<int> buttons_;
        std::optional<int> answer_;
        std::optional<QString> answerText_;
        std::function<void(QDialog&)> driver_;
        std::function<void()> meanwhile_;
        int times_ = 1;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // The title must match exactly; the text must contain `text` (so the whole text works too).
    Expectation& expectMsgBox(const QString& title, const QString& text);
    Expectation& expectMsgBox(const char16_t* title, const char16_t* text)
    {
        return expectMsgBox(QString::fromUtf16(title), QString::fromUtf16(text));
    }
    Expectation& expectInputBox(const QString& title, const QString& prompt = {});
    Expectation& expectInputBox(const char16_t* title, const char16_t* prompt = u"")
    {
        return expectInputBox(QString::fromUtf16(title), QString::fromUtf16(prompt));
    }
    Expectation& expectOpenFile(const QString& title);
    Expectation& expectSaveFile(const QString& title);
    Expectation& expectModal(const QString& objectName);
    Expectation& expectModal(const char16_t* objectName) { return expectModal(QString::fromUtf16(objectName)); }

    const std::vector<Prompt>& prompts() const { return prompts_; }
    // Message box texts in the order shown.
    QStringList messages() const;
    bool allAnswered() const { return pending_.empty(); }

    int msgBox(const QString& text, int buttons, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    // Answered through expectOpenFile too: the answer's lines are the chosen files.
    QStringList openFileNames(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    int runModal(QDialog& dialog) override;

private:
    Expectation& expect(Kind kind, const QString& title, const QString& text);
    // The expectation that answers this prompt, taken off the queue; nullopt (and a test failure) if none.
    std::optional<Expectation> take(const Prompt& prompt);
    QString fileName(Kind kind, const QString& title, const QString& folder, const QString& filter);

    std::deque<Expectation> pending_;
    std::vector<Prompt> prompts_;
    ui::ScopedPrompter installed_;
};
