/*
 * Checks how registered connections are read from and appended to BASES.TXT. ReadTest feeds texts
 * straight to the parser and compares the records. WriterTest registers connections in the
 * fixture's temporary folders, then checks the raw bytes, the records read back, or both. Bytes
 * matter because the layout has padded zones, Windows-1252 text and line ends that the reader must
 * also accept.
 */
#include "bases_fixture.h"

#include "session/bases_file.h"
#include "session/suite_objects.h"

#include "core/vb_error.h"
#include "core/windows1252.h"

#include "support/file_size_limit.h"

#include <gtest/gtest.h>

using session::ConexionRegistrada;

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    std::vector<ConexionRegistrada> expected;
};

class ReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsRecords)
{
    EXPECT_EQ(session::leerConexiones(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

const ConexionRegistrada Conta{u"CONTA / SRV01"_s, u"conta"_s, u"conta"_s, u"x=="_s, u"SRV01:1500"_s};
const ConexionRegistrada Demo{u"DEMO / SRV02"_s, u"demo"_s, u"u"_s, u"p"_s, u"SRV02"_s};

// Only lines of exactly five fields become records: four or six are skipped and blank lines yield
// nothing. Padding before a field is dropped, a lone CR ends a line as CR LF does, and inside
// quotes a comma is text and a doubled quote stands for one.
INSTANTIATE_TEST_SUITE_P(
    BasesFile, ReadTest,
    testing::Values(
        ReadCase{"Zones", "CONTA / SRV01, conta,         conta,        x==,          SRV01:1500\r\n", {Conta}},
        ReadCase{"LoneCr", "CONTA / SRV01,conta,conta,x==,SRV01:1500\rDEMO / SRV02,demo,u,p,SRV02\r\n", {Conta, Demo}},
        ReadCase{"NoFinalLineEnd", "DEMO / SRV02,demo,u,p,SRV02", {Demo}},
        ReadCase{"QuotedComma",
                 "\"A, B\",\"say \"\"hi\"\"\",u,p,s\r\n",
                 {{u"A, B"_s, u"say \"hi\""_s, u"u"_s, u"p"_s, u"s"_s}}},
        ReadCase{"FourFieldsSkipped", "a,b,c,d\r\nDEMO / SRV02,demo,u,p,SRV02\r\n", {Demo}},
        ReadCase{"SixFieldsSkipped", "a,b,c,d,e,f\r\nDEMO / SRV02,demo,u,p,SRV02\r\n", {Demo}},
        ReadCase{"BlankLines", "\r\n\r\nDEMO / SRV02,demo,u,p,SRV02\r\n\r\n", {Demo}}, ReadCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class WriterTest : public BasesTest {};

TEST_F(WriterTest, FirstLineIsByteExact)
{
    LBM_Common::RegistraConexionEnBases(u" CONTA / SRV01 "_s, u"conta"_s, u"conta"_s, u"conta"_s, u"SRV01:1500"_s, {},
                                        false);
    // The cipher text differs on every call (fresh nonce), so it is taken from the file.
    ASSERT_EQ(session::conexionesRegistradas().size(), 1u);
    const QString cipher = session::conexionesRegistradas()[0].Password;
    QString expected = u"CONTA / SRV01,"_s;
    // A field with its comma fills a zone of 14: "conta," has 6 characters and gets 8 blanks,
    // while "CONTA / SRV01," above is exactly 14 and gets none.
    expected += u"conta,"_s.leftJustified(14, u' ') + u"conta,"_s.leftJustified(14, u' ');
    // Rounds up to a multiple of 14: a cipher of 44 characters makes 45 with its comma, (45 + 13)
    // / 14 is 4, so the zone ends at 56.
    expected += (cipher + u',').leftJustified(((cipher.size() + 1 + 13) / 14) * 14, u' ');
    expected += u"SRV01:1500\r\n"_s;
    EXPECT_EQ(dataBytes(), core::toWindows1252(expected));
    EXPECT_EQ(ModGlobal::gUtil().Desencripta(session::conexionesRegistradas()[0].Password), u"conta"_s);
}

TEST_F(WriterTest, OracleAndAddressShapeTheServerField)
{
    LBM_Common::RegistraConexionEnBases(u"N"_s, u"d"_s, u"u"_s, u"p"_s, u"ORA1 "_s, u"10.0.0.1"_s, true);
    // The # marks Oracle, the name loses its trailing blank, and the address follows a slash and
    // is closed by a colon.
    EXPECT_EQ(session::conexionesRegistradas().at(0).Servidor, u"#ORA1/10.0.0.1:"_s);
}

// On a full disk the registration fails, says so, and the registered connections stay as they were.
TEST_F(WriterTest, FullDiskKeepsEveryEntryAndReportsTheFailure)
{
    const QByteArray four = "A / S1,a,u,p,S1\r\nB / S2,b,u,p,S2\r\nC / S3,c,u,p,S3\r\nD / S4,d,u,p,S4\r\n";
    writeProgramFile(four);
    // The limit leaves 20 more bytes, too few for the new record, whose first two zones alone take
    // 28. The write runs in a child, whose exit code is 0 for error 75, 2 for another error number
    // and 1 for no error.
    const int code = inChildWithFileSizeLimit(four.size() + 20, [] {
        try {
            LBM_Common::RegistraConexionEnBases(u"NUEVA / SRV09"_s, u"nueva"_s, u"u"_s, u"clave"_s, u"SRV09"_s, {},
                                                false);
        } catch (const core::VbError& error) {
            return error.number() == 75 ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dataBytes(), four);
    EXPECT_EQ(session::conexionesRegistradas().size(), 4u);
}

TEST_F(WriterTest, UnterminatedLastLineGetsLoneCr)
{
    writeProgramFile("DEMO / SRV02,demo,u,p,SRV02");
    LBM_Common::RegistraConexionEnBases(u"N"_s, u"d"_s, u"u"_s, u"p"_s, u"s"_s, {}, false);
    // The lone CR closes the open line, so the new record does not run into the old one.
    EXPECT_TRUE(dataBytes().startsWith("DEMO / SRV02,demo,u,p,SRV02\rN,"));
    const auto records = session::conexionesRegistradas();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Nombre, u"N"_s);
}

TEST_F(WriterTest, CommaInFieldRoundTrips)
{
    LBM_Common::RegistraConexionEnBases(u"A, B"_s, u"d\"q"_s, u"u"_s, u"p"_s, u"s"_s, {}, false);
    LBM_Common::RegistraConexionEnBases(u"C"_s, u"d"_s, u"u"_s, u"p"_s, u"s"_s, {}, false);
    const auto records = session::conexionesRegistradas();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Nombre, u"A, B"_s);
    EXPECT_EQ(records[0].Dbname, u"d\"q"_s);
    EXPECT_EQ(records[1].Nombre, u"C"_s);
}

TEST_F(WriterTest, ProgramFolderCopyIsCarriedToTheDataFolder)
{
    useSeparateDataFolder();
    writeProgramFile("DEMO / SRV02,demo,u,p,SRV02\r\n");
    LBM_Common::RegistraConexionEnBases(u"N"_s, u"d"_s, u"u"_s, u"p"_s, u"s"_s, {}, false);
    EXPECT_EQ(programBytes(), QByteArray("DEMO / SRV02,demo,u,p,SRV02\r\n"));
    // One record carried over plus the new one, while the program folder's copy stays as it was.
    EXPECT_EQ(session::conexionesRegistradas().size(), 2u);
}

TEST_F(WriterTest, WindowsCodePage)
{
    LBM_Common::RegistraConexionEnBases(u"AÑO"_s, u"d"_s, u"u"_s, u"p"_s, u"s"_s, {}, false);
    // Ñ is the single byte D1 in Windows-1252; UTF-8 would give two.
    EXPECT_TRUE(dataBytes().startsWith("A\xD1O,"));
    EXPECT_EQ(session::conexionesRegistradas().at(0).Nombre, u"AÑO"_s);
}

} // namespace
