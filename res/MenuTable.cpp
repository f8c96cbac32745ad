// The menu bar. The view finds the Tunes and Picture popups by position (MenuPositions.h) and
// inserts its items in front of the separator each of their sub-menus holds, so the order here is
// load-bearing.
#include "platform/framework/App.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {

using K = MenuEntryKind;

// The indentation follows the menus' nesting, which the formatter would flatten.
// clang-format off
const MenuEntry kMainMenu[] = {
    {K::Popup, "&File", 0, 0},
        {K::Item, "&Print...\tCtrl+P", ID_FILE_PRINT, 0},
        {K::Item, "Save Pict&ure...", ID_FILE_SAVE_PICTURE, 0},
        {K::Item, "P&rint Setup...", ID_FILE_PRINT_SETUP, 0},
        {K::Separator, nullptr, 0, 0},
        {K::Item, "E&xit", ID_APP_EXIT, 0},
    {K::End, nullptr, 0, 0},
    {K::Popup, "&Notes", 0, 0},
        {K::Item, "&Play", ID_NOTES_PLAY, 0},
        {K::Item, "&Guess", ID_NOTES_GUESS, 0},
    {K::End, nullptr, 0, 0},
    {K::Popup, "&Tunes", 0, 0},
        {K::Popup, "&Play", 0, 0},
            {K::Separator, nullptr, 0, 0},
        {K::End, nullptr, 0, 0},
        {K::Popup, "&Learn", 0, 0},
            {K::Separator, nullptr, 0, 0},
        {K::End, nullptr, 0, 0},
        {K::Popup, "&Compose", 0, 0},
            {K::Item, "&Record", ID_TUNE_RECORD, 0},
            {K::Item, "&Save...", ID_TUNE_SAVE, 0},
            {K::Item, "&Delete...", ID_TUNE_DELETE, 0},
            {K::Separator, nullptr, 0, 0},
            {K::Item, "&Export as MIDI...", ID_TUNE_EXPORT_MIDI, 0},
            {K::Item, "&Import MIDI...", ID_TUNE_IMPORT_MIDI, 0},
        {K::End, nullptr, 0, 0},
    {K::End, nullptr, 0, 0},
    {K::Popup, "&Words", 0, 0},
        {K::Item, "&Make Up", ID_WORDS_MAKEUP, 0},
    {K::End, nullptr, 0, 0},
    {K::Popup, "&Picture", 0, 0},
        {K::Popup, "&Show", 0, 0},
            {K::Separator, nullptr, 0, 0},
        {K::End, nullptr, 0, 0},
        {K::Popup, "Paint By &Music", 0, 0},
            {K::Separator, nullptr, 0, 0},
        {K::End, nullptr, 0, 0},
        {K::Popup, "Paint By &Color", 0, 0},
            {K::Separator, nullptr, 0, 0},
        {K::End, nullptr, 0, 0},
    {K::End, nullptr, 0, 0},
    {K::Popup, "&Options", 0, 0},
        {K::Popup, "&Voice", 0, 0},
            {K::Item, "&English", ID_VOICE_ENGLISH, MF_CHECKED},
            {K::Item, "&Spanish", ID_VOICE_SPANISH, 0},
            {K::Item, "&French", ID_VOICE_FRENCH, 0},
            {K::Separator, nullptr, 0, 0},
            {K::Item, "F&lute", ID_VOICE_FLUTE, 0},
            {K::Item, "Dog &Barkings", ID_VOICE_DOGS, 0},
            {K::Item, "&Drums", ID_VOICE_DRUMS, 0},
            {K::Item, "&Pizzicato Strings", ID_VOICE_STRINGS, 0},
        {K::End, nullptr, 0, 0},
        {K::Popup, "&Background", 0, 0},
            {K::Item, "&Moonscape", ID_BACKGROUND_MOONSCAPE, 0},
            {K::Item, "&Seascape", ID_BACKGROUND_SEASCAPE, 0},
        {K::End, nullptr, 0, 0},
        {K::Item, "&Background Sound", ID_BACKGROUND_SOUND, MF_CHECKED},
    {K::End, nullptr, 0, 0},
    {K::Popup, "&Help", 0, 0},
        {K::Item, "&About Kelumi...", ID_APP_ABOUT, 0},
    {K::End, nullptr, 0, 0},
};
// clang-format on

}  // namespace

// The table is flat: a Popup entry opens a menu and the next unmatched End closes it, so dropping
// an End would pull the menus behind it one level deeper. Top-level positions count only the
// outermost popups from 0: File 0, Notes 1, Tunes 2, Words 3, Picture 4, which is what
// kTunesMenuPosition and kPictureMenuPosition rely on; a new popup before Tunes shifts both. The
// span takes its length from the array, so the last End closes Help and does not mark the end of
// the table. The array is static, so the span stays valid while the program runs.
std::span<const MenuEntry> MainMenuTable() { return kMainMenu; }
