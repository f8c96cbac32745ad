#pragma once
// CMidiSources: every MIDI source of the machine, each connected on its own, for as long as it is
// there.
//
// It owns one input per source and a watch, on a thread of its own, that looks every second for
// the sources that appeared since the last look and connects them, and lets go of those that
// went; nothing is to be chosen, and the user-interface thread never waits for a look. Where a
// JACK server runs its MIDI ports are the sources, otherwise the ALSA sequencer's (a JACK server
// that bridges ALSA would show each keyboard twice). Its own inputs are never taken for sources.
//
// What a source sends is handed on as bytes: every message of one to three bytes except
// system-exclusive data, clock and active sensing, which are left out. The receiver is called on
// the MIDI system's own thread, one message at a time, and must only hand the bytes on. Where no
// MIDI system can be opened (no sequencer device, no server) the watch only looks again each
// second, and nothing is ever printed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CMidiSources {
public:
    using Receiver = std::function<void(const unsigned char* bytes, std::size_t count)>;

    // Starts the watch, which connects the sources there are at once. The program's inputs are
    // MIDI clients named clientName.
    CMidiSources(Receiver receiver, std::string clientName);
    // Ends the watch and lets go of every source; no receiver call is made after it.
    ~CMidiSources();
    CMidiSources(const CMidiSources&) = delete;
    CMidiSources& operator=(const CMidiSources&) = delete;

    // How many sources are connected now.
    std::size_t ConnectedCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
