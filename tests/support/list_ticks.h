#pragma once

#include <QAbstractItemView>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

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
