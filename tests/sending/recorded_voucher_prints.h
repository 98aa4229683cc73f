#pragma once

#include <QString>
#include <QStringList>

// The voucher mail's print side for a test's lifetime: the voucher and receipt print data are recorded, and
// each print run is recorded as "<file>:<type>:<destination>:<report>" (file name only). A run to a file
// writes it: a saved-document export (type 7) gets a real report definition, so that the PDF conversion
// has something to convert; any other type a small HTML page.
class RecordedVoucherPrints {
public:
    // Every form the report table names is put into `programFolder`, where the voucher printing looks its forms
    // up (empty: the recorded runs read none).
    explicit RecordedVoucherPrints(const QString& programFolder);
    ~RecordedVoucherPrints();
    RecordedVoucherPrints(const RecordedVoucherPrints&) = delete;
    RecordedVoucherPrints& operator=(const RecordedVoucherPrints&) = delete;

    QStringList prints;
    QStringList voucherFills; // "TC|Suc|Nro|Letra|Comp|Filas|<the seven others joined>|borra/conserva"
    QStringList receiptFills; // "TC|Suc|Nro|Letra|Cuenta|Copias|Items"
};
