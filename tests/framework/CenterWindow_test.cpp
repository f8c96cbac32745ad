// Where CenterWindow puts a pop-up: over its owner when the owner shows, over the screen's work
// area when it does not or when the screen (GetDesktopWindow) is asked for.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/framework/Framework.h"
#include "platform/framework/WndWidget.h"

namespace {

// The frame's outer rectangle is measured, not the client area, so a title bar or border would
// count towards the centre.
QPoint CentreOf(const QWidget* widget) { return widget->frameGeometry().center(); }

TEST(CenterWindowTest, OverTheShownOwnerOrElseOverTheWorkArea)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        bool ownerShown;
        bool askForScreen;
        bool overOwner;
    };
    const Case cases[] = {
        {"owner shown", true, false, true},
        {"owner hidden", false, false, false},
        {"screen asked for, owner shown", true, true, false},
    };
    for (const Case& c : cases) {
        CWnd owner;
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr));
        // The owner is created without WS_VISIBLE, so in the hidden case it has a window and a
        // position but is not on the screen.
        if (c.ownerShown)
            owner.ShowWindow(SW_SHOW);
        CWnd popup;
        ASSERT_TRUE(popup.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 40, 30, owner.GetSafeHwnd(),
                                   nullptr));
        // Null leaves the choice to the owner's state; the desktop window asks for the work area
        // even though a shown owner exists.
        popup.CenterWindow(c.askForScreen ? CWnd::GetDesktopWindow() : nullptr);
        const QPoint expected = c.overOwner ? CentreOf(owner.GetWidget()) : workArea.center();
        // QRect::center() rounds to whole pixels: an owner spanning x 10 to 309 has its centre at
        // 159, not 159.5. A total of 2 allows one pixel on each axis.
        EXPECT_LE((CentreOf(popup.GetWidget()) - expected).manhattanLength(), 2) << c.name;
        ASSERT_NE(owner.GetWidget()->frameGeometry().center(), workArea.center())
            << "the owner must not lie centred on the work area, or the cases cannot differ";
        popup.DestroyWindow();
        owner.DestroyWindow();
    }
}

}  // namespace
