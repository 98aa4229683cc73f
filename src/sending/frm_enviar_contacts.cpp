/*
 * Looks up, shows and stores the contact behind the recipient address. The three contact boxes
 * show a grey hint while they have no value, and the hint is ordinary box text, so code that reads
 * a box must compare it with contactHint first. An event filter passes focus and key events of the
 * boxes to the TxtContacto handlers, which remove and restore the hint. VerificarContacto fills
 * the boxes from the database; GrabarContacto takes them back, writes the contact and then links
 * it to an account. Its steps run in order and share local variables.
 */
#include "sending/frm_enviar.h"

#include "sending/frm_enviar_dialog.h"
#include "sending/mail_send_rules.h"
#include "sending/skip_failures.h"

#include "db/batch_runner.h"
#include "db/db_dll.h"
#include "db/report_error.h"
#include "db/statement_builder.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "state/session_state.h"

#include "core/numbers.h"
#include "core/text.h"
#include "core/virtual_key.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int VkUp = 38;

const QString TestSubject = QStringLiteral("MENSAJE DE PRUEBA KORVA VINTO");
const QString TestMessage =
    QStringLiteral("Este es un mensaje de prueba para ajustar el envio de e-mail, si lo recibe le agradecira "
                   "responder. \r\nMuchas gracias\r\n\r\nMesa de ayuda\r\nEquipo de soporte Korva Vinto");

// Ends at the comparison, so each user must append a value quoted by SQLValue; GrabarContacto adds
// a second address with "or".
const QString ContactLookup =
    QStringLiteral("select Contacto as Nombre_y_Apellido, Cargo, Telefono, email  from vt_e_mail where email = ");

// The hint in the platform's grey-text colour, a value in the window-text colour.
void setHintColour(QLineEdit& box, bool hint)
{
    // Colours come from the application's palette rather than the box's own, so an earlier hint
    // colour cannot be picked up as the normal one.
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text,
                     QApplication::palette(&box).color(hint ? QPalette::PlaceholderText : QPalette::Text));
    box.setPalette(palette);
}

QString text(const ado::Recordset& rs, const char16_t* column)
{
    // A database NULL becomes an empty text, which showContact then turns into the hint.
    const core::Variant value = rs(QString::fromUtf16(column)).Value();
    return value.isNull() ? QString() : value.toText();
}

// Focus that moves inside the program; a window losing or gaining activation is not a box's own event.
bool movedWithin(const QEvent* event)
{
    // The cast holds for focus events alone, so callers test the event type first. Opening a box's
    // context menu counts as a popup and leaves the hint as it is.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Belongs to the dialog and is destroyed with it, while the owner it refers to must outlive it.
// Handlers run before the box processes the event itself.
class ContactBoxEvents : public QObject {
public:
    ContactBoxEvents(FrmEnviar& owner, QObject* parent) : QObject(parent), owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        if (event->type() == QEvent::FocusIn && movedWithin(event))
            owner_.TxtContacto_GotFocus(*box);
        else if (event->type() == QEvent::FocusOut && movedWithin(event))
            owner_.TxtContacto_LostFocus(*box);
        else if (event->type() == QEvent::KeyPress)
            owner_.TxtContacto_KeyDown(*box, core::virtualKeyCode(static_cast<QKeyEvent*>(event)->key()));
        // Returning false lets the box go on with its normal handling of the event.
        return false;
    }

private:
    FrmEnviar& owner_;
};

} // namespace

void FrmEnviar::connectContactBoxes()
{
    // Uses dialog_ directly, so the controls must already exist. Each load needs this call again,
    // since the filter goes with the old dialog.
    FrmEnviarDialog& w = *dialog_;
    auto* events = new ContactBoxEvents(*this, &w);
    for (QLineEdit* box : {w.TxtNombre, w.TxtCargo, w.TxtTelefono})
        box->installEventFilter(events);
}

QString FrmEnviar::contactHint(const QLineEdit& box)
{
    if (box.objectName() == u"TxtNombre")
        return QStringLiteral("Ingrese el Nombre");
    if (box.objectName() == u"TxtCargo")
        return QStringLiteral("Ingrese el Cargo");
    // Any box with another name gets this text too, so a new contact box needs its own branch
    // above.
    return QStringLiteral("Ingrese el Celular");
}

void FrmEnviar::showContact(QLineEdit& box, const QString& value)
{
    // A value of blanks only is shown as the hint; any other value is shown untrimmed.
    const bool blank = core::trim(value).isEmpty();
    box.setText(blank ? contactHint(box) : value);
    setHintColour(box, blank);
}

void FrmEnviar::TxtContacto_GotFocus(QLineEdit& box)
{
    // The text alone tells a hint from a value, ignoring case: "ingrese el cargo" typed into
    // TxtCargo is cleared as well.
    if (!core::equalsNoCase(box.text(), contactHint(box)))
        return;
    box.clear();
    setHintColour(box, false);
}

void FrmEnviar::TxtContacto_LostFocus(QLineEdit& box)
{
    if (!box.text().isEmpty())
        return;
    box.setText(contactHint(box));
    setHintColour(box, true);
}

void FrmEnviar::TxtContacto_KeyDown(QLineEdit& box, int KeyCode)
{
    if (KeyCode != VkUp)
        return;
    // Up goes from TxtTelefono to TxtCargo to TxtNombre and stops there. The focus reason given
    // passes movedWithin, so the hints of both boxes are updated on the way.
    FrmEnviarDialog& w = ventana();
    if (&box == w.TxtCargo)
        w.TxtNombre->setFocus(Qt::OtherFocusReason);
    else if (&box == w.TxtTelefono)
        w.TxtCargo->setFocus(Qt::OtherFocusReason);
}

void FrmEnviar::VerificarContacto()
{
    // The first step looks the contact up, the second resets the boxes when none was found, and
    // the third may put in the test mail. A return inside a step ends that step alone. An empty
    // recipient leaves known false and so leads to the reset.
    FrmEnviarDialog& w = ventana();
    bool known = false;
    sending::skipFailures({
        [&] {
            const QString para = core::trim(campo(QStringLiteral("Para")));
            if (para.isEmpty())
                return;
            DB_Dll& db = ModGlobal::gDB();
            ado::Recordset rs;
            db.AbrirRecordset(ContactLookup + db.SQLValue(para), rs);
            if (rs.Eof())
                return;
            // From here a failure leaves the boxes as far as they got.
            known = true;
            showContact(*w.TxtNombre, text(rs, u"Nombre_y_Apellido"));
            showContact(*w.TxtCargo, text(rs, u"Cargo"));
            showContact(*w.TxtTelefono, text(rs, u"Telefono"));
            db.CierraRecordset(rs);
        },
        [&] {
            if (known)
                return;
            // The name box is emptied without a hint because it is about to take the focus, which
            // would remove the hint anyway.
            w.TxtNombre->clear();
            setHintColour(*w.TxtNombre, false);
            showContact(*w.TxtCargo, QString());
            showContact(*w.TxtTelefono, QString());
            if (w.isVisible() && w.TxtNombre->isEnabled())
                w.TxtNombre->setFocus(Qt::OtherFocusReason);
        },
        [&] {
            // Independent of the lookup: with this parameter, subject and message are overwritten
            // whether or not the contact is known.
            if (!core::equalsNoCase(ModGlobal::gParametroAdicional, u"Email_Prueba"))
                return;
            setCampo(QStringLiteral("Asunto"), TestSubject);
            setCampo(QStringLiteral("Mensaje"), TestMessage);
        },
    });
}

std::int32_t FrmEnviar::ObtenerIdContacto(const core::Variant& EMail)
{
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    // Matches the address in the window or the one passed in. With several matches there is no set
    // order, so callers must not count on a particular row; no match gives 0.
    rs.Open(QStringLiteral("SELECT TOP 1 * FROM MA_CONTACTOS where email = ")
                + db.SQLValue(core::trim(campo(QStringLiteral("Para")))) + QStringLiteral(" or email = ")
                + db.SQLValue(core::trim(EMail.toText())),
            *db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic);
    const std::int32_t id = rs.Eof() ? 0 : core::cLng(rs(QStringLiteral("IdContacto")).Value());
    rs.Close();
    return id;
}

// Stores one contact and, when Cuenta is not blank, its link to that account. A multiple selection
// of recipients is left alone, and an empty EMail is filled in for the caller.
void FrmEnviar::GrabarContacto(QString& EMail, QString& Cuenta, QString& NombreCuenta)
{
    FrmEnviarDialog& w = ventana();
    const QString para = core::trim(campo(QStringLiteral("Para")));
    if (sending::esSeleccionMultiple(para))
        return;
    if (EMail.isEmpty())
        EMail = para;

    DB_Dll& db = ModGlobal::gDB();
    // These variables carry results from one step to the next. Once done is set, the remaining
    // steps return at once.
    bool known = false;
    bool done = false;
    QString id;
    core::Variant insertedId = core::Variant::null();
    QString nombre, cargo, telefono;
    QStringList sentencias;
    bool fallo = false;
    long nroError = 0;
    QString lote, textoError;
    // Keeps hints out of the database: a box showing "Ingrese el Cargo" is stored as empty text.
    const auto unlessHint = [](const QLineEdit& box) {
        return core::equalsNoCase(box.text(), contactHint(box)) ? QString() : box.text();
    };
    core::runSteps(
        [](const core::VbError& error) {
            return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("GrabarContacto"));
        },
        {
            [&] {
                ado::Recordset rs;
                db.AbrirRecordset(ContactLookup + db.SQLValue(para) + QStringLiteral(" or email = ")
                                      + db.SQLValue(core::trim(EMail)),
                                  rs);
                known = !rs.Eof();
                db.CierraRecordset(rs);
            },
            [&] {
                if (!known)
                    return;
                id = QString::number(ObtenerIdContacto(EMail));
                // The window's own send passes no account name: a known contact stays as it is.
                done = NombreCuenta.isEmpty();
            },
            [&] {
                if (done)
                    return;
                nombre = unlessHint(*w.TxtNombre);
                cargo = unlessHint(*w.TxtCargo);
                telefono = unlessHint(*w.TxtTelefono);
            },
            [&] {
                if (done)
                    return;
                sentencias = QStringList{QString()};
                QString email = EMail;
                // Fields gather in the shared gCamposSql. The first call of each set passes true
                // and the others false, so keep this one first when adding fields.
                ModGlobal::AgregaCampoSql(QStringLiteral("Nombre_y_Apellido"), nombre, QStringLiteral("'"), true);
                ModGlobal::AgregaCampoSql(QStringLiteral("Cargo"), cargo, QStringLiteral("'"), false);
                ModGlobal::AgregaCampoSql(QStringLiteral("CELULAR"), telefono, QStringLiteral("'"), false);
                ModGlobal::AgregaCampoSql(QStringLiteral("email"), email, QStringLiteral("'"), false);
                QString condicion = QStringLiteral(" where idcontacto = ") + id;
                // known selects between changing the row named by the condition and adding a new
                // one.
                ModGlobal::ArmaSentenciaSql(ModGlobal::gCamposSql, sentencias, QStringLiteral("MA_CONTACTOS"), known,
                                            condicion);
                ModGlobal::GActualizarDatoScript(sentencias, fallo, nroError, false, false, lote, textoError, true);
                // The new id has to be read right after the insert, before another insert on this
                // connection replaces it.
                if (!known && !fallo)
                    insertedId = db.gCnn->LastIdentity();
            },
            [&] {
                if (done)
                    return;
                // Without this reset, a blank Cuenta would make the last step run the contact
                // statement a second time.
                sentencias = QStringList{QString()};
                const QString cuenta = core::trim(Cuenta);
                if (cuenta.isEmpty())
                    return;
                // insertedId is still null for a known contact or a failed insert, so the id is
                // then looked up by address.
                const QString idContacto =
                    insertedId.isNull() ? QString::number(ObtenerIdContacto(EMail)) : insertedId.toText();
                // The same condition serves the search and the statement, so the row checked for
                // is the row changed. For contact 7 it starts with IDCONTACTO = 7.
                const QString condicion = QStringLiteral("IDCONTACTO = ") + idContacto
                    + QStringLiteral(" AND CUENTA = ") + db.SQLValue(cuenta);
                ado::Recordset rs;
                db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CONTACTOS_CUENTAS WHERE ") + condicion, rs);
                const bool linked = !rs.Eof();
                db.CierraRecordset(rs);
                QString valorId = idContacto;
                QString valorCuenta = cuenta;
                ModGlobal::AgregaCampoSql(QStringLiteral("IDCONTACTO"), valorId, QStringLiteral("@"), true);
                ModGlobal::AgregaCampoSql(QStringLiteral("CUENTA"), valorCuenta, QStringLiteral("'"), false);
                QString where = QStringLiteral("where ") + condicion;
                ModGlobal::ArmaSentenciaSql(ModGlobal::gCamposSql, sentencias, QStringLiteral("MA_CONTACTOS_CUENTAS"),
                                            linked, where);
            },
            [&] {
                if (done)
                    return;
                ModGlobal::GActualizarDatoScript(sentencias, fallo, nroError, false, false, lote, textoError, true);
            },
        });
}
