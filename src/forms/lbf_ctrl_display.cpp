/*
 * Builds the progress window in code and plays its animation. The constructor creates the labels,
 * the timer and the button and calls Form_Load last, because that centres the window, resets the
 * button's caption and writes the first frame into Image1. After that, a timeout of Timer1 goes
 * through Timer1_Timer to showFrame, which takes the picture from ImageList1 or loads it there.
 * The constructor sets the timer's interval but does not start it.
 */
#include "forms/lbf_ctrl_display.h"

#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

void paintWhite(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    widget.setPalette(palette);
    // A child widget does not fill its own background by default; without this the labels would
    // not show the white set above.
    widget.setAutoFillBackground(true);
}

} // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), Image1(new QLabel(this)), Timer1(new QTimer(this)),
      CmdDisplayCancelar(new QPushButton(QStringLiteral("&Cancelar "), this))
{
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(QStringLiteral("Procesando Datos"));
    setFixedSize(sys::twipsToPixelsX(7845), sys::twipsToPixelsY(2790));
    paintWhite(*this);

    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    const std::array tops{120, 480, 840};
    for (std::size_t i = 0; i < lblCtrol_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("LblCtrol"));
        label->setProperty("index", static_cast<int>(i));
        label->setGeometry(sys::twipsToPixels(0, tops[i], 7815, 290));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        paintWhite(*label);
        lblCtrol_[i] = label;
    }

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(sys::twipsToPixels(3480, 1320, 1095, 975));
    Image1->setAlignment(Qt::AlignCenter);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    CmdDisplayCancelar->setGeometry(sys::twipsToPixels(3120, 2400, 1695, 375));
    paintWhite(*CmdDisplayCancelar);
    // A click changes only the caption: the window stays open, so whoever runs the work has to
    // read the caption to notice.
    QObject::connect(CmdDisplayCancelar, &QPushButton::clicked, this,
                     [this] { CmdDisplayCancelar->setText(QString::fromUtf16(Abortado)); });

    Form_Load();
}

void Lbf_CtrlDisplay::Form_Load()
{
    ui::styleForm(*this);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The area's origin counts too, as a screen need not start at 0. A width of 1920 and a
        // window of 500 leave 710 on each side.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    CmdDisplayCancelar->setText(QStringLiteral("&Cancelar"));
    showFrame(1);
    // The window has no border, so its client area is the whole window: nothing to move. Translucency
    // is Qt's to ask of the window system.
    setWindowOpacity(200.0 / 255.0);
}

void Lbf_CtrlDisplay::Timer1_Timer()
{
    ++contador_;
    showFrame(contador_);
    // After frame 12 the counter returns to 0, so the next tick counts to 1 and shows frame 1.
    if (contador_ >= 12)
        contador_ = 0;
}

void Lbf_CtrlDisplay::showFrame(int frame)
{
    shownFrame_ = frame;
    // A frame outside 1 to 12 makes at() throw.
    QPixmap& picture = ImageList1.at(static_cast<std::size_t>(frame - 1));
    // Each frame is read when it first shows: the window opens without waiting for all twelve. They are PNG
    // pictures; letting the image plugins guess would load every plugin first.
    if (picture.isNull()) {
        QImageReader reader(QStringLiteral(":/progress/frame%1.png").arg(frame, 2, 10, QLatin1Char('0')), "png");
        reader.setAutoDetectImageFormat(false);
        // A failed read leaves the picture null, so the next showing of this frame tries again.
        picture = QPixmap::fromImage(reader.read());
    }
    Image1->setPixmap(picture);
}

void Lbf_CtrlDisplay::LetSiempre_Visible(bool value)
{
    // Changing a window flag hides the window, so its place and visibility are read first and
    // restored afterwards.
    const QRect place = geometry();
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, value);
    setGeometry(place);
    if (shown)
        show();
}
