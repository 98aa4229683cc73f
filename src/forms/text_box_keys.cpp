/*
 * Connects line edits to the input masks through event filters. A key press goes from BoxEvents to
 * maskKeys, which lets Dll_Texto see the key code first and then passes the typed character
 * through runKeyPress. A mouse release goes to maskCaretOnClick instead. A handler that returns
 * true keeps the event from the box.
 */
#include "forms/text_box_keys.h"

#include "forms/dll_texto.h"
#include "forms/text_masks.h"

#include "core/virtual_key.h"

#include "forms/control_array.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace forms {

namespace {

// The character code a key press types, 0 for a key that types none (arrows, shortcuts).
int keyAscii(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return KeyEnter;
    // Enter and Backspace are tested before the modifiers, so Ctrl+Backspace still counts as 8.
    if (event.key() == Qt::Key_Backspace)
        return KeyBackspace;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event.text();
    // Tab and Delete may carry a control character as text; isPrint turns them into 0.
    return text.size() == 1 && text.at(0).isPrint() ? text.at(0).unicode() : 0;
}

// Hands the events of the box it watches to `handle`, which says whether it took them.
class BoxEvents : public QObject {
public:
    using Handler = std::function<bool(QLineEdit&, QEvent&)>;
    // The box is the filter's parent and deletes it, so callers keep no pointer.
    BoxEvents(QLineEdit& box, Handler handle) : QObject(&box), handle_(std::move(handle)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        return box && handle_(*box, *event);
    }

private:
    Handler handle_;
};

bool maskKeys(QLineEdit& box, QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    Dll_Texto& texto = ModGlobal::gDllTexto();
    texto.ClsKeyDown(box, core::virtualKeyCode(key.key()));
    return runKeyPress(box, key, [&](std::int16_t& ascii) { texto.ClsDatosOk(box, ascii); });
}

bool maskCaretOnClick(QLineEdit& box, QEvent& event)
{
    // The press has already placed the caret. With "12/  /    " in a date box, a click at 8 moves
    // it back to 3, where the next digit lands on place 4. A selection made by dragging is left
    // alone.
    if (event.type() == QEvent::MouseButtonRelease && static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton
        && !box.hasSelectedText())
        box.setCursorPosition(clickedCaret(tagOf(box), box.text(), box.cursorPosition()));
    return false;
}

} // namespace

void keepMaskCaretOnClick(QLineEdit& box)
{
    box.installEventFilter(new BoxEvents(box, maskCaretOnClick));
}

MaskState maskedBox(const QLineEdit& box, int key)
{
    if (box.hasSelectedText())
        return {box.text(), box.selectionStart(), key, box.selectionLength()};
    return {box.text(), box.cursorPosition(), key};
}

void showMasked(QLineEdit& box, const MaskState& masked)
{
    // Setting the text moves the caret and drops the selection, so the caret is placed afterwards.
    if (masked.text != box.text())
        box.setText(masked.text);
    box.setCursorPosition(masked.caret);
}

bool runKeyPress(QLineEdit& box, const QKeyEvent& event, const std::function<void(std::int16_t&)>& keyPress)
{
    const int typed = keyAscii(event);
    if (typed == 0)
        return false;
    // KeyAscii is 16 bits: characters above U+7FFF travel as negative numbers and come back whole.
    const auto sent = static_cast<std::int16_t>(typed);
    std::int16_t ascii = sent;
    keyPress(ascii);
    // An unchanged character is left to the box's normal key handling.
    if (ascii == sent)
        return false;
    // insert replaces a selection as typing would. The cast restores high characters: U+FF21
    // travels as -223 and becomes U+FF21 again.
    if (ascii != 0)
        box.insert(QString(QChar(static_cast<char16_t>(ascii))));
    return true;
}

int shiftState(const QInputEvent& event)
{
    int shift = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event.modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event.modifiers() & Qt::AltModifier)
        shift |= 4;
    return shift;
}

void useTextBoxKeys(QLineEdit& box)
{
    // The two filters react to different event types, so their order does not matter.
    box.installEventFilter(new BoxEvents(box, maskKeys));
    keepMaskCaretOnClick(box);
}

} // namespace forms
