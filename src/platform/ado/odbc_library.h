#pragma once

#include <QString>

#include <sql.h>
#include <sqlext.h>

namespace ado::detail::odbc {

// The ODBC driver manager's functions the back end calls. The driver manager is loaded by the first ODBC
// connection instead of with the program, so the start, and every session on the embedded back end, does not
// wait for it.
struct OdbcLibrary {
    decltype(&::SQLAllocHandle) SQLAllocHandle;
    decltype(&::SQLFreeHandle) SQLFreeHandle;
    decltype(&::SQLSetEnvAttr) SQLSetEnvAttr;
    decltype(&::SQLGetDiagRecW) SQLGetDiagRecW;
    decltype(&::SQLSetConnectAttrW) SQLSetConnectAttrW;
    decltype(&::SQLGetConnectAttrW) SQLGetConnectAttrW;
    decltype(&::SQLDriverConnectW) SQLDriverConnectW;
    decltype(&::SQLDisconnect) SQLDisconnect;
    decltype(&::SQLEndTran) SQLEndTran;
    decltype(&::SQLGetInfoW) SQLGetInfoW;
    decltype(&::SQLSetStmtAttrW) SQLSetStmtAttrW;
    decltype(&::SQLExecDirectW) SQLExecDirectW;
    decltype(&::SQLBindParameter) SQLBindParameter;
    decltype(&::SQLNumResultCols) SQLNumResultCols;
    decltype(&::SQLDescribeColW) SQLDescribeColW;
    decltype(&::SQLColAttributeW) SQLColAttributeW;
    decltype(&::SQLFetch) SQLFetch;
    decltype(&::SQLGetData) SQLGetData;
    decltype(&::SQLRowCount) SQLRowCount;
    decltype(&::SQLMoreResults) SQLMoreResults;
    decltype(&::SQLTablesW) SQLTablesW;
    decltype(&::SQLColumnsW) SQLColumnsW;
    decltype(&::SQLPrimaryKeysW) SQLPrimaryKeysW;
};

// Loads the driver manager on the first call. Throws ProviderError from `source` (SQLSTATE IM003, as for a driver
// that cannot be loaded) when it cannot be loaded; a later call tries again.
const OdbcLibrary& driverManager(const QString& source = {});

} // namespace ado::detail::odbc
