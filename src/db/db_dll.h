#pragma once

#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/report/ado_provider.h"
#include "platform/suite/dialogo_archivo.h"
#include "platform/suite/utilidades.h"

#include "core/on_first_use.h"
#include "core/step_runner.h"
#include "core/variant.h"
#include "core/vb_error.h"

#include <QString>

#include <cstdint>
#include <optional>

// The database access object: one ADO connection and everything the program does with the database.
// Members keep the suite's names and their order; text arguments that a member rewrites for its caller
// are taken by reference (an overload takes a constant text when the caller does not need it back).
// Everything runs on the user-interface thread.
class DB_Dll {
public:
    // The public fields, in their order.
    core::OnFirstUse<KorvaVinto2::DialogoArchivo> CmdDlg;
    bool gOpenFlag = false;
    core::Variant gIgnoraPassWord;
    core::OnFirstUse<ado::Connection> gCnn;
    core::OnFirstUse<ado::Recordset> glrcs;
    core::Variant gCursorLocation;
    QString gProveedor;
    QString gDsn;
    QString gServidor;
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    bool ParametrosSQL = false;
    // Set once the user has been told that this connection could not be opened.
    bool unavailableNoticeShown = false;

    // Largest and smallest value of a column. `Condicion` (nullptr: none) may be changed for the caller.
    core::Variant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const core::Variant& Tipo = {},
                              QString* Condicion = nullptr);
    core::Variant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const core::Variant& Tipo = {},
                              const std::optional<QString>& Condicion = std::nullopt);

    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = 3, const QString& ConnString = {},
                         bool ValidaAdmin = true, bool MuestraError = true);
    void OpenLocalADODB(const QString& ConnString = {}, const QString& CadenaID = QStringLiteral("User Id"),
                        const QString& CadenaPWD = QStringLiteral("Password"));

    // Key look-ups. `LRCS` (nullptr: none) is reopened on the look-up's row and left open for the caller.
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado,
                         const QString& Campo = QStringLiteral("Codigo"), ado::Recordset* LRCS = nullptr,
                         const core::Variant& Tipodato = 8, const QString& Condicion = {}, bool SoloLectura = false);
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado,
                       const QString& Campo = QStringLiteral("Codigo"), ado::Recordset* LRCS = nullptr,
                       const core::Variant& Tipodato = 8, const QString& Condicion = {}, bool SoloLectura = true);
    // One column of the first matching row as text; "" for no row or Null; Empty when the connection is gone.
    core::Variant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                             const QString& Campo = QStringLiteral("Codigo"), const core::Variant& Tipodato = 8,
                             const QString& Condicion = {}, bool UsaTrim = true, bool IgnoraError = false);

    // ADO field-type classes and the quote a literal of the type takes.
    static bool adodate(const core::Variant& Qtype);
    static QString ADOComilla(const core::Variant& Qtype);
    static bool ADOText(const core::Variant& Qtype);
    static bool ADONumeric(const core::Variant& Qtype);
    static bool ADOCurrency(const core::Variant& Qtype);
    static bool ADOBoolean(const core::Variant& Qtype);

    // Closes the recordset when it is open; nullptr stands for a variable that holds no recordset.
    void CierraRecordset(ado::Recordset* LrcsTemp);
    void CierraRecordset(ado::Recordset& LrcsTemp) { CierraRecordset(&LrcsTemp); }

    // Interface members that take their arguments and do nothing.
    void QConsulta(const core::Variant& TB, const core::Variant& Rsp, const core::Variant& Cl1,
                   const core::Variant& Cl2, const core::Variant& CmpDisplay, const core::Variant& SQLWHERE = {});
    void QGridConsulta(const core::Variant& Sentencia, const core::Variant& CampoDevuelto1,
                       const core::Variant& gCnnString, const core::Variant& CampoDevuelto2,
                       const core::Variant& CampoDevuelto3);

    // Name utilities (schema.table, "[name]", "base ->table", folders).
    static QString stSTF(QString& rsName, std::int16_t rnPart);
    static QString AddBrackets(const QString& rObjName);
    static QString StripConnect(const QString& rsTblName);
    static QString StripBrackets(const QString& rsObjName);
    static QString StripOwner(QString& rsTblName);
    static QString StripFileName(const QString& rsFileName);

    // Statements; `SentenciaSQL` comes back rewritten. `LRCS` (nullptr: none) receives the statement's rows.
    void EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* LRCS = nullptr);
    void EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                            ado::Recordset* LRCS = nullptr)
    {
        QString statement = SentenciaSQL;
        EjecutaConsultaSQL(statement, RecordsAffected, LRCS);
    }
    void EjecutaConsultaRSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* LRCS = nullptr);
    void EjecutaConsultaRSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                             ado::Recordset* LRCS = nullptr)
    {
        QString statement = SentenciaSQL;
        EjecutaConsultaRSQL(statement, RecordsAffected, LRCS);
    }
    // A statement with ? placeholders that a caller runs many times with bound values, rewritten as the
    // statements above are and prepared by the back end once. It runs on this object's connection directly:
    // its failures reach the caller, with no question and no reconnection.
    ado::Command preparedStatement(const QString& sql);
    // Closes and reopens the caller's recordset on the statement (client-side cursor).
    // `Conexionactiva` nullptr: this object's connection.
    void AbrirRecordset(QString& SentenciaSQL, ado::Recordset& LRCS, ado::Connection* Conexionactiva = nullptr,
                        long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
    void AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& LRCS, ado::Connection* Conexionactiva = nullptr,
                        long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true)
    {
        QString statement = SentenciaSQL;
        AbrirRecordset(statement, LRCS, Conexionactiva, CursorType, LockType, Options, ConvOracle);
    }

    // The statement in the Oracle dialect when the connection goes to Oracle; unchanged otherwise.
    QString ORACLE_Dicc(const QString& valor);

    core::Variant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const core::Variant& Tipo = 8,
                                    const QString& Condicion = {});

    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }

    // An SQL literal: Tipo "'" quotes text (quotes inside doubled), "@" writes a number with "." as
    // decimal point, anything else writes the value's text; Null gives NULL (0 for "@").
    QString SQLValue2(const core::Variant& valor, const QString& Tipo = QStringLiteral("'"));
    QString SQLValue(const core::Variant& valor, const QString& Tipo = QStringLiteral("'"));

    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const std::optional<core::Variant>& ValorDefault = std::nullopt);
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                    bool PermiteNulos = true, const std::optional<core::Variant>& ValorDefault = std::nullopt);

    // The statement as the session user may send it (restricted views, "@Admin_" removed).
    QString SS_TSinonimos(const QString& sql);
    // Where the report engine reads on this connection: every query it sends, a report's own or a sub-report's,
    // goes through SS_TSinonimos first, as the recordsets of AbrirRecordset do.
    report::AdoProvider reportData();

    QString ArchivoErrores() const { return gLogErr; }
    void setArchivoErrores(const core::Variant& archivo) { gLogErr = archivo.toText(); }

    // The error box of this class with its log line; the button pressed (4 retry, 5 ignore), 0 for error 0.
    int TratamientoErrores(const core::VbError& CodErr, std::optional<int> Botones = std::nullopt,
                           const std::optional<QString>& Rutina = std::nullopt);

    // The connection is open (opened again with gConnString when it was not).
    bool AsegurarConexion();
    // Closes and reopens the connection; whether it is open.
    bool ReintentaConectar();

private:
    // What a lost-connection check tells its caller.
    enum ConnectionCheck : long { NotLost = 0, Reconnected = 1, EndProgram = 2 };

    QString& DescartaSentenciaOracle(QString& sql);
    void EjecutaScriptOracle(QString& texto, long* RecordsAffected);
    // The statement-level rewrite: scripts that drop and create objects get SS_TSinonimos, every other
    // statement only loses its "@Admin_" marks.
    QString rewriteForExecution(const QString& sql);
    bool MuestraReconexion(std::int16_t intentos);
    long ControlaErrorConexion(long numero, std::int16_t& contador, const QString& rutina);

    // How a key look-up meets a lost connection that does not come back at the first attempt.
    enum class LostConnectionRule {
        CountEveryLoss, // keep asking until it is back, then count it like any other reconnection
        RetryOnceBack,  // keep trying (asking from the third failure on), then run the step again
    };

    QString serverConnectionString() const;
    bool loginWindowStep();
    // What OpenServerADODB does with a failing step: Retry runs it again, 0 ends the operation.
    int openServerErrorAnswer(const core::VbError& error, bool MuestraError, bool& closedAndRetried);
    // The open flag, the provider and the string, after the login window when asked; false ends the opening.
    bool prepareServerConnection(bool PideParametrosSQL, const QString& ConnString, const core::ErrorHandler& onError);
    void readAdministratorFlag(bool MuestraError, const core::ErrorHandler& onError);
    bool isOracleConnection();
    // Asks whether to try the lost connection again ("AVISO AL OPERADOR"); No ends the program.
    void askToKeepReconnecting();
    // Reconnects until the connection is back, asking from the third failed attempt on.
    void keepReconnecting(int& reconnections);
    int lookUpErrorAnswer(const core::VbError& error, int& reconnections, LostConnectionRule rule);
    // The steps shared by EjecutaConsultaSQL and EjecutaConsultaRSQL (which first makes sure it is connected).
    void runStatement(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS, bool makeSureConnected,
                      const core::ErrorHandler& onError);
    // A lost connection met by AbrirRecordset or AsegurarConexion: Retry once it is back, the program ends when
    // the user gives up, else the suite's error box answers.
    int lostConnectionAnswer(const core::VbError& error, std::int16_t& reconnections, const QString& routine);
    bool findRow(QString statement, bool rewrite, ado::Connection& connection, ado::Recordset* LRCS, bool SoloLectura);

    core::OnFirstUse<KorvaVinto2::Utilidades> util_;
    std::int16_t abrirRecordsetReconnections_ = 0;
    std::int16_t asegurarConexionReconnections_ = 0;
    bool reconnectQuestionShown_ = false;
};

// The process-wide instances, each created on first use and kept to the end of the process.
namespace ModGlobal {

DB_Dll& gDB();
DB_Dll& gDBSecundaria();
DB_Dll& gDBConsultas();
DB_Dll& gDBAuxiliar();

// The session's entry-row read-back in Oracle's form when the main connection goes to Oracle.
QString AdaptaSqlOracle(const QString& texto);

} // namespace ModGlobal
