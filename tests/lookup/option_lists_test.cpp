/*
 * Follows option texts from the engine's arguments or a file, through rows with tick marks, to
 * what the user's choice hands back. The row and width functions are tested alone first.
 * OptionsGiven then runs the engine against recording windows to see what it passes on, and
 * OptionWindow runs it against the real list window with mouse and keys. An engine call blocks in
 * a modal dialog, so the prompter has to be told of the dialog, and of what to do in it, before
 * the call.
 */
#include "lookup/option_lists.h"

#include "lookup/frm_cons3.h"
#include "lookup/lib_cls_cons3.h"

#include "stand_in_windows.h"

#include "platform/sys/screen_metrics.h"

#include "support/list_ticks.h"
#include "support/qt_printers.h"
#include "support/scripted_prompter.h"

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace lookup {

// Sits in lookup because GoogleTest looks for the printer in the namespace of OptionRow.
void PrintTo(const OptionRow& row, std::ostream* os)
{
    *os << '"' << row.text.toStdString() << '"' << (row.ticked ? " ticked" : "");
}

} // namespace lookup

namespace {

lookup::OptionRow row(const char16_t* text, bool ticked = false)
{
    return {QString::fromUtf16(text), ticked};
}

TEST(OptionRows, TheFirstCharacterOfACheckedOptionIsItsMark)
{
    // The first character is taken off whatever it is, so "Caja 3" loses its C and the number 7
    // becomes an empty row. Of the marks here "1" ticks the row. Empty text and null give an
    // empty, unticked row.
    const QList<core::Variant> options{u"1Caja central", u"0Caja 2", u"Caja 3", u"1", u"", core::Variant::null(), 7};
    EXPECT_EQ(lookup::checkOptionRows(options),
              (QList<lookup::OptionRow>{row(u"Caja central", true), row(u"Caja 2"), row(u"aja 3"), row(u"", true),
                                        row(u""), row(u""), row(u"")}));
    // A menu has no marks: the same options keep their whole text, and 7 is listed as "7".
    EXPECT_EQ(lookup::menuOptionRows(options),
              (QList<lookup::OptionRow>{row(u"1Caja central"), row(u"0Caja 2"), row(u"Caja 3"), row(u"1"), row(u""),
                                        row(u""), row(u"7")}));
}

TEST(FileRows, LinesEndAtCarriageReturnsAndKeepLoneLineFeeds)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // A line feed right after a carriage return belongs to the line end. A line end closes a line
    // and does not open another, so "uno\r\ndos\r\n" is two rows, while "\r\nuno\r\n\r\n" is
    // three, the first and last empty. The last literal is split because a hex escape swallows the
    // hex digits after it, and the "a" that follows is one.
    const Case cases[] = {
        {"empty file", {}, {}},
        {"no line end", "uno", {QStringLiteral("uno")}},
        {"last line ended", "uno\r\ndos\r\n", {QStringLiteral("uno"), QStringLiteral("dos")}},
        {"empty lines", "\r\nuno\r\n\r\n", {QString(), QStringLiteral("uno"), QString()}},
        {"carriage return alone", "uno\rdos", {QStringLiteral("uno"), QStringLiteral("dos")}},
        {"line feed alone", "uno\ndos;tres\r\n", {QStringLiteral("uno\ndos;tres")}},
        {"code page",
         "Pe\xf1"
         "a \x80",
         {QStringLiteral("Peña €")}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        for (const lookup::OptionRow& r : lookup::fileRows(c.bytes))
            lines << r.text;
        // The loop does not stop at a failing case, so the name tells which one differed.
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(OptionListWidth, IsOneHundredAndTwentyTwipsACharacterUpToTheScreen)
{
    // The title competes with the options, and an option counts with its mark: "1Caja central" is
    // 13 characters although 12 are shown.
    EXPECT_EQ(lookup::longestText(QStringLiteral("Cajas"), {QStringLiteral("1Caja central"), QStringLiteral("0")}), 13);
    EXPECT_EQ(lookup::longestText(QStringLiteral("Un titulo largo"), {}), 15);
    // 13 * 120 = 1560 fits. 200 * 120 = 24000 is cut to the 19200 of the screen, and 160
    // characters reach that limit exactly.
    EXPECT_EQ(lookup::optionListWidth(13, 19200), 1560);
    EXPECT_EQ(lookup::optionListWidth(200, 19200), 19200);
    EXPECT_EQ(lookup::optionListWidth(160, 19200), 19200);
    EXPECT_EQ(lookup::optionListWidth(0, 19200), 0);
}

// The engine's option lists with the list window stood in for.
class OptionsGiven : public ::testing::Test {
protected:
    // Members go in reverse order: the engine first, then the recording windows, which put the
    // real makers back, and the prompter last.
    ScriptedPrompter prompter;
    StandInWindows windows;
    Lib_ClsCons3 engine;
};

TEST_F(OptionsGiven, AsArgumentsOrAsOneListGiveTheSameRows)
{
    // Covers the four engine calls of this test, two menus and two check lists.
    prompter.expectModal(u"Lib_FrmCons3").times(4);
    engine.MenuOpciones(QStringLiteral("Elija"), u"uno", QStringLiteral("dos"), 3);
    // Copied, because the next call overwrites the recorded options.
    const lookup::OptionListSettings separate = windows.list.options;
    // A single list argument is spread into its elements instead of becoming one row.
    engine.MenuOpciones(QStringLiteral("Elija"), QList<core::Variant>{u"uno", u"dos", 3});
    EXPECT_EQ(windows.list.options.rows, separate.rows);
    EXPECT_EQ(separate.rows, (QList<lookup::OptionRow>{row(u"uno"), row(u"dos"), row(u"3")}));
    EXPECT_FALSE(separate.CheckBoxes);
    EXPECT_EQ(separate.Titulo, QStringLiteral("Elija"));
    // Five comes from the title "Elija", which is longer than the options.
    EXPECT_EQ(separate.longest, 5);

    // A single option is listed; no options give an empty list.
    engine.CheckOpciones(QStringLiteral("T"), nullptr, u"1Unica");
    EXPECT_EQ(windows.list.options.rows, QList<lookup::OptionRow>{row(u"Unica", true)});
    EXPECT_TRUE(windows.list.options.CheckBoxes);
    // Six, not five: the mark of "1Unica" is counted here too.
    EXPECT_EQ(windows.list.options.longest, 6);
    engine.CheckOpciones(QStringLiteral("T"), nullptr);
    EXPECT_TRUE(windows.list.options.rows.isEmpty());
    // The window is filled even when there are no options, so the last call counts as well.
    EXPECT_EQ(windows.list.calls.count(QStringLiteral("fillOptionList")), 4);
}

TEST_F(OptionsGiven, OnlyCheckOptionsChangesTheEnginesValues)
{
    // What the recording window will hand back, as if the user had chosen it.
    windows.list.valorDevuelto = QStringLiteral("dos");
    windows.list.valores = std::make_shared<QList<core::Variant>>(QList<core::Variant>{u"uno"});
    engine.ValorDevuelto = QStringLiteral("antes");
    engine.Checks = true;
    engine.CampoDevuelto = QStringLiteral("CODIGO");
    // Keeps the pointer the engine holds now. Comparing it later asks whether it is still the same
    // list, not whether the contents are equal.
    const lookup::Values before = engine.Valores;
    prompter.expectModal(u"Lib_FrmCons3").times(2);
    EXPECT_EQ(engine.MenuOpciones(QStringLiteral("Elija"), u"uno", u"dos"), QStringLiteral("dos"));
    EXPECT_EQ(engine.Valores, before);
    // A check list returns empty text even though the window has "dos" to give; its answer travels
    // through Valores.
    EXPECT_EQ(engine.CheckOpciones(QStringLiteral("Elija"), nullptr, u"1uno"), QString());
    EXPECT_EQ(engine.Valores, windows.list.valores);
    // These belong to ordinary lookups on the same engine, so an option list has to leave them as
    // the caller set them.
    EXPECT_EQ(engine.ValorDevuelto.toText(), QStringLiteral("antes"));
    EXPECT_TRUE(engine.Checks);
    EXPECT_EQ(engine.CampoDevuelto, QStringLiteral("CODIGO"));
}

TEST_F(OptionsGiven, AMissingFileIsReportedWithoutAWindow)
{
    // A fresh temporary folder guarantees that the file in it does not exist.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no.txt"));
    prompter
        .expectMsgBox(QString(),
                      QStringLiteral("No existe el archivo ") + missing
                          + QStringLiteral(" que desea consultar consulta "))
        .buttons(ui::vbOKOnly);
    EXPECT_EQ(engine.ConsultaDesdeArchivo(QStringLiteral("Archivo"), missing, QStringLiteral(";")), QString());
    // The check comes before the window is made, not merely before it is shown.
    EXPECT_EQ(windows.listsMade, 0);
}

TEST_F(OptionsGiven, AQuotedPathIsReadAndEachLineIsARow)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lineas.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("uno;1\r\n\r\ndos\r\n");
    // Closing flushes the buffered bytes, so the engine reads the whole file.
    file.close();
    prompter.expectModal(u"Lib_FrmCons3");
    windows.list.valorDevuelto = QStringLiteral("uno;1");
    EXPECT_EQ(
        engine.ConsultaDesdeArchivo(QStringLiteral("Archivo"), u'"' + file.fileName() + u'"', QStringLiteral(";")),
        QStringLiteral("uno;1"));
    // The quotes around the path were taken off, or the file would not have been found. The ";"
    // handed over does not split a line: "uno;1" stays one row, and the empty line between the two
    // texts is a row of its own.
    EXPECT_EQ(windows.list.options.rows, (QList<lookup::OptionRow>{row(u"uno;1"), row(u""), row(u"dos")}));
    // The title "Archivo" has seven characters against five in "uno;1".
    EXPECT_EQ(windows.list.options.longest, 7);
}

// The engine's option lists in the real list window, driven as a user would.
class OptionWindow : public ::testing::Test {
protected:
    // Puts the real window into the global makers. The member saved was filled when the fixture
    // was constructed, before this runs, so TearDown restores what was there earlier.
    void SetUp() override { lookup::registerListWindow(); }
    void TearDown() override { lookup::lookupWindowMakers() = saved; }

    // Widgets are found by object name, so the names used in these tests have to stay as they are
    // in the window.
    static QTreeView& list(QDialog& dialog) { return *dialog.findChild<QTreeView*>(QStringLiteral("ListView1")); }
    static void accept(QDialog& dialog)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    }

    const lookup::LookupWindowMakers saved = lookup::lookupWindowMakers();
    // Fixes the scale at 15 twips a pixel, so expected widths do not depend on the display
    // settings.
    sys::ScopedTwipsPerPixel twips{15, 15};
    ScriptedPrompter prompter;
    Lib_ClsCons3 engine;
};

TEST_F(OptionWindow, TheWorkedExampleReturnsTheTickedOptions)
{
    // Filled while the dialog is open and compared after the call has returned.
    QStringList shown;
    QList<Qt::CheckState> ticks;
    int width = 0;
    bool newSearchHidden = false;
    prompter.expectModal(u"Lib_FrmCons3").drive([&](QDialog& dialog) {
        QTreeView& rows = list(dialog);
        for (int i = 0; i < rows.model()->rowCount(); ++i) {
            shown << viewCell(rows, i);
            ticks << viewTick(rows, i);
        }
        width = dialog.frameGeometry().width();
        newSearchHidden = dialog.findChild<QPushButton*>(QStringLiteral("CmdNueva"))->isHidden();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cajas"));
        EXPECT_EQ(rows.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cajas"));
        // Down moves from the first row to "Caja 2" and the space bar ticks it. The ticks above
        // were read before that, so they show the state at opening, while the values returned hold
        // both rows.
        QTest::keyClick(&rows, Qt::Key_Down);
        QTest::keyClick(&rows, Qt::Key_Space);
        accept(dialog);
    });
    EXPECT_EQ(engine.CheckOpciones(QStringLiteral("Cajas"), nullptr, u"1Caja central", u"0Caja 2", u"Caja 3"),
              QString());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Caja central"), QStringLiteral("Caja 2"), QStringLiteral("aja 3")}));
    EXPECT_EQ(ticks, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    // 13 characters make 1560 twips, which at 15 a pixel is 104 pixels.
    EXPECT_EQ(width, sys::twipsToPixelsX(1560));
    EXPECT_TRUE(newSearchHidden);
    // Ends the test on a null list before the lines below dereference it.
    ASSERT_TRUE(engine.Valores);
    EXPECT_EQ(engine.Valores->size(), 2);
    EXPECT_EQ(engine.Valores->value(0).toText(), QStringLiteral("Caja central"));
    EXPECT_EQ(engine.Valores->value(1).toText(), QStringLiteral("Caja 2"));
}

TEST_F(OptionWindow, AMenuReturnsTheChosenOptionUnlessItsTitleIsBlank)
{
    // Scripts one dialog, so it has to be called again before the next menu.
    const auto chooseSecond = [&] {
        prompter.expectModal(u"Lib_FrmCons3").drive([&](QDialog& dialog) {
            QTest::keyClick(&list(dialog), Qt::Key_Down);
            accept(dialog);
        });
    };
    chooseSecond();
    EXPECT_EQ(engine.MenuOpciones(QStringLiteral("Elija"), u"uno", u"dos"), QStringLiteral("dos"));
    chooseSecond();
    // The same row is accepted as before; the blank title alone makes the answer empty.
    EXPECT_EQ(engine.MenuOpciones(QStringLiteral("  "), u"uno", u"dos"), QString());

    // With a blank title the ticked rows still come back, from the only column.
    prompter.expectModal(u"Lib_FrmCons3").drive([&](QDialog& dialog) { accept(dialog); });
    engine.CheckOpciones(QString(), nullptr, u"1uno", u"0dos");
    ASSERT_TRUE(engine.Valores);
    EXPECT_EQ(engine.Valores->size(), 1);
    EXPECT_EQ(engine.Valores->value(0).toText(), QStringLiteral("uno"));
}

TEST_F(OptionWindow, CancellingOrClosingTheWindow)
{
    prompter.expectModal(u"Lib_FrmCons3").drive([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    });
    engine.CheckOpciones(QStringLiteral("Elija"), nullptr, u"1uno");
    // Cancelling leaves the list null, while closing the window below gives a list that exists but
    // is empty, even though "1uno" was ticked at the start. A caller can tell the two apart.
    EXPECT_FALSE(engine.Valores);

    prompter.expectModal(u"Lib_FrmCons3").drive([](QDialog& dialog) { dialog.close(); });
    engine.CheckOpciones(QStringLiteral("Elija"), nullptr, u"1uno");
    ASSERT_TRUE(engine.Valores);
    EXPECT_TRUE(engine.Valores->isEmpty());

    prompter.expectModal(u"Lib_FrmCons3").drive([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(engine.MenuOpciones(QStringLiteral("Elija"), u"uno"), QString());
}

TEST_F(OptionWindow, ALongOptionMakesTheWindowAsWideAsTheScreen)
{
    int width = 0;
    prompter.expectModal(u"Lib_FrmCons3").drive([&](QDialog& dialog) { width = dialog.frameGeometry().width(); });
    engine.MenuOpciones(QStringLiteral("Elija"), QString(200, u'x'));
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    // The 200 characters ask for 24000 twips, or 1600 pixels at this scale. On a screen at least
    // that wide the limit would not be reached, so the test stops here instead of comparing widths
    // that prove nothing.
    ASSERT_LT(sys::pixelsToTwipsX(screen), 24000);
    EXPECT_EQ(width, screen);
}

} // namespace
