#pragma once

#include "core/variant.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The list lookup window's rules that need no widget: the table a query reads, the width of a column in
// letters, the stock level of an article row, the pre-marking test and the layout after a load (twips).
namespace lookup {

// The table or view that follows the first "from" of the query, e.g. "vt_e_mail" for
// "Select * from vt_e_mail order by razonsocial ". The query carries its trailing blank.
QString tablaConsulta(QStringView sql);

// A query on articles: "articulos" anywhere.
bool esArticulos(QStringView sql);
// A query on the article views whose price columns take their configured titles.
bool articleView(QStringView sql);

// The column's width in letters: the defined size, 12 for currency and numeric fields, at most 60, and
// ten more for a non-article query whose default values are "@10".
int columnLetters(long fieldType, long definedSize, bool articleView, QStringView valoresDefault);

// The configuration key that titles a price column ("PRECIO3" gives "NOM_PCLASE3"), none for other fields.
std::optional<QString> priceTitleKey(QStringView fieldName);

// The stock level 1 to 4 of an article row from its reorder point and stock.
int stockLevel(core::Currency puntoPedido, core::Currency stock);

// A row is pre-marked when its value, trimmed, occurs in the default values (an empty value does, when
// there are any).
bool preMarked(QStringView valoresDefault, QStringView value);

// Where the load puts the search boxes and how wide it makes the list, the picture box, the scroll bar
// and the window, all in twips.
struct SearchBoxPlace {
    double left = 0;
    double width = 0;
};
struct ListLayout {
    std::vector<SearchBoxPlace> boxes;
    double listWidth = 0;
    long pictureWidth = 0;
    double scrollWidth = 0;
    long scrollMaximum = 0;
    double windowWidth = 0;
};
ListLayout calcularAncho(const std::vector<double>& columnWidths, double screenWidth);

// Whether the list of columns this wide fits on the screen with the window around it.
bool fitsOnScreen(const std::vector<double>& columnWidths, double screenWidth);

// The column widths a load starts from: their letter widths when the list fits on the screen; otherwise, so
// that the last columns are not pushed out of the window, each no wider than its title and values need.
std::vector<double> fittedColumnWidths(const std::vector<double>& letterWidths, const std::vector<double>& neededWidths,
                                       double screenWidth);

} // namespace lookup
