// The picture activities on the program's own drawings: a picture shown finished, painted by the
// notes played, painted where the child clicks, and replayed fill by fill with its timing.
#include <gtest/gtest.h>

#include "imaging/NoteTables.h"
#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

constexpr int kBeetle = 1;
constexpr int kBeetleRegions = 28;
// Where the beetle lies on a 1024 x 650 client of a 1024-wide screen (drawn at its own size).
constexpr POINT kBeetleOrigin = {365, -16};

// What the window shows at a point of the beetle drawing.
COLORREF BeetlePixel(const ViewHarness& h, POINT p)
{
    return h.WindowPixel(kBeetleOrigin.x + p.x, kBeetleOrigin.y + p.y);
}

void ExpectRegionColours(const ViewHarness& h, const TestView& v, int regions, bool painted)
{
    for (int k = 0; k < regions; ++k) {
        SCOPED_TRACE(testing::Message() << "region " << k);
        const POINT p = BuiltInPaintings[kBeetle].points[k];
        EXPECT_EQ(BeetlePixel(h, p),
                  painted ? NoteColors[v.m_drawing.painting.notes[k]] : RGB(0, 0, 0));
    }
}

class ProgramDrawings : public testing::Test {
protected:
    TestClock m_clock;
    ViewHarness m_harness{1024, 650, 1024, Artwork::Program};
    TestView& v = m_harness.View();
};

TEST_F(ProgramDrawings, ShowPaintsEveryRegionWithOneRepaintOnTheMoonscape)
{
    ASSERT_EQ(BuiltInPaintings[kBeetle].count, kBeetleRegions);
    const int repaints = v.m_repaints;
    v.OnPictureShow(ID_PICTURE_SHOW_FIRST + kBeetle);
    EXPECT_EQ(v.m_repaints, repaints + 1);
    EXPECT_TRUE(v.m_lastRepaintBusy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(v.m_backgroundImage.m_resourceId, static_cast<int>(IDB_MOONSCAPE));
    EXPECT_EQ(view_fixtures::SoundOfBytes(v.m_ambientSound.m_size), "Space.wav");
    for (int k = 0; k < kBeetleRegions; ++k)
        EXPECT_EQ(v.m_drawing.painting.notes[k], BuiltInPaintings[kBeetle].notes[k]);
    ExpectRegionColours(m_harness, v, kBeetleRegions, true);
}

TEST_F(ProgramDrawings, PaintByMusicFillsInRecordOrderAndRecordsTheTune)
{
    v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST + kBeetle);
    ExpectRegionColours(m_harness, v, kBeetleRegions, false);
    const int notes = kBeetleRegions + 2;
    for (int i = 0; i < notes; ++i) {
        m_clock.Advance(100 + i);
        v.OnNoteCommand(ID_NOTE_C + static_cast<UINT>((i * 5) % 12));
    }
    EXPECT_EQ(v.m_tunePlaying.eventIndex, kBeetleRegions);
    ASSERT_EQ(v.m_tunePlaying.tune.GetSize(), notes);
    for (int i = 0; i < notes; ++i) {
        EXPECT_EQ(v.m_tunePlaying.tune[i].value, (i * 5) % 12);
        EXPECT_EQ(v.m_tunePlaying.tune[i].delayMs, i + 1 < notes ? 100 + i + 1 : 0);
    }
    for (int k = 0; k < kBeetleRegions; ++k)
        EXPECT_EQ(v.m_drawing.painting.notes[k], (k * 5) % 12);
    EXPECT_EQ(v.m_activeSounds.GetSize(), notes);  // the notes beyond the regions still sound
    ExpectRegionColours(m_harness, v, kBeetleRegions, true);

    // Play: the drawing starts again unpainted and fills one region per step, with the gaps.
    int repaintsAtFirstFill = -1;
    m_clock.m_onSleep = [&](int) {
        if (repaintsAtFirstFill < 0) {
            repaintsAtFirstFill = v.m_repaints;
            EXPECT_EQ(BeetlePixel(m_harness, BuiltInPaintings[kBeetle].points[0]), NoteColors[0]);
            EXPECT_EQ(BeetlePixel(m_harness, BuiltInPaintings[kBeetle].points[1]), RGB(0, 0, 0));
        }
    };
    v.OnPlay();
    EXPECT_EQ(v.m_mode, ReplayPainting);
    for (int i = 0; i < 100 && v.m_mode == ReplayPainting; ++i)
        v.StepActivity();
    m_clock.m_onSleep = nullptr;
    EXPECT_EQ(v.m_mode, PaintByMusic);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, kBeetleRegions);
    std::vector<int> gaps;
    for (int k = 0; k < kBeetleRegions; ++k)
        gaps.push_back(100 + k + 1);
    EXPECT_EQ(m_clock.m_sleeps, gaps);
    ExpectRegionColours(m_harness, v, kBeetleRegions, true);

    // However long the replay took, the next gap recorded is one second; the one after is real.
    m_clock.Advance(5000);
    v.OnNoteCommand(ID_NOTE_D);
    m_clock.Advance(250);
    v.OnNoteCommand(ID_NOTE_E);
    ASSERT_EQ(v.m_tunePlaying.tune.GetSize(), notes + 2);
    EXPECT_EQ(v.m_tunePlaying.tune[notes - 1].delayMs, 1000);
    EXPECT_EQ(v.m_tunePlaying.tune[notes].delayMs, 250);
}

TEST_F(ProgramDrawings, PlayBeforeAnyNoteShowsTheBlankDrawingAndReturnsAtOnce)
{
    v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST + kBeetle);
    const int repaints = v.m_repaints;
    v.OnPlay();
    EXPECT_EQ(v.m_mode, PaintByMusic);
    EXPECT_EQ(v.m_phase, PhaseAdvance);
    EXPECT_EQ(v.m_repaints, repaints + 1);
    EXPECT_TRUE(m_clock.m_sleeps.empty());
    ExpectRegionColours(m_harness, v, kBeetleRegions, false);
}

TEST_F(ProgramDrawings, ARegionPaintedWhiteBecomesOutline)
{
    v.OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
    const POINT p = BuiltInPaintings[kBeetle].points[2];
    const CPoint click(kBeetleOrigin.x + p.x, kBeetleOrigin.y + p.y);
    v.OnNoteCommand(ID_NOTE_B);
    v.OnLButtonDown(0, click);
    EXPECT_EQ(BeetlePixel(m_harness, p), RGB(255, 255, 255));
    v.OnNoteCommand(ID_NOTE_G);
    v.OnLButtonDown(0, click);
    EXPECT_EQ(BeetlePixel(m_harness, p), RGB(255, 255, 255));
    // Both clicks were recorded.
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 2);
    EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 2);
}

// Play after Picture > Show replays the tune over the picture: the finished drawing stays on screen
// while the notes show on the keyboard and staff, and it is still there when the replay ends.
TEST_F(ProgramDrawings, ATuneReplayedOverAShownPictureKeepsThePicture)
{
    v.OnRecord();
    v.OnNoteCommand(ID_NOTE_C);
    m_clock.Advance(300);
    v.OnNoteCommand(ID_NOTE_E);
    v.OnRecord();
    v.OnPictureShow(ID_PICTURE_SHOW_FIRST + kBeetle);
    const auto sounds = v.m_activeSounds.GetSize();
    int pausesWithThePicture = 0;
    m_clock.m_onSleep = [&](int) {
        const POINT p = BuiltInPaintings[kBeetle].points[0];
        if (BeetlePixel(m_harness, p) == NoteColors[BuiltInPaintings[kBeetle].notes[0]])
            ++pausesWithThePicture;
    };
    v.OnPlay();
    ASSERT_EQ(v.m_mode, ReplayTune);
    for (int i = 0; i < 10 && v.m_mode == ReplayTune; ++i)
        v.StepActivity();
    m_clock.m_onSleep = nullptr;
    EXPECT_EQ(v.m_mode, ShowPicture);
    EXPECT_EQ(v.m_activeSounds.GetSize(), sounds + 2) << "both notes were played";
    EXPECT_EQ(pausesWithThePicture, 1) << "the pause after C, with the picture on screen";
    ExpectRegionColours(m_harness, v, kBeetleRegions, true);
    v.Invalidate(FALSE);
    v.UpdateWindow();
    ExpectRegionColours(m_harness, v, kBeetleRegions, true);
}

TEST(PaintByColor, AClickMapsFromTheScreenToTheDrawingsOwnPixels)
{
    struct ClickCase {
        int cw, ch, screen, picture;
        CPoint click;
        POINT recorded;
    };
    const ClickCase cases[] = {
        // Drawn at its own size: a click d, e from the drawing's corner records (d, e).
        {1024, 650, 1024, 1, CPoint(365 + 40, -16 + 300), {40, 300}},
        {1024, 650, 1024, 0, CPoint(100 + 7, -16 + 16), {7, 16}},
        // Scaled by 800 / 1024: 100 pixels on screen are 128 in the drawing.
        {800, 450, 800, 1, CPoint(285 + 100, -43 + 100), {128, 128}},
        {800, 450, 800, 0, CPoint(78 + 100, -43 + 50), {128, 64}},
        // Left of and above the drawing: negative, truncated toward zero.
        {800, 450, 800, 0, CPoint(78 - 3, 0), {-3, 55}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " picture " << c.picture
                                        << " click " << c.click.x << "," << c.click.y);
        TestClock clock;
        ViewHarness h(c.cw, c.ch, c.screen);
        TestView& v = h.View();
        v.OnPaintByColor(ID_PAINT_COLOR_FIRST + static_cast<UINT>(c.picture));
        v.m_selectedNote = 9;
        v.OnLButtonDown(0, c.click);
        EXPECT_EQ(v.m_drawing.painting.points[0].x, c.recorded.x);
        EXPECT_EQ(v.m_drawing.painting.points[0].y, c.recorded.y);
        EXPECT_EQ(v.m_drawing.painting.notes[0], 9);
        ASSERT_EQ(v.m_tunePlaying.tune.GetSize(), 1);
        EXPECT_EQ(v.m_tunePlaying.tune[0].value, 0);
        EXPECT_EQ(v.m_tunePlaying.tune[0].delayMs, 750);
    }
}

TEST(PaintByColor, ClicksOutsideTheDrawingCountAndThe301stIsIgnored)
{
    TestClock clock;
    ViewHarness h;
    TestView& v = h.View();
    v.OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
    const COLORREF unpainted = h.WindowPixel(500, 200);
    for (int i = 0; i < 300; ++i)
        v.OnLButtonDown(0, CPoint(2, 2));  // left of the drawing
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 300);
    EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 300);
    EXPECT_EQ(v.m_activeSounds.GetSize(), 300);
    EXPECT_EQ(v.m_drawing.painting.points[299].x, 2 - 365);
    EXPECT_EQ(h.WindowPixel(500, 200), unpainted);

    v.OnLButtonDown(0, CPoint(500, 200));
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 300);
    EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 300);
    EXPECT_EQ(v.m_activeSounds.GetSize(), 300);
    EXPECT_EQ(h.WindowPixel(500, 200), unpainted);
}

TEST(ReplayPainting, ColourFillsTakeTheirTimeAndAFillWithoutItsEventTakesAsLong)
{
    struct ReplayCase {
        const char* name;
        ActivityMode mode;
        std::vector<int> tuneDelays;
        int fills;
        std::vector<int> sleeps;
        int endIndex;
    };
    const ReplayCase cases[] = {
        {"paint by colour", PaintByColor, {750, 750, 750}, 3, {750, 750, 750}, 3},
        {"a tune emptied meanwhile", PaintByMusic, {200}, 3, {200, 750, 750}, 3},
        {"no tune at all", PaintByMusic, {}, 2, {750, 750}, 2},
        // Stop can return to a painting with a tune's progress; only the record's fills replay.
        {"progress past the record", PaintByColor, {}, 305, std::vector<int>(300, 750), 300},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        ViewHarness h(320, 200, 320);  // small: the replay, not the screen, is under test
        TestView& v = h.View();
        v.LoadPicture(0, false, true);
        v.m_mode = c.mode;
        v.m_phase = PhaseAdvance;
        v.m_tunePlaying.eventIndex = c.fills;
        v.m_tunePlaying.tune.RemoveAll();
        for (int delay : c.tuneDelays)
            v.m_tunePlaying.tune.Add(TuneEvent{0, delay});
        v.OnPlay();
        for (int i = 0; i < 400 && v.m_mode == ReplayPainting; ++i)
            v.StepActivity();
        EXPECT_EQ(clock.m_sleeps, c.sleeps);
        EXPECT_EQ(v.m_mode, c.mode);
        EXPECT_EQ(v.m_tunePlaying.eventIndex, c.endIndex);
    }
}

// Play again during a replay starts the same replay over and then returns where the first Play
// was pressed, so neither a painting nor a tune can catch the view in replays of replays.
TEST(Replays, PlayDuringAReplayStartsItAgainAndReturnsToTheActivity)
{
    TestClock clock;
    ViewHarness h(320, 200, 320);
    TestView& v = h.View();
    v.OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
    v.OnLButtonDown(0, CPoint(2, 2));
    v.OnLButtonDown(0, CPoint(2, 2));
    v.OnPlay();
    ASSERT_EQ(v.m_mode, ReplayPainting);
    v.OnPlay();
    for (int i = 0; i < 10 && v.m_mode == ReplayPainting; ++i)
        v.StepActivity();
    EXPECT_EQ(v.m_mode, PaintByColor);
    EXPECT_EQ(v.m_phase, PhaseAdvance);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 2) << "the painting goes on after its two fills";
    v.OnLButtonDown(0, CPoint(2, 2));
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3) << "clicks paint again";

    v.OnRecord();
    v.OnNoteCommand(ID_NOTE_C);
    v.OnNoteCommand(ID_NOTE_E);
    v.OnRecord();
    v.OnPlay();
    ASSERT_EQ(v.m_mode, ReplayTune);
    v.OnPlay();
    for (int i = 0; i < 10 && v.m_mode == ReplayTune; ++i)
        v.StepActivity();
    EXPECT_EQ(v.m_mode, PlayNotes);
    v.OnStop();
    EXPECT_EQ(v.m_mode, PlayNotes) << "Stop after the replay leaves free play as it is";
}

// The tune of a painting by colour holds the numbers of its fills, which are no notes.
TEST(PaintByColor, ItsFillsAreNeitherPlayedNorSavedAsATuneOutsideThePainting)
{
    TestClock clock;
    ViewHarness h(320, 200, 320);
    TestView& v = h.View();
    v.OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
    for (int i = 0; i < 14; ++i)
        v.OnLButtonDown(0, CPoint(2, 2));
    EXPECT_EQ(h.Update(ID_PLAY).m_enabled, 1) << "the painting replays";
    v.OnNotesPlay();
    EXPECT_EQ(h.Update(ID_PLAY).m_enabled, 0);
    EXPECT_EQ(h.Update(ID_TUNE_SAVE).m_enabled, 0);
    const auto sounds = v.m_activeSounds.GetSize();
    v.OnPlay();
    for (int i = 0; i < 20; ++i)
        v.StepActivity();
    EXPECT_EQ(v.m_activeSounds.GetSize(), sounds) << "no scale the child never played";
    EXPECT_EQ(v.m_mode, PlayNotes);

    // Notes recorded afterwards are a tune again.
    v.OnRecord();
    v.OnNoteCommand(ID_NOTE_D);
    v.OnRecord();
    EXPECT_EQ(h.Update(ID_PLAY).m_enabled, 1);
    EXPECT_EQ(h.Update(ID_TUNE_SAVE).m_enabled, 1);
}

}  // namespace
