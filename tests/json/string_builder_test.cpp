/*
 * Checks a growing text buffer from the outside: its length, its capacity, its text and the error
 * numbers it raises. The tests mostly set a small chunk size first, because capacity moves in
 * whole chunks and small numbers make the rounding easy to follow. Text is then appended,
 * inserted, removed or replaced, and the result is read back through toString and Capacity. Length
 * and capacity are tested apart, since removing text shortens the first and leaves the second
 * until HeapMinimize is called. Insert and Remove count positions from zero, while Find counts
 * from one and answers zero for no match.
 */
#include "json/string_builder.h"
#include "support/raised_error.h"

#include "core/vb_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(StringBuilder, NewInstanceIsEmpty)
{
    const cStringBuilder sb;
    // A fresh builder holds no buffer: capacity stays 0 until text arrives, although the chunk
    // size is already 8192.
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 8192);
    EXPECT_EQ(sb.toString(), QString());
}

TEST(StringBuilder, GrowsInWholeChunks)
{
    struct Row {
        int chunk;
        std::vector<int> appends;
        int length;
        int capacity;
    };
    // Capacity is the total length rounded up to whole chunks. 10000 characters need two chunks of
    // 8192, so 16384; 100 and then 20000 make 20100, which needs three, so 24576. A length of
    // exactly 8192 fills one chunk and must not take a second.
    const Row rows[] = {
        {8192, {1}, 1, 8192},           {8192, {10000}, 10000, 16384},      {8192, {8192}, 8192, 8192},
        {8192, {8192, 1}, 8193, 16384}, {8192, {100, 20000}, 20100, 24576}, {10, {3, 3, 3, 3}, 12, 20},
    };
    for (const Row& r : rows) {
        cStringBuilder sb;
        sb.setChunkSize(r.chunk);
        QString expected;
        for (int n : r.appends) {
            // The letter depends on the length so far, so neighbouring parts differ and a part
            // copied to the wrong offset shows up. With four appends of 3 the letters are a, d, g
            // and j.
            const QString part(n, QChar(char16_t(u'a' + expected.size() % 26)));
            sb.Append(part);
            expected += part;
        }
        EXPECT_EQ(sb.Length(), r.length);
        EXPECT_EQ(sb.Capacity(), r.capacity);
        EXPECT_EQ(sb.toString(), expected);
    }
}

TEST(StringBuilder, AppendsInsertsAndRemoves)
{
    cStringBuilder sb;
    sb.Append(QStringLiteral("world"));
    sb.Insert(0, QStringLiteral("hello "));
    sb.AppendNL(QStringLiteral("!"));
    EXPECT_EQ(sb.toString(), QStringLiteral("hello world!\r\n"));
    sb.Insert(sb.Length(), QStringLiteral("end")); // at Length: appends
    sb.InsertByVal(5, QStringLiteral(","));
    EXPECT_EQ(sb.toString(), QStringLiteral("hello, world!\r\nend"));
    sb.Remove(5, 1);
    // With the comma gone, index 11 is the exclamation mark, so three characters take it and the
    // CR LF that AppendNL added.
    sb.Remove(11, 3);
    EXPECT_EQ(sb.toString(), QStringLiteral("hello worldend"));
    // Removing nothing and appending a null string are both accepted and leave the text as it is.
    sb.Remove(0, 0);
    sb.AppendByVal(QString());
    EXPECT_EQ(sb.toString(), QStringLiteral("hello worldend"));
}

TEST(StringBuilder, InsertGrowsByAsManyChunksAsNeeded)
{
    cStringBuilder sb;
    sb.setChunkSize(4);
    sb.Append(QStringLiteral("ab"));
    // 2 + 10 characters need three chunks of 4. The buffer holds one chunk at this point, so a
    // single insert has to add two at once.
    sb.Insert(1, QStringLiteral("0123456789"));
    EXPECT_EQ(sb.toString(), QStringLiteral("a0123456789b"));
    EXPECT_EQ(sb.Capacity(), 12);
}

TEST(StringBuilder, BadIndexesRaiseNineAndChangeNothing)
{
    cStringBuilder sb;
    sb.Append(QStringLiteral("abc"));
    // With a length of 3, Insert accepts 0 to 3 and Remove needs index plus count to stay within
    // 3. Remove(2, 2) would end at 4, and Remove(4, 0) fails on its index even though it takes
    // nothing.
    const std::function<void()> bad[] = {
        [&] { sb.Insert(4, QStringLiteral("x")); },
        [&] { sb.Insert(-1, QStringLiteral("x")); },
        [&] { sb.Remove(-1, 1); },
        [&] { sb.Remove(0, -1); },
        [&] { sb.Remove(2, 2); },
        [&] { sb.Remove(4, 0); },
    };
    for (const auto& action : bad) {
        EXPECT_EQ(raisedErrorNumber(action), 9);
        // Text and capacity are checked after each failure, so the arguments have to be refused
        // before the buffer is touched.
        EXPECT_EQ(sb.toString(), QStringLiteral("abc"));
        EXPECT_EQ(sb.Capacity(), 8192);
    }
}

TEST(StringBuilder, TheStringReplacesTheContent)
{
    cStringBuilder sb;
    sb.setChunkSize(4);
    // 14 characters in chunks of 4 give a capacity of 16, the figure the shorter text below has to
    // leave alone.
    sb.Append(QStringLiteral("something long"));
    sb.setTheString(QStringLiteral("abc"));
    EXPECT_EQ(sb.toString(), QStringLiteral("abc"));
    EXPECT_EQ(sb.Capacity(), 16); // kept
    sb.setTheString(QStringLiteral("0123456789abcdefghij"));
    EXPECT_EQ(sb.Capacity(), 20);
    EXPECT_EQ(sb.Length(), 20);
    // An empty text releases the buffer, unlike Remove, which keeps the capacity even when no text
    // is left.
    sb.setTheString(QString());
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
}

TEST(StringBuilder, ClearKeepsTheChunkSize)
{
    cStringBuilder sb;
    sb.setChunkSize(5);
    sb.Append(QStringLiteral("abcdefg"));
    sb.Clear();
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 5);
    // The first append after Clear allocates one chunk of 5, which proves that the custom size is
    // still in use and not just reported.
    sb.Append(QStringLiteral("x"));
    EXPECT_EQ(sb.Capacity(), 5);
}

TEST(StringBuilder, HeapMinimizeGivesBackWholeChunks)
{
    cStringBuilder sb;
    sb.Append(QString(30000, u'x'));
    EXPECT_EQ(sb.Capacity(), 32768);
    sb.Remove(0, sb.Length());
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 32768);
    // One chunk remains even though the text is empty, so HeapMinimize does not go down to 0 as
    // Clear does.
    sb.HeapMinimize();
    EXPECT_EQ(sb.Capacity(), 8192);

    struct Row {
        int used;
        int capacityBefore;
        int capacityAfter;
    };
    // The expected capacity is (used / 10 + 1) * 10 with whole division: 9 used gives 10, but 10
    // used gives 20, because a text that exactly fills its chunks keeps one more.
    const Row rows[] = {{10, 40, 20}, {11, 40, 20}, {10, 20, 20}, {0, 10, 10}, {1, 40, 10}, {9, 40, 10}};
    for (const Row& r : rows) {
        cStringBuilder b;
        b.setChunkSize(10);
        b.Append(QString(r.capacityBefore, u'y'));
        b.Remove(0, r.capacityBefore - r.used);
        b.HeapMinimize();
        EXPECT_EQ(b.Capacity(), r.capacityAfter) << r.used << " of " << r.capacityBefore;
        EXPECT_EQ(b.toString(), QString(r.used, u'y'));
        b.Append(QStringLiteral("z")); // still usable after shrinking
        EXPECT_EQ(b.toString(), QString(r.used, u'y') + u'z');
    }
}

TEST(StringBuilder, FindSearchesOnlyTheUsedText)
{
    cStringBuilder sb;
    sb.setChunkSize(16);
    sb.Append(QStringLiteral("Hello World hello"));
    sb.Remove(12, 5); // "Hello World " used; "hello" still lies in the buffer beyond it
    using C = cStringBuilder::Compare;
    struct Row {
        const char16_t* find;
        int start;
        C compare;
        int position;
    };
    // Positions count from 1 and 0 means not found. A start below 1 searches from the first
    // character, and a start past the 12 used characters finds nothing. Searching "o" from 6 skips
    // the one at 5 and answers 8.
    const Row rows[] = {
        {u"World", 1, C::Exact, 7},      {u"world", 1, C::Exact, 0},      {u"world", 1, C::IgnoreCase, 7},
        {u"hello", 1, C::IgnoreCase, 1}, {u"hello", 2, C::IgnoreCase, 0}, // only the removed one would match
        {u"hello", 1, C::Exact, 0},      {u" ", 7, C::Exact, 12},         // the last character
        {u"d h", 1, C::Exact, 0},                                         // would run past the used text
        {u"H", 0, C::Exact, 1},          {u"H", -5, C::Exact, 1},         {u"o", 6, C::Exact, 8},
        {u"o", 13, C::Exact, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(sb.Find(QString::fromUtf16(r.find), r.start, r.compare), r.position)
            << QString::fromUtf16(r.find).toStdString() << " from " << r.start;
}

TEST(StringBuilder, ChunkSizeMustBePositive)
{
    cStringBuilder sb;
    EXPECT_EQ(raisedErrorNumber([&] { sb.setChunkSize(0); }), 5);
    EXPECT_EQ(raisedErrorNumber([&] { sb.setChunkSize(-3); }), 5);
    EXPECT_EQ(sb.ChunkSize(), 8192);
    // Characters take two bytes, so 1 << 30 of them need 2147483648 bytes, one more than a signed
    // 32-bit number holds. That is error 6, where zero and negative sizes are error 5.
    EXPECT_EQ(raisedErrorNumber([&] { sb.setChunkSize(1 << 30); }), 6); // twice that in bytes overflows
}

} // namespace
