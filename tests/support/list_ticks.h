#pragma once

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

// The centre of the check square of a list's row, as the list's style draws it, in viewport coordinates: a
// click there is a click on the square itself, not on the row's text.
inline QPoint checkSquareCentre(const QListWidget& list, int row)
{
    const QListWidgetItem* item = list.item(row);
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

// The row whose text begins with `prefix`, -1 when none does.
inline int rowStartingWith(const QListWidget& list, const QString& prefix)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(prefix))
            return i;
    return -1;
}
