// The view's life: construction, the initial update that lists the tunes, fills the run-time menu
// items, makes the off-screen surface, sets the seascape and starts the tick if anything needs it,
// the destruction that silences every sound, and the message map of all the view's commands and
// messages.
#include "view/KelumiView.h"
#include "catalog/NameTables.h"
#include "catalog/TuneFolders.h"
#include "imaging/NoteTables.h"
#include "platform/core/Runtime.h"
#include "platform/framework/Menu.h"
#include "res/MenuPositions.h"
#include "res/Resource.h"
#include "tunes/TuneFile.h"

IMPLEMENT_DYNCREATE(CKelumiView, CView)

// The items the view lists at run time (tunes and pictures): the command and update handler of
// each, over the whole range from its first id.
#define ON_RUN_TIME_ITEMS(firstId, onCommand, onUpdate)                       \
    ON_COMMAND_RANGE(firstId, (firstId) + kRunTimeRangeLength - 1, onCommand) \
    ON_UPDATE_COMMAND_UI_RANGE(firstId, (firstId) + kRunTimeRangeLength - 1, onUpdate)

BEGIN_MESSAGE_MAP(CKelumiView, CView)
    ON_COMMAND(ID_NOTES_PLAY, OnNotesPlay)
    ON_UPDATE_COMMAND_UI(ID_NOTES_PLAY, OnUpdateNotesPlay)
    ON_COMMAND(ID_OPTIONS, OnOptions)
    ON_COMMAND(ID_NOTES_GUESS, OnNotesGuess)
    ON_UPDATE_COMMAND_UI(ID_NOTES_GUESS, OnUpdateNotesGuess)
    ON_COMMAND(ID_PLAY, OnPlay)
    ON_UPDATE_COMMAND_UI(ID_PLAY, OnUpdatePlay)
    ON_COMMAND(ID_TUNE_RECORD, OnRecord)
    ON_UPDATE_COMMAND_UI(ID_TUNE_RECORD, OnUpdateRecord)
    ON_COMMAND(ID_TUNE_SAVE, OnSaveTune)
    ON_UPDATE_COMMAND_UI(ID_TUNE_SAVE, OnUpdateSaveTune)
    ON_COMMAND(ID_TUNE_EXPORT_MIDI, OnExportMidi)
    ON_UPDATE_COMMAND_UI(ID_TUNE_EXPORT_MIDI, OnUpdateExportMidi)
    ON_COMMAND(ID_TUNE_IMPORT_MIDI, OnImportMidi)
    ON_UPDATE_COMMAND_UI(ID_TUNE_IMPORT_MIDI, OnUpdateImportMidi)
    ON_COMMAND(ID_FILE_SAVE_PICTURE, OnSavePicture)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_PICTURE, OnUpdateSavePicture)
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(ID_BACKGROUND_MOONSCAPE, OnBackgroundMoonscape)
    ON_UPDATE_COMMAND_UI(ID_BACKGROUND_MOONSCAPE, OnUpdateBackgroundMoonscape)
    ON_COMMAND(ID_BACKGROUND_SEASCAPE, OnBackgroundSeascape)
    ON_UPDATE_COMMAND_UI(ID_BACKGROUND_SEASCAPE, OnUpdateBackgroundSeascape)
    ON_COMMAND(ID_BACKGROUND_SOUND, OnBackgroundSound)
    ON_UPDATE_COMMAND_UI(ID_BACKGROUND_SOUND, OnUpdateBackgroundSound)
    ON_WM_KEYDOWN()
    ON_COMMAND(ID_STOP, OnStop)
    ON_UPDATE_COMMAND_UI(ID_STOP, OnUpdateStop)
    ON_WM_SYSKEYDOWN()
    ON_MESSAGE(WM_MIDIINPUT, OnMidiInput)
    ON_COMMAND(ID_TUNE_DELETE, OnDeleteTune)
    ON_RUN_TIME_ITEMS(ID_TUNE_PLAY_FIRST, OnTunesPlay, OnUpdateTunesPlay)
    ON_RUN_TIME_ITEMS(ID_TUNE_LEARN_FIRST, OnTunesLearn, OnUpdateTunesLearn)
    ON_RUN_TIME_ITEMS(ID_PICTURE_SHOW_FIRST, OnPictureShow, OnUpdatePictureShow)
    ON_RUN_TIME_ITEMS(ID_PAINT_MUSIC_FIRST, OnPaintByMusic, OnUpdatePaintByMusic)
    ON_RUN_TIME_ITEMS(ID_PAINT_COLOR_FIRST, OnPaintByColor, OnUpdatePaintByColor)
    ON_COMMAND_RANGE(ID_NOTE_C, ID_NOTE_B, OnNoteCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NOTE_C, ID_NOTE_B, OnUpdateNoteCommand)
    ON_COMMAND_RANGE(ID_VOICE_ENGLISH, ID_VOICE_STRINGS, OnVoice)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VOICE_ENGLISH, ID_VOICE_STRINGS, OnUpdateVoice)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

#undef ON_RUN_TIME_ITEMS

namespace {

// The Picture menus list the pictures by name, and item i shows drawing i.
static_assert(kPictureNameCount == kPictureCount, "a name for every drawing");

// Item i at position i, so the items come before the sub-menu's separator.
void InsertItems(CMenu* bar, int popup, int subMenu, const std::vector<std::string>& names,
                 UINT firstId)
{
    // A missing bar or sub-menu ends in a null menu, and then nothing is inserted.
    CMenu* top = bar ? bar->GetSubMenu(popup) : nullptr;
    CMenu* menu = top ? top->GetSubMenu(subMenu) : nullptr;
    if (!menu)
        return;
    // Inserting by position pushes down whatever stood there: three names take positions 0, 1 and
    // 2 with ids firstId to firstId + 2, and a separator that was at 0 ends at 3.
    for (std::size_t i = 0; i < names.size(); ++i)
        menu->InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, firstId + i,
                         names[i].c_str());
}

}  // namespace

// Seeding from the clock makes the notes that GuessNotesStep draws differ from run to run.
CKelumiView::CKelumiView() { SeedRandom(static_cast<unsigned int>(ClockMs())); }

// Each sound is stopped before its buffer is released, and its record is then emptied, so no
// released buffer is still named when the members are destroyed after this body.
CKelumiView::~CKelumiView()
{
    m_ambientSound.Stop();
    for (std::intptr_t i = 0; i < m_activeSounds.GetSize(); ++i) {
        // A reference, so that the empty record assigned below replaces the one in the array and
        // not a copy of it.
        CSoundBuffer& sound = m_activeSounds[i];
        sound.Stop();
        sound.Release();
        sound = CSoundBuffer();
    }
    // The ambient record is the view's last holder of its buffer.
    m_ambientSound.Release();
    m_ambientSound = CSoundBuffer();
}

// The step runs first, so the message is handled only once StepActivity returns; the base class
// then decides whether the message is consumed here.
BOOL CKelumiView::PreTranslateMessage(MSG* pMsg)
{
    StepActivity();
    return CView::PreTranslateMessage(pMsg);
}

void CKelumiView::OnInitialUpdate()
{
    CView::OnInitialUpdate();

    const TuneFolders tuneFolders = CurrentTuneFolders();
    // A save cut short when the program was killed leaves its new file behind; it goes now.
    RemoveAbandonedSaves(TunesFolderForChanges(tuneFolders));
    m_tuneNames = ListAllTunes(tuneFolders);
    if (m_tuneNames.size() > kRunTimeRangeLength)
        m_tuneNames.resize(kRunTimeRangeLength);

    CFrameWnd* frame = GetParentFrame();
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    const std::vector<std::string> pictures(std::begin(PictureNames), std::end(PictureNames));
    InsertItems(bar, kTunesMenuPosition, kTunesPlayPosition, m_tuneNames, ID_TUNE_PLAY_FIRST);
    InsertItems(bar, kTunesMenuPosition, kTunesLearnPosition, m_tuneNames, ID_TUNE_LEARN_FIRST);
    InsertItems(bar, kPictureMenuPosition, kPictureShowPosition, pictures, ID_PICTURE_SHOW_FIRST);
    InsertItems(bar, kPictureMenuPosition, kPaintByMusicPosition, pictures, ID_PAINT_MUSIC_FIRST);
    InsertItems(bar, kPictureMenuPosition, kPaintByColorPosition, pictures, ID_PAINT_COLOR_FIRST);

    // The frame is composed on the window's own surface; the other frames, made when first
    // needed, are drawn through a context of their own.
    CDC* windowDC = GetDC();
    m_backDC.CreateCompatibleDC(windowDC);
    ReleaseDC(windowDC);

    SetScene(IDB_SEASCAPE);

    UpdateTicks();
}
