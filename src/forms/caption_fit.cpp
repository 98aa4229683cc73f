/*
 * Shrinks the font of controls whose caption is wider than they are, measuring with each control's
 * current font. fitCaptions runs fitNow at once and puts a FitWhenShown filter on the window,
 * which runs it again at each Show event. Sizes only go down: a caption shortened later keeps its
 * reduced font. installWindowFonts belongs before any measuring, because the substituted faces
 * change the widths.
 */
#include "forms/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace forms {

namespace {

constexpr double SmallestPoints = 7;
constexpr double PointStep = 0.25;

// How many pixels the caption needs beyond the control's width; 0 or less when it fits.
int overflow(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A wrapping label can break its text over several lines, so its preferred width says
        // nothing about a lack of room.
        if (label->text().isEmpty() || label->wordWrap())
            return 0;
        return label->sizeHint().width() - label->width();
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return control.sizeHint().width() - control.width();
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (!button || button->text().isEmpty())
        return 0;
    if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && !showsCaption(*tool))
        return 0;
    // Buttons are measured from text and margin, as a size hint may include more than the caption
    // needs. With a style margin of 4, a 70-pixel caption in a 75-pixel button overflows by 3.
    const int margin = 2 * control.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
    return button->fontMetrics().horizontalAdvance(shownCaption(button->text())) + margin - button->width();
}

void fitNow(QWidget& window)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (overflow(*control) <= 0)
            continue;
        QFont font = control->font();
        // A font set in pixels reports a point size of -1; QFontInfo then supplies the size in
        // points.
        double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        // From 8 points the tries are 7.75, 7.5, 7.25 and 7, where it stops even if the caption is
        // still too wide. The font is set at each step because overflow measures the control
        // itself.
        while (overflow(*control) > 0 && points > SmallestPoints) {
            points = std::max(SmallestPoints, points - PointStep);
            font.setPointSizeF(points);
            control->setFont(font);
        }
    }
}

// A child of the window it watches, so it is destroyed along with it. Its object name is how
// fitCaptions recognises that a filter is already installed.
class FitWhenShown : public QObject {
public:
    explicit FitWhenShown(QWidget& window) : QObject(&window) { setObjectName(name()); }
    static QString name() { return QStringLiteral("fitCaptionsWhenShown"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            fitNow(static_cast<QWidget&>(*watched));
        // False lets the event go on to the window.
        return false;
    }
};

} // namespace

void installWindowFonts()
{
    const QStringList narrow{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    for (const char16_t* face :
         {u"MS Sans Serif", u"Microsoft Sans Serif", u"Segoe UI", u"Tahoma", u"Arial", u"Arial Rounded MT Bold"})
        QFont::insertSubstitutions(QString::fromUtf16(face), narrow);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("DejaVu Serif")});
}

void fitCaptions(QWidget& window)
{
    fitNow(window);
    // Without this test, each further call would add a filter and repeat the fitting at every
    // show.
    if (!window.findChild<QObject*>(FitWhenShown::name(), Qt::FindDirectChildrenOnly))
        window.installEventFilter(new FitWhenShown(window));
}

bool showsCaption(const QToolButton& button)
{
    return button.toolButtonStyle() != Qt::ToolButtonIconOnly || button.icon().isNull();
}

QString shownCaption(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Drops the ampersand and copies the next character unseen, so "A && &B" gives "A & B". An
        // ampersand at the very end is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace forms
