#include "tunes/MidiTune.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <set>
#include <utility>

#include "tunes/Note.h"

namespace {

// The octave written is middle C's; every note read is folded onto it.
constexpr int kMiddleC = 60;
// Channel 10, counted from 0: drums, which have no melody.
constexpr int kDrumChannel = 9;

int Pause(std::int64_t ms)
{
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, kLongestPauseMs));
}

// The melody's part of the file: the notes of its first track with a note off the drum channel,
// without the drums, in onset order.
std::vector<MidiNote> MelodyTrackNotes(const std::vector<MidiNote>& notes)
{
    int melodyTrack = -1;
    for (const MidiNote& note : notes)
        if (note.channel != kDrumChannel && (melodyTrack < 0 || note.track < melodyTrack))
            melodyTrack = note.track;
    std::vector<MidiNote> melody;
    for (const MidiNote& note : notes)
        if (note.track == melodyTrack && note.channel != kDrumChannel)
            melody.push_back(note);
    std::stable_sort(melody.begin(), melody.end(), [](const MidiNote& a, const MidiNote& b) {
        return a.onsetTick < b.onsetTick;
    });
    return melody;
}

// The notes that begin the melody's onsets: at each onset, the highest note then sounding if it
// begins there. Notes held from before are ended at their end tick, so a note ending where the next
// begins is no longer sounding then.
std::vector<MidiNote> HighestAtEachOnset(const std::vector<MidiNote>& melody)
{
    std::vector<MidiNote> chosen;
    std::multiset<int> heldPitches;
    using Ending = std::pair<std::int64_t, int>;  // end tick, pitch
    std::priority_queue<Ending, std::vector<Ending>, std::greater<>> endings;
    for (std::size_t first = 0; first < melody.size();) {
        const std::int64_t onset = melody[first].onsetTick;
        while (!endings.empty() && endings.top().first <= onset) {
            heldPitches.erase(heldPitches.find(endings.top().second));
            endings.pop();
        }
        std::size_t last = first;
        const MidiNote* highestNew = &melody[first];
        for (; last < melody.size() && melody[last].onsetTick == onset; ++last)
            if (melody[last].note > highestNew->note)
                highestNew = &melody[last];
        if (heldPitches.empty() || *heldPitches.rbegin() <= highestNew->note)
            chosen.push_back(*highestNew);
        for (std::size_t i = first; i < last; ++i)
            if (melody[i].endTick > onset) {
                heldPitches.insert(melody[i].note);
                endings.emplace(melody[i].endTick, melody[i].note);
            }
        first = last;
    }
    return chosen;
}

}  // namespace

std::vector<MidiNoteToWrite> MidiNotesOfTune(const Tune& tune)
{
    std::vector<MidiNoteToWrite> notes;
    std::int64_t now = 0;
    for (Tune::INT_PTR i = 0; i < tune.GetSize(); ++i) {
        const TuneEvent& event = tune[i];
        if (IsNote(event.value)) {
            if (!notes.empty())
                notes.back().durationMs = now - notes.back().onsetMs;
            notes.push_back({now, 0, kMiddleC + event.value, 0});
        }
        now += Pause(event.delayMs);
    }
    if (!notes.empty())
        notes.back().durationMs = now - notes.back().onsetMs;
    return notes;
}

bool TuneOfMidiNotes(const MidiFileNotes& file, Tune& tune, std::string& problem)
{
    const std::vector<MidiNote> melody = HighestAtEachOnset(MelodyTrackNotes(file.notes));
    if (melody.empty()) {
        problem = "It holds no notes to make a tune of.";
        return false;
    }
    Tune made;
    for (std::size_t i = 0; i < melody.size(); ++i) {
        const MidiNote& note = melody[i];
        const std::int64_t until = i + 1 < melody.size() ? melody[i + 1].onsetMs : note.endMs;
        made.Add(TuneEvent{note.note % kNoteCount, Pause(until - note.onsetMs)});
    }
    tune = std::move(made);
    return true;
}

bool ExportMidiTune(const std::string& path, const Tune& tune, std::string& problem)
{
    const std::vector<MidiNoteToWrite> notes = MidiNotesOfTune(tune);
    if (notes.empty()) {
        problem = "The tune holds no notes.";
        return false;
    }
    return WriteMidiFile(path, notes, problem);
}

bool ImportMidiBytes(const unsigned char* bytes, std::size_t size, Tune& tune, std::string& problem)
{
    MidiFileNotes file;
    return ReadMidiBytes(bytes, size, file, problem) && TuneOfMidiNotes(file, tune, problem);
}

bool ImportMidiTune(const std::string& path, Tune& tune, std::string& problem)
{
    MidiFileNotes file;
    return ReadMidiFile(path, file, problem) && TuneOfMidiNotes(file, tune, problem);
}
