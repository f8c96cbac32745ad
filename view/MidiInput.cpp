// A MIDI keyboard's keys: each note-on plays its note of the octave as the note's function key
// does, the toolbar button included; everything else a keyboard sends means nothing here.
#include "res/Resource.h"
#include "view/KelumiView.h"
#include "view/MidiNotes.h"

LRESULT CKelumiView::OnMidiInput(WPARAM packedBytes, LPARAM byteCount)
{
    if (const auto note = NoteOfMidiMessage(packedBytes, static_cast<int>(byteCount)))
        OnNoteCommand(ID_NOTE_C + static_cast<UINT>(*note));
    return 0;
}
