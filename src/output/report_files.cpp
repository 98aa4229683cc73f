/*
 * Chooses the form file that a report or voucher prints on, and the files of up to four copies.
 * NombreReporte builds one ReportChoice and runs its steps in a fixed order: the name is prepared,
 * TA_REPORTES is searched by lookup name, by base name and for the payment-order rows, and default
 * forms fill in when nothing was found. The delivery-note and electronic steps come after these
 * because they overwrite what the lookups chose. `found_` stops the later lookups, and the
 * recordset `rows_` is shared by the steps that read file columns.
 */
#include "output/report_files.h"

#include "output/report_file_resolution.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/ado/recordset.h"

#include "core/step_runner.h"
#include "core/text.h"
#include "core/variant.h"

#include <array>

namespace ModGlobal {

namespace {

// Ends at the equals sign, so each lookup appends a quoted name. The nolock hint lets the read go
// past other sessions' row locks, at the price of seeing uncommitted changes.
const QString ReportsStatement = QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = ");
const QString FormsFolderKey = QStringLiteral("RUTA_FORMULARIOS_EFACTURA");
const QString DeliveryNoteForm = QStringLiteral("RM-R.rpt");
const std::array<QString, 4> FileColumns{QStringLiteral("Archivo"), QStringLiteral("Archivo2"),
                                         QStringLiteral("Archivo3"), QStringLiteral("Archivo4")};

// One call of NombreReporte: what it has found so far.
class ReportChoice {
public:
    ReportChoice(QString& nombre, const QString& estacion, QStringList* copias, const QString& idComprobante)
        : nombre_(nombre), estacion_(estacion), copias_(copias), idComprobante_(idComprobante)
    {
        // Copies are written at indexes 1 to 4, so the list needs five places; index 0 is not
        // written by the steps.
        if (copias_ && copias_->size() < 5)
            copias_->resize(5);
    }

    QString run()
    {
        const auto onError = [](const core::VbError& error) {
            const int answer = ReportaError(error, std::nullopt, QStringLiteral("NombreReporte$"));
            return answer == core::AnswerRetry || answer == core::AnswerIgnore ? answer : 0;
        };
        // Closing is a step of its own at the end, since the lookups leave `rows_` open for
        // reading their columns.
        core::runSteps(onError,
                       {
                           [&] { takeVoucherType(); },
                           [&] { testElectronic(); },
                           [&] { takeBaseName(); },
                           [&] { takeLookupName(); },
                           [&] { firstLookup(); },
                           [&] { secondLookup(); },
                           [&] { paymentOrderLookup(); },
                           [&] { defaultForms(); },
                           [&] { deliveryNoteForm(); },
                           [&] { electronicForm(); },
                           [&] { gDB().CierraRecordset(rows_); },
                       });
        return result_;
    }

private:
    void takeVoucherType()
    {
        // "RM-R" gives "RM"; a name without a dash gives no type, and the delivery-note step then
        // does not apply.
        const qsizetype dash = nombre_.indexOf(u'-');
        type_ = dash < 0 ? QString() : nombre_.left(dash);
    }

    void testElectronic()
    {
        DB_Dll& db = gDB();
        ado::Recordset voucher;
        db.AbrirRecordset(QStringLiteral("select * from V_MV_CPTE_ELECTRONICOS WHERE TC=") + db.SQLValue(type_)
                              + QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(core::trim(idComprobante_)),
                          voucher);
        if (!voucher.Eof()) {
            electronic_ = true;
            voucherDate_ = voucher(QStringLiteral("Fecha_CPTE")).Value().toText();
        }
        db.CierraRecordset(voucher);
    }

    void takeBaseName()
    {
        // "EEFC-E" becomes "FC-E", and rows and forms are looked up under that name. `nombre_` is
        // the caller's variable, so the caller sees the change.
        for (const char16_t* electronicForm : {u"EEFC-E", u"EENC-E", u"EEND-E"})
            if (core::equalsNoCase(nombre_, electronicForm))
                nombre_ = nombre_.mid(2);
        baseName_ = nombre_;
    }

    // A station's own row is named by the station key, "|" and the name.
    void takeLookupName()
    {
        // With a blank station, "FC-A" becomes "CAJA1|FC-A" when gPcUsuario is "CAJA1"; with a
        // station given, the plain name is searched. The caller's variable receives this lookup
        // name, so `baseName_` has to be saved before.
        lookupName_ = baseName_;
        if (core::trim(estacion_).isEmpty())
            lookupName_ = gPcUsuario + u'|' + baseName_;
        nombre_ = lookupName_;
    }

    void firstLookup()
    {
        if (!findRow(ReportsStatement + gDB().SQLValue(core::trim(lookupName_))))
            return;
        takeRowFiles();
        found_ = true;
        firstLookupFound_ = copias_ != nullptr;
    }

    // The name's own row: a copy column left without any text prints what the copy before it prints.
    void secondLookup()
    {
        if (found_ || !findRow(ReportsStatement + gDB().SQLValue(core::trim(baseName_))))
            return;
        result_ = resolve(column(0));
        if (copias_) {
            (*copias_)[1] = resolve(column(0));
            // With Archivo "a.rpt", Archivo3 "c.rpt" and the other two empty, copies 1 to 4 get a,
            // a, c and c. A column of blanks is not empty here: it goes to resolve and picks the
            // default form.
            for (int copy = 2; copy <= 4; ++copy) {
                const QString file = column(copy - 1);
                (*copias_)[copy] = file.isEmpty() ? copias_->at(copy - 1) : resolve(file);
            }
        }
        found_ = true;
    }

    // A payment-order settlement without a row of its own prints as a payment order.
    void paymentOrderLookup()
    {
        if (found_ || !core::equalsNoCase(baseName_, u"LiqOpg"))
            return;
        // The fragment completes the open comparison, so the condition reads NOMBRE = 'OPG-X' OR
        // NOMBRE = 'PG-X'.
        if (!findRow(ReportsStatement + QStringLiteral("'OPG-X' OR NOMBRE = 'PG-X' ")))
            return;
        takeRowFiles();
        found_ = copias_ != nullptr;
    }

    void defaultForms()
    {
        if (found_)
            return;
        result_ = resolve(QString());
        if (copias_)
            for (int copy = 1; copy <= 4; ++copy)
                (*copias_)[copy] = resolve(QString());
    }

    // A delivery note of letter R prints every copy on its business unit's form, else on the configured
    // folder's form (then the first copy too); these forms are opened where they lie.
    void deliveryNoteForm()
    {
        if (!core::equalsNoCase(core::trim(type_), u"RM") || !idComprobante_.endsWith(u'R', Qt::CaseInsensitive))
            return;
        DB_Dll& db = gDB();
        const QString unit = db.DatosTabla(QStringLiteral("V_MV_CPTE"), idComprobante_, QStringLiteral("UNEGOCIO"),
                                           QStringLiteral("IDCOMPROBANTE"), 8,
                                           QStringLiteral(" TC='RM' AND IDCOMPROBANTE=") + db.SQLValue(idComprobante_))
                                 .toText();
        if (core::trim(unit).isEmpty())
            return;
        ado::Recordset unitRow;
        db.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=")
                              + db.SQLValue(gUtil().FormatoCodigo(unit, 4)),
                          unitRow);
        const QString unitFolder = unitRow.Eof() ? QString() : textOf(unitRow, QStringLiteral("ruta_reporte"));
        db.CierraRecordset(unitRow);
        if (!core::trim(unitFolder).isEmpty()) {
            if (const std::optional<QString> form = formIn(unitFolder))
                setCopies(*form);
            // A unit with a folder decides alone: if the form does not open there, the files
            // chosen before stay and the configured folder is not tried.
            return;
        }
        const QString configured = core::trim(Cfg(FormsFolderKey));
        if (configured.isEmpty())
            return;
        if (const std::optional<QString> form = formIn(configured)) {
            result_ = *form;
            setCopies(*form);
        }
    }

    // An electronic voucher prints on "e" + name + ".RPT" of its branch's unit or of the configured folder,
    // in the form without the fiscal QR code before the configured start date.
    void electronicForm()
    {
        if (!electronic_)
            return;
        QString qrStart = core::trim(Cfg(QStringLiteral("FechaInicioeFacQR")));
        if (qrStart.isEmpty())
            qrStart = QStringLiteral("01/03/2021");
        const std::optional<QString> folder = electronicFormsFolder();
        if (!folder)
            return;
        // For base name "FC-A" this gives "eFC-A.RPT", or "eFC-A_SINQR.RPT" when the start date
        // lies after the voucher date. The test is strict, so a voucher of the start day itself
        // takes the form without the suffix.
        QString file = gUtil().AgregaBarra(core::trim(*folder)) + u'e' + baseName_ + QStringLiteral(".RPT");
        if (core::Variant(qrStart).toDate() > core::Variant(voucherDate_).toDate())
            file = core::replaceNoCase(file, u".RPT", u"_SINQR.RPT");
        // If that file does not open, resolve tells the user and falls back to the form named
        // after `baseName_`, and the copies get the same path.
        result_ = resolve(file);
        setCopies(result_);
    }

    std::optional<QString> electronicFormsFolder()
    {
        if (core::trim(idComprobante_).isEmpty())
            return configuredFormsFolder();
        DB_Dll& db = gDB();
        ado::Recordset unitRow;
        // The first four characters of the identifier are matched with the point of sale:
        // "000100000012A" searches for "0001".
        db.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV)=")
                              + db.SQLValue(core::trim(idComprobante_.left(4))),
                          unitRow);
        std::optional<QString> folder;
        if (unitRow.Eof()) {
            // Without a unit row, a call with copies whose first lookup matched gets no folder, so
            // electronicForm keeps the files chosen before.
            if (!firstLookupFound_)
                folder = configuredFormsFolder();
        } else if (issuesElectronicInvoices(unitRow(QStringLiteral("usaefc")).Value())
                   && !core::trim(textOf(unitRow, QStringLiteral("ruta_reporte"))).isEmpty()) {
            folder = core::trim(textOf(unitRow, QStringLiteral("ruta_reporte")));
        } else {
            folder = configuredFormsFolder();
        }
        // The branches fill in `folder` instead of returning it, so the recordset is closed
        // whichever one was taken.
        db.CierraRecordset(unitRow);
        return folder;
    }

    // This computer's own folder first, then the general one.
    static std::optional<QString> configuredFormsFolder()
    {
        // On computer "CAJA1" the first key is "CAJA1_RUTA_FORMULARIOS_EFACTURA"; a blank value
        // there falls to the plain key.
        const QString computer = core::trim(gEntorno().NombrePC()).toUpper();
        for (const QString& key : {computer + u'_' + FormsFolderKey, FormsFolderKey}) {
            const QString folder = core::trim(Cfg(key));
            if (!folder.isEmpty())
                return folder;
        }
        return std::nullopt;
    }

    static bool issuesElectronicInvoices(const core::Variant& usaefc)
    {
        if (usaefc.isNull() || usaefc.isEmpty())
            return false;
        // Both 1 and -1 count as true, since a true flag can arrive as either; 0 or 2 do not.
        if (usaefc.isNumeric())
            return usaefc.toDouble() == 1 || usaefc.toDouble() == -1;
        return core::equalsNoCase(core::trim(usaefc.toText()), u"true");
    }

    // The delivery-note form in `folder` when it opens for reading.
    static std::optional<QString> formIn(const QString& folder)
    {
        return output::openableFile(gUtil().AgregaBarra(core::trim(folder)) + DeliveryNoteForm);
    }

    static QString textOf(const ado::Recordset& rows, const QString& field)
    {
        return gUtil().ValorCampo(rows(field).Value()).toText();
    }

    bool findRow(const QString& statement)
    {
        // Reopens the shared recordset, so a lookup must read its columns before the next one
        // runs.
        gDB().AbrirRecordset(statement, rows_);
        return !rows_.Eof();
    }

    QString column(int index) const { return textOf(rows_, FileColumns[index]); }

    // The row's first file gives the result; with copies, each column its copy.
    void takeRowFiles()
    {
        // Unlike in secondLookup, an empty column does not inherit the previous copy's file;
        // resolve gives it the default form.
        result_ = resolve(column(0));
        if (copias_)
            for (int copy = 1; copy <= 4; ++copy)
                (*copias_)[copy] = resolve(column(copy - 1));
    }

    void setCopies(const QString& file)
    {
        if (copias_)
            for (int copy = 1; copy <= 4; ++copy)
                (*copias_)[copy] = file;
    }

    // Taken by value because ResuelveArchivoReporte writes the path into its argument. The base
    // name is passed, as a lookup name with its "|" would not name a form file.
    QString resolve(QString file) const { return ResuelveArchivoReporte(file, baseName_); }

    QString& nombre_;
    const QString& estacion_;
    QStringList* copias_;
    const QString& idComprobante_;
    ado::Recordset rows_;
    QString type_;
    QString baseName_;
    QString lookupName_;
    bool electronic_ = false;
    QString voucherDate_;
    bool found_ = false;
    bool firstLookupFound_ = false;
    QString result_;
};

} // namespace

QString NombreReporte(QString& nombre, const QString& estacion, QStringList* copias, const QString& idComprobante)
{
    return ReportChoice(nombre, estacion, copias, idComprobante).run();
}

} // namespace ModGlobal
