/*
 * Shows one picture in a dialog and fits it again on every size change. Form_Load reads the file
 * into Image1 and hands it to Picture1; resizeEvent leads to Form_Resize, which stretches the box
 * over the window and hands over the same image, so the file is not read again. changeEvent leads
 * to Form_Activate, whose two small resizes go through that path once.
 */
#include "sending/frm_img_new.h"

#include "sending/fitted_picture.h"
#include "sending/rt_img_thumbs.h"

#include "forms/form_theme.h"
#include "forms/widget_colors.h"

#include "db/report_error.h"

#include "platform/sys/screen_metrics.h"

#include "core/step_runner.h"

#include <QEvent>

namespace {

constexpr int GrowthTwips = 10;

} // namespace

FrmImgNew::FrmImgNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImgNew"));
    setWindowTitle(QStringLiteral("Ver imagen"));
    setAutoFillBackground(true);
    forms::setWidgetColor(*this, QPalette::Window, 0xFFFFFF);
    resize(sys::twipsToPixelsX(7590), sys::twipsToPixelsY(7215));
    Picture1 = new sending::FittedPicture(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, sys::twipsToPixelsX(7575), sys::twipsToPixelsY(7215));
}

void FrmImgNew::Form_Load()
{
    const auto theme = [this] { ModGlobal::AplicarEstiloFormulario(*this, true, -1); };
    // The order matters: Image1 must be loaded before it is fitted.
    const bool done = core::runSteps(
        [](const core::VbError& error) { return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("Load")); },
        {
            [&] { setWindowTitle(pImagen); },
            [&] { Image1 = sending::loadPicture(Rt_ImgThumbs::RutaAbsoluta(pImagen)); },
            [&] { Escalar_Imagen(Image1, *Picture1); },
            theme,
        });
    // A stopped run may not have reached the theme step, so the style is applied here.
    if (!done)
        theme();
}

void FrmImgNew::Form_Resize()
{
    // The box is the whole inside of the window, so the picture is centred in what shows.
    Picture1->setGeometry(rect());
    Escalar_Imagen(Image1, *Picture1);
}

void FrmImgNew::Form_Activate()
{
    if (activated_)
        return;
    // Set before resizing, so an activation arriving meanwhile returns at once.
    activated_ = true;
    resize(width() + sys::twipsToPixelsX(GrowthTwips), height());
    resize(width(), height() + sys::twipsToPixelsY(GrowthTwips));
}

void FrmImgNew::Escalar_Imagen(const QImage& Img1, sending::FittedPicture& Destino)
{
    Destino.setPicture(Img1);
}

void FrmImgNew::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void FrmImgNew::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Qt sends ActivationChange on losing activation too; isActiveWindow() keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}
