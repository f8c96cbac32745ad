/*
 * Maps the menu calls onto Qt: a menu wraps a QMenuBar or QMenu, an item is a QAction, and the
 * widget's own action list is the only record of the items, read afresh at each lookup. One of the
 * two create calls must come first, because inserting fails while there is no widget. Items are
 * found through ActionAt, which also descends into pop-ups when it searches by command. The
 * wrappers of nested pop-ups and the command sink are kept in the root menu, so a chosen item
 * reports to the root whatever its depth.
 */
#include "platform/framework/Menu.h"

#include "platform/framework/MenuWidgets.h"

#include <map>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

const char* const kTextProperty = "kelumiText";
const char* const kIdProperty = "kelumiId";

// Finds the wrapper from a Qt widget. The entries own nothing: each CMenu removes its own when it
// is destroyed.
std::map<QWidget*, CMenu*>& Wrappers()
{
    static std::map<QWidget*, CMenu*> wrappers;
    return wrappers;
}

QList<QAction*> ActionsOf(QWidget* widget)
{
    return widget ? widget->actions() : QList<QAction*>();
}

void SetItemText(QAction* action, const char* text)
{
    const QString qtext = QString::fromUtf8(text ? text : "");
    action->setProperty(kTextProperty, qtext);
    action->setText(qtext);
}

// An item whose text names a key after its tab ("&Print...\tCtrl+P") answers that key while its
// window is active, as the text promises. Function keys are never taken this way.
void BindShortcutOfText(QAction* action, const char* text)
{
    const QString qtext = QString::fromUtf8(text ? text : "");
    const auto tab = qtext.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return;
    // For "&Print...\tCtrl+P" the tab is at index 9, so the text from index 10, "Ctrl+P", is
    // parsed.
    const QKeySequence keys(qtext.mid(tab + 1), QKeySequence::PortableText);
    // key() leaves the modifiers out, so Alt+F4 counts as a function key here too.
    if (keys.isEmpty() || (keys[0].key() >= Qt::Key_F1 && keys[0].key() <= Qt::Key_F35))
        return;
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
}

}  // namespace

// Exists only in a root menu; the wrappers made for nested pop-ups leave m_subMenus null.
struct CMenu::SubMenus {
    // Becomes null by itself when Qt deletes the root's widget, for instance together with its
    // parent.
    QPointer<QWidget> guard;
    std::map<QMenu*, std::unique_ptr<CMenu>> wrappers;
};

struct CMenu::Native {
    QWidget* widget = nullptr;
};

CMenu::CMenu() : m_native(std::make_unique<Native>()), m_subMenus(std::make_unique<SubMenus>())
{
    m_root = this;
}

CMenu::CMenu(CMenu* root) : m_native(std::make_unique<Native>()), m_root(root) {}

CMenu::~CMenu()
{
    // The address serves only as a key here, so this works even if Qt has already deleted the
    // widget.
    if (m_native->widget)
        Wrappers().erase(m_native->widget);
    if (m_subMenus) {
        m_subMenus->wrappers.clear();
        // A widget that has a parent is left for Qt to delete; only an unparented one, still alive
        // and still owned, is deleted here.
        if (m_ownsWidget && m_subMenus->guard && !m_subMenus->guard->parent())
            delete m_subMenus->guard.data();
    }
}

QWidget* MenuWidgets::WidgetOf(const CMenu& menu) { return menu.m_native->widget; }

CMenu* MenuWidgets::MenuOf(QWidget* widget)
{
    // Uses find, because operator[] would add a null entry for every unknown widget.
    const auto found = Wrappers().find(widget);
    return found == Wrappers().end() ? nullptr : found->second;
}

UINT MenuWidgets::CommandOf(const QAction* action)
{
    if (!action || action->isSeparator())
        return 0;
    if (action->menu())
        return static_cast<UINT>(-1);
    return action->property(kIdProperty).toUInt();
}

void CMenu::SetCommandSink(std::function<void(UINT)> sink)
{
    m_root->m_commandSink = std::move(sink);
}

BOOL CMenu::CreateMenu()
{
    // Also protects the nested wrappers: they always have a widget, so they return here before
    // m_subMenus, null in them, is used.
    if (m_native->widget)
        return FALSE;
    m_native->widget = new QMenuBar;
    m_ownsWidget = true;
    m_subMenus->guard = m_native->widget;
    Wrappers()[m_native->widget] = this;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_native->widget)
        return FALSE;
    m_native->widget = new QMenu;
    static_cast<QMenu*>(m_native->widget)->setSeparatorsCollapsible(false);
    m_ownsWidget = true;
    m_subMenus->guard = m_native->widget;
    Wrappers()[m_native->widget] = this;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    std::span<const MenuEntry> entries = FindMenuResource(resourceId);
    // An unknown resource fails before a bar is created, so the menu can still be created
    // afterwards.
    if (entries.empty() || !CreateMenu())
        return FALSE;
    BuildFrom(entries);
    return TRUE;
}

// All levels of the recursion consume the same span. With Popup "File", Item "New", End, Popup
// "Help", the outer call takes "File", the inner call takes "New" and End and returns, and the
// outer loop goes on at "Help".
void CMenu::BuildFrom(std::span<const MenuEntry>& entries)
{
    while (!entries.empty()) {
        const MenuEntry entry = entries.front();
        entries = entries.subspan(1);
        switch (entry.kind) {
        case MenuEntryKind::End: return;
        case MenuEntryKind::Separator: AppendMenu(MF_SEPARATOR); break;
        case MenuEntryKind::Item:
            // The mask keeps other table flags out; MF_SEPARATOR or MF_POPUP among them would make
            // InsertMenu build another kind of item.
            AppendMenu(MF_STRING | (entry.flags & (MF_CHECKED | MF_GRAYED)), entry.id, entry.text);
            break;
        case MenuEntryKind::Popup: {
            auto* popup = new QMenu(m_native->widget);
            // A pop-up keeps its separators where they are, even the last one.
            popup->setSeparatorsCollapsible(false);
            popup->setTitle(QString::fromUtf8(entry.text));
            QAction* action = popup->menuAction();
            SetItemText(action, entry.text);
            m_native->widget->addAction(action);
            MenuWidgets::WrapperOf(*this, popup)->BuildFrom(entries);
            break;
        }
        }
    }
}

CMenu* MenuWidgets::WrapperOf(const CMenu& menu, QMenu* popup)
{
    if (!popup)
        return nullptr;
    auto& wrappers = menu.m_root->m_subMenus->wrappers;
    auto found = wrappers.find(popup);
    if (found == wrappers.end()) {
        // Plain new, because the constructor is private and make_unique could not reach it. The
        // wrapper gets the tree's root, not its direct parent.
        std::unique_ptr<CMenu> wrapper(new CMenu(menu.m_root));
        wrapper->m_native->widget = popup;
        Wrappers()[popup] = wrapper.get();
        found = wrappers.emplace(popup, std::move(wrapper)).first;
    }
    return found->second.get();
}

QAction* MenuWidgets::ActionAt(const CMenu& menu, UINT item, UINT flags)
{
    const QList<QAction*> actions = ActionsOf(menu.m_native->widget);
    // Positions count separators and pop-ups of this level only. A position of -1 becomes the
    // largest UINT and so is out of range.
    if (flags & MF_BYPOSITION)
        return item < static_cast<UINT>(actions.size()) ? actions[static_cast<int>(item)] : nullptr;
    // Searches depth first in item order, so the first of several items with the same id wins.
    // Pop-ups and separators themselves never match.
    for (QAction* action : actions) {
        if (action->menu()) {
            if (QAction* inner = ActionAt(*WrapperOf(menu, action->menu()), item, flags))
                return inner;
        } else if (!action->isSeparator() && MenuWidgets::CommandOf(action) == item) {
            return action;
        }
    }
    return nullptr;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    QAction* action = position >= 0
                          ? MenuWidgets::ActionAt(*this, static_cast<UINT>(position), MF_BYPOSITION)
                          : nullptr;
    // For an item without a pop-up menu() is null, and WrapperOf passes that on as nullptr.
    return action ? MenuWidgets::WrapperOf(*this, action->menu()) : nullptr;
}

int CMenu::GetMenuItemCount() const
{
    return m_native->widget ? static_cast<int>(m_native->widget->actions().size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    QAction* action = position >= 0
                          ? MenuWidgets::ActionAt(*this, static_cast<UINT>(position), MF_BYPOSITION)
                          : nullptr;
    return action ? MenuWidgets::CommandOf(action) : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const
{
    text.clear();
    QAction* action = MenuWidgets::ActionAt(*this, item, flags);
    if (!action || action->isSeparator())
        return 0;
    // The length returned counts UTF-8 bytes, including the "&" and whatever follows the tab.
    text = action->property(kTextProperty).toString().toStdString();
    return static_cast<int>(text.size());
}

int CMenu::GetMenuString(UINT item, char* text, int maxCount, UINT flags) const
{
    std::string full;
    GetMenuString(item, full, flags);
    // Without a buffer the full length is returned, so a caller can ask for the size first.
    if (!text || maxCount <= 0)
        return static_cast<int>(full.size());
    // Leaves room for the final zero: "&Open" with maxCount 4 gives min(5, 3) = 3, so "&Op" is
    // stored and 3 returned.
    const std::size_t count = std::min(full.size(), static_cast<std::size_t>(maxCount - 1));
    full.copy(text, count);
    text[count] = '\0';
    return static_cast<int>(count);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    QAction* action = MenuWidgets::ActionAt(*this, item, flags);
    // -1 has every flag bit set, so callers must compare with it before testing single flags.
    if (!action)
        return static_cast<UINT>(-1);
    UINT state = 0;
    if (action->isSeparator())
        state |= MF_SEPARATOR;
    if (action->menu())
        state |= MF_POPUP;
    if (action->isChecked())
        state |= MF_CHECKED;
    if (!action->isEnabled())
        state |= MF_GRAYED;
    return state;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem, const char* text)
{
    if (!m_native->widget)
        return FALSE;
    QAction* before = nullptr;
    if (position != static_cast<UINT>(-1)) {
        before = MenuWidgets::ActionAt(*this, position, flags & MF_BYPOSITION);
        // An unknown command fails, but a position past the end goes on with a null before, which
        // appends.
        if (!before && !(flags & MF_BYPOSITION))
            return FALSE;
    }
    // A command item inserted by command goes into the pop-up that holds the item it precedes.
    QWidget* container = m_native->widget;
    if (before && !(flags & MF_BYPOSITION) && !before->associatedObjects().isEmpty()) {
        for (QObject* object : before->associatedObjects()) {
            if (auto* widget = qobject_cast<QMenu*>(object)) {
                container = widget;
                break;
            }
        }
    }
    auto* action = new QAction(container);
    if (flags & MF_SEPARATOR) {
        action->setSeparator(true);
    } else if (flags & MF_POPUP) {
        // For a pop-up the id parameter carries the address of its CMenu, which must already wrap
        // a QMenu; a menu bar or an empty CMenu is refused.
        CMenu* sub = reinterpret_cast<CMenu*>(idNewItem);
        auto* popup = sub ? qobject_cast<QMenu*>(sub->GetWidget()) : nullptr;
        if (!popup) {
            delete action;
            return FALSE;
        }
        delete action;
        // Passing the window flags keeps it a pop-up window; setParent with the parent alone would
        // reset them and embed it in the container.
        popup->setParent(container, popup->windowFlags());
        popup->setTitle(QString::fromUtf8(text ? text : ""));
        action = popup->menuAction();
        SetItemText(action, text);
        // The container is now the Qt parent and deletes the pop-up, so sub must not.
        sub->m_ownsWidget = false;
    } else {
        SetItemText(action, text);
        BindShortcutOfText(action, text);
        action->setProperty(kIdProperty, static_cast<uint>(idNewItem));
        CMenu* root = m_root;
        const UINT id = static_cast<UINT>(idNewItem);
        // The sink is read when the item is chosen, so it may be set after the items are made. The
        // root is held by plain pointer and must outlive the action.
        QObject::connect(action, &QAction::triggered, action, [root, id] {
            if (root->m_commandSink)
                root->m_commandSink(id);
        });
        if (flags & MF_CHECKED)
            MenuWidgets::Check(action, true);
        action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    }
    container->insertAction(before, action);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const char* text)
{
    // With -1 no item is looked up, and MF_BYPOSITION keeps the new item in this menu itself.
    return InsertMenu(static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, text);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    QAction* action = MenuWidgets::ActionAt(*this, position, flags);
    if (!action)
        return FALSE;
    // An item found by command may sit in a nested pop-up, so it is removed from the widgets that
    // hold it, not just from this one.
    for (QObject* object : action->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->removeAction(action);
    }
    // A pop-up's action belongs to its QMenu, which stays alive under its parent. Other actions
    // are deleted later, since the call may come from the action's own triggered signal.
    if (!action->menu())
        action->deleteLater();
    return TRUE;
}

void MenuWidgets::Check(QAction* action, bool checked)
{
    // Only a checked item is checkable, so that unchecked items show no empty check box.
    if (checked) {
        action->setCheckable(true);
        action->setChecked(true);
    } else {
        action->setChecked(false);
        action->setCheckable(false);
    }
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    QAction* action = MenuWidgets::ActionAt(*this, item, check & MF_BYPOSITION);
    if (!action)
        return static_cast<UINT>(-1);
    const UINT previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Anything without MF_CHECKED unchecks the item.
    MenuWidgets::Check(action, (check & MF_CHECKED) != 0);
    return previous;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    QAction* action = MenuWidgets::ActionAt(*this, item, enable & MF_BYPOSITION);
    if (!action)
        return static_cast<UINT>(-1);
    // Qt has a single enabled state, so an item disabled with MF_DISABLED is reported as
    // MF_GRAYED.
    const UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    action->setEnabled(!(enable & (MF_GRAYED | MF_DISABLED)));
    return previous;
}
