#include "platform/midi/MidiSources.h"

#include <RtMidi.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A look costs a few milliseconds where no server runs (libjack's connection attempts), which is
// why the watch has a thread of its own.
constexpr auto kWatchInterval = std::chrono::seconds(1);
// The sequencer's device: where it is missing (no sound hardware) or closed to this user, ALSA
// would only print why it cannot be opened.
constexpr const char* kAlsaSequencerDevice = "/dev/snd/seq";
constexpr std::size_t kLongestShortMessage = 3;

void SayNothing(const char*) {}

void SilenceRtMidi(RtMidiError::Type, const std::string&, void*) {}

// libjack reports a missing server on standard error at every attempt; the program has nothing to
// tell about it.
void SilenceJack()
{
    static const bool silenced = [] {
        jack_set_error_function(SayNothing);
        jack_set_info_function(SayNothing);
        return true;
    }();
    (void)silenced;
}

bool AlsaSequencerOpenable() { return access(kAlsaSequencerDevice, R_OK | W_OK) == 0; }

// The client part of a port's name ("client:port" in JACK, "Client:Port 20:0" in ALSA).
std::string ClientOf(const std::string& portName) { return portName.substr(0, portName.find(':')); }

}  // namespace

struct CMidiSources::State {
    explicit State(Receiver handOn, std::string name)
        : receiver(std::move(handOn)), clientName(std::move(name))
    {
    }

    Receiver receiver;
    std::string clientName;
    // JACK: a client of our own that watches the server's ports and hears of its end.
    jack_client_t* jackWatch = nullptr;
    std::atomic<bool> jackServerGone{false};
    // ALSA: RtMidi's own listing of the sequencer's readable ports.
    std::unique_ptr<RtMidiIn> alsaListing;
    // One input per connected source, by the source's port name; only the watch touches them.
    std::map<std::string, std::unique_ptr<RtMidiIn>> inputs;
    std::atomic<std::size_t> connected{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread watch;

    RtMidi::Api Api() const { return jackWatch ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA; }
    bool HasSystem() const { return jackWatch || alsaListing; }

    static void HandOn(double, std::vector<unsigned char>* message, void* self)
    {
        if (message && !message->empty() && message->size() <= kLongestShortMessage)
            static_cast<State*>(self)->receiver(message->data(), message->size());
    }

    static void JackShutDown(void* self) { static_cast<State*>(self)->jackServerGone = true; }

    bool OpenJack()
    {
        SilenceJack();
        jack_status_t status{};
        jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
        if (!client)
            return false;
        jackServerGone = false;
        jack_on_shutdown(client, JackShutDown, this);
        if (jack_activate(client) != 0) {
            jack_client_close(client);
            return false;
        }
        jackWatch = client;
        return true;
    }

    bool OpenAlsa()
    {
        if (!AlsaSequencerOpenable())
            return false;
        try {
            alsaListing = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, clientName);
            alsaListing->setErrorCallback(SilenceRtMidi);
            return true;
        } catch (const RtMidiError&) {
            alsaListing.reset();
            return false;
        }
    }

    void CloseSystem()
    {
        inputs.clear();
        alsaListing.reset();
        if (jackWatch) {
            jack_client_close(jackWatch);
            jackWatch = nullptr;
        }
    }

    // JACK when a server runs (it is looked for again while ALSA is in use), else ALSA.
    void ChooseSystem()
    {
        if (jackWatch && jackServerGone)
            CloseSystem();
        if (jackWatch)
            return;
        if (OpenJack()) {
            // The sources ALSA gave are JACK's now, or bridged into it.
            inputs.clear();
            alsaListing.reset();
            return;
        }
        if (!alsaListing)
            OpenAlsa();
    }

    std::vector<std::string> SourceNames()
    {
        std::vector<std::string> names;
        if (jackWatch) {
            if (const char** ports =
                    jack_get_ports(jackWatch, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
                for (const char** port = ports; *port; ++port)
                    names.emplace_back(*port);
                jack_free(ports);
            }
        } else if (alsaListing) {
            try {
                const unsigned int count = alsaListing->getPortCount();
                for (unsigned int i = 0; i < count; ++i)
                    names.push_back(alsaListing->getPortName(i));
            } catch (const RtMidiError&) {
            }
        }
        // Our own client's ports are never a source, whatever they offer.
        const std::string own = clientName;
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&own](const std::string& name) {
                                       return ClientOf(name).rfind(own, 0) == 0;
                                   }),
                    names.end());
        return names;
    }

    // An input of its own for the source, or nullptr when the source cannot be opened (it went
    // between the look and the opening).
    std::unique_ptr<RtMidiIn> Connect(const std::string& source)
    {
        try {
            auto input = std::make_unique<RtMidiIn>(Api(), clientName);
            input->setErrorCallback(SilenceRtMidi);
            const unsigned int count = input->getPortCount();
            for (unsigned int i = 0; i < count; ++i) {
                if (input->getPortName(i) != source)
                    continue;
                input->ignoreTypes(true, true, true);
                input->setCallback(HandOn, this);
                input->openPort(i, "in");
                return input;
            }
        } catch (const RtMidiError&) {
        }
        return nullptr;
    }

    void Watch()
    {
        ChooseSystem();
        if (!HasSystem())
            return;
        const std::vector<std::string> names = SourceNames();
        for (auto it = inputs.begin(); it != inputs.end();) {
            if (std::find(names.begin(), names.end(), it->first) == names.end())
                it = inputs.erase(it);
            else
                ++it;
        }
        for (const std::string& name : names) {
            if (inputs.count(name))
                continue;
            if (auto input = Connect(name))
                inputs.emplace(name, std::move(input));
        }
        connected = inputs.size();
    }

    void WatchUntilStopped()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            lock.unlock();
            Watch();
            lock.lock();
            wake.wait_for(lock, kWatchInterval, [this] { return stopping; });
        }
        CloseSystem();
        connected = 0;
    }
};

CMidiSources::CMidiSources(Receiver receiver, std::string clientName)
    : m_state(std::make_unique<State>(std::move(receiver), std::move(clientName)))
{
    m_state->watch = std::thread([state = m_state.get()] { state->WatchUntilStopped(); });
}

CMidiSources::~CMidiSources()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    m_state->watch.join();
}

std::size_t CMidiSources::ConnectedCount() const { return m_state->connected; }
