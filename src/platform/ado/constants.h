#pragma once

// ADO's enumerations, under ADO's own names, so callers read like the code they come from.
namespace ado {

// ObjectStateEnum
constexpr long adStateClosed = 0;
constexpr long adStateOpen = 1;

// CursorTypeEnum
constexpr long adOpenUnspecified = -1;
constexpr long adOpenForwardOnly = 0;
constexpr long adOpenKeyset = 1;
constexpr long adOpenDynamic = 2;
constexpr long adOpenStatic = 3;

// LockTypeEnum
constexpr long adLockUnspecified = -1;
constexpr long adLockReadOnly = 1;
constexpr long adLockPessimistic = 2;
constexpr long adLockOptimistic = 3;
constexpr long adLockBatchOptimistic = 4;

// IsolationLevelEnum
constexpr long adXactReadUncommitted = 256;
constexpr long adXactReadCommitted = 4096;

// CursorLocationEnum
constexpr long adUseServer = 2;
constexpr long adUseClient = 3;

// EditModeEnum
constexpr long adEditNone = 0;
constexpr long adEditInProgress = 1;
constexpr long adEditAdd = 2;

// SchemaEnum (the two the program asks for)
constexpr long adSchemaColumns = 4;
constexpr long adSchemaTables = 20;

// DataTypeEnum
constexpr long adEmpty = 0;
constexpr long adSmallInt = 2;
constexpr long adInteger = 3;
constexpr long adSingle = 4;
constexpr long adDouble = 5;
constexpr long adCurrency = 6;
constexpr long adDate = 7;
constexpr long adBSTR = 8;
constexpr long adBoolean = 11;
constexpr long adVariant = 12;
constexpr long adDecimal = 14;
constexpr long adTinyInt = 16;
constexpr long adUnsignedTinyInt = 17;
constexpr long adUnsignedSmallInt = 18;
constexpr long adUnsignedInt = 19;
constexpr long adBigInt = 20;
constexpr long adUnsignedBigInt = 21;
constexpr long adGUID = 72;
constexpr long adBinary = 128;
constexpr long adChar = 129;
constexpr long adWChar = 130;
constexpr long adNumeric = 131;
constexpr long adDBDate = 133;
constexpr long adDBTime = 134;
constexpr long adDBTimeStamp = 135;
constexpr long adVarChar = 200;
constexpr long adLongVarChar = 201;
constexpr long adVarWChar = 202;
constexpr long adLongVarWChar = 203;
constexpr long adVarBinary = 204;
constexpr long adLongVarBinary = 205;

// ErrorValueEnum: the errors ADO itself raises.
constexpr long adErrInvalidArgument = 3001;
constexpr long adErrNoCurrentRecord = 3021;
constexpr long adErrIllegalOperation = 3219;
constexpr long adErrFeatureNotAvailable = 3251;
constexpr long adErrItemNotFound = 3265;
constexpr long adErrObjectClosed = 3704;
constexpr long adErrObjectOpen = 3705;
constexpr long adErrProviderNotFound = 3706;
constexpr long adErrInvalidConnection = 3709;

// Provider results: HRESULTs as the 32-bit signed numbers that error numbers carry.
constexpr long hrUnspecified = -2147467259;        // 0x80004005 E_FAIL: also a lost connection
constexpr long hrSyntax = -2147217900;             // 0x80040E14 DB_E_ERRORSINCOMMAND
constexpr long hrTableNotFound = -2147217865;      // 0x80040E37 DB_E_NOTABLE
constexpr long hrIntegrityViolation = -2147217873; // 0x80040E2F DB_E_INTEGRITYVIOLATION
constexpr long hrDataOverflow = -2147217833;       // 0x80040E57 DB_E_DATAOVERFLOW
constexpr long hrRowNotFound = -2147217864;        // 0x80040E38: the row changed since it was read
constexpr long hrDeletedRow = -2147217885;         // 0x80040E23 DB_E_DELETEDROW
constexpr long hrTimeout = -2147217871;            // 0x80040E31 DB_E_ABORTLIMITREACHED
constexpr long hrCantConvertValue = -2147217913;   // 0x80040E07 DB_E_CANTCONVERTVALUE

// Native errors of the server that callers test.
constexpr long nativeLostConnection = 11;
constexpr long nativeConstraint = 547;
constexpr long nativeDuplicateKey = 2627;
constexpr long nativeTruncation = 8152;
constexpr long nativeConversion = 245; // text that is no number into a numeric column

} // namespace ado
