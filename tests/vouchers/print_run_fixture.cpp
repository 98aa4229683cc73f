/*
 * Runs voucher print jobs on the demo database and reads back the rows they leave in AUX_MV_CPTE.
 * SetUp opens the global connection on the back end named by the test parameter and sets the
 * global station key, which the runs write into their rows. A test fills a Llamada, runs it, and
 * then checks the station's rows, the error log or the logged statements. TearDown clears the same
 * globals, since they outlive a single test.
 */
#include "print_run_fixture.h"

#include "vouchers/genera_auxiliar_comprobantes.h"

#include "platform/ado/provider_map.h"
#include "session/config_store.h"
#include "state/session_state.h"

#include "support/file_bytes.h"

#include <algorithm>

void PrintRunTest::SetUp()
{
    DbTest::SetUp();
    // registroDeErrores looks for ZRERR.LOG in this same directory.
    environment.set(QStringLiteral("TEMP"), dir.path()).set(QStringLiteral("TMP"), dir.path());
    ado::Settings settings;
    settings.providers.set(QStringLiteral("SQLOLEDB"), QString::fromLatin1(GetParam()));
    settings.dataFolder = dir.path();
    // The provider mapping has to be in place before OpenServerADODB opens the connection.
    ado::setSettings(settings);
    DB_Dll& db = ModGlobal::gDB();
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = dir.filePath(DatabaseName);
    db.gUsuario = DatabaseName;
    db.gUserPassWord = DatabaseName;
    db.OpenServerADODB(false, 3, {}, true, true);
    ASSERT_TRUE(db.gOpenFlag);
    ModGlobal::gPcUsuario = Estacion;
    // Settings cached from an earlier test's database must not answer for this one.
    ModGlobal::gCfgCache.reset();
}

void PrintRunTest::TearDown()
{
    ModGlobal::gPcUsuario.clear();
    ModGlobal::gCfgCache.reset();
    DbTest::TearDown();
}

std::vector<PrintRunTest::Fila> PrintRunTest::filas(const QString& condicion)
{
    // condicion goes into the SQL as it stands, so the caller supplies its quotes.
    ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("SELECT ID, USUARIO, TC, IDCOMPROBANTE, TIPO, SECCION, ENCABEZADO, PIEDEPAGINA, "
                       "IMPORTEENLETRAS, FORMADEPAGO FROM AUX_MV_CPTE WHERE ")
        + condicion + QStringLiteral(" ORDER BY ID"));
    std::vector<Fila> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        Fila f;
        f.id = rs(0L).Value().toInt64();
        f.usuario = rs(1L).Value().toText();
        f.tc = rs(2L).Value().toText();
        f.idComprobante = rs(3L).Value().toText();
        f.tipo = rs(4L).Value().toText();
        f.seccion = rs(5L).Value().toText();
        f.encabezado = rs(6L).Value().toText();
        // Kept apart so that a Null header can be told from an empty one.
        f.encabezadoNulo = rs(6L).Value().isNull();
        f.pie = rs(7L).Value().toText();
        f.letras = rs(8L).Value().toText();
        f.formaDePago = rs(9L).Value().toText();
        out.push_back(f);
    }
    return out;
}

QStringList PrintRunTest::comprobantesDeEstacion()
{
    QStringList ids;
    for (const Fila& f : filasDeEstacion())
        if (!ids.contains(f.tc + u' ' + f.idComprobante))
            ids << f.tc + u' ' + f.idComprobante;
    ids.sort();
    return ids;
}

QString PrintRunTest::registroDeErrores() const
{
    return readLatin1(dir.filePath(QStringLiteral("ZRERR.LOG")));
}

// Zero-based, or -1 if no call matches. It counts from the last clear of the log, so clear it just
// before the run to be measured.
long PrintRunTest::llamadas(const QStringList& partes) const
{
    const std::vector<QString> texts = ModGlobal::gDB().gCnn->statementLog().texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (std::all_of(partes.begin(), partes.end(), [&](const QString& p) { return texts[i].contains(p); }))
            return static_cast<long>(i);
    return -1;
}

// A parameter the run changes shows in this object afterwards; tests read TC back.
void PrintRunTest::Llamada::run()
{
    ModGlobal::GeneraAuxiliarComprobantes(TC, SucursalDesde, NumeroDesde, LetraDesde, ComplementoDesde, FilasTitulo,
                                          SucursalHasta, NumeroHasta, LetraHasta, ComplementoHasta, ListaId,
                                          ListaIdComprobante, IdTarea, ConservaFilas);
}

// "000100000101B" gives branch 0001, number 00000101 and letter B.
PrintRunTest::Llamada PrintRunTest::comprobante(const QString& tc, const QString& id13)
{
    Llamada l;
    l.TC = tc;
    l.SucursalDesde = id13.left(4);
    l.NumeroDesde = id13.mid(4, 8);
    l.LetraDesde = id13.mid(12, 1);
    return l;
}
