/*
 * Supplies the two back ends and the shared steps of the database tests. SetUp installs the
 * provider settings and opens a new database file with the connection string of the back end under
 * test; the helpers then run statements, open updatable recordsets or catch the error a call
 * raises.
 */
#include "backend_fixture.h"

#include "platform/ado/provider_map.h"

std::vector<Backend> allBackends()
{
    return {
        {"Sqlite",
         [](const QString& file) { return QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(file); }},
        // The server's connection string, sent by the [ADO] section to Debian's SQLite ODBC driver.
        {"SqliteOdbc",
         [](const QString& file) {
             return QStringLiteral(
                        "PROVIDER=SQLOLEDB;Server=localhost;Database =%1;UId=demo;Pwd=demo;Connect Timeout=5;")
                 .arg(file);
         }},
    };
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param.name;
}

void BackendTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // The settings come before the open, because the second back end's SQLOLEDB string reaches
    // SQLite only through this mapping.
    ado::setSettings({ado::ProviderMap::fromIni(core::IniFile(QStringLiteral("[ADO]\r\nSQLOLEDB=SQLite3\r\n"))), {}});
    openFreshDatabase();
}

void BackendTest::openFreshDatabase()
{
    // The count is shared by all tests of the process and goes up with each open, so a second
    // database in the same folder gets a new file name.
    static int databases = 0;
    if (cnn.State() == ado::adStateOpen)
        cnn.Close();
    connectionString = GetParam().connectionString(dir.filePath(QStringLiteral("t%1.db").arg(++databases)));
    cnn.Open(connectionString);
}

core::VbError caught(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::VbError& e) {
        return e;
    }
    // Exceptions of other types are not caught here and reach the caller.
    return core::VbError(0, {});
}

QString BackendTest::scalar(const QString& sql)
{
    ado::Recordset rs = cnn.Execute(sql);
    return rs.Eof() ? QString() : rs.Fields(0L).Value().toText();
}

ado::Recordset BackendTest::openUpdatable(const QString& sql)
{
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(sql, cnn, ado::adOpenDynamic, ado::adLockOptimistic);
    return rs;
}

void appendInPieces(ado::Field field, const QByteArray& bytes)
{
    // For 2500 bytes the first piece has 452 bytes and two pieces of 1024 follow. Empty input
    // makes no AppendChunk call at all, so the field is left as it was.
    const qsizetype first = bytes.size() % 1024;
    if (first > 0)
        field.AppendChunk(bytes.left(first));
    for (qsizetype at = first; at < bytes.size(); at += 1024)
        field.AppendChunk(bytes.mid(at, 1024));
}
