#pragma once

#include <QAbstractItemView>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

// The centre of the check square of a list's entry, as the view's style draws it, in viewport coordinates: a
// click there is a click on the square itself, not on the entry's text.
inline QPoint checkSquareCentre(const QAbstractItemView& view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

inline QPoint checkSquareCentre(const QListWidget& list, int row)
{
    return checkSquareCentre(list, list.model()->index(row, 0));
}

// The row whose text begins with `prefix`, -1 when none does.
inline int rowStartingWith(const QListWidget& list, const QString& prefix)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(prefix))
            return i;
    return -1;
}

// What a view shows in a cell.
inline QString viewCell(const QAbstractItemView& view, int row, int column = 0)
{
    return view.model()->index(row, column).data().toString();
}

inline Qt::CheckState viewTick(const QAbstractItemView& view, int row)
{
    return static_cast<Qt::CheckState>(view.model()->index(row, 0).data(Qt::CheckStateRole).toInt());
}

// A click on a row's text, as the user chooses a row: in the part of the row in sight and past its check
// square, where a click would only tick it. The view scrolls the row into sight first.
inline void clickViewRow(QAbstractItemView& view, int row)
{
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    QRect text = view.visualRect(index).intersected(view.viewport()->rect());
    if (index.data(Qt::CheckStateRole).isValid())
        text.setLeft(checkSquareCentre(view, index).x() + view.style()->pixelMetric(QStyle::PM_IndicatorWidth));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint((text.left() + text.right()) / 2, text.center().y()));
}
