// A MIDI keyboard for the tests: a JACK MIDI source of its own, named by its first argument, that
// sends what its standard input asks, one message a line ("90 3c 64": the bytes in hex), and
// says "ready" once its port is there. Ends at "quit" or at the end of its input.
#include <RtMidi.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "test-keyboard";
    try {
        RtMidiOut out(RtMidi::UNIX_JACK, name);
        out.openVirtualPort("keys");
        std::cout << "ready" << std::endl;
        std::string line;
        while (std::getline(std::cin, line) && line != "quit") {
            std::istringstream fields(line);
            std::vector<unsigned char> bytes;
            unsigned value = 0;
            while (fields >> std::hex >> value)
                bytes.push_back(static_cast<unsigned char>(value));
            if (!bytes.empty())
                out.sendMessage(&bytes);
            std::cout << "sent" << std::endl;
        }
    } catch (const RtMidiError& error) {
        std::cerr << name << ": " << error.getMessage() << std::endl;
        return 1;
    }
    return 0;
}
