#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The FTP status window: two text lines and a bar. It is loaded when first touched and stays loaded and
// hidden; the FTP client writes a server's refusal into lblArchivo.
class FrmMsg : public QWidget {
public:
    static FrmMsg& instance();
    static bool isLoaded();

    QLabel* lbllinea1;
    QLabel* lblArchivo;
    QProgressBar* pbTotal;

private:
    FrmMsg();
};
