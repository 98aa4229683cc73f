#pragma once

#include "startup_fixture.h"

#include "cashreport/frm_quillon.h"

#include "platform/sys/screen_metrics.h"

#include <QStringList>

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

// The cash report window started as the program starts it, on a fresh demo database: the command line of
// the suite's programs, the station "CAJA01|OPERADOR", the form services in place and 15 twips per pixel.
class QuillonTest : public StartupTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window loaded from a command line with `usuario`, its password (the demo's: the name in lower case)
    // and the additional parameter `parametro`. Each load is a program start of its own.
    OpenQuillon& load(const QString& usuario, const QString& parametro = {});

    // Runs a statement on the database file, before or after a start (the program's connection opens with
    // the start).
    void change(const QString& sql);

    // The window a load makes; a test may stand in a subclass.
    virtual std::unique_ptr<OpenQuillon> makeWindow() { return std::make_unique<OpenQuillon>(); }

    static QStringList entries(const QComboBox& combo);
    static QStringList entries(const CheckListBox& list);
    // The entries' ticks, one character each: "x" selected, "." not.
    static QString ticks(const CheckListBox& list);

    sys::ScopedTwipsPerPixel twips{15, 15};
    std::unique_ptr<OpenQuillon> window;
};
