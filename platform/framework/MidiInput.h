#pragma once
// Framework-internal: MIDI messages as window messages.
//
// The bytes a MIDI source sends arrive on the MIDI system's own thread. Post puts them into the
// application's event queue as an event of their own; the message pump hands that event to the
// main frame's active view, through the pre-translation hooks as a key press goes, and the view's
// message map gets it as WM_MIDIINPUT (the bytes packed in wParam, their count in lParam). With
// no main frame or no view the message goes nowhere. A wait for input (InputWait.h) ends on it
// and keeps it for the loop, as it keeps a key.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Types.h"

class QEvent;
class QWidget;
class CMidiSources;

namespace MidiInput {

// Any thread: one message of one to three bytes; longer ones are dropped.
void Post(const unsigned char* bytes, std::size_t count);

bool IsMidiEvent(const QEvent* event);
// The message's bytes as WM_MIDIINPUT carries them, and their count.
WPARAM PackedBytes(const QEvent* event);
LPARAM ByteCount(const QEvent* event);

// Where a MIDI message goes now: the widget of the main frame's active view, or nullptr.
QWidget* TargetWidget();

// Connects every MIDI source of the machine to the program for as long as the result lives.
std::unique_ptr<CMidiSources> ConnectSources(const std::string& clientName);

}  // namespace MidiInput
