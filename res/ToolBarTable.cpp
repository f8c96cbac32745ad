// The toolbar: 19 buttons and 4 separators; bitmap 128 holds the 19 images of 28 x 20 side by
// side in button order.
#include "platform/framework/App.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {

const UINT kButtons[] = {
    ID_TUNE_RECORD, ID_PLAY,       ID_STOP,      ID_TUNE_SAVE, ID_SEPARATOR, ID_WORDS_MAKEUP,
    ID_SEPARATOR,   ID_FILE_PRINT, ID_SEPARATOR, ID_NOTE_C,    ID_NOTE_CS,   ID_NOTE_D,
    ID_NOTE_DS,     ID_NOTE_E,     ID_NOTE_F,    ID_NOTE_FS,   ID_NOTE_G,    ID_NOTE_GS,
    ID_NOTE_A,      ID_NOTE_AS,    ID_NOTE_B,    ID_SEPARATOR, ID_APP_ABOUT,
};

const ToolBarResource kMainToolBar = {1, 28, 20, kButtons};

}  // namespace

const ToolBarResource& MainToolBarTable() { return kMainToolBar; }
