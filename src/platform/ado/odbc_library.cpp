/*
 * Loads the ODBC driver manager at run time and hands out its functions as a table of pointers.
 * The binding function fills the table from the loaded library, and one loader, kept for the life
 * of the process, serves each call of driverManager().
 */
#include "platform/ado/odbc_library.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/session.h"
#include "platform/sys/library_on_demand.h"

namespace ado::detail::odbc {
namespace {

// Inside the body the name means the binder parameter, which hides the function itself, so the
// lines are no recursion. The compiler cannot check a string against its field: a new function
// needs a field in OdbcLibrary and a line here with the exact exported name.
void bind(sys::SymbolBinder& bind, OdbcLibrary& f)
{
    bind(f.SQLAllocHandle, "SQLAllocHandle");
    bind(f.SQLFreeHandle, "SQLFreeHandle");
    bind(f.SQLSetEnvAttr, "SQLSetEnvAttr");
    bind(f.SQLGetDiagRecW, "SQLGetDiagRecW");
    bind(f.SQLSetConnectAttrW, "SQLSetConnectAttrW");
    bind(f.SQLGetConnectAttrW, "SQLGetConnectAttrW");
    bind(f.SQLDriverConnectW, "SQLDriverConnectW");
    bind(f.SQLDisconnect, "SQLDisconnect");
    bind(f.SQLEndTran, "SQLEndTran");
    bind(f.SQLGetInfoW, "SQLGetInfoW");
    bind(f.SQLSetStmtAttrW, "SQLSetStmtAttrW");
    bind(f.SQLExecDirectW, "SQLExecDirectW");
    bind(f.SQLBindParameter, "SQLBindParameter");
    bind(f.SQLNumResultCols, "SQLNumResultCols");
    bind(f.SQLDescribeColW, "SQLDescribeColW");
    bind(f.SQLColAttributeW, "SQLColAttributeW");
    bind(f.SQLFetch, "SQLFetch");
    bind(f.SQLGetData, "SQLGetData");
    bind(f.SQLRowCount, "SQLRowCount");
    bind(f.SQLMoreResults, "SQLMoreResults");
    bind(f.SQLTablesW, "SQLTablesW");
    bind(f.SQLColumnsW, "SQLColumnsW");
    bind(f.SQLPrimaryKeysW, "SQLPrimaryKeysW");
}

} // namespace

const OdbcLibrary& driverManager(const QString& source)
{
    // Never destroyed: handles may still be freed while static objects are destroyed at exit.
#ifdef Q_OS_WIN
    static auto* library = new sys::LibraryOnDemand<OdbcLibrary>({{QStringLiteral("odbc32")}}, bind);
#else
    static auto* library = new sys::LibraryOnDemand<OdbcLibrary>({{QStringLiteral("odbc"), 2}}, bind);
#endif
    // A null result means that loading failed; the loader then holds the reason, which goes into
    // the message below.
    if (const OdbcLibrary* functions = library->load())
        return *functions;
    throw ProviderError({providerError(
        0, QStringLiteral("IM003"),
        QStringLiteral("The ODBC driver manager could not be loaded: %1").arg(library->error()), source)});
}

} // namespace ado::detail::odbc
