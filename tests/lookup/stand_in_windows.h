/*
 * Replaces the makers behind lookup::lookupWindowMakers(), so the engine under test receives
 * windows that record instead of showing data. A test sets the values to hand back in list or
 * tree, calls the engine, and then reads the settings and the order of calls from the same place.
 * These records belong to StandInWindows and outlast the windows made from them, so they can be
 * read after the engine has finished with a window.
 */
#pragma once

#include "lookup/lookup_window.h"

#include <QDialog>
#include <QStringList>

#include <memory>

// Stand-ins for the lookup windows: they record what the engine gives them and the calls it makes, and
// hand back what the test set. They stand in for the windows while a StandInWindows lives.
struct ListRun {
    lookup::ListWindowSettings settings;
    lookup::OptionListSettings options;
    // Grows over all windows made from this record, while settings and options keep just the
    // latest.
    QStringList calls;
    core::Variant valorDevuelto = QString();
    // Null until a test sets it, unlike cantidades, which starts as an existing empty list.
    lookup::Values valores;
    lookup::Values cantidades = std::make_shared<QList<core::Variant>>();
};

struct TreeRun {
    lookup::TreeWindowSettings settings;
    QStringList calls;
    core::Variant valorDevuelto = QString();
    lookup::Values valores;
};

class StandInList : public lookup::ListLookupWindow {
public:
    // The tests announce the modal dialog to the prompter under this name.
    explicit StandInList(ListRun& run) : run_(run) { dialog_.setObjectName(QStringLiteral("Lib_FrmCons3")); }
    void configure(const lookup::ListWindowSettings& settings) override
    {
        run_.settings = settings;
        run_.calls << QStringLiteral("configure");
    }
    void load() override { run_.calls << QStringLiteral("load"); }
    void clearChecks() override { run_.calls << QStringLiteral("clearChecks"); }
    void fillOptionList(const lookup::OptionListSettings& options) override
    {
        run_.options = options;
        run_.calls << QStringLiteral("fillOptionList");
    }
    QDialog& dialog() override
    {
        // Logged as well, so a test can see whether the window was set up before its dialog was
        // fetched.
        run_.calls << QStringLiteral("dialog");
        return dialog_;
    }
    core::Variant ValorDevuelto() const override { return run_.valorDevuelto; }
    lookup::Values Valores() const override { return run_.valores; }
    lookup::Values Cantidades() const override { return run_.cantidades; }

private:
    // Refers to the record in StandInWindows, which therefore has to outlive the window.
    ListRun& run_;
    QDialog dialog_;
};

class StandInTree : public lookup::TreeLookupWindow {
public:
    explicit StandInTree(TreeRun& run) : run_(run) { dialog_.setObjectName(QStringLiteral("Lib_FrmCons3Tree")); }
    void configure(const lookup::TreeWindowSettings& settings) override
    {
        run_.settings = settings;
        run_.calls << QStringLiteral("configure");
    }
    QDialog& dialog() override
    {
        run_.calls << QStringLiteral("dialog");
        return dialog_;
    }
    core::Variant ValorDevuelto() const override { return run_.valorDevuelto; }
    lookup::Values Valores() const override { return run_.valores; }

private:
    TreeRun& run_;
    QDialog dialog_;
};

class StandInWindows {
public:
    // Saves the current makers in the initializer, before the body overwrites them.
    StandInWindows() : saved_(lookup::lookupWindowMakers())
    {
        lookup::lookupWindowMakers().list = [this] {
            ++listsMade;
            return std::make_unique<StandInList>(list);
        };
        lookup::lookupWindowMakers().tree = [this] {
            ++treesMade;
            return std::make_unique<StandInTree>(tree);
        };
    }
    ~StandInWindows() { lookup::lookupWindowMakers() = saved_; }
    // The makers hold this object's address, so a copy would leave them pointing at the original,
    // and both destructors would restore.
    StandInWindows(const StandInWindows&) = delete;
    StandInWindows& operator=(const StandInWindows&) = delete;

    ListRun list;
    TreeRun tree;
    int listsMade = 0;
    int treesMade = 0;

private:
    lookup::LookupWindowMakers saved_;
};
