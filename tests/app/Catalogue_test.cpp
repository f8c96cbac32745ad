// The program's command catalogue as the user meets it: the menu tree with its texts, mnemonics
// and check marks, the toolbar's entries in order, and the prompts and tooltips of the buttons.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/Framework.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {

// One line per item, indented by depth: the text, then "=id" for a command, "*" when checked.
void Dump(const CMenu& menu, int depth, std::string& out)
{
    // Walks the menu in preorder: each item's line is written before the lines of its submenu, so
    // the text reads top to bottom as the menus do.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        // The id tells three kinds of item apart: 0 is a separator, -1 (the largest UINT) an item
        // that opens a submenu, and the rest are commands.
        const UINT id = menu.GetMenuItemID(i);
        // Tested first because a separator has no text, check mark or submenu to ask for; its
        // dashes still get the indent added above.
        if (id == 0) {
            out += "----\n";
            continue;
        }
        std::string text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        out += text;
        // A submenu's -1 is left out, so "&File" stands alone while a command reads "E&xit=57665".
        if (id != static_cast<UINT>(-1))
            out += "=" + std::to_string(id);
        if (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
            out += " *";
        out += "\n";
        // Comes after the newline, so the children start on a line of their own, two spaces
        // deeper: "&Tunes" at depth 0, "  &Play" at 1, "    ----" at 2.
        if (CMenu* sub = menu.GetSubMenu(i))
            Dump(*sub, depth + 1, out);
    }
}

TEST(Catalogue, TheMenuTree)
{
    // Done before LoadMenu, which has to find the program's menu by its id.
    RegisterProgramResources();
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_MAINFRAME));
    std::string tree;
    Dump(bar, 0, tree);
    // One string holds the whole tree, so an item added, moved, reworded, renumbered or checked
    // differently fails here. The menu is as loaded, with no frame or view running, hence submenus
    // that hold just a separator. The tab before "Ctrl+P" belongs to the item's text.
    EXPECT_EQ(tree, "&File\n"
                    "  &Print...\tCtrl+P=57607\n"
                    "  Save Pict&ure...=32813\n"
                    "  P&rint Setup...=57606\n"
                    "  ----\n"
                    "  E&xit=57665\n"
                    "&Notes\n"
                    "  &Play=32794\n"
                    "  &Guess=32795\n"
                    "&Tunes\n"
                    "  &Play\n"
                    "    ----\n"
                    "  &Learn\n"
                    "    ----\n"
                    "  &Compose\n"
                    "    &Record=32783\n"
                    "    &Save...=32784\n"
                    "    &Delete...=32809\n"
                    "    ----\n"
                    "    &Export as MIDI...=32811\n"
                    "    &Import MIDI...=32812\n"
                    "&Words\n"
                    "  &Make Up=32797\n"
                    "&Picture\n"
                    "  &Show\n"
                    "    ----\n"
                    "  Paint By &Music\n"
                    "    ----\n"
                    "  Paint By &Color\n"
                    "    ----\n"
                    "&Options\n"
                    "  &Voice\n"
                    "    &English=32787 *\n"
                    "    &Spanish=32788\n"
                    "    &French=32789\n"
                    "    ----\n"
                    "    F&lute=32790\n"
                    "    Dog &Barkings=32791\n"
                    "    &Drums=32792\n"
                    "    &Pizzicato Strings=32793\n"
                    "  &Background\n"
                    "    &Moonscape=32799\n"
                    "    &Seascape=32801\n"
                    "  &Background Sound=32803 *\n"
                    "&Help\n"
                    "  &About Kelumi...=57664\n");
}

TEST(Catalogue, TheToolbarEntriesInOrder)
{
    const ToolBarResource& bar = MainToolBarTable();
    EXPECT_EQ(bar.imageWidth, 28);
    EXPECT_EQ(bar.imageHeight, 20);
    // Separators count as entries, and the twelve notes run in semitones from C to B.
    const std::vector<UINT> expected = {
        ID_TUNE_RECORD, ID_PLAY,       ID_STOP,      ID_TUNE_SAVE, ID_SEPARATOR, ID_WORDS_MAKEUP,
        ID_SEPARATOR,   ID_FILE_PRINT, ID_SEPARATOR, ID_NOTE_C,    ID_NOTE_CS,   ID_NOTE_D,
        ID_NOTE_DS,     ID_NOTE_E,     ID_NOTE_F,    ID_NOTE_FS,   ID_NOTE_G,    ID_NOTE_GS,
        ID_NOTE_A,      ID_NOTE_AS,    ID_NOTE_B,    ID_SEPARATOR, ID_APP_ABOUT};
    // Copied into a vector so that one comparison covers both the length and the order.
    EXPECT_EQ(std::vector<UINT>(bar.items.begin(), bar.items.end()), expected);
}

TEST(Catalogue, PromptsAndTooltips)
{
    RegisterProgramResources();
    struct Case {
        UINT id;
        const char* prompt;
        const char* tooltip;
    };
    // The last two rows are menu commands without a toolbar entry: they have a prompt but no
    // tooltip.
    const Case cases[] = {
        {ID_NOTE_C, "C", ""},
        {ID_NOTE_E, "E", ""},
        {ID_NOTE_F, "", ""},
        {ID_NOTE_FS, "F#", ""},
        {ID_NOTE_B, "B", ""},
        {ID_TUNE_RECORD, "Record a tune", "Record Tune"},
        {ID_PLAY, "Play tune, paint image, etc.", "Play"},
        {ID_STOP, "Stop playback", "Stop"},
        {ID_TUNE_SAVE, "Save tune to file", "Save Tune"},
        {ID_WORDS_MAKEUP, "Make up words", "Make Up Words"},
        {ID_FILE_PRINT, "Print the active document", "Print"},
        {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
        {ID_VOICE_STRINGS, "Select pizzicato strings instead of voice", ""},
        {ID_BACKGROUND_SOUND, "Toggle background sound", ""},
    };
    // The id is printed on failure because every row shares the same two checks, and a failing row
    // doesn't stop the later ones.
    for (const Case& c : cases) {
        EXPECT_EQ(CommandPrompt(c.id), c.prompt) << c.id;
        EXPECT_EQ(CommandTooltip(c.id), c.tooltip) << c.id;
    }
    // Covers the notes the table leaves out, such as D and G. This relies on the note ids being
    // consecutive from C to B.
    for (UINT id = ID_NOTE_C; id <= ID_NOTE_B; ++id)
        EXPECT_EQ(CommandTooltip(id), "") << "no note button has a tooltip";
    // These two strings belong to no command, so they are loaded by their own ids.
    EXPECT_EQ(LoadStringResource(AFX_IDS_IDLEMESSAGE), "Ready");
    EXPECT_EQ(LoadStringResource(AFX_IDS_APP_TITLE), "Kelumi");
}

}  // namespace
