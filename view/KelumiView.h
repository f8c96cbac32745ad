#pragma once
// CKelumiView, the one view of the program. It owns what the activities share: the current
// activity and its phase (and those a replay returns to), the voice, the selected note, the
// pictures on screen, the frames kept of the scenes, the sounds in flight and the list of tune
// files. What only some activities keep is a struct of their own, one member of the view each:
//
//   NoteGuess     the note the guessing waits for (NoteGuess.h)
//   TunePlaying   the tune and where it stands, which the tune activities play, learn, record
//                 and replay, and which a painting records itself in (TunePlaying.h)
//   DrawingInUse  the line drawing of the picture activities, its painting and the scale it was
//                 loaded at (DrawingInUse.h)
//
// The activities and the screen drawing are its member functions, one file per concern:
//
//   KelumiView.cpp         construction, initial update, destruction, message map
//   ActivityMachine.cpp    note commands and keys, NoteInput, StepActivity, Play and Stop
//   NoteActivities.cpp     PresentNote, free play, note guessing, voice
//   PictureActivities.cpp  show a picture, paint by music, paint by colour, replay a painting
//   TuneActivities.cpp     play, learn, record and replay tunes; LoadTune
//   TuneCompose.cpp        saving and deleting tunes
//   KeepingWork.cpp        tunes as MIDI files out and in, the picture on screen as a PNG file
//   ScreenDrawing.cpp      OnDraw, printing, SetScene, backgrounds, LoadPicture, fills
//   ViewSound.cpp          note sounds, prompts, the ambient loop, fading on the timer
#include <string>
#include <vector>

#include "imaging/PaletteImage.h"
#include "imaging/SurfaceBitmap.h"
#include "platform/framework/Array.h"
#include "platform/framework/View.h"
#include "sound/KeptSounds.h"
#include "sound/SoundBuffer.h"
#include "tunes/Note.h"
#include "tunes/Tune.h"
#include "view/Activity.h"
#include "view/DrawingInUse.h"
#include "view/FrameRecord.h"
#include "view/NoteGuess.h"
#include "view/NotePresentation.h"
#include "view/TunePlaying.h"

class CKelumiView : public CView {
    DECLARE_DYNCREATE(CKelumiView)

public:
    CKelumiView();
    ~CKelumiView() override;

    // Used by the frame (About stops the loop while its picture shows) and the splash window (on
    // closing).
    void StartAmbientSound();
    void StopAmbientSound() { m_ambientSound.Stop(); }

protected:
    // Framework overrides
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Activity state machine (ActivityMachine.cpp)
    void OnNoteCommand(UINT id);
    void OnUpdateNoteCommand(CCmdUI* pCmdUI);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnMidiInput(WPARAM packedBytes, LPARAM byteCount);  // MidiInput.cpp
    void NoteInput(NoteIndex note);
    void StepActivity();
    bool ActivityNeedsSteps() const;
    void RefreshCommandUI();
    void OnPlay();
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnStop();
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnOptions();

    // Note presentation and the note activities (NoteActivities.cpp)
    void PresentNote(NoteIndex note, NotePresentation show);
    void OnNotesPlay();
    void OnUpdateNotesPlay(CCmdUI* pCmdUI);
    void OnNotesGuess();
    void OnUpdateNotesGuess(CCmdUI* pCmdUI);
    void OnVoice(UINT id);
    void OnUpdateVoice(CCmdUI* pCmdUI);
    void GuessNotesStep();
    void GuessNotesInput(NoteIndex note);

    // Picture activities (PictureActivities.cpp)
    void OnPictureShow(UINT id);
    void OnUpdatePictureShow(CCmdUI* pCmdUI);
    void OnPaintByMusic(UINT id);
    void OnUpdatePaintByMusic(CCmdUI* pCmdUI);
    void OnPaintByColor(UINT id);
    void OnUpdatePaintByColor(CCmdUI* pCmdUI);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void PaintByMusicInput(NoteIndex note);
    void ReplayPaintingStep();
    // The activity on the picture's drawing, loaded unpainted with its built-in painting.
    void BeginPictureActivity(ActivityMode mode, int picture);
    void BeginPainting(ActivityMode mode, int picture);
    void ShowDrawingUnpainted();
    // Checks the item of the drawing in use in the menu of its activity.
    void CheckPictureItem(CCmdUI* pCmdUI, ActivityMode mode, UINT firstId) const;

    // Tune activities (TuneActivities.cpp, TuneCompose.cpp)
    void OnTunesPlay(UINT id);
    void OnUpdateTunesPlay(CCmdUI* pCmdUI);
    void OnTunesLearn(UINT id);
    void OnUpdateTunesLearn(CCmdUI* pCmdUI);
    void OnRecord();
    void OnUpdateRecord(CCmdUI* pCmdUI);
    void OnSaveTune();
    void OnUpdateSaveTune(CCmdUI* pCmdUI);
    bool SaveTuneUnderTitle(const Tune& tune);
    void OnDeleteTune();
    void ForgetDeletedTune(const std::string& title, bool stillListed);
    void PlayTuneStep();
    void ReplayTuneStep();
    void PlayEventWithTiming();
    void LearnTuneStep();
    void LearnTuneInput(NoteIndex note);
    void RecordTuneInput(NoteIndex note);
    void LoadTune(const std::string& path);
    void RestartReplay();
    void BeginTuneActivity(ActivityMode mode, int tuneIndex, const std::string& promptFile);
    std::string TunePath(int tuneIndex) const;

    // MIDI files out and in, the picture as a PNG file (KeepingWork.cpp)
    void OnExportMidi();
    void OnUpdateExportMidi(CCmdUI* pCmdUI);
    void OnImportMidi();
    void OnUpdateImportMidi(CCmdUI* pCmdUI);
    void OnSavePicture();
    void OnUpdateSavePicture(CCmdUI* pCmdUI);

    // Screen layout, drawing and backgrounds (ScreenDrawing.cpp)
    void ComposeScene(CDC* target, FrameRecord& record, int cw, int ch);
    std::vector<FrameLayer> FrameLayersNow(int cw, int ch) const;
    void DrawLayerWithin(CDC* target, std::size_t layer, const RECT& placed, const RECT& area);
    void UseFrameOfScene();
    void PrintFrame(CDC* pDC, int cw, int ch);
    bool SceneShowsDrawing() const;
    void FitSceneToClient(int cw, int ch);
    void SetScene(int backgroundId);
    void OnBackgroundMoonscape();
    void OnUpdateBackgroundMoonscape(CCmdUI* pCmdUI);
    void OnBackgroundSeascape();
    void OnUpdateBackgroundSeascape(CCmdUI* pCmdUI);
    void LoadPicture(int picture, bool redraw, bool resetPainting);
    void PaintNextRegion(NoteIndex note);
    void FillRegion(int region);
    void RepaintNow();

    // Note voices, prompts and ambient sound (ViewSound.cpp)
    void PlayNoteSound(NoteIndex note);
    void PlayPrompt(const std::string& promptFile);
    void OnTimer(UINT_PTR nIDEvent);
    UINT TickPeriodNeeded();
    void UpdateTicks();
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    void OnBackgroundSound();
    void OnUpdateBackgroundSound(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // The tests arrange and read the state through these two (tests/view/fixtures): TestView, the
    // view of the view's own tests, and ViewMembers, for a view inside its frame.
    friend class TestView;
    friend class ViewMembers;

    // Activity state, in declaration order. Only command and message handlers, NoteInput and
    // StepActivity change it.
    ActivityMode m_mode = PlayNotes;
    ActivityMode m_savedMode = PlayNotes;
    ActivityPhase m_phase = PhaseNone;
    ActivityPhase m_savedPhase = PhaseNone;
    int m_voice = 0;
    NoteGuess m_guess;
    TunePlaying m_tunePlaying;
    DrawingInUse m_drawing;
    CSurfaceBitmap m_backgroundImage;
    CPaletteImage m_shapeImage;
    CPaletteImage m_keyboardImage;
    CPaletteImage m_staffImage;
    CSurfaceBitmap m_pictureImage;
    // The frames other than the window's are drawn through this: the other scene's frame kept
    // away, and the frame of a printed page.
    CDC m_backDC;
    // What the window's surface holds, the frame of the scene shown, so that each repaint
    // composes there only what changed.
    FrameRecord m_frameRecord;
    // The frame last composed over another scene, and what it holds: a change of scene trades it
    // with the window's, so that going back to a scene composes only what differs from the frame
    // it showed before, not the whole client. Made at the first change of scene.
    CBitmap m_otherSceneBitmap;
    FrameRecord m_otherSceneRecord;
    CArray<CSoundBuffer> m_activeSounds;
    // Each note's sound of the voice in use, kept once loaded; a press plays a duplicate of it.
    CKeptSounds m_noteSounds;
    // Each scene's ambient loop, kept once loaded, so that going back to a scene reads no file.
    CKeptSounds m_sceneLoops;
    NoteIndex m_selectedNote = 0;
    // The scene SetScene set last, which the Background menu shows checked.
    int m_backgroundId = 0;
    CSoundBuffer m_ambientSound;
    bool m_ambientEnabled = true;
    // The period of the tick that runs, 0 while none does (see TickPeriodNeeded).
    UINT m_tickPeriodMs = 0;
    std::vector<std::string> m_tuneNames;
};

// How long a prompt that plays for playingTimeMs may hold the program: its length and a margin,
// and never more than ten seconds, whatever the file says.
int PromptWaitLimitMs(int playingTimeMs);
