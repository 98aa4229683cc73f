/*
 * Tests the parts of the code search that need neither a window nor a database. A table name is
 * first turned into a binding with its columns, filter and flags; the binding's values then go
 * into a query with placeholders, and the rows found are packed into list lines from which code
 * and description are read back. The quick-insert tasks and the padding of numeric codes are
 * tested beside them. Most cases are plain rows of input and expected output, so a new table is
 * usually covered by adding a row.
 */
#include "lookup/busqueda_codigo_format.h"
#include "lookup/code_search_bindings.h"
#include "lookup/code_search_query.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One table name with the binding expected for it. The name tb goes in; tabla is the table to
// search, and argument is the name handed back to the caller. The two can differ: MPAGO searches
// VT_MP_PAGOS but hands back MPAGO.
struct BindingCase {
    const char* name;
    const char16_t* tb;
    bool articlesDisabled;
    const char16_t* tabla;
    const char16_t* descripcion; // "PD" / "PC": the previous binding's columns kept
    const char16_t* codigo;
    const char16_t* condicion;
    const char16_t* argument;
    bool result;
};

// GoogleTest finds this overload through the type's namespace and uses it in failure messages.
// Without it a case would be printed as raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Binding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(Binding, SetsColumnsFilterAndNames)
{
    const BindingCase& c = GetParam();
    // "PD" and "PC" stand for the columns of an earlier binding. Where they come back unchanged,
    // the table did not set columns of its own, and the control goes on with the ones it had.
    const lookup::CodeSearchBinding b =
        lookup::bindCodeSearchTable(QString::fromUtf16(c.tb), u"PD"_s, u"PC"_s, c.articlesDisabled);
    EXPECT_EQ(b.Tabla, QString::fromUtf16(c.tabla));
    EXPECT_EQ(b.CampoDescripcion, QString::fromUtf16(c.descripcion));
    EXPECT_EQ(b.CampoCodigo, QString::fromUtf16(c.codigo));
    EXPECT_EQ(b.CondicionAdicional, QString::fromUtf16(c.condicion));
    EXPECT_EQ(b.argument, QString::fromUtf16(c.argument));
    EXPECT_EQ(b.result, c.result);
}

const char16_t* const NotDeleted = u"and Dada_De_Baja = 0";

// Most V_TA_ names give their code column themselves: the part after the prefix without a final s,
// so V_TA_Rubros gives IDRubro and v_ta_tecnicos gives IDtecnico in its own case. V_TA_Cajas,
// P_TA_Areas and P_TA_Funciones are exceptions that keep the s. Blanks matter: " V_TA_Cpte" is
// refused, while " V_TA_FAMILIAS " is accepted through a second table. A false result does not
// mean that nothing was set, since V_MA_ARTICULOS when switched off still gets its columns but no
// filter.
INSTANTIATE_TEST_SUITE_P(
    Tables, Binding,
    ::testing::Values(
        BindingCase{"clients", u"vt_clientes", false, u"vt_clientes", u"Razon_Social", u"Codigo", NotDeleted,
                    u"vt_clientes", true},
        BindingCase{"voucher_types_rename_the_argument", u"V_TA_Cpte", false, u"V_TA_Cpte", u"Descripcion", u"Codigo",
                    u"", u"VT_TA_Cpte", true},
        BindingCase{"a_leading_blank_misses_the_first_table", u" V_TA_Cpte", false, u"V_TA_Cpte", u"PD", u"PC", u"",
                    u" V_TA_Cpte", false},
        BindingCase{"derived_code_less_final_s", u"V_TA_Rubros", false, u"V_TA_Rubros", u"DESCRIPCION", u"IDRubro", u"",
                    u"V_TA_Rubros", true},
        BindingCase{"derived_code_in_the_names_case", u"v_ta_tecnicos", false, u"v_ta_tecnicos", u"NOMBRE",
                    u"IDtecnico", u"", u"v_ta_tecnicos", true},
        BindingCase{"derived_code_without_s", u"V_TA_Unidad", false, u"V_TA_Unidad", u"DESCRIPCION", u"IDUnidad", u"",
                    u"V_TA_Unidad", true},
        BindingCase{"cash_desks", u"V_TA_Cajas", false, u"V_TA_Cajas", u"DESCRIPCION", u"IDCajas", u"", u"V_TA_Cajas",
                    true},
        BindingCase{"personnel_areas_keep_their_s", u"P_TA_Areas", false, u"P_TA_Areas", u"Descripcion", u"IDAreas",
                    u"", u"P_TA_Areas", true},
        BindingCase{"personnel_companies", u"P_MA_Empresas", false, u"P_MA_Empresas", u"NombreEmpresa", u"IDEmpresa",
                    u"", u"P_MA_Empresas", true},
        BindingCase{"functions_keep_their_s", u"P_TA_Funciones", false, u"P_TA_Funciones", u"DESCRIPCION",
                    u"IDFunciones", u"", u"P_TA_Funciones", true},
        BindingCase{"article_types", u"TA_TipoArticulo", false, u"TA_TipoArticulo", u"DESCRIPCION", u"IDTIPO", u"",
                    u"TA_TipoArticulo", true},
        BindingCase{"articles_switched_off", u"V_MA_ARTICULOS", true, u"V_MA_ARTICULOS", u"DESCRIPCION", u"IDARTICULO",
                    u"", u"V_MA_ARTICULOS", false},
        BindingCase{"articles", u"V_MA_ARTICULOS", false, u"V_MA_ARTICULOS", u"DESCRIPCION", u"IDARTICULO",
                    u"and SUSPENDIDO = 0", u"V_MA_ARTICULOS", true},
        BindingCase{"article_table_while_switched_off", u"MA_ARTICULOS", true, u"MA_ARTICULOS", u"DESCRIPCION",
                    u"IDARTICULO", u"", u"MA_ARTICULOS", true},
        BindingCase{"full_article_view_keeps_the_columns", u"VT_MA_ARTICULOS", true, u"VT_MA_ARTICULOS", u"PD", u"PC",
                    u"and SUSPENDIDO = 0", u"VT_MA_ARTICULOS", true},
        BindingCase{"fiscal_prefix_removed", u"FIS_TA_COMPROBANTES_1", false, u"TA_COMPROBANTES", u"DESCRIPCION",
                    u"CODIGO", u"", u"TA_COMPROBANTES", true},
        BindingCase{"any_small_table", u"TA_ESTADOS", false, u"TA_ESTADOS", u"DESCRIPCION", u"CODIGO", u"",
                    u"TA_ESTADOS", true},
        BindingCase{"suppliers_master", u"MA_PROVEEDORES", false, u"MA_PROVEEDORES", u"Razon_Social", u"Codigo", u"",
                    u"MA_PROVEEDORES", true},
        BindingCase{"accounts", u"MA_CUENTAS", false, u"MA_CUENTAS", u"Descripcion", u"Codigo",
                    u" and Dada_De_Baja = 0 ", u"MA_CUENTAS", true},
        BindingCase{"cash_and_bank_accounts", u"MA_CUENTAS_CAJAYBANCO", false, u"MA_CUENTAS", u"Descripcion", u"Codigo",
                    u"and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1",
                    u"MA_CUENTAS_CAJAYBANCO", true},
        BindingCase{"contacts", u"MA_CONTACTOS", false, u"MA_CONTACTOS", u"Nombre_y_Apellido", u"IdContacto", u"",
                    u"MA_CONTACTOS", true},
        BindingCase{"bracketed_fields", u"[MA_CAMPOS]", false, u"[MA_CAMPOS]", u"nombre", u"Codigo", u"",
                    u"[MA_CAMPOS]", true},
        BindingCase{"bracketed_other", u"[MA_OTRO]", false, u"[MA_OTRO]", u"PD", u"PC", u"", u"[MA_OTRO]", true},
        BindingCase{"projects", u"MV_PROYECTOS", false, u"MV_PROYECTOS", u"ASUNTO", u"ID", u"", u"MV_PROYECTOS", true},
        BindingCase{"fiscal_years", u"MV_EJERCICIOS", false, u"MV_EJERCICIOS", u"DESCRIPCION", u"PERIODO", u"",
                    u"MV_EJERCICIOS", true},
        BindingCase{"payment_methods", u"MPAGO", false, u"VT_MP_PAGOS", u"Descripcion", u"CodigoOpcional", u"",
                    u"MPAGO", true},
        BindingCase{"voucher_type_host_variable", u"tc", false, u"TA_COMPROBANTES", u"DESCRIPCION", u"CODIGO", u"",
                    u"TA_COMPROBANTES", true},
        BindingCase{"motives", u"V_TA_MOTIVOS", false, u"V_TA_MOTIVOS", u"DESCRIPCION", u"CODIGO", u"", u"V_TA_MOTIVOS",
                    true},
        BindingCase{"families_by_the_second_table", u"V_TA_FAMILIAS", false, u"V_TA_FAMILIAS", u"DESCRIPCION",
                    u"IDFAMILIA", u"", u"V_TA_FAMILIAS", true},
        BindingCase{"families_with_blanks_around", u" V_TA_FAMILIAS ", false, u" V_TA_FAMILIAS ", u"DESCRIPCION",
                    u"IDFAMILIA", u"", u" V_TA_FAMILIAS ", true},
        BindingCase{"states_are_unknown", u"V_TA_STATUS", false, u"V_TA_STATUS", u"PD", u"PC", u"", u"V_TA_STATUS",
                    false},
        BindingCase{"dates", u"FECHA", false, u"FECHA", u"PD", u"PC", u"", u"FECHA", true}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST(Binding, MarksTheSpecialBindings)
{
    // These flags tell the control to treat a table in a special way, beyond its columns. The
    // salesperson filter is set for VT_PROVEEDORES but not for MA_CUENTAS, so it has to be decided
    // table by table.
    EXPECT_TRUE(lookup::bindCodeSearchTable(u"VT_CLIENTES_TEL"_s, {}, {}, false).telephone);
    EXPECT_TRUE(lookup::bindCodeSearchTable(u"fecha"_s, {}, {}, false).calendar);
    EXPECT_TRUE(lookup::bindCodeSearchTable(u"VT_PROVEEDORES"_s, {}, {}, false).salespersonFilter);
    EXPECT_FALSE(lookup::bindCodeSearchTable(u"MA_CUENTAS"_s, {}, {}, false).salespersonFilter);
    // The last argument is the article switch. The flag tells a table that was switched off apart
    // from one that is unknown, as both give a false result.
    EXPECT_TRUE(lookup::bindCodeSearchTable(u"V_MA_ARTICULOS"_s, {}, {}, true).stopped);
}

TEST(QuickInsertTask, ByTable)
{
    // The name is found whatever its case. The result is optional and is dereferenced directly
    // here, which is valid because these tables have a task; a caller with an arbitrary name has
    // to test it first.
    EXPECT_EQ(lookup::quickInsertTask(u"v_ta_status"_s)->task, u"D010301"_s);
    EXPECT_EQ(lookup::quickInsertTask(u"V_MA_MANTENIMIENTOS"_s)->codeWidth, 25);
    EXPECT_EQ(lookup::quickInsertTask(u"V_TA_VENDEDORES"_s)->task, u"D010160"_s);
    EXPECT_EQ(lookup::quickInsertTask(u"V_TA_VENDEDORES"_s)->codeWidth, 4);
    // An account table has no quick insert, so the result is empty.
    EXPECT_FALSE(lookup::quickInsertTask(u"MA_CUENTAS"_s));
}

TEST(CodeSearchLines, CodeAndDescriptionComeBack)
{
    // Twenty characters go in and the last fifteen come out, so two long codes that differ only at
    // the start cannot be told apart afterwards.
    EXPECT_EQ(lookup::codeOfLine(lookup::resultLine(u"CAJA"_s, u"ABCDE12345FGHIJ67890"_s)), u"12345FGHIJ67890"_s);
    EXPECT_EQ(lookup::codeOfLine(lookup::resultLine(u"UNO"_s, u"   1"_s)), u"1"_s);
    // With no code the line ends with the description. Its 22 characters lose the first seven, and
    // "IGO DE ARTICULO" is returned as if it were a code.
    EXPECT_EQ(lookup::codeOfLine(lookup::resultLine(u"SIN CODIGO DE ARTICULO"_s, {})), u"IGO DE ARTICULO"_s);
    EXPECT_EQ(lookup::descriptionOfLine(lookup::resultLine(u"  CAJA NORTE "_s, u"   2"_s)), u"CAJA NORTE"_s);
    // Five characters are too few to hold the gap and a code, so the description is empty and
    // nothing is read outside the line.
    EXPECT_EQ(lookup::descriptionOfLine(u"short"_s), QString());
}

TEST(CodeSearchQuery, BindsTheTextAndRefusesOddNames)
{
    // The fields are given by position: the typed text, the description column, the code column,
    // the table, then the extra condition in sixth place and the price list in seventh.
    const auto q = lookup::codeSearchQuery(
        {u"caja azul"_s, u"DESCRIPCION"_s, u"IDCajas"_s, u"V_TA_Cajas"_s, {}, u"and X = 1"_s, {}});
    ASSERT_TRUE(q);
    EXPECT_EQ(q->sql,
              u"select top 100 DESCRIPCION,IDCajas from V_TA_Cajas where (DESCRIPCION like ? or IDCajas like "
              "? )  and X = 1 order by DESCRIPCION"_s);
    // The typed text appears twice in the condition, once for the description and once for the
    // code, so it needs two parameters.
    EXPECT_EQ(q->parameters.size(), 2u);
    // The blank between the words becomes a percent sign, as do both ends. The words must
    // therefore appear in the typed order, with anything between them.
    EXPECT_EQ(q->parameters[0].toText(), u"%caja%azul%"_s);
    const auto padded = lookup::codeSearchQuery({u"x"_s, u"D"_s, u"C"_s, u" V_TA_FAMILIAS "_s, {}, {}, {}});
    ASSERT_TRUE(padded);
    // The blanks that the binding keeps around a name are removed here, before the name enters the
    // statement.
    EXPECT_TRUE(padded->sql.contains(u" from V_TA_FAMILIAS where "_s)) << padded->sql.toStdString();
    // Table and column names cannot be sent as parameters and have to be written into the
    // statement. A name with a semicolon, brackets or a comment mark therefore gives no query, and
    // callers must check the result before using it.
    EXPECT_FALSE(lookup::codeSearchQuery({u"x"_s, u"D"_s, u"C"_s, u"T; DROP TABLE T"_s, {}, {}, {}}));
    EXPECT_FALSE(lookup::codeSearchQuery({u"x"_s, u"D"_s, u"C"_s, u"(SELECT 1) AS X"_s, {}, {}, {}}));
    EXPECT_FALSE(lookup::codeSearchQuery({u"x"_s, u"D"_s, u"C--"_s, u"T"_s, {}, {}, {}}));
    const auto list =
        lookup::codeSearchQuery({u"a"_s, u"DESCRIPCION"_s, u"IDARTICULO"_s, u"V_MA_ARTICULOS"_s, {}, {}, u"1"_s});
    ASSERT_TRUE(list);
    // The price list is padded to four characters, the way such codes are stored, and is the first
    // parameter. Placeholders are filled by position, so moving its condition within the statement
    // means moving the parameter too.
    EXPECT_EQ(list->parameters[0].toText(), u"   1"_s);
}

// One code with its width and the expected text. An empty largo means that the caller gives no
// width.
struct FmtCase {
    const char16_t* codigo;
    std::optional<int> largo;
    const char16_t* expected;
};

// Numbers are trimmed and then padded on the left: "1" at width 4 gives three blanks and 1, and "
// 12 " without a width also comes out four wide. A number that is too long keeps its first
// characters, so "123456" becomes "1234". Text such as " AB " is trimmed but not padded, a width
// of 0 leaves "7" alone, and an empty code stays empty instead of turning into blanks.
TEST(FmtLeerCodigo, RightAlignsNumbersOnly)
{
    for (const FmtCase& c :
         {FmtCase{u"1", 4, u"   1"}, FmtCase{u" 12 ", std::nullopt, u"  12"}, FmtCase{u"123456", 4, u"1234"},
          FmtCase{u" AB ", 4, u"AB"}, FmtCase{u"7", 0, u"7"}, FmtCase{u"", 4, u""}})
        EXPECT_EQ(lookup::FmtLeerCodigo(QString::fromUtf16(c.codigo), c.largo), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.codigo).toStdString();
}

} // namespace
