/*
 * Plays back scripted answers to the prompts a program shows and reports every departure from the
 * script as a test failure. The expect methods queue expectations in pending_, and the caller
 * refines the returned entry through chained setters. Each prompt is first recorded in prompts_,
 * then take compares it with the front of the queue, and the method turns the matched expectation
 * into a return value. Expectations must therefore be queued before the code under test runs, in
 * the order its prompts appear.
 */
#include "support/scripted_prompter.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* kindName(ScriptedPrompter::Kind kind)
{
    switch (kind) {
    case ScriptedPrompter::Kind::MsgBox: return "message box";
    case ScriptedPrompter::Kind::InputBox: return "input box";
    case ScriptedPrompter::Kind::OpenFile: return "open-file dialog";
    case ScriptedPrompter::Kind::SaveFile: return "save-file dialog";
    case ScriptedPrompter::Kind::Modal: return "modal window";
    }
    // Reached only for a value outside the enumerators; with no default label, compilers can warn
    // when a new Kind has no name here.
    return "prompt";
}

// Leaves out an empty text and unset buttons, so a failure message names only what was actually
// given.
std::string describe(ScriptedPrompter::Kind kind, const QString& title, const QString& text,
                     const std::optional<int>& buttons)
{
    std::string s = std::string(kindName(kind)) + " titled \"" + title.toStdString() + "\"";
    if (!text.isEmpty())
        s += " with text \"" + text.toStdString() + "\"";
    if (buttons)
        s += " and buttons " + std::to_string(*buttons);
    return s;
}

} // namespace

// Left unset, the buttons are not compared. Other kinds of prompt record 0 here, so a nonzero
// value can match only a message box.
ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::buttons(int buttons)
{
    buttons_ = buttons;
    return *this;
}

ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::answer(int answer)
{
    answer_ = answer;
    return *this;
}

// Read only by input boxes and file dialogs; message boxes and modals use the numeric answer.
ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::answer(const QString& text)
{
    answerText_ = text;
    return *this;
}

ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::cancel()
{
    // Text prompts take the missing text as a cancel, while a message box returns vbCancel, which
    // must then be one of its buttons.
    answerText_.reset();
    answer_ = ui::vbCancel;
    return *this;
}

ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::drive(std::function<void(QDialog&)> driver)
{
    driver_ = std::move(driver);
    return *this;
}

// Only msgBox calls this action; the other prompts ignore it.
ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::meanwhile(std::function<void()> action)
{
    meanwhile_ = std::move(action);
    return *this;
}

ScriptedPrompter::Expectation& ScriptedPrompter::Expectation::times(int count)
{
    times_ = count;
    return *this;
}

ScriptedPrompter::ScriptedPrompter() : installed_(*this) {}

ScriptedPrompter::~ScriptedPrompter()
{
    // An entry with repeats left over is still in the queue, so it is reported too, once whatever
    // its remaining count.
    for (const Expectation& e : pending_)
        ADD_FAILURE() << "Expected " << describe(e.kind_, e.title_, e.text_, e.buttons_) << " was never shown";
}

ScriptedPrompter::Expectation& ScriptedPrompter::expect(Kind kind, const QString& title, const QString& text)
{
    // Adding to the end of a deque keeps references to its elements valid, so a returned
    // expectation can still be refined after others are queued, until take removes it.
    Expectation& e = pending_.emplace_back();
    e.kind_ = kind;
    e.title_ = title;
    e.text_ = text;
    return e;
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectMsgBox(const QString& title, const QString& text)
{
    return expect(Kind::MsgBox, title, text);
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectInputBox(const QString& title, const QString& prompt)
{
    return expect(Kind::InputBox, title, prompt);
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectOpenFile(const QString& title)
{
    return expect(Kind::OpenFile, title, {});
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectSaveFile(const QString& title)
{
    return expect(Kind::SaveFile, title, {});
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectModal(const QString& objectName)
{
    // The object name travels in the text slot and the title stays empty, just as runModal records
    // it; matching is by substring, so part of the name is enough.
    return expect(Kind::Modal, {}, objectName);
}

QStringList ScriptedPrompter::messages() const
{
    QStringList texts;
    for (const Prompt& p : prompts_)
        if (p.kind == Kind::MsgBox)
            texts << p.text;
    return texts;
}

std::optional<ScriptedPrompter::Expectation> ScriptedPrompter::take(const Prompt& prompt)
{
    // Only the front entry is considered, so a prompt that comes too early does not match even if
    // it is expected later. An empty expected text is contained in any text and so accepts it.
    const bool matches = !pending_.empty() && pending_.front().kind_ == prompt.kind
        && pending_.front().title_ == prompt.title && prompt.text.contains(pending_.front().text_)
        && (!pending_.front().buttons_ || *pending_.front().buttons_ == prompt.buttons);
    // A mismatch leaves the queue as it was, so the expected prompt can still be answered if it
    // comes next.
    if (!matches) {
        const std::optional<int> buttons = prompt.kind == Kind::MsgBox ? std::optional(prompt.buttons) : std::nullopt;
        std::string message = "Unexpected " + describe(prompt.kind, prompt.title, prompt.text, buttons);
        if (!pending_.empty()) {
            const Expectation& next = pending_.front();
            message += "; expected " + describe(next.kind_, next.title_, next.text_, next.buttons_);
        }
        ADD_FAILURE() << message;
        return std::nullopt;
    }
    // Copied before the entry may be popped, since the caller needs its answers and callbacks
    // afterwards. With times(3) the count goes to 2, 1 and 0, and the third match removes the
    // entry.
    Expectation e = pending_.front();
    if (--pending_.front().times_ <= 0)
        pending_.pop_front();
    return e;
}

int ScriptedPrompter::msgBox(const QString& text, int buttons, const QString& title)
{
    Prompt& p = prompts_.emplace_back(Prompt{Kind::MsgBox, title, text, buttons});
    const std::optional<Expectation> e = take(p);
    p.expected = e.has_value();
    if (!e) {
        p.answer = ui::vbCancel;
        return p.answer;
    }
    if (e->meanwhile_)
        e->meanwhile_();
    const std::vector<int> allowed = ui::answersFor(buttons);
    // Without a scripted answer the box's own default button is taken. An answer the box does not
    // offer fails the test but is still returned.
    p.answer = e->answer_.value_or(ui::defaultAnswer(buttons));
    if (std::find(allowed.begin(), allowed.end(), p.answer) == allowed.end())
        ADD_FAILURE() << "Answer " << p.answer << " is not a button of "
                      << describe(Kind::MsgBox, title, text, buttons);
    return p.answer;
}

// The default text is only recorded: an expectation without an answer text counts as a cancel, not
// as accepting the default.
std::optional<QString> ScriptedPrompter::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    prompts_.push_back(Prompt{Kind::InputBox, title, prompt, 0, defaultText});
    const std::optional<Expectation> e = take(prompts_.back());
    prompts_.back().expected = e.has_value();
    if (!e || !e->answerText_)
        return std::nullopt;
    prompts_.back().answerText = *e->answerText_;
    return e->answerText_;
}

// Shared by all the file dialogs; the folder is kept in the prompt's defaultText. An empty name
// stands for both a cancelled and an unexpected dialog.
QString ScriptedPrompter::fileName(Kind kind, const QString& title, const QString& folder, const QString& filter)
{
    prompts_.push_back(Prompt{kind, title, {}, 0, folder, filter});
    const std::optional<Expectation> e = take(prompts_.back());
    prompts_.back().expected = e.has_value();
    if (!e || !e->answerText_)
        return {};
    prompts_.back().answerText = *e->answerText_;
    return *e->answerText_;
}

QString ScriptedPrompter::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return fileName(Kind::OpenFile, title, folder, filter);
}

QStringList ScriptedPrompter::openFileNames(const QString& title, const QString& folder, const QString& filter)
{
    // An answer of "a.txt\nb.txt" gives two names. Skipping empty parts makes a cancelled dialog
    // give an empty list instead of a list with one empty name.
    return fileName(Kind::OpenFile, title, folder, filter).split(u'\n', Qt::SkipEmptyParts);
}

QString ScriptedPrompter::saveFileName(const QString& title, const QString& folder, const QString& filter)
{
    return fileName(Kind::SaveFile, title, folder, filter);
}

int ScriptedPrompter::runModal(QDialog& dialog)
{
    prompts_.push_back(Prompt{Kind::Modal, {}, dialog.objectName()});
    // The driver may show further prompts, which grow prompts_ and can move its elements, so this
    // record is reached by index and not by reference or back().
    const std::size_t index = prompts_.size() - 1;
    const std::optional<Expectation> e = take(prompts_.back());
    prompts_[index].expected = e.has_value();
    if (!e) {
        prompts_[index].answer = QDialog::Rejected;
        return QDialog::Rejected;
    }
    // Without a driver the window is never shown and this is the result; with one, the value from
    // exec() replaces it.
    int result = e->answer_.value_or(QDialog::Rejected);
    if (e->driver_) {
        // The driver runs inside the window's own modal loop, as a user would act on it; a window it
        // leaves open is closed as rejected so the test cannot hang.
        QTimer::singleShot(0, &dialog, [&dialog, driver = e->driver_] {
            driver(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        // The timer is queued before this call because exec() blocks; its event loop is what fires
        // the driver.
        result = dialog.exec();
    }
    prompts_[index].answer = result;
    return result;
}
