/*
 * Builds the notice box in code and runs it from first showing to closing. Showing it loads the
 * current texts once, then starts the optional wait; a timer hides the box, and a caller may block
 * until that moment in a nested event loop.
 */
#include "forms/frm_msg_box.h"

#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"

#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

FrmMsgBox::FrmMsgBox()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      LblMensaje(new QLabel(QStringLiteral("Atencion!"), this)), Line1(new QFrame(this)),
      CmdAceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
{
    setObjectName(QStringLiteral("FrmMsgBox"));
    setWindowTitle(QStringLiteral("Aviso al operador"));
    // Sizes are in twips, 1440 to the inch: at 96 dpi, 15 to a pixel, the box is 448 by 134.
    setFixedSize(sys::twipsToPixelsX(6720), sys::twipsToPixelsY(2010));

    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(sys::twipsToPixels(1440, 120, 4935, 1095));
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);

    const std::array<QPixmap, 5> pictures{
        style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(64),
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64),
        style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(64),
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64),
        QPixmap(QStringLiteral(":/notice/aviso.png")),
    };
    for (std::size_t i = 0; i < image1_.size(); ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Image1"));
        picture->setProperty("index", static_cast<int>(i));
        picture->setGeometry(sys::twipsToPixels(120, 240, 1020, 900));
        picture->setScaledContents(true);
        picture->setPixmap(pictures[i]);
        // The five pictures share one place and only the last starts visible; showing another
        // means hiding this one.
        picture->setVisible(i == 4);
        image1_[i] = picture;
    }

    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(sys::twipsToPixels(1320, 1320, 6480 - 1320, 15));

    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(sys::twipsToPixels(2040, 1440, 3375, 495));
    CmdAceptar->setDefault(true);
    QObject::connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
}

FrmMsgBox::~FrmMsgBox() = default;

void FrmMsgBox::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    setWindowTitle(Titulo);
    LblMensaje->setText(mensaje);
    ui::styleForm(*this);
}

void FrmMsgBox::showEvent(QShowEvent* event)
{
    // Loading comes first so the box appears already centred and with its texts; the wait starts
    // only once it is shown.
    Form_Load();
    QDialog::showEvent(event);
    Form_Activate();
}

void FrmMsgBox::Form_Activate()
{
    // The timer is kept after it fires, so one box waits at most once, however often it is shown.
    if (Espera <= 0 || espera_)
        return;
    // The wait runs on a timer, not in a loop that spins: the box stays responsive and takes no CPU.
    esperando_ = true;
    espera_ = forms::waitTimers().newTimer();
    espera_->start(Espera * 1000, [this] {
        esperando_ = false;
        hide();
        if (finDeEspera_)
            finDeEspera_();
    });
}

void FrmMsgBox::EsperarFinDeEspera()
{
    // Without a running wait nothing would ever quit the loop below.
    if (!esperando_)
        return;
    QEventLoop loop;
    finDeEspera_ = [&loop] { loop.quit(); };
    // The timer ends this loop; closing the box with the button does not.
    loop.exec();
    // Cleared because it refers to the local loop, which is about to go.
    finDeEspera_ = nullptr;
}

void FrmMsgBox::ActualizarLeyenda()
{
    setWindowTitle(Titulo);
    LblMensaje->setText(mensaje);
    LblMensaje->repaint();
}

void FrmMsgBox::CmdAceptar_Click()
{
    // The texts are wiped but the box still counts as loaded, so showing it again needs
    // ActualizarLeyenda to bring them back.
    setWindowTitle(QStringLiteral("ATENCION"));
    LblMensaje->clear();
    // Closing unloads the box as far as the user sees it; a wait still running keeps the object alive
    // for whoever waits on it.
    done(QDialog::Accepted);
}
