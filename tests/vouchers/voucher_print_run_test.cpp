/*
 * Checks a whole voucher print run: which vouchers it selects, the header and footer rows around
 * each, the amount in words and the payment text on every row, and what becomes of rows already
 * there. Most tests set up the parameters of a run, start it, and read the station's rows back in
 * ID order, which is the order of printing. The failure tests first do a clean run to find the
 * position of a statement in the connection's log, then repeat the run with a fault at that
 * position. The title block and the logo position are tested by calling their steps directly.
 */
#include "print_run_fixture.h"

#include "vouchers/print_row_writer.h"
#include "vouchers/voucher_steps.h"

#include "platform/ado/constants.h"
#include "state/session_state.h"

using namespace Qt::StringLiterals;

namespace {

// Apostrophes and an ampersand are part of the data on purpose: the header must reach the print
// rows unchanged.
const QString EncabezadoFcB = u"Cliente: O'Brien & Hijos - entrega en 'depósito' norte"_s;
const QString FormaDePagoUn1 = u"Contado o transferencia a la cuenta 0011-2233"_s;

// Header and footer rows both have an empty TIPO. What tells them apart is PIEDEPAGINA, empty on
// the header row and filled on the footer row, together with their place as first and last.
TEST_P(PrintRunTest, VoucherWithHeaderAndFooterGetsItsFrameAndTheSameValuesOnEveryRow)
{
    Llamada l = comprobante(u"FC"_s, u"000100000101B"_s);
    // The run writes the trimmed code back into its TC parameter.
    l.TC = u" FC "_s;
    l.run();
    EXPECT_EQ(l.TC, u"FC"_s) << "the code form comes back";

    const std::vector<Fila> rows = filasDeEstacion();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().tipo, u""_s);
    EXPECT_EQ(rows.front().pie, u""_s) << "the header row comes first";
    EXPECT_EQ(rows.back().tipo, u""_s);
    EXPECT_EQ(rows.back().pie, u"Gracias por su compra"_s) << "the footer row comes last";
    for (const Fila& f : rows) {
        EXPECT_EQ(f.usuario, Estacion);
        EXPECT_EQ(f.tc, u"FC"_s);
        EXPECT_EQ(f.idComprobante, u"000100000101B"_s);
        EXPECT_EQ(f.encabezado, EncabezadoFcB) << "apostrophes and all";
        EXPECT_EQ(f.letras, u" un mil doscientos treinta y cuatro Pesos con 50/100"_s);
        // The payment text is filled with blanks to 250 characters, so its content is compared
        // after trimming.
        EXPECT_EQ(f.formaDePago.size(), 250);
        EXPECT_EQ(f.formaDePago.trimmed(), FormaDePagoUn1);
    }
    EXPECT_EQ(registroDeErrores(), u""_s);
}

TEST_P(PrintRunTest, VoucherWithoutObservationsHasAPointAsHeaderAndNoFooter)
{
    comprobante(u"FC"_s, u"000100000102A"_s).run();
    const std::vector<Fila> rows = filasDeEstacion();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().tipo, u""_s);
    for (const Fila& f : rows) {
        EXPECT_EQ(f.encabezado, u"."_s);
        // The header row has an empty TIPO as well, so the check covers it too: no row of this
        // kind may carry a footer text.
        if (f.tipo.isEmpty()) {
            EXPECT_EQ(f.pie, u""_s) << "no footer row";
        }
        EXPECT_EQ(f.letras, u" veinticuatro mil doscientos Pesos con 00/100"_s);
    }
}

// Which vouchers a run takes, as the rows it leaves show them.
TEST_P(PrintRunTest, SelectionTakesTheListedOrTheRangeOfVouchers)
{
    // tcBack is what TC must hold after the run; vouchers lists the expected "TC ID" pairs in
    // sorted order, since comprobantesDeEstacion sorts them.
    struct Case {
        const char* name;
        Llamada llamada;
        QString tcBack;
        QStringList vouchers;
    };
    // TC keeps its default of FC, and the id list alone decides the voucher.
    Llamada porId;
    porId.ListaId = u"101"_s;
    Llamada todoVarios;
    todoVarios.TC = u"todo"_s;
    todoVarios.ListaId = u"106, 101"_s;
    Llamada todoUno;
    todoUno.TC = u"Todo"_s;
    todoUno.ListaId = u"106"_s;
    Llamada codigos;
    codigos.ListaIdComprobante = u"'000100000102A', '000100000101B'"_s;
    // No end is given and the complement is cleared, which must still select this one voucher and
    // not everything after it.
    Llamada primero = comprobante(u"FC"_s, u"000100000101B"_s);
    primero.ComplementoDesde.clear();
    Llamada rango = comprobante(u"FC"_s, u"000100000101B"_s);
    rango.SucursalHasta = u"0001"_s;
    rango.NumeroHasta = u"00000102"_s;
    rango.LetraHasta = u"A"_s;
    // With both the start and the complement blank there is no lower limit either, so every FC
    // voucher of each branch is taken.
    Llamada todosDelTipo;
    todosDelTipo.SucursalDesde.clear();
    todosDelTipo.ComplementoDesde.clear();
    const Case cases[] = {
        {"one id of the type", porId, u"FC"_s, {u"FC 000100000101B"_s}},
        {"Todo with several ids: each voucher with its own type",
         todoVarios,
         u"PG"_s,
         {u"FC 000100000101B"_s, u"PG 000100000007X"_s}},
        {"Todo with one id gives its type back", todoUno, u"PG"_s, {u"PG 000100000007X"_s}},
        {"voucher ids", codigos, u"FC"_s, {u"FC 000100000101B"_s, u"FC 000100000102A"_s}},
        {"range without its end: the first voucher alone", primero, u"FC"_s, {u"FC 000100000101B"_s}},
        {"range", rango, u"FC"_s, {u"FC 000100000101B"_s, u"FC 000100000102A"_s}},
        {"neither end: every voucher of the type",
         todosDelTipo,
         u"FC"_s,
         {u"FC 000100000101B"_s, u"FC 000100000102A"_s, u"FC 000100000103B"_s, u"FC 000100000106A"_s,
          u"FC 000100000107A"_s, u"FC 000100002000B"_s, u"FC 000100002001B"_s, u"FC 000200000201B"_s,
          u"FC 000200000202B"_s, u"FC 000300002002B"_s}},
    };
    // A copy, because run writes into the parameters and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.llamada.run();
        EXPECT_EQ(c.llamada.TC, c.tcBack);
        EXPECT_EQ(comprobantesDeEstacion(), c.vouchers);
    }
    EXPECT_EQ(registroDeErrores(), u""_s);
}

// A list is checked before it is used in any statement. The table x is there to be counted
// afterwards: the first list carries a DROP for it, and the count works only if that text was
// never executed.
TEST_P(PrintRunTest, ListsThatAreNotListsAreRefusedBeforeAnyRowIsTouched)
{
    comprobante(u"FC"_s, u"000100000101B"_s).run();
    const std::size_t before = filasDeEstacion().size();
    execute(u"CREATE TABLE x (a int)"_s);
    Llamada ids;
    ids.ListaId = u"1,2;DROP TABLE x"_s;
    ids.run();
    Llamada todo;
    todo.TC = u"Todo"_s;
    todo.ListaId = u"101) OR (1=1"_s;
    todo.run();
    Llamada codigos;
    codigos.ListaIdComprobante = u"'000100000101B'); DELETE AUX_MV_CPTE; --"_s;
    codigos.run();

    // The refusal has to come before the step that clears the station's rows, so the rows of the
    // earlier run are all still present.
    EXPECT_EQ(filasDeEstacion().size(), before) << "nothing deleted";
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM x"_s).toInt64(), 0) << "the table is still there";
    const QString log = registroDeErrores();
    // Two runs gave a bad list of ids and one a bad list of codes; each kind has its own message.
    EXPECT_EQ(log.count(u"La lista de comprobantes no es una lista de números"_s), 2) << log.toStdString();
    EXPECT_EQ(log.count(u"La lista de comprobantes no es una lista de códigos"_s), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(u"Rutina: - GeneraAuxiliarComprobantes"_s)) << log.toStdString();
}

TEST_P(PrintRunTest, EarlierRowsOfThisStationGoUnlessKeptAndOtherStationsAreNeverTouched)
{
    // Three rows to tell apart: another station's row for the very voucher to be printed, a
    // receipt row of this station, and a row of this station for a different invoice.
    execute(u"INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, ENCABEZADO) VALUES "
            "('CAJA02|OTRO', 'FC', '000100000101B', 0, '', 'de la otra caja'), "
            "('CAJA01|OPERADOR', 'CB', '000100000120X', 0, '1', NULL), "
            "('CAJA01|OPERADOR', 'FC', '000100000102A', 0, '', 'anterior')"_s);

    Llamada conserva = comprobante(u"FC"_s, u"000100000101B"_s);
    conserva.ConservaFilas = true;
    conserva.run();
    EXPECT_EQ(comprobantesDeEstacion(),
              (QStringList{u"CB 000100000120X"_s, u"FC 000100000101B"_s, u"FC 000100000102A"_s}));

    // Without ConservaFilas the run clears all rows of the station, whatever their type or
    // voucher.
    comprobante(u"FC"_s, u"000100000101B"_s).run();
    EXPECT_EQ(comprobantesDeEstacion(), QStringList{u"FC 000100000101B"_s}) << "the receipt rows went too";

    // This row has the same voucher as the runs above. Its words and payment text stay empty, so
    // the updates that fill them must also be limited by station and not by voucher alone.
    const std::vector<Fila> otra = filas(u"USUARIO = 'CAJA02|OTRO'"_s);
    ASSERT_EQ(otra.size(), 1u);
    EXPECT_EQ(otra[0].encabezado, u"de la otra caja"_s);
    EXPECT_EQ(otra[0].letras, u""_s);
    EXPECT_EQ(otra[0].formaDePago, u""_s);

    Llamada ninguno = comprobante(u"FC"_s, u"000900000001B"_s);
    ninguno.run();
    EXPECT_TRUE(filasDeEstacion().empty()) << "a selection that matches nothing still clears the station";
}

// A run with IdTarea writes no header or footer, but the closing updates still apply to every row
// of the voucher, the kept one included.
TEST_P(PrintRunTest, TaskRunWritesNoFrameButStillTheWordsAndThePaymentText)
{
    execute(u"INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA1) VALUES "
            "('CAJA01|OPERADOR', 'OT', '000100000050X', 0, 'TA', 'tarea')"_s);
    Llamada l = comprobante(u"OT"_s, u"000100000050X"_s);
    l.IdTarea = u"  7"_s;
    l.ConservaFilas = true;
    l.run();
    const std::vector<Fila> rows = filasDeEstacion();
    // The kept row plus a title block of three, the default of FilasTitulo. The title is in the
    // middle of the block, which makes it rows[2].
    ASSERT_EQ(rows.size(), 4u) << "no header or footer row: the kept row and the task's title block";
    EXPECT_EQ(rows[0].tipo, u"TA"_s);
    EXPECT_EQ(rows[2].seccion, u"Detalles de Tareas a Realizar"_s);
    for (const Fila& f : rows) {
        EXPECT_TRUE(f.encabezadoNulo);
        EXPECT_EQ(f.letras, u" ocho mil Pesos con 00/100"_s);
        EXPECT_EQ(f.formaDePago, QString(250, u' ')) << "unit 2 has no payment text";
    }
}

// The currency name stands between two fixed blanks. When its record is gone the name is empty and
// both blanks remain, giving "cincuenta  con"; the run does not fail.
TEST_P(PrintRunTest, ForeignCurrencyTakesItsNameAndAMissingOneLeavesTwoBlanks)
{
    comprobante(u"PG"_s, u"000100000007X"_s).run();
    ASSERT_EQ(filasDeEstacion().size(), 1u);
    EXPECT_EQ(filasDeEstacion()[0].letras, u" ciento cincuenta Dolares con 25/100"_s);

    execute(u"DELETE FROM TA_MONEDAS WHERE CODIGO = '   2'"_s);
    comprobante(u"PG"_s, u"000100000007X"_s).run();
    EXPECT_EQ(filasDeEstacion()[0].letras, u" ciento cincuenta  con 25/100"_s);
}

// Half of FilasTitulo, rounded down, goes before the title and the rest after it: 4 gives two
// fillers, the title and one filler, 2 gives one filler and the title. With 0 the title is still
// written.
TEST_P(PrintRunTest, TitleBlockPutsTheTitleInTheMiddle)
{
    struct Case {
        std::int16_t filas;
        QStringList tipos;
    };
    const Case cases[] = {{0, {u"M"_s}},
                          {1, {u"M"_s}},
                          {2, {u"3"_s, u"M"_s}},
                          {3, {u"3"_s, u"M"_s, u"3"_s}},
                          {4, {u"3"_s, u"3"_s, u"M"_s, u"3"_s}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filas);
        // The step is called directly, without the run that would clear earlier rows, so each case
        // empties the table first.
        execute(u"DELETE FROM AUX_MV_CPTE"_s);
        vouchers::PrintRowWriter escritor(u"Prueba"_s);
        vouchers::CorridaComprobantes corrida(escritor);
        corrida.Fila = {Estacion, u"FC"_s, u"000100000101B"_s, 0};
        corrida.FilasTitulo = c.filas;
        corrida.TituloSeccion = u"ARTÍCULOS"_s;
        vouchers::InsertaTituloSeccion(corrida);
        escritor.Termina();
        QStringList tipos;
        for (const Fila& f : filasDeEstacion()) {
            tipos << f.tipo;
            // Filler rows leave the section text empty; only the title row carries it.
            EXPECT_EQ(f.seccion, f.tipo == u"M" ? u"ARTÍCULOS"_s : u""_s);
        }
        EXPECT_EQ(tipos, c.tipos);
    }
}

// An insert that fails costs its own row and nothing more. The rows that are left must still get
// the header, the words and the payment text.
TEST_P(PrintRunTest, AFailingInsertLeavesThatRowOutAndTheRestWritten)
{
    DB_Dll& db = ModGlobal::gDB();
    db.gCnn->statementLog().setEnabled(true);
    comprobante(u"FC"_s, u"000100000101B"_s).run();
    const long footer = llamadas({u"INSERT"_s, u"PieDePagina"_s});
    // The footer is never the first call, and -1 would mean that it was not found.
    ASSERT_GT(footer, 0);
    db.gCnn->statementLog().clear();

    // The second run issues the same statements as the first, so the position found there hits the
    // footer insert.
    db.gCnn->faultInjector().failAfter(static_cast<int>(footer), 1, 2627, u"Violation of PRIMARY KEY constraint."_s);
    comprobante(u"FC"_s, u"000100000101B"_s).run();
    const std::vector<Fila> rows = filasDeEstacion();
    ASSERT_FALSE(rows.empty());
    for (const Fila& f : rows) {
        EXPECT_NE(f.pie, u"Gracias por su compra"_s) << "the footer row is missing";
        EXPECT_EQ(f.encabezado, EncabezadoFcB);
        EXPECT_EQ(f.letras, u" un mil doscientos treinta y cuatro Pesos con 50/100"_s);
        EXPECT_EQ(f.formaDePago.trimmed(), FormaDePagoUn1);
    }
    EXPECT_TRUE(registroDeErrores().contains(u"Violation of PRIMARY KEY constraint."_s));
}

// Unlike a single failing insert, a lost connection must undo the whole run, including the
// deletion of the station's earlier rows. The connection is dropped at a read, at an insert and at
// an update of the second voucher, when the first one has already been written.
TEST_P(PrintRunTest, ALostConnectionMidRunLeavesThePreviousRows)
{
    Llamada todos;
    todos.SucursalDesde.clear();
    DB_Dll& db = ModGlobal::gDB();
    db.gCnn->statementLog().setEnabled(true);
    todos.run();
    EXPECT_EQ(comprobantesDeEstacion().size(), 10u);
    const std::vector<QStringList> lostAt = {
        {u"SELECT"_s, u"000100000102A"_s}, // a read of the second voucher
        {u"INSERT"_s, u"000100000102A"_s}, // its header row
        {u"UPDATE"_s, u"000100000102A"_s}, // its words
    };
    for (const QStringList& at : lostAt) {
        SCOPED_TRACE(at.join(u' ').toStdString());
        db.gCnn->statementLog().clear();
        // A full run is measured again in each pass, with the log cleared just before, so that the
        // position counts from the first call of the run.
        todos.run();
        const long call = llamadas(at);
        ASSERT_GT(call, 0);
        // Leaves a single known row of another type as the state that the failed run has to give
        // back.
        comprobante(u"PG"_s, u"000100000007X"_s).run();
        const std::vector<Fila> before = filasDeEstacion();
        ASSERT_EQ(before.size(), 1u);

        db.gCnn->faultInjector().failAfter(static_cast<int>(call), 1, ado::nativeLostConnection);
        todos.run();
        const std::vector<Fila> after = filasDeEstacion();
        ASSERT_EQ(after.size(), 1u);
        // The same ID shows that it is the original row, restored and not written anew.
        EXPECT_EQ(after[0].id, before[0].id);
        EXPECT_EQ(after[0].letras, before[0].letras);
        // Shows that the planned fault was really used up by the run.
        EXPECT_EQ(db.gCnn->faultInjector().remaining(), 0);
    }
}

// The key is built from 62 characters and cut to 50, ending in "OPERADORA_DEL". The rows must be
// found under exactly that text, so a shorter cut anywhere in the run would make this search come
// back empty.
TEST_P(PrintRunTest, LongStationNameFindsItsRows)
{
    const QString longName = (u"TERMINAL-DE-CAJA-DEL-SALON-PRINCIPAL|"_s + u"OPERADORA_DEL_TURNO_TARDE"_s).left(50);
    ModGlobal::gPcUsuario = longName;
    comprobante(u"FC"_s, u"000100000101B"_s).run();
    // filasDeEstacion cannot serve here, as it looks for the fixture's fixed station key.
    const std::vector<Fila> rows = filas(u"USUARIO = '"_s + longName
                                         + u"' AND TC = 'FC' AND IDCOMPROBANTE = "
                                           "'000100000101B' AND IDCOMPLEMENTO = 0"_s);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].usuario, longName);
}

// Two settings work together. The one of the type's family decides whether there is a logo at all:
// proformas answer "NO" even when the left-hand setting is "SI". If there is one, the left-hand
// setting chooses between "IZ" and "CE".
TEST_P(PrintRunTest, LogoPositionFollowsTheSettingOfTheTypesFamily)
{
    // The values also cover lower-case type codes, a setting written "si " with a blank after it,
    // which counts as yes, and an empty type, which gives "NO".
    struct Case {
        QString tipo;
        QString izquierda;
        QString posicion;
    };
    // Demo: invoices and notes "SI", proformas "NO", other types "SI".
    const Case cases[] = {
        {u"FC"_s, u"NO"_s, u"CE"_s},   {u"fce"_s, u"NO"_s, u"CE"_s}, {u"NC"_s, u"si "_s, u"IZ"_s},
        {u"NCFP"_s, u"SI"_s, u"NO"_s}, {u"OT"_s, u"SI"_s, u"IZ"_s},  {u"PG"_s, u"NO"_s, u"CE"_s},
        {u""_s, u"SI"_s, u"NO"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo.toStdString());
        execute(u"UPDATE TA_CONFIGURACION SET VALOR = '"_s + c.izquierda
                + u"' WHERE CLAVE = 'FORMULARIOS_LOGO_IZQUIERDA'"_s);
        EXPECT_EQ(vouchers::MuestraLogo(c.tipo), c.posicion);
    }
}

// Runs every test above once on each of the two back ends.
BRENVAT_PRINT_RUN_BACKENDS(PrintRunTest);

} // namespace
