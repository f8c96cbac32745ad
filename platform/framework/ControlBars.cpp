/*
 * Lays out tool bars and status bars as rows of Qt widgets and keeps the tool buttons in step with
 * the program's command handlers. An idle-update message makes CControlBar look up its parent
 * frame and call the bar's OnUpdateCmdUI; the tool bar then asks the frame about its buttons one
 * by one and remembers those that changed until PresentChanges repaints them together. Clicks and
 * hovering go the other way, from the button to the frame. A bar must be created before
 * LoadToolBar or SetIndicators, because both fill the layout made at creation.
 */
#include "platform/framework/ControlBars.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegion>
#include <QToolButton>

#include "platform/framework/BarButton.h"
#include "platform/framework/Frame.h"
#include "platform/framework/ResourceTables.h"
#include "platform/framework/Strings.h"
#include "platform/framework/WndWidget.h"
#include "platform/gdi/Gdi.h"

namespace {

// The framework makes each button this much wider and taller than its image.
constexpr int kButtonMargin = 7;

// Lives for one update of one button: DoUpdate carries it to the command's handler, and what is
// decided through Enable or SetCheck lands on the Qt button at once.
class ButtonCmdUI : public CCmdUI {
public:
    ButtonCmdUI(QToolButton* button, UINT id, UINT index) : m_button(button)
    {
        m_nID = id;
        m_nIndex = index;
    }
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_button->setEnabled(on != FALSE);
    }
    void SetCheck(int check) override
    {
        // Qt ignores setChecked on a button that is not checkable, so this comes first. Buttons
        // whose check state is not set here stay plain push buttons and do not toggle when
        // clicked.
        m_button->setCheckable(true);
        m_button->setChecked(check != 0);
    }

private:
    QToolButton* m_button;
};

// The strip bitmap of the toolbar as a Qt image, or a null image when the bitmap is missing.
QImage StripImage(UINT resourceId)
{
    CBitmap strip;
    if (!strip.LoadBitmap(resourceId))
        return {};
    const Bitmap32View pixels = GetBitmapPixels(strip);
    if (!pixels.bits)
        return {};
    // This QImage constructor merely wraps the bitmap's memory, which belongs to the local strip,
    // so copy() makes an image that owns its pixels and outlives the function.
    return QImage(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                  pixels.strideBytes, QImage::Format_RGB32)
        .copy();
}

}  // namespace

// The update message counts as handled even when the bar has no parent frame; the bar's items then
// keep their state.
BOOL CControlBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_IDLEUPDATECMDUI) {
        if (CFrameWnd* frame = GetParentFrame())
            OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT&, UINT id)
{
    (void)controlStyle;  // every button is flat
    m_barStyle = style;
    if (!Create(nullptr, nullptr, (style & WS_VISIBLE) | WS_CHILD, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    auto* layout = new QHBoxLayout(GetWidget());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // The stretch stays the last layout item: LoadToolBar inserts in front of it, so the buttons
    // pack together and the spare width falls behind them.
    layout->addStretch(1);
    GetWidget()->setFocusPolicy(Qt::NoFocus);
    return TRUE;
}

// Checks the resource, the window and the image size before it changes anything, so a FALSE return
// leaves the bar as it was. Entries are appended to those already present.
BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const ToolBarResource* resource = FindToolBarResource(resourceId);
    if (!resource || !GetWidget() || resource->imageWidth <= 0 || resource->imageHeight <= 0)
        return FALSE;
    auto* layout = static_cast<QHBoxLayout*>(GetWidget()->layout());
    // A count of 1 means the layout holds just the stretch, so the gripper is added once, ahead of
    // the first button.
    if ((m_barStyle & CBRS_GRIPPER) && layout->count() == 1) {
        // The gripper is only drawn: the bar is fixed in place.
        auto* grip = new QFrame(GetWidget());
        grip->setFrameShape(QFrame::VLine);
        grip->setFrameShadow(QFrame::Raised);
        grip->setLineWidth(2);
        grip->setFixedWidth(6);
        layout->insertWidget(0, grip);
    }
    const QImage strip = StripImage(resourceId);
    m_buttonSize =
        SIZE{resource->imageWidth + kButtonMargin, resource->imageHeight + kButtonMargin};
    const bool tooltips = (m_barStyle & CBRS_TOOLTIPS) != 0;
    // Counts buttons and skips separators, because the strip has no picture for a separator. For
    // the entries A, separator, B with 16-pixel images, A is cut from x = 0 and B from x = 16.
    int image = 0;
    for (const UINT id : resource->items) {
        m_items.push_back(id);
        if (id == ID_SEPARATOR) {
            auto* line = new QFrame(GetWidget());
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setContentsMargins(3, 0, 3, 0);
            layout->insertWidget(layout->count() - 1, line);
            // The null entry keeps m_buttons parallel to m_items; OnUpdateCmdUI and GetButton use
            // one index for both.
            m_buttons.push_back(nullptr);
            continue;
        }
        auto* button =
            new BarButton(GetWidget(), [this, id](bool entered) { OnButtonHovered(id, entered); });
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(m_buttonSize.cx, m_buttonSize.cy);
        const int x = image * resource->imageWidth;
        // A strip that is missing or too short leaves the button without an icon but otherwise
        // working.
        if (!strip.isNull() && x + resource->imageWidth <= strip.width()) {
            button->setIcon(QIcon(
                QPixmap::fromImage(strip.copy(x, 0, resource->imageWidth, resource->imageHeight))));
            button->setIconSize(QSize(resource->imageWidth, resource->imageHeight));
        }
        ++image;
        const std::string tooltip = CommandTooltip(id);
        if (tooltips && !tooltip.empty())
            button->setToolTip(QString::fromStdString(tooltip));
        QObject::connect(button, &QToolButton::clicked, button,
                         [this, id] { OnButtonClicked(id); });
        layout->insertWidget(layout->count() - 1, button);
        m_buttons.push_back(button);
    }
    // The 4 pixels are the top and bottom margins of 2 set in CreateEx. Images 15 pixels high give
    // buttons of 22 and a bar of 26.
    GetWidget()->setFixedHeight(m_buttonSize.cy + 4);
    return TRUE;
}

// An index outside the bar also gives ID_SEPARATOR, so this value alone does not prove that an
// entry exists.
UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)]
                                            : ID_SEPARATOR;
}

BarButton* CToolBar::GetButton(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

void CToolBar::OnButtonClicked(UINT id)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, id);
}

// Prompts need the CBRS_FLYBY style; leaving a button passes 0 in place of a command id.
void CToolBar::OnButtonHovered(UINT id, bool entered)
{
    if (!(m_barStyle & CBRS_FLYBY))
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->ShowPrompt(entered ? id : 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        BarButton* button = m_buttons[i];
        if (!button)
            continue;
        // The state is read before and after the handlers run, so a button whose update changed
        // nothing is not queued for repainting.
        const bool wasEnabled = button->isEnabled(), wasChecked = button->isChecked();
        ButtonCmdUI update(button, m_items[i], static_cast<UINT>(i));
        update.DoUpdate(target);
        const bool changed = button->isEnabled() != wasEnabled || button->isChecked() != wasChecked;
        // Several updates may run before PresentChanges, so a button already waiting is not listed
        // twice.
        if (changed && std::find(m_changedButtons.begin(), m_changedButtons.end(), button) ==
                           m_changedButtons.end())
            m_changedButtons.push_back(button);
    }
}

void CToolBar::PresentChanges()
{
    // One synchronous repaint of the buttons' area together: Qt paints every pending change of
    // the window in each one, so a repaint per button could paint a button twice.
    QRegion changed;
    for (BarButton* button : m_changedButtons)
        changed += button->geometry();
    // The list is emptied even when the bar is hidden, since Qt paints the whole bar anyway when
    // it is shown.
    m_changedButtons.clear();
    if (GetWidget() && GetWidget()->isVisible() && !changed.isEmpty())
        GetWidget()->repaint(changed);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_barStyle = style;
    if (!CWnd::Create(nullptr, nullptr, (style & WS_VISIBLE) | WS_CHILD, CRect(0, 0, 0, 0), parent,
                      id))
        return FALSE;
    auto* layout = new QHBoxLayout(GetWidget());
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    return TRUE;
}

// Replaces all panes. At least one indicator is required, as pane 0 must exist for the idle
// message written at the end.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!GetWidget() || count < 1)
        return FALSE;
    auto* layout = static_cast<QHBoxLayout*>(GetWidget()->layout());
    // Deleting a label also takes it out of its parent widget and the layout, so the new panes
    // start from an empty row.
    for (QLabel* pane : m_panes)
        delete pane;
    m_panes.clear();
    m_indicators.assign(ids, ids + count);
    for (int i = 0; i < count; ++i) {
        auto* pane = new QLabel(GetWidget());
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        // The first pane is the message pane and takes the width the others leave.
        if (ids[i] == ID_SEPARATOR)
            layout->addWidget(pane, i == 0 ? 1 : 0);
        else {
            pane->setText(QString::fromStdString(LoadStringResource(ids[i])));
            layout->addWidget(pane);
        }
        m_panes.push_back(pane);
    }
    // This overwrites whatever text the loop gave pane 0.
    SetPaneText(0, LoadStringResource(AFX_IDS_IDLEMESSAGE).c_str());
    return TRUE;
}

// A null text blanks the pane. TRUE means that the pane exists, not that its text changed.
BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update)
{
    if (index < 0 || index >= GetPaneCount())
        return FALSE;
    QLabel* pane = m_panes[static_cast<std::size_t>(index)];
    const QString value = QString::fromUtf8(text ? text : "");
    // Equal text is skipped to avoid needless repaints. With update set, repaint() draws at once,
    // so a message shows even if the program is about to be busy.
    if (pane->text() != value) {
        pane->setText(value);
        if (update && pane->isVisible())
            pane->repaint();
    }
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetPaneCount())
        return {};
    return m_panes[static_cast<std::size_t>(index)]->text().toStdString();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The message pane is written by the frame; the program has no indicator panes to update.
}
