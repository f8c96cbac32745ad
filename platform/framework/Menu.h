#pragma once
// CMenu is a menu bar or a pop-up menu. Items are addressed by position (MF_BYPOSITION) or by
// command id (MF_BYCOMMAND); a pop-up item has the id -1 and a separator 0. The sub-menu objects
// handed out belong to the menu tree and live as long as it does.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/ResourceTables.h"

struct MenuWidgets;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Builds a menu bar from menu resource id; FALSE when there is none.
    BOOL LoadMenu(UINT resourceId);
    BOOL CreateMenu();       // an empty menu bar
    BOOL CreatePopupMenu();  // an empty pop-up

    CMenu* GetSubMenu(int position) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, std::string& text, UINT flags) const;
    int GetMenuString(UINT item, char* text, int maxCount, UINT flags) const;
    UINT
    GetMenuState(UINT item,
                 UINT flags) const;  // MF_CHECKED, MF_GRAYED, MF_POPUP, MF_SEPARATOR; -1 if none

    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, const char* text = nullptr);
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const char* text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

    // Where the tree's command items send their command when chosen (the frame, by WM_COMMAND).
    void SetCommandSink(std::function<void(UINT)> sink);

    // The Qt menu bar or pop-up of this menu, and the action of an item (nullptr when there is
    // none). They compile only where platform/framework/MenuWidgets.h is included: in the
    // framework's own files and, through platform/framework/FrameworkTesting.h, in tests.
    template <class Widgets = MenuWidgets>
    auto GetWidget() const
    {
        return Widgets::WidgetOf(*this);
    }
    template <class Widgets = MenuWidgets>
    auto ActionAt(UINT item, UINT flags) const
    {
        return Widgets::ActionAt(*this, item, flags);
    }

private:
    friend struct MenuWidgets;
    explicit CMenu(CMenu* root);  // a pop-up's wrapper, made by MenuWidgets::WrapperOf
    void BuildFrom(std::span<const MenuEntry>& entries);

    struct Native;
    std::unique_ptr<Native> m_native;  // the QMenuBar or QMenu
    bool m_ownsWidget = false;
    CMenu* m_root = nullptr;
    std::function<void(UINT)> m_commandSink;  // held by the root
    struct SubMenus;
    std::unique_ptr<SubMenus> m_subMenus;  // wrappers of the tree's pop-ups, held by the root
};
