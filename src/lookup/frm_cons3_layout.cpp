/*
 * Does the calculations behind the lookup list: tests on the query's text, classification of
 * columns and stock, and the twip arithmetic of the window. The functions share no state, so their
 * results depend on the arguments alone. The width functions build on one another:
 * fittedColumnWidths asks fitsOnScreen, which takes the list width from calcularAncho.
 */
#include "lookup/frm_cons3_layout.h"

#include "platform/ado/constants.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace lookup {

QString tablaConsulta(QStringView sql)
{
    // Positions count from 1. In "Select * from vt_e_mail order by x", from is 10 and start is 14,
    // the blank after the word; the search for the closing blank begins one further on, at 15, and
    // finds 24.
    const qsizetype from = core::inStr(sql, u"from", 1, Qt::CaseInsensitive);
    const qsizetype start = from + 4;
    const qsizetype end = core::inStr(sql, u" ", from + 5);
    return core::trim(core::mid(sql, start, end - start));
}

bool esArticulos(QStringView sql)
{
    return core::containsNoCase(sql, u"articulos");
}

bool articleView(QStringView sql)
{
    return core::containsNoCase(sql, u"V_MA_ARTICULOS") || core::containsNoCase(sql, u"STK_MA_ARTICULOS");
}

int columnLetters(long fieldType, long definedSize, bool articleView, QStringView valoresDefault)
{
    long letters = definedSize;
    if (fieldType == ado::adCurrency || fieldType == ado::adNumeric)
        letters = 12;
    if (letters >= 60)
        letters = 60;
    // The extra letters come after the cap, so a defined size of 80 becomes 60 and then 70.
    if (!articleView && core::equalsNoCase(valoresDefault, u"@10"))
        letters += 10;
    return static_cast<int>(letters);
}

std::optional<QString> priceTitleKey(QStringView fieldName)
{
    // The length test comes first because it keeps fieldName[6] within the text.
    if (fieldName.size() == 7 && core::startsWithNoCase(fieldName, u"PRECIO") && fieldName[6] >= u'1'
        && fieldName[6] <= u'8')
        return QStringLiteral("NOM_PCLASE") + fieldName[6];
    return std::nullopt;
}

int stockLevel(core::Currency puntoPedido, core::Currency stock)
{
    // With a reorder point of 5, a stock of 8 gives 2, 3 gives 3 and exactly 5 gives 4. With no
    // reorder point, 8 gives 1 and 0 gives 4.
    const core::Currency zero;
    if (puntoPedido == zero && stock > zero)
        return 1;
    if (puntoPedido > zero && stock > puntoPedido)
        return 2;
    if (puntoPedido > zero && stock < puntoPedido)
        return 3;
    return 4;
}

bool preMarked(QStringView valoresDefault, QStringView value)
{
    return core::inStr(valoresDefault, core::trim(value), 1, Qt::CaseInsensitive) != 0;
}

ListLayout calcularAncho(const std::vector<double>& columnWidths, double screenWidth)
{
    ListLayout layout;
    double total = 0;
    for (const double width : columnWidths) {
        layout.boxes.push_back({total, width - 50});
        total += width;
    }
    layout.listWidth = total + 360;
    // In the default rounding mode nearbyint takes halves to the even number, so 1000.5 becomes
    // 1000, where lround alone would give 1001.
    layout.pictureWidth = std::lround(std::nearbyint(total)) + 360;
    layout.scrollWidth = total;
    layout.scrollMaximum =
        layout.pictureWidth > 32700 ? 32700 : std::lround(std::nearbyint((layout.pictureWidth + 480) * 0.6));
    // Columns of 1000 and 2000 give a list of 3360; on a screen wider than 3720 the window is
    // 3640.
    layout.windowWidth = layout.listWidth + 360 >= screenWidth ? screenWidth - 480 : layout.listWidth + 280;
    return layout;
}

bool fitsOnScreen(const std::vector<double>& columnWidths, double screenWidth)
{
    return calcularAncho(columnWidths, screenWidth).listWidth + 360 < screenWidth;
}

std::vector<double> fittedColumnWidths(const std::vector<double>& letterWidths, const std::vector<double>& neededWidths,
                                       double screenWidth)
{
    if (fitsOnScreen(letterWidths, screenWidth))
        return letterWidths;
    std::vector<double> widths = letterWidths;
    // Columns without a needed width keep their letter width, and the narrowed list is not
    // measured against the screen again.
    for (std::size_t i = 0; i < widths.size() && i < neededWidths.size(); ++i)
        widths[i] = std::min(widths[i], neededWidths[i]);
    return widths;
}

} // namespace lookup
