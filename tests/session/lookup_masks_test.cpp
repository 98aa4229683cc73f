/*
 * Checks the file of lookup masks byte by byte: a run of fixed-width Windows-1252 records, eleven
 * of them written as defaults. The fixture points the global lookup settings and the scoped
 * folders at temporary directories, so that CreaMascarasConsulta writes where the test can read
 * back. RegistroMascaraConsulta is tested on its own through bytes() and fromBytes(); the
 * fixture's tests cover appending, a path that cannot be written and the choice between program
 * and data folder.
 */
#include "session/lookup_masks.h"
#include "session/lookup_settings.h"

#include "platform/sys/folders.h"

#include "core/vb_error.h"

#include "support/file_bytes.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Titulo 100, Tabla 100, Campos 500 and Condicion 500, plus two bytes for CR LF.
constexpr int Length = 1202;

QByteArray padded(QByteArray text, int width)
{
    return text + QByteArray(width - text.size(), ' ');
}

class LookupMasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(data.isValid());
        session::lookupSettings().gRutaMascaraConsultas = data.filePath(QStringLiteral("consultas.trv"));
    }
    // The settings are global, so the path into this test's temporary folder must not outlast it.
    void TearDown() override { session::lookupSettings() = {}; }

    QTemporaryDir program;
    QTemporaryDir data;
    // Declared after both directories because its initializer reads their paths, and members are
    // built in declaration order.
    sys::ScopedFolders folders{{program.path(), data.path(), {}}};
};

struct MaskCase {
    int record; // from 1
    QByteArray titulo, tabla, campos;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << c.record << ' ' << c.titulo.constData();
}

class DefaultMaskRecord : public LookupMasks, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(DefaultMaskRecord, IsWrittenByteForByte)
{
    ModGlobal::CreaMascarasConsulta();
    const QByteArray file = readBytes(session::lookupSettings().gRutaMascaraConsultas);
    // Eleven records of 1202 bytes.
    ASSERT_EQ(file.size(), 13222);

    const MaskCase& c = GetParam();
    const QByteArray expected = padded(c.titulo, 100) + padded(c.tabla, 100) + padded(c.campos, 500)
        + QByteArray(500, ' ') + QByteArrayLiteral("\r\n");
    // Records count from 1, so record 3 starts at byte 2404.
    EXPECT_EQ(file.mid((c.record - 1) * Length, Length), expected);
}

INSTANTIATE_TEST_SUITE_P(Defaults, DefaultMaskRecord,
                         ::testing::Values(MaskCase{1, "ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
                                           MaskCase{2, "CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
                                           MaskCase{3, "PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
                                           MaskCase{4, "CONTACTOS", "MA_CONTACTOS",
                                                    "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
                                           MaskCase{5, "VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
                                           MaskCase{6, "TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
                                           MaskCase{7, "MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
                                           MaskCase{8, "CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
                                           MaskCase{9, "TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
                                           MaskCase{10, "UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
                                           MaskCase{11, "DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"}));

TEST(RegistroMascaraConsulta, FieldsInWindows1252CutToWidth)
{
    RegistroMascaraConsulta r;
    r.Titulo = QStringLiteral("AÑO");
    // Twenty characters too many: bytes() must drop them, or they would run into Campos, which is
    // checked to be blank from byte 200.
    r.Tabla = QString(120, u'T');
    r.Condicion = QStringLiteral("X = 'ü'");
    const QByteArray bytes = r.bytes();

    ASSERT_EQ(bytes.size(), Length);
    // Ñ takes one byte in Windows-1252, so the fourth byte is already fill; in UTF-8 it would be
    // the O.
    EXPECT_EQ(bytes.left(4), QByteArray("A\xD1O "));
    EXPECT_EQ(bytes.mid(100, 100), QByteArray(100, 'T'));
    EXPECT_EQ(bytes.mid(200, 500), QByteArray(500, ' '));
    EXPECT_EQ(bytes.mid(700, 8), QByteArray("X = '\xFC' "));
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
}

TEST(RegistroMascaraConsulta, ReadsBackWhatItWroteFillIncluded)
{
    RegistroMascaraConsulta r;
    r.Titulo = QStringLiteral("AÑO");
    r.Tabla = QStringLiteral("VT_CLIENTES");
    r.Campos = QStringLiteral("|RAZON_SOCIAL|");
    r.Condicion = QStringLiteral("X = 'ü'");
    const RegistroMascaraConsulta back = RegistroMascaraConsulta::fromBytes(r.bytes());
    // fromBytes() keeps the blanks, so a field comes back at its full width and not as the shorter
    // text that was set.
    EXPECT_EQ(back.Titulo, r.Titulo.leftJustified(100, u' '));
    EXPECT_EQ(back.Tabla, r.Tabla.leftJustified(100, u' '));
    EXPECT_EQ(back.Campos, r.Campos.leftJustified(500, u' '));
    EXPECT_EQ(back.Condicion, r.Condicion.leftJustified(500, u' '));

    // NUL and byte-255 fill come through as characters for the reader to strip; a short record ends in blanks.
    const QByteArray shortRecord = QByteArray(100, ' ') + QByteArray("V_TA_X\0\xFF", 8);
    // The record is 108 bytes long: Tabla gets the last eight and is filled up to 100, Condicion
    // gets none.
    const RegistroMascaraConsulta cut = RegistroMascaraConsulta::fromBytes(shortRecord);
    EXPECT_EQ(cut.Tabla.left(8), QStringLiteral("V_TA_X") + QChar(0) + QChar(0xFF));
    EXPECT_EQ(cut.Tabla.size(), 100);
    EXPECT_EQ(cut.Condicion, QString(500, u' '));
}

TEST_F(LookupMasks, AppendsAfterTheLastWholeRecord)
{
    const QString path = session::lookupSettings().gRutaMascaraConsultas;
    writeBytes(path, QByteArray(Length, 'x') + QByteArray("tail"));
    ModGlobal::CreaMascarasConsulta();

    const QByteArray file = readBytes(path);
    // Only the first 1202 bytes count as a whole record. The four of "tail" are overwritten by the
    // first default, which gives 1 + 11 records with no fragment between them.
    ASSERT_EQ(file.size(), 12 * Length);
    EXPECT_EQ(file.left(Length), QByteArray(Length, 'x'));
    EXPECT_TRUE(file.mid(Length).startsWith("ARTICULOS "));
}

TEST_F(LookupMasks, AFileThatCannotBeWrittenReachesTheCaller)
{
    session::lookupSettings().gRutaMascaraConsultas = data.filePath(QStringLiteral("no/such/folder/consultas.trv"));
    try {
        ModGlobal::CreaMascarasConsulta();
        FAIL() << "no error";
    } catch (const core::VbError& e) {
        // 75 is Visual Basic's path/file access error; it must arrive as an exception and not be
        // swallowed.
        EXPECT_EQ(e.number(), 75);
    }
}

TEST_F(LookupMasks, PathIsTheProgramFoldersFileWhenItExistsElseTheDataFolders)
{
    EXPECT_EQ(ModGlobal::RutaMascaras(), data.filePath(QStringLiteral("consultas.trv")));

    // An existing file, even empty and named in another case, is the one used (and so never rewritten).
    QFile empty(program.filePath(QStringLiteral("CONSULTAS.TRV")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The path comes back as spelled on disk, not as the lower-case name that was looked for.
    EXPECT_EQ(ModGlobal::RutaMascaras(), empty.fileName());
    EXPECT_EQ(QFileInfo(empty.fileName()).size(), 0);
}

} // namespace
