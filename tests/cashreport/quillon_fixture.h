#pragma once

#include "config_fixture.h"

#include "cashreport/frm_quillon.h"

#include "support/fake_environment.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CheckListBox;
class QComboBox;

// The window with its Qt event handlers in reach: a test that ends the program calls them directly, since
// an end thrown through Qt's event delivery leaves Qt's guards behind.
class OpenQuillon : public FrmQuillon {
public:
    using FrmQuillon::closeEvent;
    using FrmQuillon::keyPressEvent;
};

// The cash report window on a fresh demo database: the session of station "CAJA01|OPERADOR" with session
// number 42 as the start-up leaves it, the form services in place and 15 twips per pixel.
class QuillonTest : public ConfigTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window loaded for `usuario` with the additional parameter `parametro`.
    OpenQuillon& load(const QString& usuario, const QString& parametro = {});

    static QStringList entries(const QComboBox& combo);
    static QStringList entries(const CheckListBox& list);
    // The entries' ticks, one character each: "x" selected, "." not.
    static QString ticks(const CheckListBox& list);

    QTemporaryDir programDir;
    FakeEnvironment environment{QStringLiteral("caja01"), QStringLiteral("operador")};
    sys::ScopedTwipsPerPixel twips{15, 15};
    std::unique_ptr<sys::ScopedFolders> folders;
    std::unique_ptr<OpenQuillon> window;
};
