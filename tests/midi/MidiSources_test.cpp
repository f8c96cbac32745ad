// The watch over MIDI sources where there is no MIDI system: no JACK server by the name looked
// for and, on a machine without sound hardware, no sequencer. It starts, looks a few times and
// ends without a word on standard error and without calling its receiver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/midi/MidiSources.h"

namespace {

// What the code between Begin and End writes to standard error, at the file descriptor, where
// libjack and ALSA write.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::string name =
            (std::filesystem::temp_directory_path() / "kelumi-midi-stderr-XXXXXX").string();
        const int file = mkstemp(name.data());
        m_path = name;
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    std::string End()
    {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(m_path);
        return text.str();
    }

private:
    std::string m_path;
    int m_saved = -1;
};

TEST(MidiSources, WithoutAMidiSystemTheWatchSaysNothingAndHandsNothingOn)
{
    // A server name no JACK server runs under, so that a developer's own server is left alone.
    setenv("JACK_DEFAULT_SERVER", ("kelumi-no-server-" + std::to_string(getpid())).c_str(), 1);
    const bool sequencer = std::filesystem::exists("/dev/snd/seq");
    std::atomic<int> messages{0};
    StandardErrorCapture capture;
    {
        CMidiSources sources([&messages](const unsigned char*, std::size_t) { ++messages; },
                             "kelumi-test");
        // The first look is made at once and the next a second later: both happen here.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        if (!sequencer) {
            EXPECT_EQ(sources.ConnectedCount(), 0u);
        }
    }
    const std::string said = capture.End();
    EXPECT_EQ(said, "");
    EXPECT_EQ(messages.load(), 0);
    unsetenv("JACK_DEFAULT_SERVER");
}

}  // namespace
