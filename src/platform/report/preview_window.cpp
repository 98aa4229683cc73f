#include "platform/report/preview_window.h"

#include "platform/report/page_painter.h"
#include "platform/report/printer_output.h"
#include "platform/report/printers.h"
#include "platform/report/report_export.h"

#include "core/paths.h"
#include "core/vb_error.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr double TwipsPerPixel = 15.0; // 96 dpi

// Paints the current page at the window's zoom.
class Sheet : public QWidget {
public:
    Sheet(const Document& doc, const int& page, const double& zoom) : doc_(doc), page_(page), zoom_(zoom) {}

    void fit()
    {
        if (doc_.pages.empty())
            return;
        const double scale = zoom_ / TwipsPerPixel;
        setFixedSize(int(doc_.setup.width * scale), int(doc_.pages[size_t(page_)].height * scale));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (doc_.pages.empty())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = zoom_ / TwipsPerPixel;
        painter.scale(scale, scale);
        paintPage(painter, doc_.pages[size_t(page_)]);
    }

private:
    const Document& doc_;
    const int& page_;
    const double& zoom_;
};

// A caption beside the icon; a button without a caption shows the icon alone, and its name where the
// platform has no icon.
QToolButton* button(const QString& caption, const QString& name, const QString& tip, const QIcon& icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption.isEmpty() ? name : caption);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(icon);
    b->setToolButtonStyle(icon.isNull()           ? Qt::ToolButtonTextOnly
                              : caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                  : Qt::ToolButtonTextBesideIcon);
    return b;
}

// Zoom box entries that are not a percentage.
constexpr double PageWidthEntry = -1;
constexpr double WholePageEntry = -2;

} // namespace

PreviewWindow::PreviewWindow(Document doc, QWidget* parent) : QWidget(parent, Qt::Window), doc_(std::move(doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(doc_.name);
    QStyle* s = style();
    auto* bar = new QHBoxLayout;
    first_ = button({}, QStringLiteral("Primera"), QStringLiteral("Primera página (Inicio)"),
                    s->standardIcon(QStyle::SP_MediaSkipBackward), this);
    previous_ = button({}, QStringLiteral("Anterior"), QStringLiteral("Página anterior (RePág)"),
                       s->standardIcon(QStyle::SP_ArrowLeft), this);
    next_ = button({}, QStringLiteral("Siguiente"), QStringLiteral("Página siguiente (AvPág)"),
                   s->standardIcon(QStyle::SP_ArrowRight), this);
    last_ = button({}, QStringLiteral("Ultima"), QStringLiteral("Última página (Fin)"),
                   s->standardIcon(QStyle::SP_MediaSkipForward), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("Pagina"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    zoomBox_->addItem(QStringLiteral("Ancho de página"), PageWidthEntry);
    zoomBox_->addItem(QStringLiteral("Página entera"), WholePageEntry);
    zoomBox_->setCurrentIndex(2);
    auto* printButton =
        button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir el reporte"),
               QIcon::fromTheme(QStringLiteral("document-print")), this);
    auto* exportButton = button(QStringLiteral("Exportar"), QStringLiteral("Exportar"),
                                QStringLiteral("Exportar a un archivo (PDF, HTML, RTF, Excel)"),
                                s->standardIcon(QStyle::SP_DialogSaveButton), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, next_, last_, pageLabel_, zoomBox_,
                                                      printButton, exportButton})
        bar->addWidget(w);
    bar->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    sheet_ = new Sheet(doc_, page_, zoom_);
    scroll_->setWidget(sheet_);
    scroll_->installEventFilter(this);
    setFocusProxy(scroll_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);
    resize(900, 700);

    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const double entry = zoomBox_->itemData(i).toDouble();
        if (entry == PageWidthEntry)
            setFit(Fit::PageWidth);
        else if (entry == WholePageEntry)
            setFit(Fit::WholePage);
        else
            setZoom(entry);
    });
    connect(printButton, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(exportButton, &QToolButton::clicked, this, &PreviewWindow::exportFile);
    refresh();
}

void PreviewWindow::showPage(int page)
{
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (fit_ != Fit::None)
        zoom_ = fittedZoom(); // a roll's pages differ in height
    refresh();
}

void PreviewWindow::setZoom(double zoom)
{
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void PreviewWindow::setFit(Fit fit)
{
    fit_ = fit;
    if (fit_ != Fit::None)
        zoom_ = fittedZoom();
    refresh();
}

double PreviewWindow::fittedZoom() const
{
    if (doc_.pages.empty() || doc_.setup.width <= 0)
        return zoom_;
    const QSize room = scroll_->maximumViewportSize();
    const double width = doc_.setup.width / TwipsPerPixel;
    const double height = std::max(1, doc_.pages[size_t(page_)].height) / TwipsPerPixel;
    double zoom = room.width() / width;
    if (fit_ == Fit::WholePage)
        zoom = std::min(zoom, room.height() / height);
    else if (height * zoom > room.height()) // the vertical scroll bar takes its share of the width
        zoom = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / width;
    return std::max(0.05, zoom);
}

bool PreviewWindow::navigate(int key)
{
    switch (key) {
    case Qt::Key_PageDown: showPage(page_ + 1); return true;
    case Qt::Key_PageUp: showPage(page_ - 1); return true;
    case Qt::Key_Home: showPage(0); return true;
    case Qt::Key_End: showPage(pageCount() - 1); return true;
    default: return false;
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && navigate(event->key()))
        return;
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The scroll area would scroll on the page keys; they turn pages here. It also tells when the room
// for the page changes.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && navigate(key->key()))
                return true;
        } else if (event->type() == QEvent::Resize && fit_ != Fit::None) {
            zoom_ = fittedZoom();
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::refresh()
{
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(pageCount()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
    static_cast<Sheet*>(sheet_)->fit();
}

void PreviewWindow::print()
{
    std::unique_ptr<QPrinter> printer;
    try {
        printer = openPrinter(QString());
    } catch (const core::VbError&) {
        // No default printer: the dialog still offers the others and printing to a file.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("DialogoImprimir"));
    dialog.setMinMax(1, std::max(1, pageCount()));
    printer->setFromTo(1, std::max(1, pageCount()));
    if (ui::prompter().runModal(dialog) != QDialog::Accepted)
        return;
    try {
        printDocument(doc_, *printer);
    } catch (const core::VbError& e) {
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

void PreviewWindow::exportFile()
{
    const QString path =
        ui::prompter().saveFileName(QStringLiteral("Exportar"), QString(),
                                    QStringLiteral("PDF (*.pdf);;HTML (*.html *.htm);;RTF (*.rtf);;Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    const QString extension = core::extensionOf(path).toLower();
    const long type = extension == u"html" || extension == u"htm" ? ExportHtml
        : extension == u"rtf"                                     ? ExportRtf
        : extension == u"xlsx"                                    ? ExportSpreadsheet
                                                                  : ExportPdf;
    try {
        writeDocument(doc_, type, path);
    } catch (const core::VbError& e) {
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

} // namespace report
