/*
 * Starts the installed program in each test, brings up its windows and fails if captionFaults
 * finds anything wrong in one of them. Modal dialogs are checked by callbacks given to prompter
 * before the call that opens them, so the order of those two steps matters. Flags, a counter and
 * allAnswered then show that the expected dialogs and previews did appear. The last suite runs one
 * body over a table of openers; an opener returns a shown window and, where the test owns it,
 * leaves it in a holder.
 */
#include "caption_faults.h"
#include "program_fixture.h"

#include "cashreport/frm_quillon.h"
#include "db/frm_reconectar.h"
#include "forms/frm_msg_box.h"
#include "forms/lbf_ctrl_display.h"
#include "lookup/busqueda_codigo.h"
#include "lookup/frm_cons3_tree.h"
#include "sending/frm_enviar.h"
#include "sending/frm_img_new.h"
#include "sending/frm_main_ftp.h"
#include "sending/frm_msg.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/sending_window_registration.h"

#include "platform/report/preview_window.h"
#include "platform/sys/program_end.h"

#include "list_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The windows a user meets, each as it first shows: every caption reads whole and nothing lies over it.
class WindowCaptions : public InstalledProgram {
protected:
    // Records a failure without stopping the test, so a caller can go on to further windows. The
    // message gives the window's object name and then one fault per line.
    static void expectReadable(QWidget& window)
    {
        // As the event loop would before the user sees it: pending layouts done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList faults = captionFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << window.objectName().toStdString() << ":\n" << faults.join(u'\n').toStdString();
    }
};

TEST_F(WindowCaptions, TheLoginWindowComesFirstAndShowsEveryCaptionWhole)
{
    // Set inside the callback, so a callback that never ran fails the test instead of leaving its
    // checks silently unmade.
    bool loginChecked = false;
    prompter.expectModal(u"frmAcceso"_s).drive([&](QDialog& login) {
        // The login comes first: the cash report window is not shown before it.
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<FrmQuillon*>(top) && top->isVisible());
        expectReadable(login);
        loginChecked = true;
        // Rejecting the login makes start() throw sys::ProgramEnded, which is expected below.
        login.reject();
    });
    EXPECT_THROW(start(), sys::ProgramEnded);
    EXPECT_TRUE(loginChecked);
}

TEST_F(WindowCaptions, CashReportAndSendWindowShowEveryCaptionWhole)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    expectReadable(*window);

    QTest::mouseClick(window->chkFiltroCpte, Qt::LeftButton);
    expectReadable(*window);

    typeDate(0, u"01/05/2024"_s);
    typeDate(1, u"31/05/2024"_s);
    click(u"PANTALLA"_s);
    int previews = 0;
    // topLevelWidgets returns its own list, so closing a preview does not disturb the loop. Hidden
    // previews are passed over, and the count fails the test if none was visible.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<report::PreviewWindow*>(top); preview && preview->isVisible()) {
            expectReadable(*preview);
            ++previews;
            preview->close();
        }
    }
    EXPECT_GT(previews, 0);

    // The test holds only a reference to this window, so it finishes with unload() and does not
    // destroy it.
    FrmEnviar& send = sending::frmEnviar();
    send.setCuenta(u"7003"_s);
    // Each expectation is registered just before its trigger: showModal for the send window, then
    // the contact handler for the lookup.
    prompter.expectModal(u"FrmEnviar"_s).drive(onceShown([](QDialog& dialog) { expectReadable(dialog); }));
    send.showModal();
    prompter.expectModal(u"Lib_FrmCons3"_s).drive(onceShown([](QDialog& lookup) { expectReadable(lookup); }));
    send.cmdConsultarContacto_Click();
    send.unload();
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(WindowCaptions, TheCalendarOfADateBoxShowsEveryCaptionWhole)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    bool calendarChecked = false;
    prompter.expectModal(u"ElegirFecha"_s).drive(onceShown([&](QDialog& calendar) {
        expectReadable(calendar);
        calendarChecked = true;
    }));
    // The right button on a date box opens its lookup, the calendar.
    QTest::mouseClick(window->txtfields[0], Qt::RightButton);
    EXPECT_TRUE(calendarChecked);
    EXPECT_TRUE(prompter.allAnswered());
}

// A window of the session's services, loaded as its opener loads it and shown; owned windows are kept in
// `keep`, the process's single windows stay loaded.
struct LoadedWindow {
    // Becomes the last part of the test's name, so GoogleTest needs it unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    // The returned reference may point to the object held in `keep`, so `keep` has to outlive its
    // use.
    std::function<QWidget&(std::unique_ptr<QWidget>& keep)> open;
};

// Form_Load is called just for classes that have one, decided at compile time, and before show().
// The result is taken from `keep` because the local pointer is empty after the move.
template <class Window>
std::function<QWidget&(std::unique_ptr<QWidget>&)> loaded()
{
    return [](std::unique_ptr<QWidget>& keep) -> QWidget& {
        auto window = std::make_unique<Window>();
        if constexpr (requires { window->Form_Load(); })
            window->Form_Load();
        window->show();
        keep = std::move(window);
        return *keep;
    };
}

// Leaves `keep` empty: the instance is not the caller's to destroy.
template <class Window>
std::function<QWidget&(std::unique_ptr<QWidget>&)> single()
{
    return [](std::unique_ptr<QWidget>&) -> QWidget& {
        Window& window = Window::instance();
        window.show();
        return window;
    };
}

class ServiceWindowCaptions : public WindowCaptions, public ::testing::WithParamInterface<LoadedWindow> {};

TEST_P(ServiceWindowCaptions, ShowEveryCaptionWhole)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    // Destroyed when the test body ends, so an owned window is gone before the fixture is torn
    // down.
    std::unique_ptr<QWidget> keep;
    QWidget& shown = GetParam().open(keep);
    expectReadable(shown);
    // A single window outlives this test, so it is hidden to stay out of the way of later ones.
    shown.hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, ServiceWindowCaptions,
                         ::testing::Values(LoadedWindow{"Reconnect", loaded<frmReconectar>()},
                                           LoadedWindow{"NoticeBox", loaded<FrmMsgBox>()},
                                           LoadedWindow{"Progress", loaded<Lbf_CtrlDisplay>()},
                                           LoadedWindow{"CodeSearch", loaded<BusquedaCodigo>()},
                                           LoadedWindow{"TreeLookup", loaded<Lib_FrmCons3Tree>()},
                                           LoadedWindow{"PictureViewer",
                                                        [](std::unique_ptr<QWidget>& keep) -> QWidget& {
                                                            // Written out instead of using loaded(), because
                                                            // pImagen has to be set between construction and
                                                            // Form_Load.
                                                            auto viewer = std::make_unique<FrmImgNew>();
                                                            viewer->pImagen = QStringLiteral(BRENVAT_SOURCE_DIR
                                                                                             "/resources/AFIP.PNG");
                                                            viewer->Form_Load();
                                                            viewer->show();
                                                            keep = std::move(viewer);
                                                            return *keep;
                                                        }},
                                           LoadedWindow{"Ftp", single<frmMainFTP>()},
                                           LoadedWindow{"FtpStatus", single<FrmMsg>()},
                                           LoadedWindow{"TransferNotice", single<FrmNotificacionRecepcioon>()}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
