#include "platform/framework/DeferredStyleIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {

bool IsDeferred(QStyle::StandardPixmap icon)
{
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
           icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

int g_unreadIcons = 0;

// Stands for one of the style's icons; the icon itself is asked of the style the first time it
// is needed.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap icon) : m_style(style), m_icon(icon)
    {
        ++g_unreadIcons;
    }
    DeferredIconEngine(const DeferredIconEngine& other)
        : QIconEngine(other), m_style(other.m_style), m_icon(other.m_icon), m_read(other.m_read),
          m_real(other.m_real)
    {
        if (!m_read)
            ++g_unreadIcons;
    }
    ~DeferredIconEngine() override
    {
        if (!m_read)
            --g_unreadIcons;
    }
    DeferredIconEngine& operator=(const DeferredIconEngine&) = delete;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Real().availableSizes(mode, state);
    }
    bool isNull() override { return Real().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Real()
    {
        if (!m_read) {
            m_read = true;
            --g_unreadIcons;
            if (m_style)
                m_real = m_style->standardIcon(m_icon);
        }
        return m_real;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_icon;
    bool m_read = false;
    QIcon m_real;
};

// The application's style as it was, except for the icons above, which it hands out deferred.
class DeferredIconsStyle : public QProxyStyle {
public:
    explicit DeferredIconsStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // Asked without an option or a widget, whose lifetimes the stand-in would outlive; the
        // style gives these icons the same way for any of them.
        if (IsDeferred(icon) && option == nullptr)
            return QIcon(new DeferredIconEngine(baseStyle(), icon));
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

void InstallDeferredStyleIcons()
{
    QStyle* current = QApplication::style();
    if (!current || dynamic_cast<DeferredIconsStyle*>(current))
        return;
    QApplication::setStyle(new DeferredIconsStyle(current));
}

bool StyleIconsStillDeferred() { return g_unreadIcons > 0; }
