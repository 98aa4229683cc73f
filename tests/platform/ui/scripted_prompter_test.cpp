/*
 * Checks the prompter that answers from a script. A test lists the prompts it expects along with
 * their answers, the code then asks through prompter(), and the script compares each prompt with
 * the next expected one, records it and answers. Prompts that differ, answers that do not fit and
 * expectations left over are reported as test failures, so the tests that provoke them wrap the
 * call in EXPECT_NONFATAL_FAILURE. The script is the current prompter from its construction to its
 * destruction.
 */
#include "support/scripted_prompter.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ui::prompter;

namespace {

TEST(ScriptedPrompter, AnswersExpectedPromptsInOrderAndRecordsThem)
{
    ScriptedPrompter script;
    // The expected text may be a part of the real one: "Desea continuar" is found within "¿Desea
    // continuar?", as "Ingrese" is within "Ingrese la clave".
    script.expectMsgBox(u"Atencion", u"Desea continuar").buttons(ui::vbYesNo + ui::vbQuestion).answer(ui::vbNo);
    script.expectInputBox(u"Clave", u"Ingrese").answer(u"1234");
    script.expectOpenFile(QStringLiteral("Abrir")).answer(u"/tmp/a.txt");
    script.expectSaveFile(QStringLiteral("Guardar")).cancel();

    EXPECT_EQ(prompter().msgBox(QStringLiteral("¿Desea continuar?"), ui::vbYesNo + ui::vbQuestion,
                                QStringLiteral("Atencion")),
              ui::vbNo);
    EXPECT_EQ(prompter().inputBox(QStringLiteral("Ingrese la clave"), QStringLiteral("Clave")), QStringLiteral("1234"));
    EXPECT_EQ(prompter().openFileName(QStringLiteral("Abrir"), QStringLiteral("/tmp"), QStringLiteral("*.txt")),
              QStringLiteral("/tmp/a.txt"));
    // A cancelled file prompt gives an empty name, which is all the caller has to tell it from a
    // chosen file.
    EXPECT_EQ(prompter().saveFileName(QStringLiteral("Guardar"), {}, {}), QString());

    EXPECT_TRUE(script.allAnswered());
    ASSERT_EQ(script.prompts().size(), 4u);
    const auto& box = script.prompts()[0];
    EXPECT_EQ(box.title, QStringLiteral("Atencion"));
    EXPECT_EQ(box.text, QStringLiteral("¿Desea continuar?"));
    EXPECT_EQ(box.buttons, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(box.answer, ui::vbNo);
    EXPECT_EQ(script.prompts()[1].answerText, QStringLiteral("1234"));
    // Four prompts were recorded, but messages() lists the text of the message box alone.
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("¿Desea continuar?")});
}

TEST(ScriptedPrompter, UnansweredMessageBoxTakesItsDefaultButton)
{
    ScriptedPrompter script;
    // times(2) lets one expectation serve two boxes. No answer is scripted, so each box takes its
    // own default: the second of Yes, No and Cancel, then the lone OK.
    script.expectMsgBox(u"Aviso", u"").times(2);
    EXPECT_EQ(prompter().msgBox(QStringLiteral("a"), ui::vbYesNoCancel + ui::vbDefaultButton2, QStringLiteral("Aviso")),
              ui::vbNo);
    EXPECT_EQ(prompter().msgBox(QStringLiteral("b"), ui::vbOKOnly, QStringLiteral("Aviso")), ui::vbOK);
}

TEST(ScriptedPrompter, UnexpectedPromptFailsWithItsTextAndCancels)
{
    ScriptedPrompter script;
    // The call runs inside the macro that catches its failure, so this variable carries the answer
    // out to the check below.
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        answer = prompter().msgBox(QStringLiteral("Se perdio la conexion"), ui::vbYesNo, QStringLiteral("Atencion")),
        "Se perdio la conexion");
    // The box offers Yes and No alone, so vbCancel is the prompter's own answer to a prompt that
    // was not expected.
    EXPECT_EQ(answer, ui::vbCancel);
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_FALSE(script.prompts()[0].expected);
}

TEST(ScriptedPrompter, PromptThatDiffersFromTheNextExpectedOneFails)
{
    // Each row departs from the expected prompt in one respect, so a comparison that skipped the
    // title, the text or the buttons would let one row through.
    struct Row {
        const char* name;
        const char16_t* title;
        const char16_t* text;
        int buttons;
    };
    const Row rows[] = {
        {"other title", u"Aviso", u"Desea salir?", ui::vbYesNo},
        {"other text", u"Atencion", u"Desea entrar?", ui::vbYesNo},
        {"other buttons", u"Atencion", u"Desea salir?", ui::vbOKCancel},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The optional lets the test destroy the prompter at a chosen point. As a plain local it
        // would report the unmet expectation at the end of the block, where no macro catches the
        // failure.
        std::optional<ScriptedPrompter> script(std::in_place);
        script->expectMsgBox(u"Atencion", u"salir").buttons(ui::vbYesNo);
        EXPECT_NONFATAL_FAILURE(prompter().msgBox(QString::fromUtf16(r.text), r.buttons, QString::fromUtf16(r.title)),
                                "Unexpected message box");
        // The expectation stays unmet, which the prompter reports when it goes.
        EXPECT_NONFATAL_FAILURE(script.reset(), "was never shown");
    }
}

TEST(ScriptedPrompter, AnswerThatIsNotOneOfTheButtonsFails)
{
    ScriptedPrompter script;
    // Yes cannot be the answer to a box that offers OK alone, though the title and the text do
    // match.
    script.expectMsgBox(u"Atencion", u"Listo").answer(ui::vbYes);
    EXPECT_NONFATAL_FAILURE(prompter().msgBox(QStringLiteral("Listo"), ui::vbOKOnly, QStringLiteral("Atencion")),
                            "not a button");
}

// A small form with the object names that the scripts look up. Its button accepts only when the
// edit holds text, which gives the test one click that closes the window and one that leaves it
// open.
class SmallDialog : public QDialog {
public:
    SmallDialog()
    {
        setObjectName(QStringLiteral("FrmClave"));
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("TxtClave"));
        auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
        ok->setObjectName(QStringLiteral("cmdAceptar"));
        layout->addWidget(edit);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            if (!edit->text().isEmpty())
                accept();
        });
    }
    QLineEdit* edit;
};

TEST(ScriptedPrompter, ModalWindowIsDrivenWhileItIsShown)
{
    ScriptedPrompter script;
    // The window is matched by its object name. The function runs while runModal is showing it:
    // abc is typed, the click accepts the dialog, and runModal returns Accepted.
    script.expectModal(u"FrmClave").drive([](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("TxtClave")), QStringLiteral("abc"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    script.expectModal(u"FrmClave").drive([](QDialog& d) {
        // Aceptar with an empty box keeps the window open; the prompter closes it as rejected.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });

    SmallDialog first;
    EXPECT_EQ(prompter().runModal(first), QDialog::Accepted);
    // The dialog is a local of the test, so closing it only hides it and the typed text can still
    // be read.
    EXPECT_EQ(first.edit->text(), QStringLiteral("abc"));
    SmallDialog second;
    EXPECT_EQ(prompter().runModal(second), QDialog::Rejected);
    EXPECT_EQ(script.prompts()[0].text, QStringLiteral("FrmClave"));
}

TEST(ScriptedPrompter, PutsThePreviousPrompterBackWhenItGoes)
{
    // The address is taken before the script exists, so the last check proves that the same
    // prompter is back and not merely another one.
    ui::Prompter* before = &prompter();
    {
        ScriptedPrompter script;
        EXPECT_EQ(&prompter(), &script);
    }
    EXPECT_EQ(&prompter(), before);
}

} // namespace
