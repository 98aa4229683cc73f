/*
 * Cuts "|" lists into arrays and picks out of one list the elements whose partner in a second list
 * is above zero. Cuenta_Series_Lotes cleans its list, has Cuenta_Series_Y_Lotes cut both lists,
 * then walks them by index. Each routine runs its work as steps under a handler that reports a
 * failure by the routine's name, so what a step has done so far must survive a repeat.
 */
#include "output/series_lotes.h"

#include "core/currency.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/windows1252.h"
#include "db/db_dll.h"
#include "session/suite_objects.h"

#include <algorithm>

namespace ModGlobal {

namespace {

// Positions and indexes of these lists are 16-bit: longer lists overflow as they always did.
constexpr qsizetype Largest16Bit = 32767;

core::VbError overflow()
{
    return core::VbError(6, QStringLiteral("Overflow"));
}

// The handler holds its own copy of the name, so it stays valid after the call that made it.
core::ErrorHandler reportAs(const QString& routine)
{
    return [routine](const core::VbError& error) { return gDB().TratamientoErrores(error, std::nullopt, routine); };
}

// What is left of a list while it is cut; a repeated step goes on from `from`.
struct ListRest {
    QString text;
    qsizetype from = 0;

    bool blank() const
    {
        return std::all_of(text.cbegin() + from, text.cend(), [](QChar c) { return c == u' '; });
    }
};

void cutPieces(ListRest& rest, QStringList& arreglo)
{
    while (!rest.blank()) {
        const qsizetype bar = rest.text.indexOf(u'|', rest.from);
        // Both limits are tested before anything changes, so a repeated step meets the same state.
        // Without a further "|" `bar` is -1 and the first test can't be met; the second stops an
        // index of 32,768.
        if (bar - rest.from + 1 > Largest16Bit || arreglo.size() > Largest16Bit)
            throw overflow();
        const qsizetype end = bar < 0 ? rest.text.size() : bar;
        // The last element is the free one: "A| B" fills it with "A", adds an empty one, fills
        // that with "B" and adds the closing one.
        arreglo.last() = core::trim(QStringView(rest.text).sliced(rest.from, end - rest.from));
        arreglo.append(QString());
        rest.from = bar < 0 ? rest.text.size() : bar + 1;
    }
}

} // namespace

void Cuenta_Series_Y_Lotes(const QString& texto, QStringList& arreglo)
{
    ListRest rest;
    core::runSteps(reportAs(QStringLiteral("Cuenta_Series_Y_Lotes%")),
                   {
                       [&] { arreglo = QStringList{QString()}; },
                       [&] {
                           rest.text = core::trim(texto);
                           if (rest.text.startsWith(u'|'))
                               rest.text.remove(0, 1);
                       },
                       [&] {
                           if (rest.text.contains(u'|')) {
                               cutPieces(rest, arreglo);
                           } else if (!rest.text.isEmpty()) {
                               arreglo.first() = core::trim(rest.text);
                               arreglo.append(QString());
                           }
                       },
                   });
}

QString Cuenta_Series_Lotes(QString& lista, const QString& cantidades)
{
    static const QString code255 = core::fromWindows1252(QByteArrayView("\xFF", 1));
    const core::ErrorHandler onError = reportAs(QStringLiteral("Cuenta_Series_Lotes"));
    QStringList numbers;
    QStringList quantities;
    if (!core::runSteps(onError,
                        {
                            [&] { lista = gUtil().QuitaCaracteres(lista, code255); },
                            [&] { Cuenta_Series_Y_Lotes(cantidades, quantities); },
                            [&] { Cuenta_Series_Y_Lotes(lista, numbers); },
                        }))
        return {};
    QString kept;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // One run per element, so a Retry repeats this element alone; the amount is read before
        // `kept` grows, so no number is added twice.
        const bool passed =
            core::runSteps(onError, {[&] {
                               if (i < quantities.size() && gUtil().ValorMoneda(quantities[i]) > core::Currency())
                                   kept += numbers[i] + u' ';
                           }});
        if (!passed)
            return {};
    }
    return kept;
}

} // namespace ModGlobal
