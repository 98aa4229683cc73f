#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The transfer notice: a title, a line about the file being moved, the progress text and bar. One notice
// exists at a time; it is loaded with its design texts when first touched, and closing it unloads it.
class FrmNotificacionRecepcioon : public QWidget {
public:
    // The loaded notice, loaded (not shown) when there is none.
    static FrmNotificacionRecepcioon& instance();
    static bool isLoaded();

    QLabel* LblTitulo;
    QLabel* LblInfo;
    QLabel* LblProgreso;
    QProgressBar* pb;

private:
    FrmNotificacionRecepcioon();
};
