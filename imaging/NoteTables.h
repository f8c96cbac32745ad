#pragma once
// The read-only tables that give every note its colour, shape, keyboard picture and staff
// picture, and every picture number its drawing. Indexed by NoteIndex (0 to 11 for C ... B);
// the keyboard and staff tables have the picture for no note at entry 0 and note n at n + 1.
#include <cstdint>

#include "platform/core/Types.h"
#include "res/Resource.h"
#include "tunes/Note.h"

inline constexpr int kPictureCount = 2;
inline constexpr std::int32_t PictureBitmapIds[kPictureCount] = {IDB_PICTURE_SPRING,
                                                                 IDB_PICTURE_BEETLE};

inline constexpr COLORREF NoteColors[kNoteCount] = {
    0x00404040,  // C
    0x00004080,  // C#
    0x00800000,  // D
    0x00800050,  // D#
    0x00808040,  // E
    0x00008000,  // F
    0x0000D080,  // F#
    0x000000FF,  // G
    0x008080FF,  // G#
    0x000080FF,  // A
    0x0080FFFF,  // A#
    0x00FFFFFF,  // B: the outline colour of the drawings
};

inline constexpr std::int32_t ShapeBitmapIds[kNoteCount] = {151, 152, 153, 154, 155, 156,
                                                            157, 158, 159, 160, 161, 162};

inline constexpr std::int32_t KeyboardBitmapIds[kNoteCount + 1] = {
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142};

inline constexpr std::int32_t StaffBitmapIds[kNoteCount + 1] = {170, 171, 172, 173, 174, 175, 176,
                                                                177, 178, 179, 180, 181, 182};
