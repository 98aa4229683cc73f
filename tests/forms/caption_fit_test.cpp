/*
 * Checks that fitting a window's captions lowers a control's point size only where the text is
 * wider than the control, and not below 7 points. The parameterised suite runs one caption through
 * a check box, a label and a push button, while single tests cover text set after the fit, tool
 * buttons with and without an icon, and ampersands. Each window test installs the window fonts,
 * then sets font, text and geometry around the call to the fit, because the expected size depends
 * on them.
 */
#include "forms/caption_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Fitted {
    const char* name;
    QString caption;
    int width;    // pixels
    bool shrinks; // the caption is wider than the control at the design size
};

class CaptionFit : public ::testing::TestWithParam<Fitted> {
protected:
    void SetUp() override { forms::installWindowFonts(); }
};

// A control's caption is drawn whole: smaller where it does not fit, at its size where it does.
TEST_P(CaptionFit, CheckBoxLabelAndButtonShowTheirWholeCaption)
{
    const Fitted& f = GetParam();
    QWidget window;
    QFont design(QStringLiteral("Segoe UI"));
    design.setPointSizeF(9);
    // The controls have no font of their own and take these 9 points from the window, so the font
    // must be set on the parent.
    window.setFont(design);
    auto* check = new QCheckBox(f.caption, &window);
    auto* label = new QLabel(f.caption, &window);
    auto* button = new QPushButton(f.caption, &window);
    for (QWidget* control : {static_cast<QWidget*>(check), static_cast<QWidget*>(label), static_cast<QWidget*>(button)})
        control->setGeometry(0, 0, f.width, 17);

    forms::fitCaptions(window);

    for (QWidget* control :
         {static_cast<QWidget*>(check), static_cast<QWidget*>(label), static_cast<QWidget*>(button)}) {
        const QString kind = QString::fromLatin1(control->metaObject()->className());
        // "Agregar" in 200 pixels stays at 9 points, so both sides are false; the long caption in
        // 529 pixels must drop below 9.
        EXPECT_EQ(control->font().pointSizeF() < 9, f.shrinks) << kind.toStdString();
        EXPECT_GE(control->font().pointSizeF(), 7) << kind.toStdString();
    }
    EXPECT_LE(check->sizeHint().width(), f.width);
    EXPECT_LE(label->sizeHint().width(), f.width);
    // A button's size hint also counts the style's margins, so only the text advance is compared,
    // without the mnemonic ampersand.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(forms::shownCaption(f.caption)), f.width);
}

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Captions, CaptionFit,
                         ::testing::Values(Fitted{"Fits", QStringLiteral("Agregar"), 200, false},
                                           Fitted{"TooWide",
                                                  QStringLiteral("&CON SALDO INICIAL (Recomendado, si no selecciona "
                                                                 "esta opcion, el saldo sera del periodo solicitado)"),
                                                  529, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Captions set after the window's load are fitted when it shows.
TEST(CaptionFitWhenShown, ALabelFilledAfterTheLoadFitsWhenTheWindowShows)
{
    forms::installWindowFonts();
    QWidget window;
    auto* label = new QLabel(&window);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9);
    label->setFont(font);
    label->setGeometry(0, 0, 80, 17);
    // The label is still empty here, so the shrinking asserted below has to happen later, without
    // a second call.
    forms::fitCaptions(window);
    label->setText(QStringLiteral("Db: una-base-de-datos.db"));
    window.show();
    EXPECT_LT(label->font().pointSizeF(), 9);
}

// An icon-only tool button draws its caption while it has no icon, so that caption is fitted too.
TEST(CaptionFitToolButton, ACaptionDrawnInPlaceOfAnIconIsFitted)
{
    forms::installWindowFonts();
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    for (const bool withIcon : {false, true}) {
        QWidget window;
        auto* button = new QToolButton(&window);
        QFont font(QStringLiteral("Segoe UI"));
        font.setPointSizeF(9);
        button->setFont(font);
        button->setText(QStringLiteral("Septiembre de 2026"));
        if (withIcon)
            button->setIcon(QIcon(picture));
        button->setGeometry(0, 0, 80, 22);
        EXPECT_EQ(forms::showsCaption(*button), !withIcon);
        forms::fitCaptions(window);
        EXPECT_EQ(button->font().pointSizeF() < 9, !withIcon) << "with icon: " << withIcon;
    }
}

TEST(ShownCaption, AmpersandsAsDrawn)
{
    EXPECT_EQ(forms::shownCaption(QStringLiteral("&Aceptar")), QStringLiteral("Aceptar"));
    EXPECT_EQ(forms::shownCaption(QStringLiteral("A && B")), QStringLiteral("A & B"));
    // A trailing ampersand has no letter to mark, so it stays.
    EXPECT_EQ(forms::shownCaption(QStringLiteral("fin&")), QStringLiteral("fin&"));
}

} // namespace
