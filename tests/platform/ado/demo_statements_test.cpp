// The statements the program writes, exactly as it writes them, on the demo database.
#include "demo_fixture.h"

#include "platform/ado/constants.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A query and what it must return. The name only labels failures. An empty field limits the check
// to the row count, as for queries that find nothing or whose value changes, such as the server
// date.
struct Read {
    const char* name;
    QString sql;
    long rows;
    QString field; // of the first row
    QString value;
};

// A sequence of statements and the one value that proves its effect. The statements share a
// connection and run in order, so one may open a transaction that the next one commits.
struct Change {
    const char* name;
    QStringList statements; // run one after the other through Execute
    QString check;          // a query whose first value shows the effect
    QString expected;
};

// Marks the ledger rows of one session: the statements below store it in USUARIO and select or
// delete by it.
const QString Session = u"PC1|ANA|7"_s;

// The movement query of the ledger fill, with its voucher-type condition.
QString movements(const QString& from, const QString& to, const QString& voucherCondition)
{
    // Both dates are day-first text and both ends are included, so 02/05/2024 given twice selects
    // that single day. The blank inside "> =" is part of the statement as the program sends it and
    // has to be accepted. The voucher condition is pasted after the date bracket, so it must be
    // empty or begin with its own AND. Rows of accounts without a payment medium are left out,
    // whether that field is Null or empty, as are amounts that are not above zero.
    return u"SELECT MA_CUENTAS.MEDIODEPAGO,MV_ASIENTOS.CUENTA, MV_ASIENTOS.MES_OPERATIVO, "
           "MV_ASIENTOS.[NUMERO ASIENTO], MV_ASIENTOS.FECHA, MV_ASIENTOS.VENCIMIENTO,"
           "MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, "
           "MV_ASIENTOS.SUCURSAL + MV_ASIENTOS.NUMERO + MV_ASIENTOS.Letra  AS NroComprobante, MV_ASIENTOS.[DEBE-HABER], "
           "MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, MA_CUENTAS.MedioDePago, MV_ASIENTOS.USUARIO_LOGEADO, "
           "MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION,MV_ASIENTOS.IdBanco, "
           "MV_ASIENTOS.Clearing,  MV_ASIENTOS.NroComprobanteBancario, MV_ASIENTOS.ChPropio, MV_ASIENTOS.TJ_NroSocio, MV_ASIENTOS.TJ_NroCupon, MV_ASIENTOS.TJ_Cuotas, "
           "MV_ASIENTOS.TJ_Autorizo, MV_ASIENTOS.TJ_Observaciones, MV_ASIENTOS.Detalle , MV_ASIENTOS.IdCajas, MV_ASIENTOS.UNEGOCIO "
           "FROM MV_ASIENTOS INNER JOIN "
           "MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO "
           "WHERE (NOT (MA_CUENTAS.MedioDePago IS NULL)) AND  "
           "(MA_CUENTAS.MedioDePago <> '') AND  (MV_ASIENTOS.IMPORTE > 0)  "
           " AND (FECHA  > = '"_s
        + from + u"' AND FECHA <= '"_s + to + u"') "_s + voucherCondition;
}

// The opening-balance queries: debit (D) or credit (H) groups before the from-date.
QString openingGroups(bool debit, const QString& from, const QString& voucherCondition, const QString& deskAndUnit)
{
    // The date test is strictly before the from-date, so an opening balance and the movements
    // starting on that date never count the same entry twice. Desk, currency, rate and unit are
    // grouped as well, so one account can give several rows. The debit form repeats the voucher
    // condition in HAVING, which is why it also groups by TC; the credit form applies it in WHERE
    // alone. The desk and unit condition ends the HAVING clause and so must begin with AND and use
    // grouped columns. The uneven blanks are kept as part of the statement.
    return u"SELECT MA_CUENTAS.CODIGO, MA_CUENTAS.DESCRIPCION,  "
           "MA_CUENTAS.MedioDePago, MV_ASIENTOS.[DEBE-HABER], "_s
        + (debit ? u"SUM(MV_ASIENTOS.IMPORTE) AS ImporteD, "_s : u"SUM(MV_ASIENTOS.IMPORTE) AS Importeh, "_s)
        + (debit ? u"MV_ASIENTOS.IdCajas, MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION , MV_ASIENTOS.UNEGOCIO "_s
                 : u"MV_ASIENTOS.IdCajas , MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION,MV_ASIENTOS.UNEGOCIO "_s)
        + u"FROM MA_CUENTAS INNER JOIN "
          "MV_ASIENTOS ON "
          "MA_CUENTAS.CODIGO = MV_ASIENTOS.Cuenta "
          " WHERE  (FECHA < '"_s
        + from + u"') "_s + voucherCondition
        + u" GROUP BY MA_CUENTAS.CODIGO, MA_CUENTAS.DESCRIPCION, "
          "MA_CUENTAS.MedioDePago, MV_ASIENTOS.[DEBE-HABER],  "_s
        + (debit
               ? u"MV_ASIENTOS.IdCajas, MV_ASIENTOS.MONEDA,  MV_ASIENTOS.COTIZACION, MV_ASIENTOS.UNEGOCIO, MV_ASIENTOS.TC "_s
               : u"MV_ASIENTOS.IdCajas, MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION, MV_ASIENTOS.UNEGOCIO  "_s)
        + u"HAVING (NOT (MA_CUENTAS.MedioDePago IS NULL) AND "
          "MA_CUENTAS.MedioDePago <> N'') AND "_s
        + (debit ? u"(MV_ASIENTOS.[DEBE-HABER] = N'D')"_s : u"(MV_ASIENTOS.[DEBE-HABER] = N'H')"_s)
        + (debit ? voucherCondition : QString()) + deskAndUnit;
}

QString padded(const QString& text, int width)
{
    // The final true also cuts longer text, so the result has exactly the given width: ANA padded
    // to 50 gets 47 blanks, and an empty text becomes all blanks.
    return text.leftJustified(width, u' ', true);
}

// Each test starts on the demo data loaded by DemoTest; this class only gives the tests their own
// suite name.
class DemoStatementsTest : public DemoTest {};

// The reads change nothing, so a single copy of the demo data serves the whole table.
TEST_P(DemoStatementsTest, ReadsFindTheirRows)
{
    // CBFP is listed here and is also one of the proforma types below, so the two conditions
    // overlap.
    const QString onlyCollections = u" and mv_asientos.tc IN ('CB','CBCT','CBFP')"_s;
    // This condition and the next one split the vouchers between them: of the 19 movements in May,
    // 16 pass here and 3 pass the other, with none lost or counted twice.
    const QString withoutProformas = u" AND (mv_asientos.tc <> 'CBFP' AND mv_asientos.tc <> 'PGFP')"_s;
    const QString onlyProformas = u" AND (mv_asientos.tc = 'CBFP' OR mv_asientos.tc = 'PGFP')"_s;
    // Desk and unit codes are right-aligned in four characters, so '   2' is matched as it stands,
    // while queries that trim the column compare with plain '2'. Names match in any letter case:
    // 'ana' finds ANA. Dates are day first in conditions and in results. The expected value
    // belongs to the first row only, so where several rows come back the ORDER BY or the data's
    // own order decides which value is compared. The opening debits narrow from 2 rows to 1 once a
    // desk and a unit are given.
    const Read reads[] = {
        // key look-ups
        {"text key, trimmed", u"SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'"_s, 1,
         u"NOMBRE"_s, u"ANA"_s},
        {"key look-up with condition",
         u"SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE NOMBRE='LUIS' AND VERPROFORMA=1"_s, 1, u"NOMBRE"_s,
         u"LUIS"_s},
        {"condition without the right",
         u"SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE NOMBRE='ANA' AND VERPROFORMA=1"_s,
         0,
         {},
         {}},
        {"untrimmed key", u"SELECT * FROM V_TA_CAJAS with(nolock)   WHERE IDCAJAS ='   2'"_s, 1, u"DESCRIPCION"_s,
         u"CAJA NORTE"_s},
        {"value of a key", u"SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ADMIN' "_s, 1,
         u"Administrador"_s, u"1"_s},
        {"trimmed code", u"SELECT TOP 1 * FROM V_TA_Cajas with(nolock)  WHERE LTRIM(RTRIM(IdCajas)) ='1' "_s, 1,
         u"Descripcion"_s, u"CAJA PRINCIPAL"_s},
        {"value with condition",
         u"SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='ANA'  AND SISTEMA = 'OSMIREL'"_s,
         1, u"UNEGOCIO"_s, u"   1"_s},
        {"number key", u"SELECT TOP 1 * FROM MV_ASIENTOS with(nolock)  WHERE [NUMERO ASIENTO] = 17"_s, 1, u"DETALLE"_s,
         u"Cobro a O'Brien"_s},
        {"date key", u"SELECT TOP 1 * FROM MV_ASIENTOS with(nolock)  WHERE FECHA = '06/05/2024' "_s, 1, u"TC"_s,
         u"FC"_s},
        {"largest", u"SELECT MAX(IDARTICULO) AS MAYOR FROM V_MA_ARTICULOS"_s, 1, u"MAYOR"_s, u"B001"_s},
        {"smallest",
         u"SELECT MIN([NUMERO ASIENTO]) AS MENOR FROM MV_ASIENTOS  with(nolock)  WHERE FECHA >= '01/05/2024'"_s, 1,
         u"MENOR"_s, u"3"_s},
        {"account by optional code", u"SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  'caja'"_s, 1,
         u"codigo"_s, u"1.1.01"_s},
        // configuration
        {"setting of a group",
         u"SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'EQU_CYB_Transferencias' AND GRUPO ='DATOS'"_s,
         1, u"Valor"_s, u"TRF"_s},
        {"setting of any group",
         u"SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TimeOut'"_s, 1, u"VALOR"_s,
         u"30"_s},
        {"upper-cased date key",
         u"SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'"_s,
         0,
         {},
         {}},
        {"preload with byte lengths",
         u"SELECT CLAVE, GRUPO, CASE WHEN DATALENGTH(VALOR) > 8000 THEN NULL ELSE VALOR END AS VALOR, CASE WHEN DATALENGTH(VALORAUX) > 8000 THEN NULL ELSE VALORAUX END AS VALORAUX, CASE WHEN DATALENGTH(VALOR) > 8000 OR DATALENGTH(VALORAUX) > 8000 THEN 1 ELSE 0 END AS Excedido, DATALENGTH(VALOR) AS BytesValor, DATALENGTH(VALORAUX) AS BytesValorAux FROM ta_configuracion with(nolock) WHERE CLAVE = 'NOMBRE'"_s,
         1, u"BytesValor"_s, u"19"_s},
        // start-up
        {"user row", u"Select * from ta_usuarios  with(nolock)  where Nombre = 'luis'"_s, 1, u"SISTEMA"_s,
         u"osmirel"_s},
        {"task of the user",
         u"SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ANA ') AND (TA_MENU.Proceso LIKE '%Brenvat%')"_s,
         1, u"Nombre"_s, u"Reportes de Caja"_s},
        {"server date", u"select  getDate() as fecha"_s, 1, {}, {}},
        // filters
        {"unit of the user",
         u"Select unegocio,descripcion from ta_usuarios inner join v_ta_unidadnegocio on unegocio = codigo where nombre = 'ANA'"_s,
         1, u"descripcion"_s, u"CASA CENTRAL"_s},
        {"every unit", u"Select * from v_ta_unidadnegocio order by codigo"_s, 2, u"codigo"_s, u"   1"_s},
        {"desk of the user",
         u"SELECT IDCAJA,DESCRIPCION FROM TA_USUARIOS INNER JOIN V_TA_CAJAS ON IDCAJA = IDCAJAS WHERE NOMBRE = 'LUIS'"_s,
         1, u"DESCRIPCION"_s, u"CAJA NORTE"_s},
        {"desks of a unit", u"Select * from v_ta_cajas WHERE LTRIM(UNIDADNEGOCIO) = '2' order by idcajas"_s, 1,
         u"idcajas"_s, u"   2"_s},
        {"desks without unit", u"Select * from v_ta_cajas WHERE LTRIM(UNIDADNEGOCIO) = '' order by idcajas"_s, 1,
         u"DESCRIPCION"_s, u"CAJA AUXILIAR"_s},
        {"voucher types", u"SELECT CODIGO, DESCRIPCION FROM V_TA_CPTE GROUP BY CODIGO,DESCRIPCION ORDER BY CODIGO"_s, 7,
         u"CODIGO"_s, u"CB"_s},
        {"stored report", u"SELECT * FROM TA_CONFIG_RPTS WHERE CODIGO = '   1' AND PROYECTO = 'BRENVAT'"_s, 1,
         u"Nombre"_s, u"Cobranzas en efectivo y tarjeta"_s},
        {"latest entry", u"SELECT TOP 1 FECHA FROM MV_ASIENTOS ORDER BY FECHA DESC"_s, 1, u"FECHA"_s, u"15/08/2024"_s},
        {"proforma right", u"SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE NOMBRE='ADMIN' AND VERPROFORMA=1"_s, 1,
         u"ADMINCENTRAL"_s, u"True"_s},
        // ledger fill
        {"movements of the month", movements(u"01/05/2024"_s, u"31/05/2024"_s, {}), 19, u"NroComprobante"_s,
         u"000100000110X"_s},
        {"movements, only collections", movements(u"01/05/2024"_s, u"31/05/2024"_s, onlyCollections), 12, {}, {}},
        {"movements without proformas", movements(u"01/05/2024"_s, u"31/05/2024"_s, withoutProformas), 16, {}, {}},
        {"movements, only proformas", movements(u"01/05/2024"_s, u"31/05/2024"_s, onlyProformas), 3, {}, {}},
        {"movements of one day", movements(u"02/05/2024"_s, u"02/05/2024"_s, {}), 2, u"IMPORTE"_s, u"1500.5"_s},
        {"opening debits", openingGroups(true, u"01/05/2024"_s, {}, {}), 2, u"ImporteD"_s, u"10000"_s},
        {"opening debits of a desk and unit",
         openingGroups(true, u"01/05/2024"_s, {}, u" AND IDCajas = '   2' AND unegocio = '   2'"_s), 1,
         u"MedioDePago"_s, u"TJ"_s},
        {"opening credits", openingGroups(false, u"01/05/2024"_s, {}, {}), 0, {}, {}},
        {"opening credits of the month", openingGroups(false, u"01/06/2024"_s, {}, {}), 3, {}, {}},
        {"ledger rows of the session", u"Select * From Aux_Mayores where usuario = '"_s + Session + u"'"_s, 0, {}, {}},
        // form state
        {"form state",
         u"SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM with(nolock) WHERE FORMULARIO = '"_s
             + padded(u"FrmQuillon"_s, 100) + u"' AND USUARIO = '"_s + padded(u"ANA"_s, 50) + u"' ORDER BY ID"_s,
         0,
         {},
         {}},
        {"template list",
         u"select formulario from ta_config_form where formulario like '%@FrmQuillon@%' group by formulario"_s,
         0,
         {},
         {}},
    };
    for (const Read& r : reads) {
        // Adds the row's name to each failure in this pass; the loop would otherwise report the
        // same source line for all of them.
        SCOPED_TRACE(r.name);
        ado::Recordset rs;
        // An error here ends the whole test, so the later reads are not tried; the SQL is printed
        // to show which one failed. The EXPECT checks below let the loop go on.
        ASSERT_NO_THROW(rs.Open(r.sql, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly)) << r.sql.toStdString();
        ASSERT_EQ(rs.State(), ado::adStateOpen);
        // The full count is expected even though the recordset was opened forward-only.
        EXPECT_EQ(rs.RecordCount(), r.rows);
        // The Eof test matters when a query wrongly finds nothing: the count has already failed,
        // and there is no current row to read a value from.
        if (!r.field.isEmpty() && !rs.Eof()) {
            // Values are compared as text, so this also fixes how numbers, dates and flags are
            // written, for example 1500.5 or True.
            EXPECT_EQ(rs(r.field).Value().toText(), r.value);
        }
    }
}

TEST_P(DemoStatementsTest, ChangesTakeEffect)
{
    // The doubled quote in O''Brien stores a single one, and the check has to double it again to
    // find the row. VENCIMIENTO receives an empty text, which a date column turns into 01/01/1900
    // instead of Null or an error; one of the changes below reads exactly that.
    const QString ledgerInsert =
        u"INSERT INTO AUX_MAYORES  (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], [IMPORTE-HABER], FECHA, DETALLE, TC,SUCURSAL,NUMERO,LETRA,NROCOMPROBANTEBANCARIO,SALDO_PERIODO, ORDENDECOMPRA,TIPO_REG, CCosto,VENCIMIENTO,UNEGOCIO)  VALUES ('"_s
        + Session
        + u"','   1','1.1.01','1',1,1500.5,0,'02/05/2024','Cobro a O''Brien','CB','0001','00000110','X','',0,'','EF','1','','   1')"_s;
    // The desk is a real Null here, not an empty text, so only IS NULL can find this row. Currency
    // '2' with the amount 111.1111 also sends four decimals through the insert.
    const QString openingInsert =
        u"INSERT INTO AUX_MAYORES  (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, DETALLE, TIPO_REG, Ccosto, [Saldo_Anterior], Adicional1,UNEGOCIO )  VALUES ('"_s
        + Session + u"',NULL,'1.1.01','2',1,'Saldo Anterior','EF','0',111.1111,100000,'   1')"_s;
    // One bracketed list of seven values, in the order of the column list it is joined to. Each
    // name is padded to a fixed width, as the program saves it, and the user is 50 blanks. The
    // deletes below give the form without padding, the user as '' and the control in capitals, so
    // they remove the row only if trailing blanks and letter case are ignored in comparisons.
    const QString formRow = u"('"_s + padded(u"FrmQuillon@FrmQuillon@Mes"_s, 100) + u"','"_s + padded({}, 50) + u"','"_s
        + padded(u"CheckBox"_s, 50) + u"','"_s + padded(u"chkresumido"_s, 50) + u"','"_s + padded(u"Value"_s, 50)
        + u"','"_s + padded({}, 50) + u"','1')"_s;
    // Several checks depend on a new database: ID = 1 is the first row inserted, and a COUNT
    // without a condition sees only what the statements left. In the base id case the first
    // statement stores 7, the second finds the key and stores nothing, and the update writes 9, so
    // the result is 1/9: one row, last value. The template case inserts two equal rows with one
    // VALUES list, and a single delete must remove both. A two-digit year is accepted as well:
    // 17/05/24 reads back as 17/05/2024.
    const Change changes[] = {
        {"ledger delete without FROM",
         {ledgerInsert, u"DELETE AUX_MAYORES WHERE USUARIO = '"_s + Session + u"'"_s},
         u"SELECT COUNT(*) FROM AUX_MAYORES"_s,
         u"0"_s},
        {"ledger movement row",
         {ledgerInsert},
         u"SELECT FECHA FROM AUX_MAYORES WHERE DETALLE = 'Cobro a O''Brien'"_s,
         u"02/05/2024"_s},
        {"empty date is the base date", {ledgerInsert}, u"SELECT VENCIMIENTO FROM AUX_MAYORES"_s, u"01/01/1900"_s},
        {"opening row with a Null desk",
         {openingInsert},
         u"Select * From Aux_Mayores where usuario = '"_s + Session
             + u"' AND CUENTA = '1.1.01' AND MONEDA = '2' AND IDCAJAS IS NULL "_s,
         u"1"_s},
        {"batch of one statement",
         {u"BEGIN TRANSACTION \r\r\rINSERT INTO Control_Acceso (Maquina,Usuario,Formulario) VALUES ('PC1','ANA','X')\r"_s,
          u"COMMIT TRANSACTION"_s},
         u"SELECT Usuario FROM CONTROL_ACCESO WHERE Maquina = 'pc1'"_s,
         u"ANA"_s},
        {"entry row and exit stamp",
         {u"INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES ('PC1','ANA','BRENVAT','REPORTES DE CAJA','17/05/24 09:15','ana')"_s,
          u"UPDATE CONTROL_ACCESO  SET EGRESO = '17/05/24 18:30' WHERE EGRESO IS NULL AND  ID = 1"_s},
         u"SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = 1"_s,
         u"17/05/2024 18:30:00"_s},
        {"update with two blanks before WHERE",
         {u"INSERT INTO Control_Acceso (Maquina,Usuario) VALUES ('PC1','ANA')"_s,
          u"UPDATE Control_Acceso SET Tarea = 'x'  WHERE ID = 1"_s},
         u"SELECT Tarea FROM CONTROL_ACCESO"_s,
         u"x"_s},
        {"action row through the view",
         {u" INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER,Proceso,ProcesoLote,Cuenta) VALUES ('','',0,'A','17/05/2024 10:22:05','ANA','PC1','Intento de inicio de sesion fallido','"_s
          + padded(u"Brenvat "_s, 255) + u"','','')"_s},
         u"SELECT FECHAHORA FROM MV_CPTEACCIONES"_s,
         u"17/05/2024 10:22:05"_s},
        {"new cash desk through the view",
         {u"INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   4','CAJA 4')"_s},
         u"SELECT DESCRIPCION FROM TA_CAJAS WHERE IDCAJAS = '   4 '"_s,
         u"CAJA 4"_s},
        {"base id written once",
         {u"IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'KORVACORE_IDBASE') INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'KORVACORE_IDBASE', '7')"_s,
          u"IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'KORVACORE_IDBASE') INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'KORVACORE_IDBASE', '8')"_s,
          u"UPDATE TA_CONFIGURACION SET VALOR = '9' WHERE CLAVE = 'KORVACORE_IDBASE'"_s},
         u"SELECT COUNT(*) || '/' || MAX(VALOR) FROM TA_CONFIGURACION WHERE CLAVE = 'KORVACORE_IDBASE'"_s,
         u"1/9"_s},
        {"template save and delete",
         {u"INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES "_s
              + formRow + u","_s + formRow,
          u"Delete ta_config_form where formulario = 'FrmQuillon@FrmQuillon@Mes'"_s},
         u"SELECT COUNT(*) FROM TA_CONFIG_FORM"_s,
         u"0"_s},
        {"form state delete of one control",
         {u"INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES "_s
              + formRow,
          u"DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'FrmQuillon@FrmQuillon@Mes' AND USUARIO= '' and Nombre = 'CHKRESUMIDO'"_s},
         u"SELECT COUNT(*) FROM TA_CONFIG_FORM"_s,
         u"0"_s},
        {"field added by ALTER TABLE",
         {u"ALTER TABLE dbo.TA_USUARIOS ADD EMAIL varchar(60)  Null  CONSTRAINT DF_TA_USUARIOS_EMAIL DEFAULT ('-')"_s},
         u"SELECT EMAIL FROM TA_USUARIOS WHERE NOMBRE = 'ANA'"_s,
         u"-"_s},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Replaces the copy that SetUp loaded, and the previous change's data with it. Without a
        // new copy, identities would not start at 1 again and the counts would include older rows.
        openFreshDemo();
        // The order matters, since later statements update or delete what the earlier ones wrote.
        // A statement that throws ends the test, as the check after it would prove nothing.
        for (const QString& sql : c.statements)
            ASSERT_NO_THROW(cnn.Execute(sql)) << sql.toStdString();
        // Only the first value counts: a SELECT * check therefore compares the first column of the
        // first row, which is 1 for the opening row with a Null desk.
        EXPECT_EQ(scalar(c.check), c.expected);
    }
}

BRENVAT_ALL_BACKENDS(DemoStatementsTest);

} // namespace
