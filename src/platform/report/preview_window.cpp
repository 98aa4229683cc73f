#include "platform/report/preview_window.h"

#include "platform/report/page_painter.h"
#include "platform/report/printer_output.h"
#include "platform/report/report_export.h"

#include "core/paths.h"
#include "core/vb_error.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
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

QToolButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(Document doc, QWidget* parent) : QWidget(parent, Qt::Window), doc_(std::move(doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(doc_.name);
    auto* bar = new QHBoxLayout;
    first_ = button(QStringLiteral("|<"), QStringLiteral("Primera"), this);
    previous_ = button(QStringLiteral("<"), QStringLiteral("Anterior"), this);
    next_ = button(QStringLiteral(">"), QStringLiteral("Siguiente"), this);
    last_ = button(QStringLiteral(">|"), QStringLiteral("Ultima"), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("Pagina"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    zoomBox_->setCurrentIndex(2);
    auto* printButton = button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), this);
    auto* exportButton = button(QStringLiteral("Exportar"), QStringLiteral("Exportar"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, next_, last_, pageLabel_, zoomBox_, printButton, exportButton})
        bar->addWidget(w);
    bar->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    sheet_ = new Sheet(doc_, page_, zoom_);
    scroll_->setWidget(sheet_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);
    resize(900, 700);

    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    connect(printButton, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(exportButton, &QToolButton::clicked, this, &PreviewWindow::exportFile);
    refresh();
}

void PreviewWindow::showPage(int page)
{
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    refresh();
}

void PreviewWindow::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    refresh();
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
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (ui::prompter().runModal(dialog) != QDialog::Accepted)
        return;
    try {
        printDocument(doc_, printer);
    } catch (const core::VbError& e) {
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

void PreviewWindow::exportFile()
{
    const QString path = ui::prompter().saveFileName(
        QStringLiteral("Exportar"), QString(),
        QStringLiteral("PDF (*.pdf);;HTML (*.html *.htm);;RTF (*.rtf);;Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    const QString extension = core::extensionOf(path).toLower();
    const long type = extension == u"html" || extension == u"htm" ? ExportHtml
        : extension == u"rtf"                                    ? ExportRtf
        : extension == u"xlsx"                                   ? ExportSpreadsheet
                                                                 : ExportPdf;
    try {
        writeDocument(doc_, type, path);
    } catch (const core::VbError& e) {
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

} // namespace report
