#include "platform/midifile/MidiFile.h"

#include <smf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

// libsmf tells why it refused a file only through GLib's log; while it works, the log's messages
// are kept for the caller's message instead of going to the terminal.
class LibraryMessages {
public:
    LibraryMessages() { m_previous = g_log_set_default_handler(&LibraryMessages::Keep, this); }
    ~LibraryMessages() { g_log_set_default_handler(m_previous, nullptr); }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    // The first message said, which names the cause, without the library's own prefix; later
    // ones only tell that loading stopped or went on past the damage.
    std::string First() const
    {
        for (const char* prefix : {"SMF error: ", "SMF warning: "})
            if (m_first.rfind(prefix, 0) == 0)
                return m_first.substr(std::string(prefix).size());
        return m_first;
    }
    bool AnySaid() const { return !m_first.empty(); }

private:
    static void Keep(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        auto* messages = static_cast<LibraryMessages*>(self);
        if (messages->m_first.empty() && message)
            messages->m_first = message;
    }

    GLogFunc m_previous = nullptr;
    std::string m_first;
};

struct SmfDeleter {
    void operator()(smf_t* smf) const { smf_delete(smf); }
};
using SmfPointer = std::unique_ptr<smf_t, SmfDeleter>;

std::int64_t Milliseconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return 0;
    constexpr double kLongest = 1e15;  // far beyond any file, and safely inside 64 bits
    return static_cast<std::int64_t>(std::llround(std::min(seconds * 1000.0, kLongest)));
}

bool IsNoteOn(const smf_event_t& event)
{
    return event.midi_buffer_length >= 3 && (event.midi_buffer[0] & 0xF0) == 0x90 &&
           event.midi_buffer[2] > 0;
}

bool IsNoteOff(const smf_event_t& event)
{
    if (event.midi_buffer_length < 3)
        return false;
    const int kind = event.midi_buffer[0] & 0xF0;
    return kind == 0x80 || (kind == 0x90 && event.midi_buffer[2] == 0);
}

// Pairs each note-on of the track with the first note-off of its channel and note after it; a
// note still held when the track ends ends with the track's last event.
void CollectTrackNotes(smf_track_t& track, std::vector<MidiNote>& notes)
{
    std::map<std::pair<int, int>, std::deque<std::size_t>> held;  // (channel, note) -> indices
    const smf_event_t* last = nullptr;
    for (int number = 1; number <= track.number_of_events; ++number) {
        const smf_event_t* event = smf_track_get_event_by_number(&track, number);
        if (!event)
            continue;
        last = event;
        if (smf_event_is_metadata(event) || !(IsNoteOn(*event) || IsNoteOff(*event)))
            continue;
        const int channel = event->midi_buffer[0] & 0x0F;
        const int key = event->midi_buffer[1] & 0x7F;
        auto& open = held[{channel, key}];
        if (IsNoteOn(*event)) {
            MidiNote note;
            note.onsetTick = event->time_pulses;
            note.onsetMs = Milliseconds(event->time_seconds);
            note.note = key;
            note.channel = channel;
            note.track = track.track_number;
            open.push_back(notes.size());
            notes.push_back(note);
        } else if (!open.empty()) {
            MidiNote& ended = notes[open.front()];
            ended.endTick = event->time_pulses;
            ended.endMs = Milliseconds(event->time_seconds);
            open.pop_front();
        }
    }
    for (auto& [key, open] : held)
        for (const std::size_t index : open) {
            notes[index].endTick = last ? last->time_pulses : notes[index].onsetTick;
            notes[index].endMs = last ? Milliseconds(last->time_seconds) : notes[index].onsetMs;
        }
}

bool NotesOf(smf_t* smf, const std::string& cause, MidiFileNotes& result, std::string& problem)
{
    if (!smf) {
        problem = "It is not a standard MIDI file" +
                  (cause.empty() ? std::string(".") : " (" + cause + ").");
        return false;
    }
    if (smf->ppqn <= 0) {
        problem = "Its timing is counted in frames, which is not read here.";
        return false;
    }
    MidiFileNotes read;
    read.format = smf->format;
    read.tracks = smf->number_of_tracks;
    for (int number = 1; number <= smf->number_of_tracks; ++number)
        if (smf_track_t* track = smf_get_track_by_number(smf, number))
            CollectTrackNotes(*track, read.notes);
    std::stable_sort(
        read.notes.begin(), read.notes.end(), [](const MidiNote& a, const MidiNote& b) {
            return std::tie(a.onsetTick, a.track, a.note) < std::tie(b.onsetTick, b.track, b.note);
        });
    result = std::move(read);
    return true;
}

// A variable-length quantity at `at` (at most four bytes), or false when it runs past the end.
bool ReadVariableLength(const unsigned char* bytes, std::size_t length, std::size_t& at,
                        std::uint32_t& value)
{
    value = 0;
    for (int count = 0; count < 4; ++count) {
        if (at >= length)
            return false;
        const unsigned char byte = bytes[at++];
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

// libsmf 1.3 also stops on an assertion, which ends the program, when an event of a track claims
// more bytes than the track holds. So every event of each track is first measured by the lengths
// the file format gives it (a meta or system-exclusive event states its own, a channel message
// has one or two data bytes, each below 128) and must end inside its track; each track ends with
// its end event and holds nothing after it. Nothing here reads what the events say; that is the
// library's part.
bool EventsFitTheirTrack(const unsigned char* track, std::size_t length)
{
    std::size_t at = 0;
    int runningStatus = 0;
    while (at < length) {
        std::uint32_t delta = 0;
        if (!ReadVariableLength(track, length, at, delta) || at >= length)
            return false;
        int status = track[at];
        if (status & 0x80)
            ++at;
        else if (runningStatus != 0)
            status = runningStatus;
        else
            return false;  // a data byte with no status to continue
        if (status == 0xF7)
            return false;  // an escaped message, on which the library stops with an assertion
        if (status == 0xFF || status == 0xF0) {
            runningStatus = 0;  // meta and system-exclusive events end a running status
            int type = 0;
            if (status == 0xFF) {
                if (at >= length)
                    return false;
                type = track[at++];
            }
            std::uint32_t size = 0;
            if (!ReadVariableLength(track, length, at, size) || size > length - at)
                return false;
            at += size;
            if (status == 0xFF && type == 0x2F)
                return at == length;  // the end of the track is its last event
        } else if (status >= 0xF0) {
            return false;  // system common and real-time messages have no place in a file
        } else {
            runningStatus = status;
            const std::size_t dataBytes =
                (status & 0xE0) == 0xC0 ? 1 : 2;  // program, pressure: one
            if (dataBytes > length - at)
                return false;
            for (std::size_t i = 0; i < dataBytes; ++i)
                if (track[at++] & 0x80)
                    return false;  // a status byte where a data byte belongs
        }
    }
    return false;  // no end event: the library would read on past the track
}

std::uint32_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// libsmf 1.3 reads past the end of its buffer when a chunk is cut short, so only whole chunks of
// a file of a format and timing it reads reach it: the header and as many chunks as the header
// announces tracks, each of the length it states. Returns the length of those chunks, which is all
// the library is given (what follows them is no part of the song), or 0 with the reason when the
// file is not framed so.
std::size_t WholeChunksLength(const unsigned char* bytes, std::size_t size, std::string& problem)
{
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::size_t kHeaderBody = 6;
    if (size < kChunkHeader + kHeaderBody || std::memcmp(bytes, "MThd", 4) != 0) {
        problem = "It is not a standard MIDI file.";
        return 0;
    }
    const std::uint32_t headerLength = BigEndian(bytes + 4, 4);
    if (headerLength != kHeaderBody) {
        problem = "It is damaged: its header is not a MIDI file's.";
        return 0;
    }
    if (headerLength > size - kChunkHeader) {
        problem = "It is damaged: its header is cut short.";
        return 0;
    }
    // The library refuses the other formats and timing in frames too, but leaks what it had
    // made for the file when it does; they are refused here first.
    const std::uint32_t format = BigEndian(bytes + kChunkHeader, 2);
    const std::uint32_t tracks = BigEndian(bytes + kChunkHeader + 2, 2);
    const std::uint32_t division = BigEndian(bytes + kChunkHeader + 4, 2);
    if (format > 1) {
        problem = "It is a MIDI file of format " + std::to_string(format) +
                  "; only formats 0 and 1 are read.";
        return 0;
    }
    if (tracks == 0 || (format == 0 && tracks != 1)) {
        problem = "It is damaged: its header gives " + std::to_string(tracks) + " tracks.";
        return 0;
    }
    if ((division & 0x8000) != 0 || division == 0) {
        problem = "Its timing is counted in frames, which is not read here.";
        return 0;
    }
    std::size_t at = kChunkHeader + headerLength;
    for (std::uint32_t chunk = 0; chunk < tracks; ++chunk) {
        if (size - at < kChunkHeader || BigEndian(bytes + at + 4, 4) > size - at - kChunkHeader) {
            problem = "It is damaged: it ends before its last track does.";
            return 0;
        }
        const std::uint32_t chunkLength = BigEndian(bytes + at + 4, 4);
        if (std::memcmp(bytes + at, "MTrk", 4) != 0) {
            problem = "It is damaged: where track " + std::to_string(chunk + 1) +
                      " belongs there is none.";
            return 0;
        }
        if (!EventsFitTheirTrack(bytes + at + kChunkHeader, chunkLength)) {
            problem = "It is damaged: an event of track " + std::to_string(chunk + 1) +
                      " runs past the track's end.";
            return 0;
        }
        at += kChunkHeader + chunkLength;
    }
    return at;
}

// Room after the copy of the file given to the library, which its readers of a few bytes at a
// time may touch at the very end of a track.
constexpr std::size_t kSlack = 16;

}  // namespace

bool ReadMidiBytes(const unsigned char* bytes, std::size_t size, MidiFileNotes& notes,
                   std::string& problem)
{
    if (size == 0) {
        problem = "The file is empty.";
        return false;
    }
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        problem = "The file is too large.";
        return false;
    }
    const std::size_t length = WholeChunksLength(bytes, size, problem);
    if (length == 0)
        return false;
    std::vector<unsigned char> copy(bytes, bytes + length);
    copy.resize(length + kSlack, 0);
    LibraryMessages messages;
    SmfPointer smf(smf_load_from_memory(copy.data(), static_cast<int>(length)));
    // The library reads on past some damage (a chunk cut short, an event it cannot parse) and
    // only says so; a file it had to mend is refused, so that no half of the file is taken for the
    // whole.
    if (smf && messages.AnySaid()) {
        problem = "It is damaged: " + messages.First();
        return false;
    }
    return NotesOf(smf.get(), messages.First(), notes, problem);
}

bool ReadMidiFile(const std::string& path, MidiFileNotes& notes, std::string& problem)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "The file cannot be opened.";
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    if (file.bad()) {
        problem = "The file cannot be read.";
        return false;
    }
    return ReadMidiBytes(bytes.data(), bytes.size(), notes, problem);
}

namespace {

struct TimedMessage {
    std::int64_t tick;
    // At one tick the notes that end there go first (0), then those that begin (1), then the ends
    // of notes of no length (2), which must follow their own beginning.
    int order;
    unsigned char bytes[3];
};

std::vector<TimedMessage> MessagesOf(const std::vector<MidiNoteToWrite>& notes)
{
    std::vector<TimedMessage> messages;
    for (const MidiNoteToWrite& note : notes) {
        const auto channel = static_cast<unsigned char>(note.channel & 0x0F);
        const auto key = static_cast<unsigned char>(note.note & 0x7F);
        const std::int64_t on = std::max<std::int64_t>(note.onsetMs, 0);
        const std::int64_t off = on + std::max<std::int64_t>(note.durationMs, 0);
        messages.push_back({on, 1, {static_cast<unsigned char>(0x90 | channel), key, 100}});
        messages.push_back(
            {off, off == on ? 2 : 0, {static_cast<unsigned char>(0x80 | channel), key, 0}});
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TimedMessage& a, const TimedMessage& b) {
                         return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
                     });
    return messages;
}

}  // namespace

bool WriteMidiFile(const std::string& path, const std::vector<MidiNoteToWrite>& notes,
                   std::string& problem)
{
    static_assert(kWrittenMicrosecondsPerQuarter / kWrittenTicksPerQuarter == 1000,
                  "one tick is one millisecond");
    LibraryMessages messages;
    SmfPointer smf(smf_new());
    if (!smf || smf_set_format(smf.get(), 0) != 0 ||
        smf_set_ppqn(smf.get(), kWrittenTicksPerQuarter) != 0) {
        problem = "The file could not be made.";
        return false;
    }
    smf_track_t* track = smf_track_new();
    smf_add_track(smf.get(), track);  // the file owns the track from here on

    unsigned char tempo[] = {0xFF,
                             0x51,
                             0x03,
                             static_cast<unsigned char>(kWrittenMicrosecondsPerQuarter >> 16),
                             static_cast<unsigned char>(kWrittenMicrosecondsPerQuarter >> 8),
                             static_cast<unsigned char>(kWrittenMicrosecondsPerQuarter)};
    smf_track_add_event_pulses(track, smf_event_new_from_pointer(tempo, sizeof tempo), 0);
    std::int64_t end = 0;
    for (TimedMessage& message : MessagesOf(notes)) {
        if (message.tick > std::numeric_limits<int>::max()) {
            problem = "The notes last too long for a MIDI file.";
            return false;
        }
        smf_track_add_event_pulses(track, smf_event_new_from_pointer(message.bytes, 3),
                                   static_cast<int>(message.tick));
        end = message.tick;
    }
    if (smf_track_add_eot_pulses(track, static_cast<int>(end)) != 0 ||
        smf_save(smf.get(), path.c_str()) != 0) {
        problem = "The file could not be written.";
        return false;
    }
    return true;
}
