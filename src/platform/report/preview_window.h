#pragma once

#include "platform/report/page_model.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

// The report on screen: one page at a time, page navigation, zoom, print and export. It opens
// without blocking its caller and deletes itself when closed.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, QWidget* parent = nullptr);

    int pageCount() const { return int(doc_.pages.size()); }
    int currentPage() const { return page_; } // 0-based
    double zoom() const { return zoom_; }     // 1 = 100 %

    void showPage(int page);
    void setZoom(double zoom);
    // Asks for a printer (through the prompter) and prints every page.
    void print();
    // Asks for a file (through the prompter) and writes PDF, HTML, RTF or XLSX by its extension.
    void exportFile();

private:
    void refresh();

    Document doc_;
    int page_ = 0;
    double zoom_ = 1.0;
    QWidget* sheet_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
};

} // namespace report
