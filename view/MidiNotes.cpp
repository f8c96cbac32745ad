/*
 * Unpacks a message with shifts and masks; NoteOfMidiMessage reads the key only after IsMidiNoteOn
 * has accepted the length, status and velocity.
 */
#include "view/MidiNotes.h"

namespace {

constexpr unsigned kNoteOnStatus = 0x90;
constexpr unsigned kMessageKindMask = 0xF0;  // the low four bits are the channel
constexpr unsigned kDataByteMask = 0x7F;
constexpr int kNoteOnLength = 3;
constexpr unsigned kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;

unsigned ByteOf(std::uintptr_t packedBytes, int index)
{
    return (packedBytes >> (kByteBits * index)) & kByteMask;
}

}  // namespace

bool IsMidiNoteOn(std::uintptr_t packedBytes, int byteCount)
{
    // Status 0x93 masks to 0x90, so channel bits do not matter.
    return byteCount == kNoteOnLength &&
           (ByteOf(packedBytes, 0) & kMessageKindMask) == kNoteOnStatus &&
           (ByteOf(packedBytes, 2) & kDataByteMask) > 0;
}

std::optional<NoteIndex> NoteOfMidiMessage(std::uintptr_t packedBytes, int byteCount)
{
    if (!IsMidiNoteOn(packedBytes, byteCount))
        return std::nullopt;
    // Key 60 gives 60 % 12 = 0 and key 71 gives 11.
    return static_cast<NoteIndex>((ByteOf(packedBytes, 1) & kDataByteMask) % kNoteCount);
}
