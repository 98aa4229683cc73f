#include "forms/text_masks.h"

#include "core/dates.h"
#include "core/format_locale.h"
#include "core/text.h"
#include "platform/suite/utilidades.h"

#include <algorithm>
#include <functional>

namespace forms {

namespace {

bool isDigitKey(int key)
{
    return key >= u'0' && key <= u'9';
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString fixedWidth(const QString& text, int width)
{
    return KorvaVinto2::Utilidades().AlineaIzquierda(text, width);
}

// 1-based place before the caret; the caret at the start stands for the first place.
int placeOf(int caret)
{
    return caret == 0 ? 1 : caret;
}

// Assigning the text puts the box's caret at the start, which is where it falls back to.
constexpr int CaretAfterAssign = 0;

MaskState finish(QString text, int place, int key)
{
    const int caret = std::clamp(place, 0, static_cast<int>(text.size()));
    return {std::move(text), caret, key};
}

// The date and hour masks: fixed characters at `fixed` places, digits or blanks elsewhere.
struct DigitMask {
    int width;
    QChar fixedChar;
    std::initializer_list<int> fixed;
    std::function<bool(const QString&)> valid;
};

bool isFixedPlace(const DigitMask& mask, int place)
{
    return std::find(mask.fixed.begin(), mask.fixed.end(), place) != mask.fixed.end();
}

// The place the next digit lands on with the caret there.
int landingPlace(const DigitMask& mask, int caret)
{
    const int p = std::min(placeOf(caret), mask.width);
    return isFixedPlace(mask, p) ? p + 1 : p;
}

MaskState applyDigitMask(const DigitMask& mask, const MaskState& box, int maxLength)
{
    QString t = fixedWidth(box.text, mask.width);
    for (int f : mask.fixed)
        t[f - 1] = mask.fixedChar;
    const auto isFixed = [&](int place) { return isFixedPlace(mask, place); };
    // A caret past the mask (a longer text pasted into a box without a limit) works on its last place.
    int p = std::min(placeOf(box.caret), mask.width);

    const bool overSelection = box.selLength > 0 && (isDigitKey(box.key) || box.key == KeyBackspace);
    if (overSelection) {
        const int end = std::min(box.caret + box.selLength, mask.width);
        for (int i = box.caret; i < end; ++i)
            if (!isFixed(i + 1))
                t[i] = u' ';
        // The selection's first place, not the place before it, is where the typed digit belongs.
        p = std::min(box.caret + 1, mask.width);
    }

    if (overSelection && box.key == KeyBackspace) {
        p = box.caret;
    } else if (isDigitKey(box.key)) {
        if (isFixed(p))
            ++p;
        t[p - 1] = QChar(box.key);
        p = p < maxLength ? p + 1 : CaretAfterAssign;
    } else if (box.key == KeyBackspace) {
        if (isFixed(p))
            --p;
        t[p - 1] = u' ';
        p = p > 1 ? p - 1 : CaretAfterAssign;
    } else if (box.key == KeyEnter) {
        if (!mask.valid(box.text))
            t.clear();
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isFixed(static_cast<int>(i) + 1) && !isAsciiDigit(t[i]))
            t[i] = u' ';
    }
    // The mask wrote every key it takes; the box must not apply it a second time.
    return finish(std::move(t), p, 0);
}

} // namespace

QChar decimalSymbol()
{
    return core::formatLocale().decimal;
}

const DigitMask& fechaMask()
{
    static const DigitMask fecha{10, u'/', {3, 6}, [](const QString& s) { return core::parseDate(s).has_value(); }};
    return fecha;
}

const DigitMask& horaMask()
{
    static const DigitMask hora{5, u':', {3}, [](const QString& s) { return core::parseTime(s).has_value(); }};
    return hora;
}

MaskState maskFecha(MaskState box, int maxLength)
{
    return applyDigitMask(fechaMask(), box, maxLength);
}

MaskState maskHora(MaskState box, int maxLength)
{
    return applyDigitMask(horaMask(), box, maxLength);
}

int clickedCaret(const QString& tag, const QString& text, int caret)
{
    const DigitMask* mask = core::equalsNoCase(tag, u"FECHA") ? &fechaMask()
        : core::equalsNoCase(tag, u"FMTHORA")                 ? &horaMask()
                                                              : nullptr;
    if (!mask)
        return caret;
    const QString t = fixedWidth(text, mask->width);
    int firstFree = 0;
    for (int place = 1; place <= mask->width && firstFree == 0; ++place)
        if (!isFixedPlace(*mask, place) && !isAsciiDigit(t[place - 1]))
            firstFree = place;
    if (firstFree == 0 || landingPlace(*mask, caret) <= firstFree)
        return caret;
    int back = 0;
    while (landingPlace(*mask, back) < firstFree)
        ++back;
    return back;
}

MaskState maskPatente(MaskState box, int maxLength)
{
    QString t = fixedWidth(box.text, 7);
    t[3] = u' ';
    int p = std::min(placeOf(box.caret), 7);
    if (box.key == KeyBackspace) {
        if (p == 4)
            p = 3;
        t[p - 1] = u' ';
        p = p > 1 ? p - 1 : CaretAfterAssign;
    } else if (box.key != KeyEnter && box.key != 0) {
        if (p == 4)
            p = 5;
        t[p - 1] = QChar(box.key);
        // The text is not yet assigned here, so the box's caret is still where it was.
        p = p < maxLength ? p + 1 : box.caret;
    }
    for (int i = 0; i < 3; ++i)
        t[i] = t[i].isLetter() ? t[i].toUpper() : QChar(u' ');
    for (int i = 4; i < 7; ++i)
        if (!isAsciiDigit(t[i]))
            t[i] = u' ';
    if (box.key == KeyEnter && !t[2].isLetter())
        t.clear();
    return finish(std::move(t), p, 0);
}

MaskState filterNumber(MaskState box)
{
    const QChar symbol = decimalSymbol();
    if (box.key == u',' || box.key == u'.')
        box.key = box.text.contains(symbol) ? 0 : symbol.unicode();
    if (!isDigitKey(box.key) && box.key != u'-' && box.key != KeyBackspace && box.key != symbol.unicode())
        box.key = 0;
    return box;
}

MaskState applyTextMask(const QString& tag, MaskState box, int maxLength)
{
    if (core::equalsNoCase(tag, u"FECHA"))
        return maskFecha(std::move(box), maxLength);
    const bool patente = core::equalsNoCase(tag, u"FMTPATENTE");
    if (maxLength == 0 && !patente)
        box = filterNumber(std::move(box));
    if (core::equalsNoCase(tag, u"FMTHORA"))
        box = maskHora(std::move(box), maxLength);
    if (patente)
        box = maskPatente(std::move(box), maxLength);
    if (box.key == KeyEnter)
        box.key = 0;
    return box;
}

} // namespace forms
