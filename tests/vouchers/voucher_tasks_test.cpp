/*
 * Runs the print sections for tasks and for other concepts against a database and compares the
 * rows they leave in AUX_MV_CPTE with golden rows. The table-driven tests hand their cases to one
 * shared loop, which resets the settings, builds the call, lets the case adjust either, runs it
 * and reads the rows back as text. Small builders produce golden rows in the order of the selected
 * columns, so a builder and its column list must change together. The last test uses a trigger to
 * mix foreign rows in between the run's own inserts.
 */
#include "section_fixture.h"

#include "session/config_store.h"
#include "state/most_used_settings.h"

#include "platform/ado/connection.h"

#include "core/format_locale.h"
#include "core/text.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A budget whose type is written with blanks around it, with one task line that has no time and no rate and
// one whose additional description is rich text in capitals.
const QString Fixture = uR"(
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO,
                     MONEDA, CONDICIONIVA) VALUES
    (3001, 'PR', '0001', '00000060', 'X', '2024-07-22', '1.3.01', 100, '   1', '   1', 0, '   1', 'CF');
INSERT INTO V_MV_CPTETAREAS (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, DESCRIPCIONADICIONAL, HORAS,
                             VALORHORA, TOTAL, VALORHORA_S_IVA) VALUES
    (3011, 'PR', '000100000060X', 0, 'T5', 'Visita', '', NULL, NULL, NULL, NULL),
    (3012, 'PR', '000100000060X', 0, 'T6', 'Presupuesto', '{\RTF1\FBIDIS Valido por 15 d\EDas}', 90, 100, 150, 82.64);
)"_s;

// The two leading blanks are deliberate: the text must still be taken for rich text, and the
// golden row expects it stored with the blanks and the markup intact.
const QString RtfT1 =
    uR"(  {\rtf1\ansi\deff0 Se reemplazo el cable y se calibro con pesas patron.\par Proxima revision en 6 meses.})"_s;
// Opens like rich text and holds a line break, but as a work-log entry it is expected whole in one
// ordinary row, with its hours beside it.
const QString Ajuste = u"{\\rtf1\\ansi Ajuste de nivel\r\n El cliente pidio revisar el visor"_s;
const QString Prueba = u"{\\rtf1\\ansi Prueba de carga\r\n Marca 10 kg con la pesa d'origen"_s;
const QString ARealizar = u"Detalles de Tareas a Realizar"_s;
const QString Realizadas = u"Detalles de Tareas Realizadas"_s;
const QString OtrosConceptos = u"Otros Conceptos - Observaciones - Comentarios"_s;
const QString Nulo = u"NULL"_s;
// Hidden hours are stored as six blanks, neither Null nor an empty text, so the comparison tells
// the three apart.
const QString Oculto = u"      "_s;

// Declared ahead because Case names the fixture class in its callback, while the class itself
// takes a vector of Case.
class VoucherTasksTest;

struct Case {
    const char* name;
    QString tc;
    QString id;
    // Expected rows in print order, title first. An empty list means that the section must write
    // nothing at all, not even its title.
    std::vector<QStringList> filas;
    // Optional last adjustment, called after the settings were reset and the call was built, and
    // before the run. It may change settings, data or the call; when null the voucher runs as it
    // is.
    std::function<void(VoucherTasksTest&, SectionRunTest::Llamada&)> prepara = nullptr;
};

void comparaFilas(const std::vector<QStringList>& filas, const std::vector<QStringList>& esperadas)
{
    // A fatal assertion in a helper leaves only the helper. It keeps the loop below from indexing
    // past the shorter list, and the caller still goes on to its next case.
    ASSERT_EQ(filas.size(), esperadas.size());
    for (std::size_t i = 0; i < filas.size(); ++i)
        EXPECT_EQ(filas[i].join(u" | "_s).toStdString(), esperadas[i].join(u" | "_s).toStdString()) << "row " << i;
}

class VoucherTasksTest : public SectionRunTest {
public:
    VoucherTasksTest() : SectionRunTest(Fixture) {}

protected:
    // Runs each case on its voucher after `inicial`, under a decimal comma, and compares the rows of the kind
    // `tipo` and the titles that begin with `titulos` with the case's golden rows.
    void corre(const std::vector<Case>& cases, const QString& tipo, const QString& titulos, const QStringList& columnas,
               const std::function<void()>& inicial)
    {
        // Amounts must follow this locale, as in 12000,00, with no group separator in the golden
        // rows. The scoped object keeps it in force until the method returns.
        core::FormatLocale coma;
        coma.decimal = u',';
        coma.group = u'.';
        const core::ScopedFormatLocale regional(coma);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Settings and globals outlive a case, so they are put back before each one. Without
            // this, a case that shows the hours would change the outcome of those after it.
            inicial();
            Llamada l = comprobante(c.tc, c.id);
            if (c.prepara)
                c.prepara(*this, l);
            l.run();
            // The rows are looked up by the type and id of the case, not by those in the call. A
            // case that runs with " PR " or "ot" therefore also proves that its rows are stored
            // under PR or OT.
            comparaFilas(filasDe(c.tc, c.id, tipo, titulos, columnas), c.filas);
        }
        EXPECT_EQ(registroDeErrores(), u""_s);
    }

    // The rows of the kind and the section titles that match, of the voucher, in print order: TIPO, SECCION and
    // the given columns, exactly as stored (Null as "NULL").
    std::vector<QStringList> filasDe(const QString& tc, const QString& id, const QString& tipo, const QString& titulos,
                                     const QStringList& columnas, const QString& otraCondicion = u"1 = 1"_s)
    {
        // Titles are matched by prefix, so that "Detalles" finds both task titles and a wrong one
        // shows up as a difference instead of a missing row. ORDER BY ID gives the order of
        // insertion that the golden rows rely on.
        ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
            u"SELECT TIPO, SECCION, "_s + columnas.join(u", "_s) + u" FROM AUX_MV_CPTE WHERE USUARIO = '"_s + Estacion
            + u"' AND TC = '"_s + tc + u"' AND IDCOMPROBANTE = '"_s + id + u"' AND (TIPO = '"_s + tipo
            + u"' OR (TIPO = 'M' AND SECCION LIKE '"_s + titulos + u"%')) AND "_s + otraCondicion + u" ORDER BY ID"_s);
        std::vector<QStringList> out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (long i = 0; i < rs.Fields().Count(); ++i) {
                const core::Variant v = rs(i).Value();
                fila << (v.isNull() ? Nulo : v.toText());
            }
            out.push_back(fila);
        }
        return out;
    }
};

// A title row: SECCION holds the title, the line columns are not set.
QStringList titulo(const QString& texto, int columnas)
{
    QStringList fila{u"M"_s, texto};
    for (int i = 0; i < columnas; ++i)
        fila << Nulo;
    return fila;
}

// A task or work-log row: code, text, one blank, hours and the three amounts.
QStringList ta(const QString& codigo, const QString& texto, const QString& horas, const QString& valorHora,
               const QString& total, const QString& sinIva, const QString& blanco = u" "_s)
{
    // Nine cells: TIPO, a Null SECCION, then COLUMNA1 to COLUMNA7. The last amount is the hourly
    // rate without VAT, not the total without VAT: both work-order tasks have 9917,36 there though
    // their totals are 25000,00 and 6000,00.
    return {u"TA"_s, Nulo, codigo, texto, blanco, horas, valorHora, total, sinIva};
}

QStringList rtf(const QString& codigo, const QString& texto)
{
    // A rich-text row repeats the code of its task but has plain "0" in place of hours and
    // amounts, and an empty COLUMNA3 where a task row has one blank.
    return ta(codigo, texto, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u""_s);
}

QStringList entrada(const QString& texto, const QString& horas)
{
    // Work-log rows carry hours but no money: their amounts are the bare text "0", unlike the
    // "0,00" of a task line without a rate.
    return ta(u"T3"_s, texto, horas, u"0"_s, u"0"_s, u"0"_s);
}

// Has the signature of Case::prepara, so it can serve as the callback itself or be called first by
// a lambda that changes more.
void muestraHoras(VoucherTasksTest& t, VoucherTasksTest::Llamada&)
{
    t.setting(u"NoMostrarImportesEnOT"_s, u"NO"_s);
}

// Every task and work-log case on the demo vouchers: each golden row is TIPO, SECCION and COLUMNA1 to COLUMNA7.
TEST_P(VoucherTasksTest, TaskSectionWritesItsGoldenRows)
{
    // The id joins branch, number and letter, as in the added budget, where 0001, 00000060 and X
    // make 000100000060X.
    const QString ot = u"000100000050X"_s;
    const QString t2 = u"Limpieza del plato d'acero"_s;
    // Times are stored in minutes: the budget line with 90 must print 01:30. For T1, 02:05 is 125
    // minutes, and 12000 * 125 / 60 gives its total of 25000,00.
    const std::vector<Case> cases = {
        {"work order with hours hidden: the money stays, the rich text gets its own row",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7),
          ta(u"T1"_s, u"Calibracion de la celda de carga"_s, Oculto, u"12000,00"_s, u"25000,00"_s, u"9917,36"_s),
          rtf(u"T1"_s, RtfT1), ta(u"T2"_s, t2, Oculto, u"12000,00"_s, u"6000,00"_s, u"9917,36"_s)}},
        {"hours shown with the default separator",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7),
          ta(u"T1"_s, u"Calibracion de la celda de carga"_s, u"02:05"_s, u"12000,00"_s, u"25000,00"_s, u"9917,36"_s),
          rtf(u"T1"_s, RtfT1), ta(u"T2"_s, t2, u"00:30"_s, u"12000,00"_s, u"6000,00"_s, u"9917,36"_s)},
         muestraHoras},
        {"hours as decimal hours with the separator \".\"",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7),
          ta(u"T1"_s, u"Calibracion de la celda de carga"_s, u"2.08"_s, u"12000,00"_s, u"25000,00"_s, u"9917,36"_s),
          rtf(u"T1"_s, RtfT1), ta(u"T2"_s, t2, u".50"_s, u"12000,00"_s, u"6000,00"_s, u"9917,36"_s)},
         [](VoucherTasksTest& t, VoucherTasksTest::Llamada& l) {
             // The reset hides the hours of work orders, so they must be shown first or the
             // separator would have no visible effect.
             muestraHoras(t, l);
             // With a dot the time turns into decimal hours: 125 / 60 gives 2.08, and half an hour
             // gives .50 without a leading zero. The dot is kept although the locale has a decimal
             // comma.
             t.setting(u"SeparadorHora"_s, u"."_s);
         }},
        {"a work order's type in lower case still hides its hours",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7),
          ta(u"T1"_s, u"Calibracion de la celda de carga"_s, Oculto, u"12000,00"_s, u"25000,00"_s, u"9917,36"_s),
          rtf(u"T1"_s, RtfT1), ta(u"T2"_s, t2, Oculto, u"12000,00"_s, u"6000,00"_s, u"9917,36"_s)},
         [](VoucherTasksTest&, VoucherTasksTest::Llamada& l) { l.TC = u"ot"_s; }},
        {"one task with a line: that line alone, never its work log",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7),
          ta(u"T1"_s, u"Calibracion de la celda de carga"_s, u"02:05"_s, u"12000,00"_s, u"25000,00"_s, u"9917,36"_s),
          rtf(u"T1"_s, RtfT1)},
         [](VoucherTasksTest& t, VoucherTasksTest::Llamada& l) {
             muestraHoras(t, l);
             // T1 has a line of its own, so the run is limited to that line and its rich text, and
             // T2 must not appear.
             l.IdTarea = u"T1"_s;
         }},
        {"one task without a line: its work log, an apostrophe entry whole",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7), entrada(u"Diagnostico"_s, u"00:45"_s), entrada(Ajuste, u"00:20"_s),
          entrada(Prueba, u"02:05"_s)},
         [](VoucherTasksTest& t, VoucherTasksTest::Llamada& l) {
             muestraHoras(t, l);
             // T3 has no line on this voucher, which makes the run fall back to its three work-log
             // entries. They print under the same title as task lines.
             l.IdTarea = u"T3"_s;
         }},
        {"the work log hides its hours too",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7), entrada(u"Diagnostico"_s, Oculto), entrada(Ajuste, Oculto), entrada(Prueba, Oculto)},
         [](VoucherTasksTest&, VoucherTasksTest::Llamada& l) { l.IdTarea = u"T3"_s; }},
        {"one task with neither a line nor a work log: the title alone",
         u"OT"_s,
         ot,
         {titulo(ARealizar, 7)},
         [](VoucherTasksTest&, VoucherTasksTest::Llamada& l) { l.IdTarea = u"T9"_s; }},
        {"an invoice's tasks are done",
         u"FC"_s,
         u"000100000102A"_s,
         {titulo(Realizadas, 7),
          ta(u"T4"_s, u"Instalacion en el local"_s, u"01:00"_s, u"10000,00"_s, u"10000,00"_s, u"8264,46"_s)}},
        {"a budget typed with blanks; a line without time or rate; rich text in capitals",
         u"PR"_s,
         u"000100000060X"_s,
         {titulo(ARealizar, 7), ta(u"T5"_s, u"Visita"_s, u"00:00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s),
          ta(u"T6"_s, u"Presupuesto"_s, u"01:30"_s, u"100,00"_s, u"150,00"_s, u"82,64"_s),
          rtf(u"T6"_s, u"{\\RTF1\\FBIDIS Valido por 15 dias}"_s)},
         [](VoucherTasksTest&, VoucherTasksTest::Llamada& l) { l.TC = u" PR "_s; }},
        {"a voucher without task lines: not even a title", u"FC"_s, u"000100000101B"_s, {}},
    };
    const QStringList columnas{u"COLUMNA1"_s, u"COLUMNA2"_s, u"COLUMNA3"_s, u"COLUMNA4"_s,
                               u"COLUMNA5"_s, u"COLUMNA6"_s, u"COLUMNA7"_s};
    corre(cases, u"TA"_s, u"Detalles"_s, columnas, [&] {
        // Hides the hours of work orders only: the invoice and the budget below run with this
        // value and still show 01:00 and 01:30.
        setting(u"NoMostrarImportesEnOT"_s, u"si"_s);
        setting(u"SeparadorHora"_s, u""_s);
    });
}

// An observation's row: TIPO, SECCION, COLUMNA1 to COLUMNA8, COLUMNA12, COLUMNA13.
QStringList oc(const QString& texto, const QString& importe, const QString& sinIva, const QString& fecha = Nulo,
               const QString& viaje = Nulo)
{
    // Twelve cells, matching the ten columns that the test selects after TIPO and SECCION.
    // COLUMNA12 and COLUMNA13 are Null unless the observation has a date or a trip number.
    return {u"OC"_s, Nulo, u""_s, texto, u"0"_s, u"0"_s, u"0"_s, importe, sinIva, u"0"_s, fecha, viaje};
}

TEST_P(VoucherTasksTest, OtherConceptSectionWritesItsGoldenRows)
{
    const QString fcA = u"000100000102A"_s;
    const QString fcB = u"000100000101B"_s;
    // Shared by the two letter A cases, which must print alike. Both amount columns hold the same
    // figure here, whereas letter B prints 1210,00 beside 1000,00. A date with a time of day keeps
    // it; the other prints the date alone.
    const std::vector<QStringList> letraA{
        titulo(OtrosConceptos, 10), oc(u"Flete a OHiggins"_s, u"2000,00"_s, u"2000,00"_s, u"02/07/2024"_s, u"4471"_s),
        oc(u"Seguro de carga"_s, u"100,00"_s, u"100,00"_s, u"02/07/2024 14:30:00"_s)};
    const std::vector<Case> cases = {
        {"letter B: amount and amount without VAT; a zero amount left blank",
         u"FC"_s,
         fcB,
         {titulo(OtrosConceptos, 10), oc(u"Orden de compra 4471"_s, u""_s, u""_s),
          oc(u"Flete hasta el deposito"_s, u"1210,00"_s, u"1000,00"_s)}},
        {"zero amounts shown when not ignored",
         u"FC"_s,
         fcB,
         {titulo(OtrosConceptos, 10), oc(u"Orden de compra 4471"_s, u"0,00"_s, u"0,00"_s),
          oc(u"Flete hasta el deposito"_s, u"1210,00"_s, u"1000,00"_s)},
         [](VoucherTasksTest& t, VoucherTasksTest::Llamada&) { t.setting(u"IgnoraImportesCeroEnOC"_s, u"no"_s); }},
        {"zero with the configured decimals",
         u"FC"_s,
         fcB,
         {titulo(OtrosConceptos, 10), oc(u"Orden de compra 4471"_s, u"0,000"_s, u"0,000"_s),
          oc(u"Flete hasta el deposito"_s, u"1210,000"_s, u"1000,000"_s)},
         [](VoucherTasksTest& t, VoucherTasksTest::Llamada&) {
             t.setting(u"IgnoraImportesCeroEnOC"_s, u""_s);
             // The number of decimals is a global held as text. It applies to every amount of the
             // section, so 1210,00 becomes 1210,000 as well; the reset returns it to 2 for the
             // next case.
             ModGlobal::gCantidadDecimales = u"3"_s;
         }},
        {"letter A: both amounts without VAT, apostrophes removed, the trip's date and number", u"FC"_s, fcA, letraA},
        {"letter a in lower case", u"FC"_s, fcA, letraA,
         [](VoucherTasksTest& t, VoucherTasksTest::Llamada&) {
             // Changes stored rows, which the reset between cases does not undo. It must stay
             // after the case that reads them with the capital letter; the cases that follow use
             // other vouchers.
             t.execute(u"UPDATE V_MV_CPTE_OBSERV SET IDCOMPROBANTE = '000100000102a' WHERE ID IN (3002, 3003)"_s);
         }},
        {"a run for one task: nothing",
         u"FC"_s,
         fcB,
         {},
         [](VoucherTasksTest&, VoucherTasksTest::Llamada& l) { l.IdTarea = u"T1"_s; }},
        {"a voucher without other concepts: not even a title", u"OT"_s, u"000100000050X"_s, {}},
    };
    const QStringList columnas{u"COLUMNA1"_s, u"COLUMNA2"_s, u"COLUMNA3"_s, u"COLUMNA4"_s,  u"COLUMNA5"_s,
                               u"COLUMNA6"_s, u"COLUMNA7"_s, u"COLUMNA8"_s, u"COLUMNA12"_s, u"COLUMNA13"_s};
    corre(cases, u"OC"_s, u"Otros"_s, columnas, [&] {
        setting(u"IgnoraImportesCeroEnOC"_s, u"Si"_s);
        ModGlobal::gCantidadDecimales = u"2"_s;
    });
}

// Another writer adds rows of the same work order and tasks between this run's own statements, as a second
// window of the station, or another station, printing it at the same moment would. Each rich-text row still
// follows its own task row, each work-log row keeps its own text, and the other writer's rows are left alone.
TEST_P(VoucherTasksTest, RowsWrittenByAnotherWriterMeanwhileAreLeftAlone)
{
    const QString ot = u"000100000050X"_s;
    const QStringList columnas{u"USUARIO"_s, u"COLUMNA1"_s, u"COLUMNA2"_s};
    // The first pass plays a second window under the same station, where USUARIO cannot tell the
    // writers apart; the second plays a different station.
    for (const QString& otro : {Estacion, u"CAJA02|OTRO"_s}) {
        SCOPED_TRACE(otro.toStdString());
        // Both runs below keep existing rows, so the table has to be emptied by hand, or the
        // second pass would also find the rows of the first.
        execute(u"DELETE FROM AUX_MV_CPTE"_s);
        execute(u"DROP TRIGGER IF EXISTS OTRA_VENTANA"_s);
        // Fires on inserts with a single blank in COLUMNA3 and writes a row with the same voucher
        // and task code. Its own row has 'otra' there, so it does not meet the condition again. A
        // run that located its row by voucher and code, or by the newest id, could pick up this
        // foreign row.
        execute(u"CREATE TRIGGER OTRA_VENTANA AFTER INSERT ON AUX_MV_CPTE WHEN NEW.TIPO = 'TA' AND NEW.COLUMNA3 = ' ' "
                "BEGIN INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA1, COLUMNA2, "
                "COLUMNA3) VALUES ('"_s
                + otro
                + u"', NEW.TC, NEW.IDCOMPROBANTE, NEW.IDCOMPLEMENTO, 'TA', NEW.COLUMNA1, 'otra ventana', "
                  "'otra'); END"_s);
        Llamada todo = comprobante(u"OT"_s, ot);
        todo.ConservaFilas = true;
        todo.run();
        // A second run on the same voucher, now through the work log of T3, adds its rows after
        // those of the first.
        Llamada diario = comprobante(u"OT"_s, ot);
        diario.IdTarea = u"T3"_s;
        diario.ConservaFilas = true;
        diario.run();

        // COALESCE is needed for the title rows: their COLUMNA3 is Null, and a bare comparison
        // with Null would drop them from the result.
        const QString propias = u"COALESCE(COLUMNA3, '') <> 'otra'"_s;
        const QStringList tituloPropio{u"M"_s, ARealizar, Estacion, Nulo, Nulo};
        // The title appears twice because each run writes its own. The rich text of T1 must come
        // directly after the T1 row, before T2.
        comparaFilas(filasDe(u"OT"_s, ot, u"TA"_s, u"Detalles"_s, columnas, propias),
                     {tituloPropio,
                      {u"TA"_s, Nulo, Estacion, u"T1"_s, u"Calibracion de la celda de carga"_s},
                      {u"TA"_s, Nulo, Estacion, u"T1"_s, RtfT1},
                      {u"TA"_s, Nulo, Estacion, u"T2"_s, u"Limpieza del plato d'acero"_s},
                      tituloPropio,
                      {u"TA"_s, Nulo, Estacion, u"T3"_s, u"Diagnostico"_s},
                      {u"TA"_s, Nulo, Estacion, u"T3"_s, Ajuste},
                      {u"TA"_s, Nulo, Estacion, u"T3"_s, Prueba}});
        // Six matches the TA rows expected above, three from each run. Testing COLUMNA2 as well
        // shows that no foreign row had its text overwritten.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM AUX_MV_CPTE WHERE COLUMNA3 = 'otra' AND COLUMNA2 = 'otra ventana' "
                         "AND USUARIO = '"_s
                         + otro + u'\'')
                      .toInt64(),
                  6)
            << "one row of the other writer after each line row of this run, untouched";
    }
    // The trigger belongs to the table, not to this test's scope, so it is removed explicitly once
    // both passes are done.
    execute(u"DROP TRIGGER OTRA_VENTANA"_s);
    EXPECT_EQ(registroDeErrores(), u""_s);
}

// A TEST_P body runs only for the parameters it is instantiated with, so the three tests above
// depend on this line.
BRENVAT_PRINT_RUN_BACKENDS(VoucherTasksTest);

} // namespace
