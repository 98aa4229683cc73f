/*
 * Checks how the mail window looks up a contact by address and stores it, in the tables
 * MA_CONTACTOS and MA_CONTACTOS_CUENTAS. A test puts an address in Para, VerificarContacto fills
 * the name, post and phone boxes, and GrabarContacto writes them back; the rows are then read with
 * plain SQL. The lookup comes before the save, since a known address is treated differently from a
 * new one. The hints for an unknown post or phone are real text in the boxes, told apart by their
 * colour, and must stay out of the table.
 */
#include "send_window_fixture.h"

#include "state/session_state.h"

#include "db/db_dll.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A hint comes back from text() like typed input, so only the colour tells them apart: the box's
// own text colour is compared with the application's placeholder colour.
bool grey(const QLineEdit& box)
{
    return box.palette().color(QPalette::Text) == QApplication::palette(&box).color(QPalette::PlaceholderText);
}

class Contacts : public SendWindowTest {
protected:
    // The contact row of the address: name, post, mobile; empty when there is none.
    QStringList contactOf(const QString& email)
    {
        const QString where = QStringLiteral(" FROM MA_CONTACTOS WHERE email = ") + ModGlobal::gDB().SQLValue(email);
        // The count separates a missing row, which gives an empty list, from a row whose three
        // columns are empty, which gives three empty strings.
        if (scalar(QStringLiteral("SELECT COUNT(*)") + where).toText() == u"0")
            return {};
        return {scalar(QStringLiteral("SELECT Nombre_y_Apellido") + where).toText(),
                scalar(QStringLiteral("SELECT Cargo") + where).toText(),
                scalar(QStringLiteral("SELECT CELULAR") + where).toText()};
    }
    // Text that is not a number gives 0.
    long count(const QString& sql) { return scalar(sql).toText().toLong(); }
    // GrabarContacto writes to its arguments, so they are taken by value here: callers can pass
    // temporaries, and what is written back is dropped.
    void save(QString email = {}, QString cuenta = {}, QString nombreCuenta = {})
    {
        window->GrabarContacto(email, cuenta, nombreCuenta);
    }
};

struct ShownRow {
    const char* name;
    const char16_t* para;
    const char16_t* nombre;
    const char16_t* cargo;
    const char16_t* telefono;
};

class ContactBoxes : public Contacts, public testing::WithParamInterface<ShownRow> {};

TEST_P(ContactBoxes, ShowWhatTheAddressBookKnowsAndHintsForTheRest)
{
    const ShownRow& row = GetParam();
    FrmEnviarDialog& c = controls();
    window->setCampo(s(u"Para"), s(row.para));
    window->VerificarContacto();
    const QString nombre = s(row.nombre), cargo = s(row.cargo), telefono = s(row.telefono);
    EXPECT_EQ(c.TxtNombre->text(), nombre);
    EXPECT_EQ(c.TxtCargo->text(), cargo);
    EXPECT_EQ(c.TxtTelefono->text(), telefono);
    EXPECT_FALSE(grey(*c.TxtNombre));
    // The expected colour follows from the expected text. In the row no_post the post box holds
    // its hint and must be grey, while the phone 341-5550202 must not. The name has no hint, so it
    // is empty and not grey for an unknown address.
    EXPECT_EQ(grey(*c.TxtCargo), cargo == u"Ingrese el Cargo");
    EXPECT_EQ(grey(*c.TxtTelefono), telefono == u"Ingrese el Celular");
}

// The blanks around the address in "full" must not spoil the lookup, and the apostrophe in
// "quote_in_address" would end an SQL literal early if it were pasted in unquoted.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContactBoxes,
    testing::Values(ShownRow{"full", u" jvera@ferrandes.com.ar ", u"Julio Vera", u"Jefe de compras", u"341-5550101"},
                    ShownRow{"no_post", u"asoria@libcentral.com.ar", u"Ana Soria", u"Ingrese el Cargo", u"341-5550202"},
                    ShownRow{"name_only", u"compras@almacenelsol.com.ar", u"Marta Quiroga", u"Ingrese el Cargo",
                             u"Ingrese el Celular"},
                    ShownRow{"saved_contact", u"ROCAMPO@ocampohnos.com.ar", u"Rita Ocampo", u"Gerente", u"341-5550303"},
                    ShownRow{"unknown", u"nadie@ningun.example", u"", u"Ingrese el Cargo", u"Ingrese el Celular"},
                    ShownRow{"quote_in_address", u"o'neil@ningun.example", u"", u"Ingrese el Cargo",
                             u"Ingrese el Celular"}),
    [](const testing::TestParamInfo<ShownRow>& info) { return std::string(info.param.name); });

TEST_F(Contacts, HintsClearOnFocusAndComeBackWhenLeftEmpty)
{
    FrmEnviarDialog& c = controls();
    window->setCampo(s(u"Para"), s(u"jvera@ferrandes.com.ar"));
    window->showModeless();
    // QApplication::focusWidget() reports a widget only in the active window, so the focus checks
    // below depend on this.
    QApplication::setActiveWindow(&c);

    // Leaving the address for an unknown one moves the focus to the name.
    c.txtfields[1]->setFocus();
    window->setCampo(s(u"Para"), s(u"nadie@ningun.example"));
    // The focus is asked for txtfields[2] but ends on TxtNombre, because leaving the address box
    // runs the lookup and the unknown address redirects it.
    c.txtfields[2]->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), c.TxtNombre);
    EXPECT_EQ(c.TxtNombre->text(), QString());

    c.TxtCargo->setFocus();
    EXPECT_EQ(c.TxtCargo->text(), QString());
    EXPECT_FALSE(grey(*c.TxtCargo));
    // Key_Up goes back one box; leaving the post box empty is what restores its hint and the grey
    // colour.
    QTest::keyClick(c.TxtCargo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), c.TxtNombre);
    EXPECT_EQ(c.TxtCargo->text(), s(u"Ingrese el Cargo"));
    EXPECT_TRUE(grey(*c.TxtCargo));

    c.TxtTelefono->setFocus();
    QTest::keyClicks(c.TxtTelefono, s(u"341-5559999"));
    QTest::keyClick(c.TxtTelefono, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), c.TxtCargo);
    EXPECT_EQ(c.TxtTelefono->text(), s(u"341-5559999"));
    EXPECT_FALSE(grey(*c.TxtTelefono));
}

TEST_F(Contacts, ANewAddressIsSavedWithoutTheHints)
{
    FrmEnviarDialog& c = controls();
    window->setCampo(s(u"Para"), s(u" nuevo@cliente.example "));
    window->VerificarContacto();
    QString email;
    QString cuenta, nombreCuenta;
    // The address starts empty and comes back as the trimmed text of Para, so named variables are
    // needed here instead of save().
    window->GrabarContacto(email, cuenta, nombreCuenta);
    EXPECT_EQ(email, s(u"nuevo@cliente.example"));
    // Three empty strings prove that a row exists and that neither hint was stored in it.
    EXPECT_EQ(contactOf(s(u"nuevo@cliente.example")), (QStringList{QString(), QString(), QString()}));

    // A hint typed by hand counts as no value; apostrophes go from the name.
    window->setCampo(s(u"Para"), s(u"oneil@cliente.example"));
    window->VerificarContacto();
    c.TxtNombre->setText(s(u"Liam O'Neil"));
    // The hint is recognised whatever its case: this upper-case form is stored as an empty post.
    c.TxtCargo->setText(s(u"INGRESE EL CARGO"));
    c.TxtTelefono->setText(s(u"341-5551234"));
    save();
    EXPECT_EQ(contactOf(s(u"oneil@cliente.example")), (QStringList{s(u"Liam ONeil"), QString(), s(u"341-5551234")}));

    // Now the address book knows it: the window's own send changes nothing.
    window->VerificarContacto();
    EXPECT_EQ(c.TxtNombre->text(), s(u"Liam ONeil"));
    c.TxtNombre->setText(s(u"Otro nombre"));
    // No account name is passed, so the row of the known address keeps "Liam ONeil" and no second
    // row appears.
    save();
    EXPECT_EQ(contactOf(s(u"oneil@cliente.example"))[0], s(u"Liam ONeil"));
    EXPECT_EQ(count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS WHERE email = 'oneil@cliente.example'")), 1);
}

TEST_F(Contacts, AnAccountLinksItsContactOnce)
{
    window->setCampo(s(u"Para"), s(u"pagos@cliente.example"));
    window->VerificarContacto();
    controls().TxtNombre->setText(s(u"Carla Diaz"));
    // The account number is given with blanks around it and is stored as 7002, as the link query
    // below expects.
    save({}, s(u" 7002 "));
    const long id = count(s(u"SELECT IdContacto FROM MA_CONTACTOS WHERE email = 'pagos@cliente.example'"));
    EXPECT_GT(id, 7001);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS_CUENTAS WHERE IDCONTACTO = %1 AND CUENTA = '7002'")
                  .arg(id)),
        1);

    // A known contact is changed only when the account's name comes along; its link stays one row.
    controls().TxtNombre->setText(s(u"Carla Diaz Paz"));
    save({}, s(u"7002"), s(u"LIBRERIA CENTRAL"));
    EXPECT_EQ(contactOf(s(u"pagos@cliente.example"))[0], s(u"Carla Diaz Paz"));
    // Counted over all contacts this time, so a second link to another contact would show as well.
    EXPECT_EQ(count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS_CUENTAS WHERE CUENTA = '7002'")), 1);
    EXPECT_EQ(count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS WHERE email = 'pagos@cliente.example'")), 1);
}

TEST_F(Contacts, SeveralChosenAddressesSaveNoContact)
{
    const long before = count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS"));
    const long linksBefore = count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS_CUENTAS"));
    // This text in Para marks several recipients, whatever its case or outer blanks. The address,
    // account and name passed to save() would otherwise be enough to store something, so the text
    // alone must stop it.
    window->setCampo(s(u"Para"), s(u" SELECCION multiple "));
    save(s(u"x@y.example"), s(u"7002"), s(u"X"));
    EXPECT_EQ(count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS")), before);
    EXPECT_EQ(count(s(u"SELECT COUNT(*) FROM MA_CONTACTOS_CUENTAS")), linksBefore);
}

TEST_F(Contacts, TheTestParameterFillsTheTestMessageAtLoad)
{
    ModGlobal::gParametroAdicional = s(u"EMAIL_prueba");
    window->setCampo(s(u"Para"), s(u"nadie@ningun.example"));
    // The parameter is global, so it is cleared at once for the tests that follow. The subject and
    // message read below must already have been filled in by then.
    ModGlobal::gParametroAdicional.clear();
    EXPECT_EQ(window->campo(s(u"Asunto")), s(u"MENSAJE DE PRUEBA KORVA VINTO"));
    EXPECT_TRUE(window->campo(s(u"Mensaje"))
                    .startsWith(s(u"Este es un mensaje de prueba para ajustar el envio de e-mail, si lo recibe le "
                                  u"agradecira responder. \r\nMuchas gracias\r\n\r\n")));
}

} // namespace
