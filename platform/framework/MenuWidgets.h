#pragma once
// Framework-internal: the Qt side of menus. A CMenu wraps a QMenuBar or a QMenu; each command
// item is a QAction that carries its command id.
#include "platform/framework/Menu.h"

class QAction;
class QMenu;
class QWidget;

struct MenuWidgets {
    // The menu bar or pop-up of menu.
    static QWidget* WidgetOf(const CMenu& menu);
    // The tree's wrapper of a Qt menu bar or pop-up, or nullptr.
    static CMenu* MenuOf(QWidget* widget);
    // The wrapper of a pop-up of menu's tree, made when first asked for.
    static CMenu* WrapperOf(const CMenu& menu, QMenu* popup);
    // The action of an item of menu (by position or by command, searching pop-ups), or nullptr.
    static QAction* ActionAt(const CMenu& menu, UINT item, UINT flags);
    // The command of an action: 0 for a separator, -1 for a pop-up.
    static UINT CommandOf(const QAction* action);
    // Checks or unchecks an item; only a checked item is checkable.
    static void Check(QAction* action, bool checked);
};
