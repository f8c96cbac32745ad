#include "platform/framework/WndWidget.h"

#include <QCloseEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "platform/framework/Wnd.h"

WndWidget::WndWidget(CWnd* owner, QWidget* parent, bool paintsSurface)
    : QWidget(parent), m_owner(owner), m_paintsSurface(paintsSurface)
{
    if (paintsSurface) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
}

WndWidget::~WndWidget() = default;

namespace {

// Owned pop-up windows stay above their owner. A window manager may stack the owner above
// a pop-up that was shown before the owner itself appeared, so each activation of the owner
// lifts them again.
void RaiseOwnedWindows(QWidget* owner)
{
    for (QObject* object : owner->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->isWindow() && widget->isVisible())
            widget->raise();
    }
}

}  // namespace

bool WndWidget::event(QEvent* event)
{
    // A deferred deletion deletes this widget inside QWidget::event: nothing of it may be
    // touched afterwards.
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && isWindow())
        RaiseOwnedWindows(this);
    ++m_dispatching;
    bool handled = false;
    if (m_owner) {
        if (event->type() == QEvent::Close) {
            // Closing is the window's decision (WM_CLOSE); Qt never closes it by itself.
            event->ignore();
            m_owner->SendMessage(WM_CLOSE);
            handled = true;
        } else {
            handled = WndEvents::Deliver(*m_owner, this, event);
        }
    }
    if (!handled)
        handled = QWidget::event(event);
    --m_dispatching;
    if (m_dispatching == 0 && !m_owner && !parent())
        deleteLater();
    return handled;
}

void WndWidget::paintEvent(QPaintEvent* event)
{
    if (!m_paintsSurface || !m_owner) {
        QWidget::paintEvent(event);
        return;
    }
    m_owner->RenderIfInvalid();
    const Bitmap32View pixels = GetBitmapPixels(m_owner->GetSurface());
    if (!pixels.bits)
        return;
    const QImage image(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                       pixels.strideBytes, QImage::Format_RGB32);
    // Only the asked-for part is copied: a drawing on the window presents just what it changed.
    QPainter painter(this);
    for (const QRect& area : event->region())
        painter.drawImage(area.topLeft(), image, area);
}
