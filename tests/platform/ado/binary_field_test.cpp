/*
 * Checks how binary and long text fields are written and read, whole and in chunks, on both back
 * ends. The fixture creates a table with long, short and fixed-size columns; the tests fill it
 * through updatable recordsets and mostly read it back through a second recordset, so that stored
 * values are compared and not pending ones. Appending and chunked reading both carry a position
 * from call to call, and several tests fix what ends or resets it.
 */
#include "backend_fixture.h"

#include "platform/ado/constants.h"

#include "support/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ado::Recordset;
using core::Variant;

namespace {

QByteArray picture()
{
    // A file that cannot be opened fails the expectation but still returns, with no bytes; the
    // size check in the picture test then stops that test.
    QFile file(QStringLiteral(BRENVAT_FIXTURES "/picture_2500.png"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class BinaryFieldTest : public BackendTest {
protected:
    void SetUp() override
    {
        // The base SetUp opens the connection, so it has to run before the table is created.
        BackendTest::SetUp();
        cnn.Execute(u"CREATE TABLE FOTOS (ID int NOT NULL PRIMARY KEY, NOMBRE nvarchar(20), CODIGO varchar(10), "
                    "HUELLA varbinary(16), IMAGEN image, CANTIDAD int, NOTA text)"_s);
    }

    void addInPieces(int id, const QByteArray& bytes)
    {
        // TOP 0 fetches no rows but still gives the columns, which is enough to add a row.
        Recordset rs = openUpdatable(u"SELECT TOP 0 * FROM FOTOS"_s);
        rs.AddNew();
        rs(u"ID"_s) = id;
        appendInPieces(rs(u"IMAGEN"_s), bytes);
        rs.Update();
    }

    // Runs a new query, so the value comes from the database and not from the recordset that wrote
    // it.
    Variant stored(int id)
    {
        Recordset rs = cnn.Execute(u"SELECT IMAGEN FROM FOTOS WHERE ID = %1"_s.arg(id));
        return rs(u"IMAGEN"_s).Value();
    }
};

TEST_P(BinaryFieldTest, PictureWrittenInPiecesReadsBackByteIdentical)
{
    const QByteArray png = picture();
    // The sizes below depend on these 2500 bytes, and the zero byte makes sure that the data is
    // not handled as a zero-terminated string.
    ASSERT_EQ(png.size(), 2500);
    ASSERT_TRUE(png.contains('\0'));
    addInPieces(1, png);

    Recordset rs = cnn.Execute(u"SELECT * FROM FOTOS WHERE ID = 1"_s);
    const ado::Field field = rs(u"IMAGEN"_s);
    EXPECT_EQ(field.Type(), ado::adLongVarBinary);
    EXPECT_EQ(field.DefinedSize(), 2147483647);
    EXPECT_EQ(field.ActualSize(), 2500);
    ASSERT_TRUE(field.Value().isBytes());
    EXPECT_EQ(*field.Value().get<QByteArray>(), png);

    QByteArray pieces;
    std::vector<qsizetype> sizes;
    // GetChunk goes on where the last call stopped and gives Null once nothing is left, which ends
    // the loop. With 2500 bytes the calls return 1000, 1000 and 500 bytes, then Null.
    for (Variant chunk = field.GetChunk(1000); !chunk.isNull(); chunk = field.GetChunk(1000)) {
        sizes.push_back(chunk.toBytes().size());
        pieces += chunk.toBytes();
    }
    EXPECT_EQ(sizes, (std::vector<qsizetype>{1000, 1000, 500}));
    EXPECT_EQ(pieces, png);
}

TEST_P(BinaryFieldTest, WholeValuesEmptyArraysAndNull)
{
    Recordset rs = openUpdatable(u"SELECT * FROM FOTOS"_s);
    rs.AddNew();
    rs(u"ID"_s) = 1;
    rs(u"IMAGEN"_s) = QByteArray(); // an empty file: a value of no bytes, not Null
    // The length is given because the first byte is zero; without it the array would be built as
    // an empty string.
    rs(u"HUELLA"_s) = QByteArray("\x00\xff\x10", 3);
    rs.Update();
    // The second row sets the key alone, so its IMAGEN stays Null and can be told apart from the
    // empty value of the first row.
    rs.AddNew();
    rs(u"ID"_s) = 2;
    rs.Update();

    Recordset back = cnn.Execute(u"SELECT * FROM FOTOS ORDER BY ID"_s);
    EXPECT_EQ(back(u"IMAGEN"_s).Value(), Variant(QByteArray()));
    EXPECT_EQ(back(u"IMAGEN"_s).ActualSize(), 0);
    EXPECT_TRUE(back(u"IMAGEN"_s).GetChunk(10).isNull()) << "nothing to hand out";
    EXPECT_EQ(back(u"HUELLA"_s).Value(), Variant(QByteArray("\x00\xff\x10", 3)));
    EXPECT_EQ(back(u"HUELLA"_s).Type(), ado::adVarBinary);
    EXPECT_EQ(back(u"HUELLA"_s).DefinedSize(), 16);
    back.MoveNext();
    EXPECT_TRUE(back(u"IMAGEN"_s).Value().isNull());
    EXPECT_TRUE(back(u"IMAGEN"_s).GetChunk(10).isNull());
    EXPECT_EQ(back(u"IMAGEN"_s).ActualSize(), 0);
}

TEST_P(BinaryFieldTest, AnotherFieldEndsTheAppendingAndTheNextChunkReplaces)
{
    Recordset rs = openUpdatable(u"SELECT * FROM FOTOS"_s);
    rs.AddNew();
    rs(u"ID"_s) = 1;
    rs(u"IMAGEN"_s).AppendChunk(QByteArray("ab"));
    rs(u"IMAGEN"_s).AppendChunk(QByteArray("cd"));
    EXPECT_EQ(rs(u"IMAGEN"_s).Value(), Variant(QByteArray("abcd"))) << "reading the same field goes on appending";
    rs(u"IMAGEN"_s).AppendChunk(QByteArray("ef"));
    // Touching NOTA ends the run on IMAGEN, which held "abcdef" by then, and reading ID ends the
    // run on NOTA. The next chunk for IMAGEN therefore starts anew and leaves "XY" alone.
    rs(u"NOTA"_s).AppendChunk(u"uno "_s);
    rs(u"NOTA"_s).AppendChunk(u"dos"_s);
    (void)rs(u"ID"_s).Value();
    rs(u"IMAGEN"_s).AppendChunk(QByteArray("XY"));
    rs.Update();
    EXPECT_EQ(stored(1), Variant(QByteArray("XY")));
    EXPECT_EQ(scalar(u"SELECT NOTA FROM FOTOS WHERE ID = 1"_s), u"uno dos"_s);

    // An existing row: its first chunk replaces what it held.
    rs(u"IMAGEN"_s).AppendChunk(QByteArray("new"));
    rs.Update();
    EXPECT_EQ(stored(1), Variant(QByteArray("new")));

    // Chunks work on the long columns IMAGEN and NOTA; the short varchar and varbinary columns
    // raise an error for them.
    EXPECT_EQ(errorNumber([&] { rs(u"CODIGO"_s).AppendChunk(u"x"_s); }), ado::adErrFeatureNotAvailable);
    EXPECT_EQ(errorNumber([&] { (void)rs(u"HUELLA"_s).GetChunk(4); }), ado::adErrFeatureNotAvailable);
}

TEST_P(BinaryFieldTest, GetChunkStartsAgainOnAnotherRow)
{
    addInPieces(1, QByteArray("0123456789"));
    addInPieces(2, QByteArray("abcdefghij"));
    Recordset rs = cnn.Execute(u"SELECT ID, IMAGEN, NOTA FROM FOTOS ORDER BY ID"_s);
    EXPECT_EQ(rs(u"IMAGEN"_s).GetChunk(4), Variant(QByteArray("0123")));
    EXPECT_EQ(rs(u"IMAGEN"_s).GetChunk(4), Variant(QByteArray("4567")));
    // Two bytes of the first row are still unread here, and the move drops them: the next chunk
    // starts at the first byte of the second row.
    rs.MoveNext();
    EXPECT_EQ(rs(u"IMAGEN"_s).GetChunk(4), Variant(QByteArray("abcd")));
    (void)rs(u"ID"_s).Value();
    EXPECT_EQ(rs(u"IMAGEN"_s).GetChunk(100), Variant(QByteArray("abcdefghij"))) << "reading another field starts over";
    EXPECT_TRUE(rs(u"IMAGEN"_s).GetChunk(100).isNull());
}

TEST_P(BinaryFieldTest, BytesAreBoundAsParameters)
{
    const QByteArray png = picture();
    addInPieces(1, png);
    // A second row with other bytes shows that the bound value really selects, since the query
    // must end after one row.
    addInPieces(2, QByteArray("other"));
    Recordset rs = cnn.Execute(u"SELECT ID FROM FOTOS WHERE IMAGEN = ?"_s, {Variant(png)});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(u"ID"_s).Value(), Variant(1LL));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

struct SizeCase {
    const char* name;
    const char* column;
    Variant value;
    // Size in bytes, not in characters: five characters of nvarchar take 10, three of varchar take
    // 3.
    long actual;
};

TEST_P(BinaryFieldTest, ActualSizeAsAdoReportsIt)
{
    const SizeCase cases[] = {
        {"unicode_text_two_bytes_a_character", "NOMBRE", Variant(u"ñandú"_s), 10},
        {"single_byte_text", "CODIGO", Variant(u"abc"_s), 3},
        {"fixed_size_number", "CANTIDAD", Variant(7), 4},
        {"short_binary", "HUELLA", Variant(QByteArray("\x01\x02", 2)), 2},
        {"null", "NOTA", Variant::null(), 0},
    };
    Recordset rs = openUpdatable(u"SELECT * FROM FOTOS"_s);
    rs.AddNew();
    rs(u"ID"_s) = 1;
    // The Null case is not assigned, so its column stays Null because nothing was written to it.
    for (const SizeCase& c : cases)
        if (!c.value.isNull())
            rs(QString::fromLatin1(c.column)) = c.value;
    rs.Update();
    Recordset back = cnn.Execute(u"SELECT * FROM FOTOS"_s);
    for (const SizeCase& c : cases)
        EXPECT_EQ(back(QString::fromLatin1(c.column)).ActualSize(), c.actual) << c.name;
}

// Registers the tests above once for each back end; a TEST_P suite without an instantiation has no
// cases to run.
BRENVAT_ALL_BACKENDS(BinaryFieldTest);

} // namespace
