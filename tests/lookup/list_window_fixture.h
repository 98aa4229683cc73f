#pragma once

#include "lookup/frm_cons3.h"

#include "state/session_state.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"

#include "db_fixture.h"
#include "support/list_ticks.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

// The list window on the demo database, with folders of its own (no column-width file unless a test writes
// one) and 15 twips to the pixel.
class ListWindowOnDemo : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(dataDir()));
    }
    void TearDown() override
    {
        ModGlobal::gUsuarioLogeado.clear();
        DbTest::TearDown();
    }

    QString programDir() const { return dir.filePath(QStringLiteral("program")); }
    QString dataDir() const { return dir.filePath(QStringLiteral("data")); }

    std::unique_ptr<Lib_FrmCons3> loaded(const QString& query, const QString& valoresDefault = {})
    {
        auto window = std::make_unique<Lib_FrmCons3>();
        window->sql = query;
        window->ValoresDefault = valoresDefault;
        window->load();
        return window;
    }

    static QTreeView& list(QWidget& window) { return *window.findChild<QTreeView*>(QStringLiteral("ListView1")); }
    static QList<QComboBox*> boxes(Lib_FrmCons3& window)
    {
        return window.findChildren<QComboBox*>(QStringLiteral("CmbSearch"));
    }
    // The texts of column `column` of every row, in the list's order.
    static QStringList column(QWidget& window, int column = 0)
    {
        QStringList out;
        for (int i = 0; i < rowCount(window); ++i)
            out << cell(window, i, column);
        return out;
    }
    static int rowCount(QWidget& window) { return list(window).model()->rowCount(); }
    static QStringList titles(QWidget& window)
    {
        const QAbstractItemModel& model = *list(window).model();
        QStringList out;
        for (int i = 0; i < model.columnCount(); ++i)
            out << model.headerData(i, Qt::Horizontal).toString();
        return out;
    }
    static QModelIndex at(QWidget& window, int row, int column = 0) { return list(window).model()->index(row, column); }
    static QString cell(QWidget& window, int row, int column = 0) { return viewCell(list(window), row, column); }
    static Qt::CheckState tick(QWidget& window, int row) { return viewTick(list(window), row); }
    // The row the list's keys act on; -1 for none.
    static int currentRow(QWidget& window)
    {
        const QModelIndex current = list(window).currentIndex();
        return current.isValid() ? current.row() : -1;
    }
    static void clickRow(QWidget& window, int row) { clickViewRow(list(window), row); }

    sys::ScopedTwipsPerPixel twips{15, 15};
    sys::ScopedFolders folders{{programDir(), dataDir(), {}}};
};

// A driver of a modal list window that acts once the window is shown. The window loads its rows as it is
// shown, and reading them lets pending events run, a scripted driver's among them, before it appears.
// A window the driver leaves open is cancelled.
inline std::function<void(QDialog&)> onceShown(std::function<void(QDialog&)> driver)
{
    return [driver](QDialog& dialog) {
        if (!dialog.isVisible()) {
            QTimer::singleShot(0, &dialog, [&dialog, driver] { onceShown(driver)(dialog); });
            return;
        }
        driver(dialog);
        if (dialog.isVisible())
            dialog.reject();
    };
}
