#include "platform/report/page_model.h"

#include <algorithm>

namespace report {

const std::shared_ptr<const ItemStyle>& ItemStyle::plain()
{
    static const std::shared_ptr<const ItemStyle> style = std::make_shared<const ItemStyle>();
    return style;
}

QStringList Document::pageTexts(int page) const
{
    std::vector<const PageItem*> texts;
    for (const PageItem& item : pages.at(page).items)
        if (item.kind == PageItem::Kind::Text)
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem* item : texts)
        out << item->text;
    return out;
}

} // namespace report
