#pragma once

#include "platform/report/definition.h"

#include <QByteArray>
#include <QRect>

#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

namespace report {

// How the items of one report object look: what they share instead of each keeping a copy.
struct ItemStyle {
    FontSpec font;
    Align align = Align::Left;
    QString format; // a field's number or date pattern
    QString styleClass;
    int lineWidth = 15;

    // The look of an item made without one: the bundled font, left aligned.
    static const std::shared_ptr<const ItemStyle>& plain();
};

// One thing printed on a page, positioned in twips from the page's top left corner. A report of many rows holds
// many of these: what items of one object share lives in their style.
struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    QRect rect;          // a line runs from the top left corner by (width, height)
    QString text;        // Text: what is shown
    QStringList lines;   // Text that wraps: its printed lines, top to bottom (empty: the text on one line)
    core::Variant value; // Text of a field: the value before formatting (numbers, dates), for spreadsheets
    QByteArray image;    // Image: the encoded picture
    std::shared_ptr<const ItemStyle> style = ItemStyle::plain(); // never null
    int line = 0;                                                // index into Document::lines
    Kind kind = Kind::Text;
};

// One printed band: the lines of the document in reading order.
struct PrintedLine {
    BandKind band = BandKind::Detail;
    int group = 0;
    int page = 0;
    int top = 0;
    int height = 0;
};

struct Page {
    std::vector<PageItem> items;
    int height = 0; // the page's height (a roll's is as long as its contents)
};

// The finished pages of a document. A report of many rows has many items: each page is kept encoded (looks and
// pictures by index, texts as UTF-8, positions as small integers) and compressed, and decoded when read, one page
// at a time.
class PageStore {
public:
    size_t size() const { return pages_.size(); }
    bool empty() const { return pages_.empty(); }
    Page operator[](size_t page) const;
    Page at(size_t page) const; // throws std::out_of_range
    Page front() const { return (*this)[0]; }
    Page back() const { return (*this)[size() - 1]; }
    int height(size_t page) const { return pages_[page].height; }

    void push_back(const Page& page);
    void replace(size_t index, const Page& page);

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Page;

        const_iterator(const PageStore* store, size_t page) : store_(store), page_(page) {}
        Page operator*() const { return (*store_)[page_]; }
        const_iterator& operator++()
        {
            ++page_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return page_ == other.page_; }

    private:
        const PageStore* store_;
        size_t page_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Encoded {
        QByteArray bytes;
        int height = 0;
    };
    QByteArray encode(const Page& page);

    std::vector<Encoded> pages_;
    std::vector<std::shared_ptr<const ItemStyle>> styles_;
    std::unordered_map<const ItemStyle*, quint32> styleIndex_;
    std::vector<QByteArray> images_;
    std::unordered_map<const char*, quint32> imageIndex_; // by the bytes' address: a picture printed again
};

// The laid-out report that every output walks.
struct Document {
    QString name;
    PageSetup setup;
    PageStore pages;
    std::vector<PrintedLine> lines;

    // The texts of one page, top to bottom then left to right (tests read pages this way).
    QStringList pageTexts(int page) const;
};

} // namespace report
