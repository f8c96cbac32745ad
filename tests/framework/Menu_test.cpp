// Menus built from a menu table, read back by position, and items inserted by position in front
// of a pop-up's separator, as the view fills its run-time items.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/Menu.h"

namespace {

using K = MenuEntryKind;

// The tree is written flat: a Popup entry opens a level and the next unmatched End closes it.
// "&Play" sits inside "&Tunes" and has its own End, so "&Stop" is again an item of "&Tunes". The
// bar itself has no End.
const MenuEntry kTable[] = {
    {K::Popup, "&File", 0, 0},     {K::Item, "&Print...\tCtrl+P", 100, 0},
    {K::Separator, nullptr, 0, 0}, {K::Item, "E&xit", 101, MF_CHECKED},
    {K::End, nullptr, 0, 0},       {K::Popup, "&Tunes", 0, 0},
    {K::Popup, "&Play", 0, 0},     {K::Separator, nullptr, 0, 0},
    {K::End, nullptr, 0, 0},       {K::Item, "&Stop", 102, 0},
    {K::End, nullptr, 0, 0},
};

constexpr UINT kMenuId = 9001;

std::string TextAt(const CMenu& menu, int position)
{
    std::string text;
    menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMenuResource(kMenuId, kTable);
        ASSERT_TRUE(bar.LoadMenu(kMenuId));
    }
    CMenu bar;
};

TEST_F(MenuTest, TheTreeReadsBackAsTheTableWroteIt)
{
    ASSERT_EQ(bar.GetMenuItemCount(), 2);
    EXPECT_EQ(TextAt(bar, 0), "&File");
    // A pop-up has no command id and reports -1, unlike a separator, which reports 0.
    EXPECT_EQ(bar.GetMenuItemID(0), static_cast<UINT>(-1));
    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(TextAt(*file, 0), "&Print...\tCtrl+P");
    EXPECT_EQ(file->GetMenuItemID(0), 100u);
    EXPECT_EQ(file->GetMenuItemID(1), 0u) << "a separator";
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(file->GetMenuState(101, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(file->GetMenuState(100, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(bar.GetSubMenu(0), file) << "the same wrapper every time";
    EXPECT_EQ(file->GetSubMenu(0), nullptr);
    EXPECT_EQ(bar.GetSubMenu(5), nullptr);
}

TEST_F(MenuTest, ItemsInsertedByPositionComeBeforeTheSeparator)
{
    // "&Tunes" is at position 1 of the bar and "&Play" at position 0 within it.
    CMenu* play = bar.GetSubMenu(1)->GetSubMenu(0);
    ASSERT_NE(play, nullptr);
    const char* titles[] = {"Row", "Bells", "100% Song"};
    // Each insertion at position i pushes the separator one place down, from 0 to 3 after three
    // items. The '%' in the last title must come back unchanged, not be read as a format.
    for (UINT i = 0; i < 3; ++i)
        ASSERT_TRUE(play->InsertMenu(i, MF_BYPOSITION | MF_STRING, 1000 + i, titles[i]));
    ASSERT_EQ(play->GetMenuItemCount(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextAt(*play, i), titles[i]);
        EXPECT_EQ(play->GetMenuItemID(i), 1000u + static_cast<UINT>(i));
    }
    EXPECT_EQ(play->GetMenuItemID(3), 0u) << "the separator ends the pop-up";
}

TEST_F(MenuTest, CheckAndEnableByCommandReachIntoPopups)
{
    // The call is made on the bar although item 102 lies in a pop-up. It returns the state before
    // the change: unchecked the first time, checked when the mark is taken off again.
    EXPECT_EQ(bar.CheckMenuItem(102, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(bar.GetMenuState(102, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(bar.CheckMenuItem(102, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(bar.EnableMenuItem(100, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(bar.GetMenuState(100, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // No item has this id, and -1 tells that apart from any earlier state.
    EXPECT_EQ(bar.CheckMenuItem(4242, MF_CHECKED), static_cast<UINT>(-1));
}

}  // namespace
