// The baseline of the start-up benchmark: a Qt Widgets program that shows one titled window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hola"));
    window.setWindowTitle(QStringLiteral("Hola"));
    window.show();
    return app.exec();
}
