#pragma once
// CMidiSources: every MIDI source of the machine, each connected on its own, for as long as it is
// there.
//
// It owns one input per source and a one-second watch on the user-interface thread that connects
// the sources that appeared since the last look and lets go of those that went; nothing is to be
// chosen. Where a JACK server runs its MIDI ports are the sources, otherwise the ALSA sequencer's
// (a JACK server that bridges ALSA would show each keyboard twice). Its own inputs are never
// taken for sources.
//
// What a source sends is handed on as bytes: every message of one to three bytes except
// system-exclusive data, clock and active sensing, which RtMidi leaves out. The receiver is called
// on the MIDI system's own thread, one message at a time, and must only hand the bytes on. Where
// no MIDI system can be opened (no sequencer device, no server) the watch stays silent and costs
// one failed look a second; nothing is ever printed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CMidiSources {
public:
    using Receiver = std::function<void(const unsigned char* bytes, std::size_t count)>;

    // Connects the sources there are now and starts the watch (on the calling thread's loop).
    // The program's inputs are MIDI clients named clientName.
    CMidiSources(Receiver receiver, std::string clientName);
    ~CMidiSources();
    CMidiSources(const CMidiSources&) = delete;
    CMidiSources& operator=(const CMidiSources&) = delete;

    // Looks once: connects the new sources, drops the ones that are gone. The watch calls it.
    void Watch();
    // How many sources are connected now.
    std::size_t ConnectedCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
