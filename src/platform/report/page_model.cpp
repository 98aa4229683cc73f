/*
 * Keeps finished pages small in memory and gives them back as plain Page objects. encode writes
 * the items as variable-length numbers and UTF-8 text, with line and top as differences from the
 * item before, and compresses the result; operator[] reads the same fields back in the same order.
 * Styles and pictures stay out of the page data, in tables that the pages of a store share and
 * refer to by index. A change to one side of the encoding needs the same change on the other.
 */
#include "platform/report/page_model.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace report {

namespace {

// What an item's value is, in the high bits of its first byte.
enum class ValueTag : quint8 {
    Empty,
    // A string value equal to the printed text is not written a second time.
    SameAsText,
    Null,
    False,
    True,
    Integer,
    Double,
    Currency,
    Day, // a date without a time of day
    Date,
    Text,
    Bytes
};

class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}

    void byte(quint8 b) { out_.append(char(b)); }
    // Seven bits to a byte, lowest first, the high bit set while more follow: 300 becomes 0xAC
    // 0x02.
    void unsigned_(quint64 v)
    {
        while (v >= 0x80) {
            byte(quint8(v | 0x80));
            v >>= 7;
        }
        byte(quint8(v));
    }
    // Moves the sign into the lowest bit so that small negative numbers stay short too: 1 becomes
    // 2 and -3 becomes 5.
    void signed_(qint64 v) { unsigned_((quint64(v) << 1) ^ quint64(v >> 63)); }
    void raw(const void* data, size_t size) { out_.append(static_cast<const char*>(data), qsizetype(size)); }
    void bytes(const QByteArray& b)
    {
        unsigned_(quint64(b.size()));
        out_.append(b);
    }
    void text(const QString& t) { bytes(t.toUtf8()); }

private:
    QByteArray& out_;
};

// Walks over bytes it doesn't own, so the array must outlive it. Nothing in the data tells the
// fields apart, so the reads must match the writes call for call.
class Reader {
public:
    explicit Reader(const QByteArray& in) : at_(in.constData()) {}

    quint8 byte() { return quint8(*at_++); }
    quint64 unsigned_()
    {
        quint64 v = 0;
        for (int shift = 0;; shift += 7) {
            const quint8 b = byte();
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    qint64 signed_()
    {
        const quint64 v = unsigned_();
        return qint64(v >> 1) ^ -qint64(v & 1);
    }
    template <typename T>
    T raw()
    {
        T v;
        // at_ may stand at any address, so the value is copied out rather than read through a cast
        // pointer.
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    QByteArray bytes()
    {
        const qsizetype size = qsizetype(unsigned_());
        QByteArray b(at_, size);
        at_ += size;
        return b;
    }
    QString text()
    {
        const qsizetype size = qsizetype(unsigned_());
        QString t = QString::fromUtf8(at_, size);
        at_ += size;
        return t;
    }

private:
    const char* at_;
};

ValueTag tagOf(const PageItem& item)
{
    using T = core::Variant::Type;
    switch (item.value.type()) {
    case T::Empty: return ValueTag::Empty;
    case T::Null: return ValueTag::Null;
    case T::Boolean: return item.value.toBool() ? ValueTag::True : ValueTag::False;
    case T::Integer: return ValueTag::Integer;
    case T::Double: return ValueTag::Double;
    case T::Currency: return ValueTag::Currency;
    case T::Date: {
        const double date = item.value.toDate().value;
        // A whole number of days goes out as an integer: 45000 takes three bytes, while 45000.5
        // needs the full eight of a double.
        return date == double(qint64(date)) ? ValueTag::Day : ValueTag::Date;
    }
    case T::String: return item.value.toText() == item.text ? ValueTag::SameAsText : ValueTag::Text;
    case T::Bytes: return ValueTag::Bytes;
    }
    return ValueTag::Empty;
}

void writeValue(Writer& w, ValueTag tag, const core::Variant& value)
{
    switch (tag) {
    case ValueTag::Integer: w.signed_(value.toInt64()); break;
    case ValueTag::Double: {
        const double d = value.toDouble();
        w.raw(&d, sizeof d);
        break;
    }
    case ValueTag::Currency: w.signed_(value.toCurrency().raw()); break;
    case ValueTag::Day: w.signed_(qint64(value.toDate().value)); break;
    case ValueTag::Date: {
        const double d = value.toDate().value;
        w.raw(&d, sizeof d);
        break;
    }
    case ValueTag::Text: w.text(value.toText()); break;
    case ValueTag::Bytes: w.bytes(value.toBytes()); break;
    // The remaining tags already say everything about the value.
    default: break;
    }
}

core::Variant readValue(Reader& r, ValueTag tag, const QString& text)
{
    switch (tag) {
    case ValueTag::Empty: return {};
    // The item's text must have been read before its value.
    case ValueTag::SameAsText: return core::Variant(text);
    case ValueTag::Null: return core::Variant::null();
    case ValueTag::False: return core::Variant(false);
    case ValueTag::True: return core::Variant(true);
    case ValueTag::Integer: return core::Variant(static_cast<long long>(r.signed_()));
    case ValueTag::Double: return core::Variant(r.raw<double>());
    case ValueTag::Currency: return core::Variant(core::Currency::fromRaw(r.signed_()));
    case ValueTag::Day: return core::Variant(core::DateSerial{double(r.signed_())});
    case ValueTag::Date: return core::Variant(core::DateSerial{r.raw<double>()});
    case ValueTag::Text: return core::Variant(r.text());
    case ValueTag::Bytes: return core::Variant(r.bytes());
    }
    return {};
}

// The first byte of an item holds the kind in bits 0 and 1, the wrapped mark in bit 2, the value
// tag in bits 3 to 6 and the same-box mark in bit 7. Integer is tag 5, so it adds 5 << 3 = 0x28. A
// fifth kind or a seventeenth tag would not fit.
constexpr quint8 KindBits = 0x03;
constexpr quint8 WrappedBit = 0x04;
constexpr int ValueShift = 3;
constexpr quint8 ValueBits = 0x0f;
constexpr quint8 SameBoxBit = 0x80; // left, width and height as the page's last item of that look

// The last left edge and size of each look on the page being written or read.
struct Boxes {
    struct Box {
        int left = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };
    std::vector<std::optional<Box>> last;

    // Makes the entry on first use. Growing the vector moves its entries, so a returned reference
    // holds only until the next call.
    std::optional<Box>& of(size_t style)
    {
        if (style >= last.size())
            last.resize(style + 1);
        return last[style];
    }
};

} // namespace

// Decodes the whole page at each call, so keep the result instead of indexing in a loop. The index
// is not checked here; at() does that.
Page PageStore::operator[](size_t index) const
{
    const Encoded& encoded = pages_[index];
    Page page;
    page.height = encoded.height;
    const QByteArray bytes = qUncompress(encoded.bytes);
    Reader r(bytes);
    page.items.resize(size_t(r.unsigned_()));
    int line = 0, top = 0;
    Boxes boxes;
    for (PageItem& item : page.items) {
        const quint8 head = r.byte();
        item.kind = PageItem::Kind(head & KindBits);
        const size_t style = size_t(r.unsigned_());
        item.style = styles_[style];
        // Line indexes run through the whole document: 120, 120, 121 on a page are stored as 120,
        // 0, 1.
        line += int(r.signed_());
        item.line = line;
        top += int(r.signed_());
        std::optional<Boxes::Box>& box = boxes.of(style);
        if (!(head & SameBoxBit)) {
            const int left = int(r.signed_());
            const int width = int(r.signed_());
            box = Boxes::Box{left, width, int(r.signed_())};
        }
        // The writer sets the same-box mark only after a box of that style on the same page, so
        // `box` has a value here.
        item.rect = QRect(box->left, top, box->width, box->height);
        item.text = r.text();
        if (head & WrappedBit) {
            const qsizetype count = qsizetype(r.unsigned_());
            item.lines.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                item.lines << r.text();
        }
        item.value = readValue(r, ValueTag((head >> ValueShift) & ValueBits), item.text);
        if (item.kind == PageItem::Kind::Image)
            item.image = images_[size_t(r.unsigned_())];
    }
    return page;
}

Page PageStore::at(size_t page) const
{
    if (page >= pages_.size())
        throw std::out_of_range("page");
    return (*this)[page];
}

void PageStore::push_back(const Page& page)
{
    pages_.push_back({encode(page), page.height});
}

// A decoded page carries the store's own style pointers and picture buffers, so encoding it again
// finds them in the tables and adds no duplicates.
void PageStore::replace(size_t index, const Page& page)
{
    pages_.at(index) = {encode(page), page.height};
}

QByteArray PageStore::encode(const Page& page)
{
    QByteArray out;
    Writer w(out);
    w.unsigned_(page.items.size());
    int line = 0, top = 0;
    Boxes boxes;
    for (const PageItem& item : page.items) {
        // Styles are matched by address, not by content. styles_ holds a share of each, so an
        // address in the index can't be freed and reused by another style.
        auto style = styleIndex_.find(item.style.get());
        if (style == styleIndex_.end()) {
            style = styleIndex_.emplace(item.style.get(), quint32(styles_.size())).first;
            styles_.push_back(item.style);
        }
        const Boxes::Box box{item.rect.left(), item.rect.width(), item.rect.height()};
        std::optional<Boxes::Box>& last = boxes.of(style->second);
        const bool sameBox = last == box;
        last = box;
        const ValueTag tag = tagOf(item);
        w.byte(quint8(quint8(item.kind) | (item.lines.isEmpty() ? 0 : WrappedBit) | quint8(tag) << ValueShift
                      | (sameBox ? SameBoxBit : 0)));
        w.unsigned_(style->second);
        w.signed_(item.line - line);
        line = item.line;
        w.signed_(item.rect.top() - top);
        top = item.rect.top();
        if (!sameBox) {
            w.signed_(box.left);
            w.signed_(box.width);
            w.signed_(box.height);
        }
        w.text(item.text);
        if (!item.lines.isEmpty()) {
            w.unsigned_(quint64(item.lines.size()));
            for (const QString& l : item.lines)
                w.text(l);
        }
        writeValue(w, tag, item.value);
        if (item.kind == PageItem::Kind::Image) {
            // Matched by buffer address in the same way; the copy in images_ keeps the buffer
            // alive.
            auto image = imageIndex_.find(item.image.constData());
            if (image == imageIndex_.end()) {
                image = imageIndex_.emplace(item.image.constData(), quint32(images_.size())).first;
                images_.push_back(item.image);
            }
            w.unsigned_(image->second);
        }
    }
    QByteArray compressed = qCompress(out, 1); // the texts of a page repeat much
    // The array is kept as long as the page, so its spare capacity is given back.
    compressed.squeeze();
    return compressed;
}

// One shared default, so the items that use it take a single entry in a store's style table.
const std::shared_ptr<const ItemStyle>& ItemStyle::plain()
{
    static const std::shared_ptr<const ItemStyle> style = std::make_shared<const ItemStyle>();
    return style;
}

QStringList Document::pageTexts(int page) const
{
    // `page` counts from 0; a negative one turns into a huge size_t, and at() throws for it as for
    // one past the end. The pointers below point into this copy.
    const Page decoded = pages.at(size_t(page));
    std::vector<const PageItem*> texts;
    for (const PageItem& item : decoded.items)
        if (item.kind == PageItem::Kind::Text)
            texts.push_back(&item);
    // Reading order, top to bottom and then left to right; texts at the same spot keep their print
    // order. Tops are compared exactly, so a text one unit lower comes later even if it stands
    // further left.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem* item : texts)
        out << item->text;
    return out;
}

} // namespace report
