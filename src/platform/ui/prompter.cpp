/*
 * Works out the answers and the default answer of a message box from its button value, and holds
 * the slot of the prompter in use.
 */
#include "platform/ui/prompter.h"

#include "platform/ui/qt_prompter.h"

namespace ui {

namespace {

Prompter*& current()
{
    return core::instanceSlot<Prompter, QtPrompter>();
}

} // namespace

std::vector<int> answersFor(int buttons)
{
    // The low three bits choose the buttons: vbYesNo + vbQuestion + vbDefaultButton2 is 292, and
    // 292 & 7 is 4, vbYesNo.
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int defaultAnswer(int buttons)
{
    const std::vector<int> answers = answersFor(buttons);
    const std::size_t index = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    // Capped at the last button: vbDefaultButton3 on a Yes/No box gives vbNo.
    return answers[std::min(index, answers.size() - 1)];
}

Prompter& prompter()
{
    return *current();
}

ScopedPrompter::ScopedPrompter(Prompter& replacement) : ScopedInstance(current(), replacement) {}

} // namespace ui
