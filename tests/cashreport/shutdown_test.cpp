#include "quillon_fixture.h"

#include "toolbar/tbar_rep.h"

#include "platform/sys/program_end.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class Shutdown : public QuillonTest {
protected:
    void SetUp() override
    {
        QuillonTest::SetUp();
        for (const char16_t* usuario : {u"CAJA01|OPERADOR|42", u"CAJA01|OPERADOR|42", u"CAJA01|OPERADOR|41",
                                        u"CAJA02|OTRO|42", u"CAJA01|OPERADOR|420"})
            execute(u"INSERT INTO AUX_MAYORES (USUARIO, CCOSTO) VALUES ('"_s + QString::fromUtf16(usuario)
                    + u"', '1')"_s);
        load(u"ANA"_s);
    }

    // Read on a connection of its own: ending the program closes the main one.
    QString remaining()
    {
        ado::Connection reader;
        reader.Open(u"Provider=SQLite;Data Source="_s + dir.filePath(DatabaseName));
        QStringList keys;
        ado::Recordset rows = reader.Execute(u"SELECT USUARIO FROM AUX_MAYORES ORDER BY ID"_s);
        for (; !rows.Eof(); rows.MoveNext())
            keys << rows(0).Value().toText();
        return keys.join(u", ");
    }
};

TEST_F(Shutdown, CloseButtonDeletesOnlyThisSessionsLedgerRowsAndEndsTheProgram)
{
    window->show();
    QCloseEvent close;
    EXPECT_THROW(window->closeEvent(&close), sys::ProgramEnded);
    EXPECT_EQ(remaining(), u"CAJA01|OPERADOR|41, CAJA02|OTRO|42, CAJA01|OPERADOR|420"_s);
    EXPECT_TRUE(window->isHidden());
}

TEST_F(Shutdown, CerrarOnTheToolbarEndsTheProgramTheSameWay)
{
    window->show();
    EXPECT_THROW(window->TBarRep1->ItemClick(window->TBarRep1->FindItem(u"CERRAR"_s)), sys::ProgramEnded);
    EXPECT_EQ(remaining(), u"CAJA01|OPERADOR|41, CAJA02|OTRO|42, CAJA01|OPERADOR|420"_s);
    EXPECT_TRUE(window->isHidden());
}

TEST_F(Shutdown, AFailingDeleteIsPassedOver)
{
    ModGlobal::gDB().gCnn->Close();
    int cancel = 0;
    EXPECT_THROW(window->Form_Unload(cancel), sys::ProgramEnded);
    EXPECT_EQ(cancel, 0);
}

TEST_F(Shutdown, EscReachesTheToolbarOnlyWhileNoControlHasTheFocus)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    window->show();
    window->txtfields[0]->setFocus();
    window->keyPressEvent(&esc);
    EXPECT_EQ(remaining().count(u','), 4);

    window->txtfields[0]->clearFocus();
    ASSERT_EQ(window->focusWidget(), nullptr);
    EXPECT_THROW(window->keyPressEvent(&esc), sys::ProgramEnded);
    EXPECT_EQ(remaining().count(u','), 2);
}

} // namespace
