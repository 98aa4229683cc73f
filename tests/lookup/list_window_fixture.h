#pragma once

#include "lookup/frm_cons3.h"

#include "state/session_state.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"

#include "db_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>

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

    static QTreeWidget& list(Lib_FrmCons3& window)
    {
        return *window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    }
    static QList<QComboBox*> boxes(Lib_FrmCons3& window)
    {
        return window.findChildren<QComboBox*>(QStringLiteral("CmbSearch"));
    }
    // The texts of column `column` of every row, in the list's order.
    static QStringList column(Lib_FrmCons3& window, int column = 0)
    {
        QStringList out;
        for (int i = 0; i < list(window).topLevelItemCount(); ++i)
            out << list(window).topLevelItem(i)->text(column);
        return out;
    }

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
