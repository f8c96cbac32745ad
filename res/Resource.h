#pragma once
// Identifiers of the program's commands and resources.

// Resources
constexpr unsigned IDR_MAINFRAME = 128;  // menu, toolbar, icon and document strings
constexpr unsigned IDB_SPLASH = 108;
constexpr unsigned IDB_SEASCAPE = 148;
constexpr unsigned IDB_MOONSCAPE = 163;
constexpr unsigned IDB_PICTURE_SPRING = 184;
constexpr unsigned IDB_PICTURE_BEETLE = 194;

// Strings
constexpr unsigned IDS_CANT_LOAD_IMAGE = 102;
constexpr unsigned IDS_BAD_WAVE_FILE = 103;
constexpr unsigned IDS_ERROR_OPENING_FILE = 104;
constexpr unsigned IDS_ERROR_LOADING_WAVE = 105;
constexpr unsigned IDS_ERROR_INIT_SOUND = 106;
constexpr unsigned IDS_NOT_ENOUGH_MEMORY = 107;
constexpr unsigned IDS_SELECT_TUNE_TO_DELETE = 108;
constexpr unsigned IDS_CONFIRM_DELETE_TUNE = 109;

// The program's commands
constexpr unsigned ID_NOTE_C = 32771;
constexpr unsigned ID_NOTE_CS = 32772;
constexpr unsigned ID_NOTE_D = 32773;
constexpr unsigned ID_NOTE_DS = 32774;
constexpr unsigned ID_NOTE_E = 32775;
constexpr unsigned ID_NOTE_F = 32776;
constexpr unsigned ID_NOTE_FS = 32777;
constexpr unsigned ID_NOTE_G = 32778;
constexpr unsigned ID_NOTE_GS = 32779;
constexpr unsigned ID_NOTE_A = 32780;
constexpr unsigned ID_NOTE_AS = 32781;
constexpr unsigned ID_NOTE_B = 32782;
constexpr unsigned ID_TUNE_RECORD = 32783;
constexpr unsigned ID_TUNE_SAVE = 32784;
constexpr unsigned ID_TUNE_LOAD = 32786;
constexpr unsigned ID_VOICE_ENGLISH = 32787;
constexpr unsigned ID_VOICE_SPANISH = 32788;
constexpr unsigned ID_VOICE_FRENCH = 32789;
constexpr unsigned ID_VOICE_FLUTE = 32790;
constexpr unsigned ID_VOICE_DOGS = 32791;
constexpr unsigned ID_VOICE_DRUMS = 32792;
constexpr unsigned ID_VOICE_STRINGS = 32793;
constexpr unsigned ID_NOTES_PLAY = 32794;
constexpr unsigned ID_NOTES_GUESS = 32795;
constexpr unsigned ID_OPTIONS = 32796;
constexpr unsigned ID_WORDS_MAKEUP = 32797;
constexpr unsigned ID_BEAT_BUZZER = 32798;
constexpr unsigned ID_BACKGROUND_MOONSCAPE = 32799;
constexpr unsigned ID_BACKGROUND_SEASCAPE = 32801;
constexpr unsigned ID_BACKGROUND_SOUND = 32803;
constexpr unsigned ID_FIND_NOTE = 32805;
constexpr unsigned ID_STOP = 32806;
constexpr unsigned ID_PLAY = 32808;
constexpr unsigned ID_TUNE_DELETE = 32809;
constexpr unsigned ID_SHAPE_EFFECTS = 32810;
// Keeping what the child made outside the program, and bringing tunes in.
constexpr unsigned ID_TUNE_EXPORT_MIDI = 32811;
constexpr unsigned ID_TUNE_IMPORT_MIDI = 32812;
constexpr unsigned ID_FILE_SAVE_PICTURE = 32813;

// Run-time menu items: the first id of each range; item i has the id first + i.
constexpr unsigned ID_TUNE_PLAY_FIRST = 1000;
constexpr unsigned ID_TUNE_LEARN_FIRST = 2000;
constexpr unsigned ID_PICTURE_SHOW_FIRST = 3000;
constexpr unsigned ID_PAINT_MUSIC_FIRST = 4000;
constexpr unsigned ID_PAINT_COLOR_FIRST = 5000;
// Every item of a range is handled, and a popup lists at most this many, so that each range
// keeps to its own thousand: a 1001st tune would otherwise take the command of the first Learn.
constexpr unsigned kRunTimeRangeLength = 1000;
