#include "db/frm_reconectar.h"

#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

void placeInTwips(QWidget& widget, int left, int top, int width, int height)
{
    widget.setGeometry(sys::twipsToPixels(left, top, width, height));
}

} // namespace

frmReconectar::frmReconectar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      prgIntentos(new QProgressBar(this)), CmdReintentar(new QPushButton(QStringLiteral("Reintentar"), this)),
      cmdCancelar(new QPushButton(QStringLiteral("Cerrar Sistema"), this)),
      lblMensaje(new QLabel(QStringLiteral("Intentando reconectar con el servidor…"), this))
{
    setObjectName(QStringLiteral("frmReconectar"));
    setWindowTitle(QStringLiteral("Intentando reconectar con el servidor…"));
    setModal(false);
    setFixedSize(sys::twipsToPixelsX(4560), sys::twipsToPixelsY(1905));

    prgIntentos->setObjectName(QStringLiteral("prgIntentos"));
    prgIntentos->setRange(0, 100);
    prgIntentos->setTextVisible(false);
    placeInTwips(*prgIntentos, 0, 960, 4575, 375);

    CmdReintentar->setObjectName(QStringLiteral("CmdReintentar"));
    CmdReintentar->setEnabled(false);
    CmdReintentar->setAutoDefault(false);
    placeInTwips(*CmdReintentar, 600, 1440, 1455, 375);
    connect(CmdReintentar, &QPushButton::clicked, this, [this] { CmdReintentar_Click(); });

    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    placeInTwips(*cmdCancelar, 2400, 1440, 1455, 375);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });

    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMensaje->setWordWrap(true);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9.75);
    lblMensaje->setFont(font);
    placeInTwips(*lblMensaje, 120, 120, 4215, 615);

    Form_Load();
}

void frmReconectar::Form_Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    Cancelar = false;
    prgIntentos->setValue(0);
    ui::styleForm(*this);
}

void frmReconectar::startSeries(const QString& message)
{
    Cancelar = false;
    Reintentar = false;
    lblMensaje->setText(message);
    prgIntentos->setValue(0);
    repaint();
    show();
    repaint();
}

void frmReconectar::showAttempt(int percent, bool retryEnabled)
{
    prgIntentos->setValue(percent);
    CmdReintentar->setEnabled(retryEnabled);
}

void frmReconectar::unload()
{
    hide();
}
