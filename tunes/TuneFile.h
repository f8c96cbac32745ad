#pragma once
// The tune file: a tune's events one after the other, 8 bytes each, with nothing before, between
// or after them. Each event is its value and then its delay, both signed 32-bit little-endian.
#include <cstddef>
#include <string>

#include "tunes/Tune.h"

// Replaces the tune with the events of the file at path, in file order, leaving the values
// unchecked. A file whose length is no multiple of 8 ends in an incomplete event, which is
// dropped. If the file cannot be opened or read, the tune is left empty and the file class's
// message for the cause is shown; the result then is false.
bool LoadTuneFile(const std::string& path, Tune& tune);

// Appends the events held in bytes[0, size) to the tune, in their order, as a tune file of those
// bytes holds them; an incomplete event at the end is left out. LoadTuneFile decodes what it reads
// with it, so bytes in memory load exactly as the same file does.
void AppendTuneEvents(const unsigned char* bytes, std::size_t size, Tune& tune);

// Writes the 8 bytes of each of the tune's events [first, first + count) to bytes, one after the
// other, as SaveTuneFile stores them; bytes must have room for count * 8.
void EncodeTuneEvents(const Tune& tune, Tune::INT_PTR first, Tune::INT_PTR count,
                      unsigned char* bytes);

// Writes the tune to path so that LoadTuneFile reads it back unchanged. The events go to a new
// file in the same folder, which is forced to disk and then renamed over path, so a failure at
// any point leaves whatever file was at path as it was and leaves no half-written file behind.
// A failure is shown with the file class's message for the cause and path; the result then is
// false.
bool SaveTuneFile(const std::string& path, const Tune& tune);

// Removes the new files of saves that never finished because their program was killed: a save
// removes them from its folder first, and the program from its Tunes folder at start-up. The
// files of a save that another running copy is making now are left alone.
void RemoveAbandonedSaves(const std::string& folder);
