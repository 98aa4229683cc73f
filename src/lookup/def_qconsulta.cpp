/*
 * Maps a table or view name to the columns a lookup shows, returns and sorts by, and can run that
 * lookup. columnsOf goes from exact names to prefixes and stops at the first rule that fits, so
 * the order of its tests is part of the result. DefineConsultaTabla copies the outcome into the
 * caller's three strings and, when asked to execute, hands a statement to the shared engine and
 * reads the chosen value back.
 */
#include "lookup/def_qconsulta.h"

#include "lookup/lib_cls_cons3.h"

#include "core/text.h"

#include <optional>

namespace {

// An empty `orden` means the rule names no sort column; it still replaces what the caller had.
struct Columns {
    QString muestra;
    QString devuelto;
    QString orden;
};

bool is(const QString& name, QStringView candidate)
{
    return core::equalsNoCase(name, candidate);
}

bool isAny(const QString& name, std::initializer_list<const char16_t*> candidates)
{
    for (const char16_t* candidate : candidates) {
        if (is(name, QStringView(candidate)))
            return true;
    }
    return false;
}

// "ID" before the name without its first `prefix` characters, without a final S; the caller's case kept.
QString idOf(const QString& name, int prefix, bool dropFinalS = true)
{
    // "V_TA_Bancos" with a prefix of 5 gives "IDBanco", and "TA_Deposito" with 3 gives
    // "IDDeposito".
    QString id = QStringLiteral("ID") + name.mid(prefix);
    if (dropFinalS && (id.endsWith(u'S') || id.endsWith(u's')))
        id.chop(1);
    return id;
}

// Names are compared without regard to case, but the key built by idOf keeps the caller's letters.
// A new exact name has to go above the prefix rules, which would otherwise take it first.
std::optional<Columns> columnsOf(const QString& name)
{
    const QString descripcion = QStringLiteral("DESCRIPCION");
    if (is(name, u"V_TA_RETENCIONES"))
        return Columns{QStringLiteral("Descripcion"), QStringLiteral("IdRetencion"), {}};
    if (is(name, u"V_TA_Cpte"))
        return Columns{QStringLiteral("Descripcion"), name, {}};
    if (isAny(name,
              {u"V_TA_Bancos", u"V_TA_MotivoVta", u"V_TA_MotivoCpra", u"V_TA_Deposito", u"V_TA_Tecnicos",
               u"V_TA_Tareas", u"V_TA_Unidad", u"V_TA_TipoArticulo", u"V_TA_Rubros", u"V_TA_MotivoStock",
               u"V_TA_CPRA_VTA", u"V_TA_CATEGORIA", u"V_TA_DESTINO", u"V_TA_ORIGEN"})) {
        const QString muestra = is(name, u"V_TA_Tecnicos") ? QStringLiteral("NOMBRE") : descripcion;
        // These two keys do not follow the naming rule: idOf would give "IDCPRA_VTA" and
        // "IDTipoArticulo".
        if (is(name, u"V_TA_CPRA_VTA"))
            return Columns{muestra, QStringLiteral("IDCOND_CPRA_VTA"), {}};
        if (is(name, u"V_TA_TipoArticulo"))
            return Columns{muestra, QStringLiteral("IDTIPO"), {}};
        return Columns{muestra, idOf(name, 5), {}};
    }
    if (isAny(name,
              {u"P_TA_NIVELESTUDIO", u"P_TA_CONOCIMIENTOS", u"P_TA_Categorizacion", u"P_TA_CentroMedico",
               u"P_TA_FormasDePago", u"P_MA_Empresas", u"P_TA_ZONARESIDENCIA", u"P_TA_ObraSocial", u"P_TA_MotivoEgreso",
               u"P_TA_Grupos", u"P_TA_EstadoBusqueda", u"P_TA_Areas", u"P_TA_IDIOMAS", u"P_TA_TITULOs",
               u"P_TA_ESTADOPOSTULANTE", u"P_TA_Parentesco", u"P_TA_EstadoCivil"})) {
        const QString muestra =
            is(name, u"P_MA_Empresas") ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion");
        // P_TA_Areas keeps its final S and gives "IDAreas", while P_TA_Grupos gives "IDGrupo".
        return Columns{muestra, idOf(name, 5, !is(name, u"P_TA_Areas")), {}};
    }
    if (is(name, u"P_SINDICATOS"))
        return Columns{QStringLiteral("Descripcion"), QStringLiteral("IdSindicato"), {}};
    // The final S stays here too, so the key is "IDFunciones".
    if (is(name, u"P_TA_Funciones"))
        return Columns{descripcion, idOf(name, 5, false), {}};
    if (isAny(name, {u"TA_Categoria", u"TA_Deposito", u"TA_MotivoStock", u"TA_TipoArticulo", u"TA_Rubros"}))
        return Columns{descripcion, is(name, u"TA_TipoArticulo") ? QStringLiteral("IDTIPO") : idOf(name, 3), {}};
    if (is(name, u"P_MA_Clientes"))
        return Columns{QStringLiteral("RAZON_SOCIAL"), QStringLiteral("IDCLIENTE"), {}};
    if (is(name, u"TA_Cpte"))
        return Columns{descripcion, QStringLiteral("CODIGO"), descripcion};
    if (is(name, u"V_MA_ARTICULOS"))
        return Columns{descripcion, idOf(name, 5), descripcion};
    if (is(name, u"MA_ARTICULOS"))
        return Columns{descripcion, idOf(name, 3), descripcion};

    // Exact names that the prefix rules below would answer differently or not at all: MA_CHOFERES
    // would get "Descripcion" and "Codigo" as an MA_ table, and V_MV_REPARTO fits no prefix.
    static const struct {
        const char16_t* name;
        const char16_t* muestra;
        const char16_t* devuelto;
        const char16_t* orden;
    } Named[] = {
        {u"MA_MODELOS", u"NOMBRE", u"NOMBRE", u"NOMBRE"},
        {u"MA_CHOFERES", u"APELLIDO", u"CODIGO", u"NOMBRES"},
        {u"MA_DESTINATARIOS", u"NOMBRE", u"CODIGO", u"NOMBRE"},
        {u"MA_VEHICULOS", u"PATENTE", u"PATENTE", u"MODELO"},
        {u"MV_EJERCICIOS", u"DESCRIPCION", u"PERIODO", u"DESCRIPCION"},
        {u"V_MV_REPARTO", u"IDCOMPLEMENTO", u"IDREPARTO", u"FECHA"},
        {u"TA_USUARIOS", u"NOMBRE", u"NOMBRE", u""},
        {u"V_MA_PRECIOSCAB", u"NOMBRE", u"IDLISTA", u""},
    };
    for (const auto& row : Named) {
        if (is(name, QStringView(row.name)))
            return Columns{QString::fromUtf16(row.muestra), QString::fromUtf16(row.devuelto),
                           QString::fromUtf16(row.orden)};
    }

    // Upper case makes the six-character tests below ignore case, as startsWithNoCase does for the
    // shorter prefixes.
    const QString first6 = name.left(6).toUpper();
    if (core::startsWithNoCase(name, u"TA_"))
        return Columns{descripcion, QStringLiteral("CODIGO"), descripcion};
    if (core::startsWithNoCase(name, u"MA_")) {
        const QString razonSocial = QStringLiteral("Razon_Social");
        const QString codigo = QStringLiteral("Codigo");
        for (const char16_t* prefix : {u"MA_PRO", u"MA_VEN", u"MA_TRA", u"MA_CON", u"MA_AGE"}) {
            if (first6 == QStringView(prefix))
                return Columns{razonSocial, codigo, razonSocial};
        }
        // Has to precede the general MA_ return below; it differs from the group above only in its
        // sort column.
        if (first6 == u"MA_CLI")
            return Columns{razonSocial, codigo, QStringLiteral("Codigo_sucursal")};
        return Columns{QStringLiteral("Descripcion"), codigo, QStringLiteral("Descripcion")};
    }
    // A name in square brackets fails the MA_ test because of its first character, so it needs a
    // rule of its own.
    if (first6 == u"[MA_CA")
        return Columns{QStringLiteral("nombre"), QStringLiteral("Codigo"), QStringLiteral("nombre")};
    if (first6 == u"MV_PRO")
        return Columns{QStringLiteral("ASUNTO"), QStringLiteral("ID"), QStringLiteral("ASUNTO")};
    return std::nullopt;
}

} // namespace

namespace Def_QConsulta {

void DefineConsultaTabla(const QString& Tabla, QString& CampoMuestra, QString& CampoDevuelto, QString& CampoOrden,
                         bool Ejecutar, const QString& Complemento)
{
    // Without a rule the caller's three columns stay, and the lookup below runs with them.
    if (const std::optional<Columns> columns = columnsOf(Tabla)) {
        CampoMuestra = columns->muestra;
        CampoDevuelto = columns->devuelto;
        CampoOrden = columns->orden;
    }
    if (!Ejecutar)
        return;
    Lib_ClsCons3& engine = ModGlobal::gClsConsulta();
    // The engine is told the key column before the search, since ConsultaSearch receives only the
    // statement.
    engine.CampoDevuelto = CampoDevuelto;
    // CampoOrden is not put into the statement; a sort or a filter comes in through Complemento.
    engine.ConsultaSearch(QStringLiteral("select ") + CampoMuestra + u',' + CampoDevuelto + QStringLiteral(" from ")
                          + Tabla + u' ' + Complemento);
    // The same string goes in as a column name and comes out as a value, so a caller that needs
    // the column afterwards must keep its own copy.
    CampoDevuelto = engine.ValorDevuelto.toText();
}

} // namespace Def_QConsulta
