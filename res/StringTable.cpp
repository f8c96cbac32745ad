// The string table. A command's string is its status-bar prompt, then after a newline its
// tooltip; the F note has no string at all, so its button shows neither.
#include "platform/framework/App.h"
#include "res/EmbeddedResources.h"
#include "res/ProgramName.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {

// Every entry pairs an id with one text, and the newlines inside a text are field separators, not
// layout. "Record a tune\nRecord Tune" splits into the prompt "Record a tune" and the tooltip
// "Record Tune"; "Select English language" has no newline and so carries a prompt alone. The
// IDR_MAINFRAME text splits into seven fields by position: "Zanfora", empty, "Kelumi", empty,
// empty, "Kelumi.Document", "Kelumi Document". Dropping one of its doubled newlines would move
// every later field one place forward.
const StringResource kStrings[] = {
    // Messages
    {IDS_CANT_LOAD_IMAGE, "Can't load image!"},
    {IDS_BAD_WAVE_FILE, "Bad wave file!"},
    {IDS_ERROR_OPENING_FILE, "Error opening file!"},
    {IDS_ERROR_LOADING_WAVE, "Error loading wave file!"},
    {IDS_ERROR_INIT_SOUND, "Error initializing DirectSound!"},
    {IDS_NOT_ENOUGH_MEMORY, "Not enough memory."},
    {IDS_SELECT_TUNE_TO_DELETE, "Please select a tune to delete."},
    {IDS_CONFIRM_DELETE_TUNE, "You will permanently delete the tune \"%1\". Are you sure?"},
    // Document strings: window title, document name, new-file type, filter name, filter extension,
    // file type id, file type name.
    {IDR_MAINFRAME, "Zanfora\n\nKelumi\n\n\nKelumi.Document\nKelumi Document"},

    // The notes
    {ID_NOTE_C, "C"},
    {ID_NOTE_CS, "C#"},
    {ID_NOTE_D, "D"},
    {ID_NOTE_DS, "D#"},
    {ID_NOTE_E, "E"},
    {ID_NOTE_FS, "F#"},
    {ID_NOTE_G, "G"},
    {ID_NOTE_GS, "G#"},
    {ID_NOTE_A, "A"},
    {ID_NOTE_AS, "A#"},
    {ID_NOTE_B, "B"},
    // The program's commands
    {ID_TUNE_RECORD, "Record a tune\nRecord Tune"},
    {ID_TUNE_SAVE, "Save tune to file\nSave Tune"},
    {ID_TUNE_LOAD, "Load tune from file\nLoad Tune"},
    {ID_VOICE_ENGLISH, "Select English language"},
    {ID_VOICE_SPANISH, "Select Spanish language"},
    {ID_VOICE_FRENCH, "Select French language"},
    {ID_VOICE_FLUTE, "Select flute instead of voice"},
    {ID_VOICE_DOGS, "Select dog barkings instead of voice"},
    {ID_VOICE_DRUMS, "Select drum beats instead of voice"},
    {ID_VOICE_STRINGS, "Select pizzicato strings instead of voice"},
    {ID_NOTES_PLAY, "Play notes by pressing F1-F12 keys\nPlay Notes"},
    {ID_NOTES_GUESS, "Guess notes\nGuess Notes"},
    {ID_OPTIONS, "Program options\nOptions"},
    {ID_WORDS_MAKEUP, "Make up words\nMake Up Words"},
    {ID_BEAT_BUZZER, "Beat the buzzer\nBeat the Buzzer"},
    {ID_BACKGROUND_MOONSCAPE, "Select moonscape background"},
    {ID_BACKGROUND_SEASCAPE, "Select seascape background"},
    {ID_BACKGROUND_SOUND, "Toggle background sound"},
    {ID_FIND_NOTE, "Find note\nFind Note"},
    {ID_STOP, "Stop playback\nStop"},
    {ID_PLAY, "Play tune, paint image, etc.\nPlay"},
    {ID_TUNE_DELETE, "Delete tunes"},
    {ID_SHAPE_EFFECTS, "Toggle shape effects"},
    {ID_TUNE_EXPORT_MIDI, "Write the tune as a MIDI file for other music programs\nExport as MIDI"},
    {ID_TUNE_IMPORT_MIDI, "Make a tune of the melody of a MIDI file and save it\nImport MIDI"},
    {ID_FILE_SAVE_PICTURE, "Save the picture on the screen as a PNG file\nSave Picture"},
    // The framework's commands
    {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},

    // The framework's own texts
    {AFX_IDS_APP_TITLE, kProgramName},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_NO_PRINTER,
     "No printers are installed. Install a printer, or choose a file to print to."},
    {AFX_IDP_PRINT_FAILED, "Failed to print the document."},
    // Prompts of the system menu
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
};

}  // namespace

// The span takes its length from the array, so a new entry needs no count changed anywhere. It
// views the static array itself and copies nothing, which keeps it valid for as long as the
// program runs.
std::span<const StringResource> StringTable() { return kStrings; }

// Each table goes to the registry of its own kind, so a number needs to be unique only within its
// kind: 108 is both the splash bitmap and the text asking for a tune to delete, and 128 names the
// menu, the toolbar and the document strings at once. Nothing is returned, so a caller learns of
// no failure here.
void RegisterProgramResources()
{
    // The toolbar's images come in with these bitmaps, under the same number 128 as its button
    // table.
    RegisterBitmapResources(EmbeddedBitmaps());
    RegisterIconResources(EmbeddedIcons());
    RegisterStringTable(StringTable());
    RegisterMenuResource(IDR_MAINFRAME, MainMenuTable());
    // The toolbar is handed over by address. That works because MainToolBarTable returns a
    // reference to a static object; a table built on the stack would be gone after this call.
    RegisterToolBarResource(IDR_MAINFRAME, &MainToolBarTable());
}
