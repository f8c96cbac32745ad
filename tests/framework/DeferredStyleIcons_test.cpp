// The style's overflow-button icons handed out as stand-ins: a menu bar leaves its icon unread,
// and a stand-in shows exactly what the application's style would have shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QToolButton>

#include <memory>

#include "platform/framework/DeferredStyleIcons.h"

namespace {

class DeferredStyleIconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDeferredStyleIcons();
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        ASSERT_NE(proxy, nullptr);
        // The proxy owns this style; the fixture only borrows the pointer and must not delete it.
        base = proxy->baseStyle();
        ASSERT_NE(base, nullptr);
    }

    QStyle* base = nullptr;
};

const QStyle::StandardPixmap kDeferred[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_ToolBarVerticalExtensionButton};

TEST_F(DeferredStyleIconsTest, AMenuBarLeavesItsOverflowIconUnreadUntilItIsDrawn)
{
    auto bar = std::make_unique<QMenuBar>();
    // This is the object name Qt itself gives the menu bar's extension button. It is an internal
    // name, so the null check below stops the test if a Qt release changes it.
    auto* overflow = bar->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(overflow, nullptr);
    // This has to come before the icon is touched: the isNull() call on the next line is itself a
    // read and ends the deferral, so the three checks cannot be reordered.
    EXPECT_TRUE(StyleIconsStillDeferred());
    EXPECT_FALSE(overflow->icon().isNull());
    EXPECT_FALSE(StyleIconsStillDeferred()) << "asking whether there is an icon reads it";
}

TEST_F(DeferredStyleIconsTest, AStandInShowsWhatTheApplicationsStyleShows)
{
    const QSize sizes[] = {{8, 8}, {16, 16}, {24, 24}, {32, 32}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active};
    for (const QStyle::StandardPixmap which : kDeferred) {
        const QIcon real = base->standardIcon(which);
        ASSERT_FALSE(real.isNull()) << which;
        const QIcon standIn = QApplication::style()->standardIcon(which);
        EXPECT_EQ(standIn.availableSizes(), real.availableSizes()) << which;
        for (const QSize& size : sizes) {
            EXPECT_EQ(standIn.actualSize(size), real.actualSize(size)) << which;
            for (const QIcon::Mode mode : modes) {
                // Pixmaps have no comparison by content, so both are turned into images, which
                // compare pixel by pixel.
                EXPECT_EQ(standIn.pixmap(size, mode).toImage(), real.pixmap(size, mode).toImage())
                    << which << " at " << size.width() << " in mode " << mode;
            }
            // Painted into a picture as a tool button paints it.
            QImage drawnStandIn(size, QImage::Format_ARGB32_Premultiplied);
            QImage drawnReal(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised memory. Without the fill, pixels the icon does not
            // cover could differ between the two images by chance.
            drawnStandIn.fill(Qt::transparent);
            drawnReal.fill(Qt::transparent);
            {
                // The inner block ends the painter before its image is compared, since an image
                // should not be used elsewhere while a painter is active on it.
                QPainter painter(&drawnStandIn);
                standIn.paint(&painter, QRect(QPoint(0, 0), size));
            }
            {
                QPainter painter(&drawnReal);
                real.paint(&painter, QRect(QPoint(0, 0), size));
            }
            EXPECT_EQ(drawnStandIn, drawnReal) << which << " at " << size.width();
        }
    }
}

TEST_F(DeferredStyleIconsTest, OtherIconsAndASecondInstallationAreTheStylesOwn)
{
    QStyle* installed = QApplication::style();
    InstallDeferredStyleIcons();
    // The pointer is compared, so wrapping the installed style in a second proxy would fail here
    // even if the icons looked the same.
    EXPECT_EQ(QApplication::style(), installed) << "one stand-in style, not two";

    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ArrowUp, QStyle::SP_TitleBarCloseButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon real = base->standardIcon(which);
        const QIcon given = QApplication::style()->standardIcon(which);
        EXPECT_EQ(given.pixmap(16, 16).toImage(), real.pixmap(16, 16).toImage()) << which;
    }
    EXPECT_FALSE(StyleIconsStillDeferred()) << "only the overflow buttons' icons are stand-ins";
}

}  // namespace
