// How the note tables fit together: thirteen-entry picture tables with the blank picture first,
// and note B's colour being the outline colour of the drawings.
#include <gtest/gtest.h>

#include <set>

#include "imaging/NoteTables.h"

namespace {

TEST(NoteTablesTest, NotePicturesSitOneEntryAfterTheBlankPicture)
{
    EXPECT_EQ(KeyboardBitmapIds[0], 130);
    EXPECT_EQ(StaffBitmapIds[0], 170);
    for (int note = 0; note < 12; ++note) {
        EXPECT_EQ(KeyboardBitmapIds[note + 1], 131 + note);
        EXPECT_EQ(StaffBitmapIds[note + 1], 171 + note);
        EXPECT_EQ(ShapeBitmapIds[note], 151 + note);
    }
}

TEST(NoteTablesTest, EveryNoteHasItsOwnColourAndOnlyBIsTheOutlineWhite)
{
    std::set<COLORREF> colours(std::begin(NoteColors), std::end(NoteColors));
    EXPECT_EQ(colours.size(), 12u);
    for (int note = 0; note < 12; ++note)
        EXPECT_EQ(NoteColors[note] == RGB(255, 255, 255), note == 11) << note;
    EXPECT_EQ(NoteColors[7], RGB(255, 0, 0));   // G
    EXPECT_EQ(NoteColors[1], RGB(128, 64, 0));  // C#
}

}  // namespace
