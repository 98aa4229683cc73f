/*
 * Decides from a table name alone which columns, filter and rewritten name a code search uses, and
 * builds the SQL text of the telephone table. bindCodeSearchTable passes one CodeSearchBinding
 * through two steps: bindByName tests the name as passed and sets columns and rewrites, then
 * bindByTable tests the resulting Tabla, adds filters and may correct the first step. Switched-off
 * articles and the telephone table leave before the second step. quickInsertTask and
 * telephoneTable stand apart from this path, and nothing is kept between calls.
 */
#include "lookup/code_search_bindings.h"

#include "core/text.h"

#include <array>
#include <initializer_list>

namespace lookup {

namespace {

// Ignores letter case only: a blank before or after the name makes it a different name.
bool is(const QString& name, QStringView other)
{
    return name.compare(other, Qt::CaseInsensitive) == 0;
}

bool isOneOf(const QString& name, std::initializer_list<QStringView> names)
{
    for (QStringView n : names)
        if (is(name, n))
            return true;
    return false;
}

bool startsWith(const QString& name, QStringView start)
{
    return name.startsWith(start, Qt::CaseInsensitive);
}

QString withoutFinalS(QString text)
{
    if (text.endsWith(u'S', Qt::CaseInsensitive))
        text.chop(1);
    return text;
}

// "ID" and the name after the first occurrence of the prefix, in the name's own letter case, less one
// final S: "V_TA_Rubros" with "V_TA_" gives "IDRubro".
QString derivedCode(const QString& name, QStringView prefix)
{
    // The prefix is sought anywhere in the name; when it is missing, the whole name follows "ID".
    const qsizetype at = name.indexOf(prefix, 0, Qt::CaseInsensitive);
    return QStringLiteral("ID") + withoutFinalS(name.mid(at < 0 ? 0 : at + prefix.size()));
}

// Row 10 of the small code views: description and derived code, with their exceptions.
void bindCodeView(const QString& n, CodeSearchBinding& b)
{
    b.CampoDescripcion = is(n, u"V_TA_Tecnicos") ? QStringLiteral("NOMBRE") : QStringLiteral("DESCRIPCION");
    // These three columns do not follow the derivation, which would give "IDCPRA_VTA",
    // "IDTipoArticulo" and "IDCaja".
    if (is(n, u"V_TA_CPRA_VTA"))
        b.CampoCodigo = QStringLiteral("IDCOND_CPRA_VTA");
    else if (is(n, u"V_TA_TipoArticulo"))
        b.CampoCodigo = QStringLiteral("IDTIPO");
    else if (is(n, u"V_TA_Cajas"))
        b.CampoCodigo = QStringLiteral("IDCajas");
    else
        b.CampoCodigo = derivedCode(n, u"V_TA_");
}

void set(CodeSearchBinding& b, const char16_t* descripcion, const char16_t* codigo)
{
    b.CampoDescripcion = QString::fromUtf16(descripcion);
    b.CampoCodigo = QString::fromUtf16(codigo);
}

// The first table: columns and rewrites by the name as passed.
void bindByName(const QString& n, CodeSearchBinding& b, bool articlesDisabled)
{
    // The first matching branch wins, so exact names must stand before the prefix tests further
    // down. Placed after them, "TA_Rubros" would get CODIGO instead of "IDRubro", and
    // "MA_CHOFERES" would get Descripcion instead of APELLIDO.
    if (is(n, u"vt_clientes") || is(n, u"vt_proveedores")) {
        set(b, u"Razon_Social", u"Codigo");
    } else if (is(n, u"VT_CLIENTES_TEL")) {
        set(b, u"TELEFONO", u"CODIGO");
        b.telephone = true;
    } else if (isOneOf(n, {u"V_TA_Cpte", u"TA_COMPROBANTES"})) {
        set(b, u"Descripcion", u"Codigo");
        // Rewrites the argument alone; Tabla still holds the name passed, trimmed.
        b.argument = QStringLiteral("VT_TA_Cpte");
    } else if (is(n, u"V_TA_PERCEPCION")) {
        set(b, u"DESCRIPCION", u"IDPERCEPCION");
    } else if (is(n, u"V_TA_RETENCIONES")) {
        set(b, u"DESCRIPCION", u"IDRETENCION");
    } else if (is(n, u"V_TA_UNIDADNEGOCIO")) {
        set(b, u"DESCRIPCION", u"CODIGO");
    } else if (is(n, u"V_ta_PoliticaPrecios")) {
        set(b, u"Descripcion", u"codigo");
    } else if (is(n, u"V_TA_CATEGORIAARTICULO")) {
        set(b, u"DESCRIPCION", u"idcategoria");
    } else if (isOneOf(n,
                       {u"V_TA_ORIGEN", u"V_TA_DESTINO", u"V_TA_CATEGORIA", u"V_TA_CPRA_VTA", u"V_TA_MotivoStock",
                        u"V_TA_Rubros", u"V_TA_TipoArticulo", u"V_TA_Unidad", u"V_TA_Tareas", u"V_TA_Tecnicos",
                        u"V_TA_Deposito", u"V_TA_MotivoCpra", u"V_TA_MotivoVta", u"V_TA_Bancos", u"V_TA_Cajas"})) {
        bindCodeView(n, b);
    } else if (isOneOf(n,
                       {u"P_TA_EstadoCivil", u"P_TA_Parentesco", u"P_TA_ESTADOPOSTULANTE", u"P_TA_TITULOs",
                        u"P_TA_IDIOMAS", u"P_TA_Areas", u"P_TA_EstadoBusqueda", u"P_TA_Grupos", u"P_TA_MotivoEgreso",
                        u"P_TA_ObraSocial", u"P_TA_ZONARESIDENCIA", u"P_MA_Empresas", u"P_TA_FormasDePago",
                        u"P_TA_CentroMedico", u"P_TA_Categorizacion", u"P_TA_CONOCIMIENTOS", u"P_TA_NIVELESTUDIO"})) {
        b.CampoDescripcion = is(n, u"P_MA_Empresas") ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion");
        // Drops the five characters of "P_TA_" or "P_MA_": "P_TA_Grupos" gives "IDGrupo" and
        // "P_TA_IDIOMAS" gives "IDIDIOMA". P_TA_Areas keeps its S and gives "IDAreas".
        const QString rest = n.mid(5);
        b.CampoCodigo = QStringLiteral("ID") + (is(n, u"P_TA_Areas") ? rest : withoutFinalS(rest));
    } else if (is(n, u"P_SINDICATOS")) {
        set(b, u"Descripcion", u"IdSindicato");
    } else if (is(n, u"P_TA_Funciones")) {
        b.CampoDescripcion = QStringLiteral("DESCRIPCION");
        // The plural stays, giving "IDFunciones"; taking off the S would leave "IDFuncione".
        b.CampoCodigo = QStringLiteral("ID") + n.mid(5);
    } else if (isOneOf(n, {u"TA_Rubros", u"TA_TipoArticulo", u"TA_MotivoStock", u"TA_Deposito", u"TA_Categoria"})) {
        b.CampoDescripcion = QStringLiteral("DESCRIPCION");
        b.CampoCodigo = is(n, u"TA_TipoArticulo") ? QStringLiteral("IDTIPO") : derivedCode(n, u"TA_");
    } else if (is(n, u"P_MA_Clientes")) {
        set(b, u"RAZON_SOCIAL", u"IDCLIENTE");
    } else if (is(n, u"TA_Cpte") || is(n, u"V_MA_MANTENIMIENTOS")) {
        set(b, u"DESCRIPCION", u"CODIGO");
    } else if (is(n, u"V_TA_VENDEDORES")) {
        set(b, u"NOMBRE", u"idvendedor");
    } else if (is(n, u"V_MA_ARTICULOS")) {
        b.CampoDescripcion = QStringLiteral("DESCRIPCION");
        b.CampoCodigo = derivedCode(n, u"V_MA_");
        // Both flags are needed: bindByTable sets result to true for V_MA_ARTICULOS, so without
        // stopped the refusal would be undone there.
        if (articlesDisabled) {
            b.result = false;
            b.stopped = true;
        }
    } else if (is(n, u"V_MV_COTIZAR")) {
        set(b, u"COT_OBSERVACIONES", u"IDARTICULO");
    } else if (is(n, u"MA_ARTICULOS")) {
        b.CampoDescripcion = QStringLiteral("DESCRIPCION");
        b.CampoCodigo = derivedCode(n, u"MA_");
    } else if (is(n, u"MA_MODELOS") || is(n, u"TA_USUARIOS")) {
        set(b, u"NOMBRE", u"NOMBRE");
    } else if (is(n, u"MA_CHOFERES")) {
        set(b, u"APELLIDO", u"CODIGO");
    } else if (is(n, u"MA_DESTINATARIOS")) {
        set(b, u"NOMBRE", u"CODIGO");
    } else if (is(n, u"MA_VEHICULOS")) {
        // Vehicles are searched and shown by their plate: a description of several columns cannot
        // stand in a LIKE test or an ORDER BY.
        set(b, u"PATENTE", u"PATENTE");
    } else if (is(n, u"MV_EJERCICIOS")) {
        set(b, u"DESCRIPCION", u"PERIODO");
    } else if (startsWith(n, u"TA_") || n.mid(4, 3).compare(u"TA_", Qt::CaseInsensitive) == 0) {
        set(b, u"DESCRIPCION", u"CODIGO");
        // A name starting with FIS_ is in this branch because TA_ follows at the fifth character.
        // It loses its first four characters: "FIS_TA_X" is searched as "TA_X". Names with another
        // four-character start before TA_ are kept whole.
        if (startsWith(n, u"FIS_")) {
            b.argument = n.mid(4);
            b.Tabla = b.argument;
            if (is(b.argument, u"TA_COMPROBANTES_1")) {
                b.argument = QStringLiteral("TA_COMPROBANTES");
                b.Tabla = b.argument;
            }
        }
    } else if (startsWith(n, u"MA_")) {
        // Six characters choose the description: "MA_CLIENTES" begins with MA_CLI and gets
        // Razon_Social, while "MA_CUENTAS" gets Descripcion. "MA_CONTACTOS" matches MA_CON and
        // gets Razon_Social too, until bindByTable replaces both columns.
        const QString six = n.left(6).toUpper();
        const bool company = six == u"MA_PRO" || six == u"MA_VEN" || six == u"MA_TRA" || six == u"MA_CON"
            || six == u"MA_AGE" || six == u"MA_CLI";
        b.CampoDescripcion = company ? QStringLiteral("Razon_Social") : QStringLiteral("Descripcion");
        b.CampoCodigo = QStringLiteral("Codigo");
    } else if (startsWith(n, u"[MA")) {
        // Other names starting with "[MA", like the MV_ names below that do not start with MV_PRO,
        // keep the previous binding's columns, and result stays true.
        if (n.left(6).toUpper() == u"[MA_CA")
            set(b, u"nombre", u"Codigo");
    } else if (startsWith(n, u"MV_")) {
        if (n.left(6).toUpper() == u"MV_PRO")
            set(b, u"ASUNTO", u"ID");
    } else if (isOneOf(n, {u"SERIE", u"MPAGO"})) {
        set(b, u"Descripcion", u"CodigoOpcional");
        // The argument keeps SERIE or MPAGO as passed, so the host can still tell the two apart
        // although both search one table.
        b.Tabla = QStringLiteral("VT_MP_PAGOS");
    } else if (is(n, u"TC")) {
        set(b, u"DESCRIPCION", u"CODIGO");
        b.argument = QStringLiteral("TA_COMPROBANTES");
        b.Tabla = b.argument;
    } else if (is(n, u"V_TA_MOTIVOS")) {
        set(b, u"DESCRIPCION", u"CODIGO");
        b.Tabla = n;
    } else if (is(n, u"FECHA")) {
        b.calendar = true;
    } else {
        // Not final: bindByTable still runs and turns result back to true for names it knows, such
        // as "VT_MA_ARTICULOS" and "V_TA_FAMILIAS".
        b.result = false;
    }
}

// The second table: filters and column corrections by the name that is searched.
void bindByTable(const QString& n, CodeSearchBinding& b)
{
    // A reference, so it changes with each assignment to b.Tabla below. The else-if chain has
    // finished testing by then; a separate test added after an assignment would see the new name.
    const QString& t = b.Tabla;
    if (is(t, u"MA_CUENTAS_CAJAYBANCO")) {
        b.Tabla = QStringLiteral("MA_CUENTAS");
        // NULL and the empty text both count as no MEDIODEPAGO; the test for '' alone would drop
        // the NULL rows, as a comparison with NULL is not true in SQL.
        b.CondicionAdicional =
            QStringLiteral("and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1");
        b.result = true;
    } else if (is(t, u"MA_CUENTAS")) {
        b.CondicionAdicional = QStringLiteral(" and Dada_De_Baja = 0 ");
        b.result = true;
    } else if (is(t, u"MA_CUENTAS/SOLOIMPUTABLES")) {
        // The part from the slash on only selects the filter and must not reach the SQL as a table
        // name.
        b.Tabla = QStringLiteral("MA_CUENTAS");
        b.CondicionAdicional = QStringLiteral(
            " and (TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO "
            "= 'RI' OR MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0 AND Dada_De_Baja = 0 ");
        b.result = true;
    } else if (is(t, u"VT_PROVEEDORES") || is(t, u"VT_CLIENTES")) {
        b.CondicionAdicional = QStringLiteral("and Dada_De_Baja = 0");
        // The user's salesperson is not known here, so the restriction is only flagged, not
        // written into the condition.
        b.salespersonFilter = true;
    } else if (is(t, u"V_MA_ARTICULOS") || is(t, u"VT_MA_ARTICULOS")) {
        // VT_MA_ARTICULOS has no branch in bindByName, so it is searched with the previous
        // binding's columns.
        b.CondicionAdicional = QStringLiteral("and SUSPENDIDO = 0");
        b.result = true;
    } else if (is(t, u"MA_CONTACTOS")) {
        set(b, u"Nombre_y_Apellido", u"IdContacto");
        b.result = true;
    } else if (is(t, u"V_TA_FAMILIAS")) {
        set(b, u"DESCRIPCION", u"IDFAMILIA");
        b.Tabla = n;
        b.result = true;
    }
}

} // namespace

CodeSearchBinding bindCodeSearchTable(const QString& tb, const QString& descripcion, const QString& codigo,
                                      bool articlesDisabled)
{
    CodeSearchBinding b;
    // Only Tabla is trimmed. A name such as "VT_CLIENTES " therefore misses the exact tests of
    // bindByName but still matches in bindByTable.
    b.Tabla = core::trim(tb);
    b.argument = tb;
    // The previous columns go in first, so that a branch setting none leaves them standing.
    b.CampoDescripcion = descripcion;
    b.CampoCodigo = codigo;
    bindByName(tb, b, articlesDisabled);
    if (b.stopped)
        return b;
    // TELEFONO and CODIGO stay bound, the two column names that the query of telephoneTable
    // returns.
    if (b.telephone) {
        b.Tabla.clear();
        b.argument.clear();
        return b;
    }
    // Must come second: it replaces the columns bindByName gave to MA_CONTACTOS and lifts the
    // refusal of V_TA_FAMILIAS. In the other order both corrections would be overwritten.
    bindByTable(tb, b);
    return b;
}

// Matches whole names, with no prefix rule like those of bindByName: a further TA_ table takes no
// quick insert until it is listed here.
std::optional<QuickInsertTask> quickInsertTask(const QString& tabla)
{
    // The size must equal the number of names. A larger size would leave null entries at the end,
    // and these compare equal to an empty table name.
    static constexpr std::array<const char16_t*, 25> basicTables{
        u"TA_ESTADOS",       u"TA_CCOSTO",        u"TA_CLASIFICACIONES", u"TA_TIPOVEHICULO", u"TA_MARCAVEHICULO",
        u"TA_PAISES",        u"TA_TIPICOS",       u"TA_TIPODOCUMENTO",   u"V_TA_Bancos",     u"V_Ta_Cajas",
        u"V_TA_Categoria",   u"V_TA_Cpra_Vta",    u"V_TA_DEPOSITO",      u"V_TA_DESTINO",    u"V_TA_MotivoCpra",
        u"V_TA_MotivoStock", u"V_TA_MotivoVta",   u"V_TA_Origen",        u"V_TA_Rubros",     u"V_TA_STATUS",
        u"V_TA_Tecnicos",    u"V_TA_TIPOACEITES", u"V_TA_TipoArticulo",  u"V_TA_Unidad",     u"V_TA_UnidadNegocio"};
    for (const char16_t* name : basicTables)
        if (is(tabla, name))
            return QuickInsertTask{QStringLiteral("D010301"), 4};
    if (is(tabla, u"V_MA_MANTENIMIENTOS"))
        return QuickInsertTask{QStringLiteral("D010180"), 25};
    if (is(tabla, u"V_TA_VENDEDORES"))
        return QuickInsertTask{QStringLiteral("D010160"), 4};
    return std::nullopt;
}

QString telephoneTable(bool sqlite)
{
    // One REPLACE for each digit; the length lost is the number of digits. "4567-890" shrinks from
    // 8 characters to 1, so it has 7 digits and passes; "12-345" shrinks from 6 to 1, has 5 and is
    // left out.
    const QString digitsRemoved = QStringLiteral(
        "REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(TELEFONO,'0',''),'1',''),"
        "'2',''),'3',''),'4',''),'5',''),'6',''),'7',''),'8',''),'9','')");
    // GLOB takes * where LIKE takes %, and it distinguishes letter case, so both letter ranges are
    // needed there.
    const QString noLetters =
        sqlite ? QStringLiteral("TELEFONO NOT GLOB '*[a-zA-Z]*'") : QStringLiteral("TELEFONO NOT LIKE '%[a-zA-Z]%'");
    // Joined by AND alone, so it can follow "CUENTA = ? AND " without parentheses; an OR added
    // here would need them.
    const QString w = QStringLiteral("TELEFONO IS NOT NULL AND ") + noLetters
        + QStringLiteral(" AND (LEN(TELEFONO) - LEN(") + digitsRemoved + QStringLiteral(")) >= 6");
    const auto withName = [sqlite](const char16_t* name) {
        const QString n = QString::fromUtf16(name);
        // A blank name becomes NULL, which makes the joined ' - ' NULL as well, and the outer
        // function turns that into an empty text. "4567-890" with the name "Ana" gives "4567-890 -
        // Ana", and with a blank or NULL name just "4567-890".
        return sqlite ? QStringLiteral("(TELEFONO || ifnull(' - ' || NULLIF(LTRIM(RTRIM(%1)), ''), ''))").arg(n)
                      : QStringLiteral("(TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(%1)), ''), ''))").arg(n);
    };
    // WHERE tests the stored TELEFONO column, not the alias of the same name, so the letters of
    // the added name do not exclude the row. UNION also drops rows that are equal in both halves.
    return QStringLiteral("(SELECT CODIGO, ") + withName(u"RAZON_SOCIAL")
        + QStringLiteral(" AS TELEFONO FROM VT_CLIENTES WHERE ") + w
        + QStringLiteral(" UNION SELECT DISTINCT IDCOMPROBANTE AS CODIGO, ") + withName(u"NOMBRE")
        + QStringLiteral(" AS TELEFONO FROM V_MV_CPTE WHERE CUENTA = ? AND ") + w + QStringLiteral(") AS X");
}

} // namespace lookup
