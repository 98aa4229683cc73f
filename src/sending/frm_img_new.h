#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

namespace sending {
class FittedPicture;
}

// The picture viewer: one picture file, fitted into the window when it is larger and centred, fitted again
// whenever the window changes size. The opener sets pImagen, runs Form_Load and shows it modally.
class FrmImgNew : public QDialog {
public:
    explicit FrmImgNew(QWidget* parent = nullptr);

    // The picture's path, full or relative to the program folder; it becomes the caption as it is.
    QString pImagen;

    // A picture that cannot be read goes to the central error report: retry, go on, or stop with the window
    // blank.
    void Form_Load();
    void Form_Resize();
    // The first activation makes the window 10 twips wider and higher, so the picture is fitted once more.
    void Form_Activate();
    void Escalar_Imagen(const QImage& Img1, sending::FittedPicture& Destino);

    sending::FittedPicture* Picture1;
    // The loaded picture, kept between paints.
    QImage Image1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool activated_ = false;
};
