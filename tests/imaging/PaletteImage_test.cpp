// The palette image: its size on each screen, nearest sampling in stored row order, pure black as
// the only transparent colour, the fade-in and the empty image.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/PaletteImage.h"
#include "tests/gdi/fixtures/BmpFixture.h"
#include "tests/imaging/ImagingFixture.h"

namespace {

using fixture::Quad;
using fixture::ScreenWidth;

// Exposes what the image keeps to itself.
struct ProbedImage : CPaletteImage {
    using CPaletteImage::m_dib;
    using CPaletteImage::m_imageDC;
    using CPaletteImage::m_maskDC;
    using CPaletteImage::m_workDC;
};

// The index callback gets x and y with y counted from the top row, and returns the colour table
// entry of that pixel. It is a plain function pointer, so a lambda passed here can't capture
// anything.
fixture::Bytes Picture(int w, int h, std::vector<RGBQUAD> colors, int (*index)(int, int))
{
    return fixture::MakePalettedBmp(w, h, 8, colors, index);
}

struct Size {
    int w, h;
};

// Pictures of the sizes of the program's keyboard, staff and two shapes, as resources 130 to 133.
constexpr Size kArtwork[] = {{156, 131}, {276, 128}, {512, 512}, {484, 460}};

// Only the sizes of these pictures matter to the tests that use them; the checkerboard of two
// near-black entries just gives them valid pixels. The ids run on from 130 in the order of
// kArtwork, which lets ExpectScaledArtwork load 130 + i and compare it with scaled[i].
void AddArtwork(fixture::Resources& resources)
{
    for (int i = 0; i < 4; ++i)
        resources.Add(static_cast<std::uint16_t>(130 + i),
                      Picture(kArtwork[i].w, kArtwork[i].h, {Quad(0, 0, 0), Quad(9, 9, 9)},
                              [](int x, int y) { return (x ^ y) & 1; }));
}

// Loads each of the pictures of AddArtwork for the screen in force: it has the size in scaled.
void ExpectScaledArtwork(const Size (&scaled)[4], CDC* dc)
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "picture " << kArtwork[i].w << " x " << kArtwork[i].h);
        // A new image for each picture, so a load that fails can't pass on the size left by the
        // one before.
        CPaletteImage image;
        image.LoadScaled(130 + i, dc);
        EXPECT_EQ(image.m_width, scaled[i].w);
        EXPECT_EQ(image.m_height, scaled[i].h);
    }
}

TEST(PaletteImageTest, ScaledSizesFollowTheScreenWidthWithTheWidthMask)
{
    struct Row {
        int screen;
        Size scaled[4];
    };
    // Heights are scaled and rounded down; widths then also lose the bits worth 1, 2 and 8. On the
    // 640 screen the second picture is 276 * 640 / 1024 = 172 wide, and dropping the 8 leaves 164,
    // while its height 128 becomes exactly 80. At 1024 the sizes are those of the picture,
    // unmasked: 156 contains an 8 and still stays 156.
    const Row table[] = {
        {640, {{96, 81}, {164, 80}, {320, 320}, {292, 287}}},
        {800, {{112, 102}, {212, 100}, {400, 400}, {368, 359}}},
        {1024, {{156, 131}, {276, 128}, {512, 512}, {484, 460}}},
        {1280, {{192, 163}, {336, 160}, {640, 640}, {596, 575}}},
    };
    fixture::Resources resources;
    AddArtwork(resources);
    Canvas window(8, 8);
    for (const Row& row : table) {
        SCOPED_TRACE(testing::Message() << "screen " << row.screen);
        ScreenWidth screen(row.screen);
        ExpectScaledArtwork(row.scaled, &window.dc);
    }
}

// A wide screen scales by its height over 768, the smaller factor, so that the whole scene fits;
// 4:3 and 5:4 screens keep their width over 1024, mask included.
TEST(PaletteImageTest, TheSmallerOfWidthAndHeightFactorsScalesEveryPicture)
{
    struct Row {
        int screenWidth, screenHeight;
        Size scaled[4];
    };
    // On 1920 x 1080 the factors are 1.875 by width and 1.40625 by height, so the height decides:
    // 156 becomes 219, masked to 208, and 131 becomes 184. On 1366 x 768 the height's factor is
    // exactly 1, so the pictures keep their own sizes although the screen is wider than 1024.
    const Row table[] = {
        {1366, 768, {{156, 131}, {276, 128}, {512, 512}, {484, 460}}},
        {1280, 800, {{160, 136}, {276, 133}, {532, 533}, {496, 479}}},
        {1920, 1080, {{208, 184}, {388, 180}, {720, 720}, {672, 646}}},
        {1920, 1200, {{240, 204}, {420, 200}, {800, 800}, {756, 718}}},
        {2560, 1440, {{292, 245}, {516, 240}, {960, 960}, {896, 862}}},
        {3840, 2160, {{436, 368}, {768, 360}, {1440, 1440}, {1360, 1293}}},
        {1280, 1024, {{192, 163}, {336, 160}, {640, 640}, {596, 575}}},  // 5:4: the width's factor
        {1600, 1200, {{240, 204}, {420, 200}, {800, 800}, {756, 718}}},
    };
    fixture::Resources resources;
    AddArtwork(resources);
    Canvas window(8, 8);
    for (const Row& row : table) {
        SCOPED_TRACE(testing::Message()
                     << "screen " << row.screenWidth << " x " << row.screenHeight);
        ScreenWidth screen(row.screenWidth, row.screenHeight);
        ExpectScaledArtwork(row.scaled, &window.dc);
    }
}

// The screen is read at every load: the same picture loaded again after the screen changed
// takes the new screen's size.
TEST(PaletteImageTest, EachLoadScalesForTheScreenOfThatMoment)
{
    fixture::Resources resources;
    resources.Add(130,
                  Picture(156, 131, {Quad(0, 0, 0), Quad(9, 9, 9)}, [](int, int) { return 1; }));
    Canvas window(8, 8);
    // One image takes both loads, so a size or factor kept from the first would show in the
    // second. The heights come from 131 * 1080 / 768 = 184 and 131 * 800 / 1024 = 102.
    CPaletteImage image;
    {
        // The block ends the first ScreenWidth before the second is made, so the two never
        // overlap.
        ScreenWidth screen(1920, 1080);
        image.LoadScaled(130, &window.dc);
        EXPECT_EQ(image.m_height, 184);
    }
    ScreenWidth screen(800);
    image.LoadScaled(130, &window.dc);
    EXPECT_EQ(image.m_width, 112);
    EXPECT_EQ(image.m_height, 102);
}

// Index of every source pixel is unique, colour (index, 0, 200) shows which one was taken.
int UniqueIndex(int x, int y) { return 1 + y * 32 + x; }

TEST(PaletteImageTest, ResamplesByNearestPixelCountingRowsInStoredOrder)
{
    // UniqueIndex gives at most 1 + 5 * 32 + 31 = 192, which fits an 8-bit index. The constant
    // blue of 200 keeps every entry away from pure black, so no pixel is transparent and each one
    // can be checked.
    std::vector<RGBQUAD> colors(256);
    for (int i = 0; i < 256; ++i)
        colors[i] = Quad(i, 0, 200);
    fixture::Resources resources;
    resources.Add(170, Picture(32, 6, colors, UniqueIndex));
    // 32 * 800 / 1024 is 25, and the width mask drops its 8 and its 1 to leave 16; 6 * 800 / 1024
    // rounds down to 4.
    ScreenWidth screen(800);  // 32 x 6 becomes 16 x 4
    Canvas window(16, 4);
    ProbedImage image;
    image.LoadScaled(170, &window.dc);
    ASSERT_EQ(image.m_width, 16);
    ASSERT_EQ(image.m_height, 4);
    image.DrawMasked(&window.dc, 0, 0);
    for (int r = 0; r < 4; ++r) {  // stored rows, bottom first
        // Stored rows 0, 1, 3 and 4 are taken, which are rows 5, 4, 2 and 1 from the top. Counting
        // from the top instead would take rows 0, 1, 3 and 4 from there, so the check tells the
        // two orders apart.
        const int sourceStored = (r * 6) / 4;
        const int sourceTop = 5 - sourceStored;
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(window.At(x, 3 - r), RGB(UniqueIndex((x * 32) / 16, sourceTop), 0, 200))
                << x << "," << r;
    }
}

// Four columns: pure black, near-black, red, white.
fixture::Bytes MaskPicture()
{
    return Picture(4, 2, {Quad(0, 0, 0), Quad(1, 1, 1), Quad(200, 100, 40), Quad(255, 255, 255)},
                   [](int x, int) { return x; });
}

// The mask picture at its own size, drawn masked with its top left at (x, y) over a window of
// the scene.
struct MaskPictureOverTheScene {
    // The scene has to be painted before the masked draw, or the transparent column would have
    // nothing to show. The screen member is set up before this body runs, so the load sees a width
    // of 1024 and the picture stays 4 x 2.
    MaskPictureOverTheScene(int width, int height, int x, int y) : window(width, height)
    {
        resources.Add(151, MaskPicture());
        fixture::PaintScene(window.dc, width, height);
        image.LoadScaled(151, &window.dc);
        image.DrawMasked(&window.dc, x, y);
    }

    fixture::Resources resources;
    ScreenWidth screen{1024};
    Canvas window;
    CPaletteImage image;
};

TEST(PaletteImageTest, PureBlackAloneIsTransparentOverTheScene)
{
    const MaskPictureOverTheScene drawn(7, 5, 2, 1);
    const Canvas& window = drawn.window;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // The picture covers columns 2 to 5 and rows 1 and 2. The test must come before
            // picture[x - 2] is read, since outside these columns that index leaves the array.
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            const COLORREF picture[] = {RGB(20 + x, 40 + y, 99), RGB(1, 1, 1), RGB(200, 100, 40),
                                        RGB(255, 255, 255)};
            const COLORREF expected = inside ? picture[x - 2] : RGB(20 + x, 40 + y, 99);
            EXPECT_EQ(window.At(x, y), expected) << x << "," << y;
        }
}

// Later draws of a load copy from a full-colour copy of the picture: each must still show the
// colour table in force and the picture last loaded.
TEST(PaletteImageTest, EveryDrawShowsTheCurrentColourTableAndTheLatestPicture)
{
    fixture::Resources resources;
    resources.Add(151, MaskPicture());
    resources.Add(153, Picture(4, 2, {Quad(0, 90, 0)}, [](int, int) { return 0; }));
    ScreenWidth screen(1024);
    ProbedImage image;
    // Checks three draws in a row, each on a new canvas, so that both the first draw after a
    // change and the later ones are covered. CLR_INVALID in columns marks a column where the scene
    // must show through. The picture is drawn at (1, 1), hence the x - 1.
    auto drawsColumns = [&](const char* when, std::vector<COLORREF> columns) {
        for (int draw = 0; draw < 3; ++draw) {
            Canvas window(5, 3);
            fixture::PaintScene(window.dc, 5, 3);
            image.DrawMasked(&window.dc, 1, 1);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x) {
                    const bool inside = x >= 1 && y >= 1;
                    const COLORREF scene = RGB(20 + x, 40 + y, 99);
                    const COLORREF picture =
                        inside && columns[x - 1] != CLR_INVALID ? columns[x - 1] : scene;
                    EXPECT_EQ(window.At(x, y), inside ? picture : scene)
                        << when << ", draw " << draw << " at " << x << "," << y;
                }
        }
    };
    Canvas reference(4, 2);
    image.LoadScaled(151, &reference.dc);
    drawsColumns("loaded", {CLR_INVALID, RGB(1, 1, 1), RGB(200, 100, 40), RGB(255, 255, 255)});
    // SetDIBColorTable changes the table of the DIB section selected into the context, so the
    // picture is selected first and the old object put back afterwards. Only entry 2 changes, so
    // only the third column may look different in the next draws.
    HGDIOBJ old = image.m_imageDC.SelectObject(image.m_dib);
    const RGBQUAD blue = Quad(10, 20, 230);
    SetDIBColorTable(image.m_imageDC.m_hDC, 2, 1, &blue);
    image.m_imageDC.SelectObject(old);
    drawsColumns("table changed",
                 {CLR_INVALID, RGB(1, 1, 1), RGB(10, 20, 230), RGB(255, 255, 255)});
    // Here entry 0 is green and all pixels use it. They must be opaque, because transparency
    // follows the colour black and not index 0; a mask left over from the first picture would
    // leave a hole in the first column.
    image.LoadScaled(153, &reference.dc);
    drawsColumns("reloaded", {RGB(0, 90, 0), RGB(0, 90, 0), RGB(0, 90, 0), RGB(0, 90, 0)});
}

TEST(PaletteImageTest, DrawsPartlyOutsideTheDestination)
{
    const MaskPictureOverTheScene drawn(3, 3, -2, 2);  // only columns 2 and 3 of the top row land
    const Canvas& window = drawn.window;
    EXPECT_EQ(window.At(0, 2), RGB(200, 100, 40));
    EXPECT_EQ(window.At(1, 2), RGB(255, 255, 255));
    EXPECT_EQ(window.At(2, 2), RGB(22, 42, 99));
    EXPECT_EQ(window.At(0, 1), RGB(20, 41, 99));
}

TEST(PaletteImageTest, OneStepFadeInDrawsWhatTheMaskedDrawDraws)
{
    fixture::Resources resources;
    resources.Add(151, MaskPicture());
    ScreenWidth screen(1024);
    // Inside, across the top-left corner and across the bottom-right corner.
    for (POINT at : {POINT{1, 1}, POINT{-2, -1}, POINT{4, 3}}) {
        Canvas masked(6, 4), faded(6, 4);
        fixture::PaintScene(masked.dc, 6, 4);
        fixture::PaintScene(faded.dc, 6, 4);
        CPaletteImage image;
        image.LoadScaled(151, &masked.dc);
        image.DrawMasked(&masked.dc, at.x, at.y);
        image.DrawFadeIn(&faded.dc, at.x, at.y, 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(faded.At(x, y), masked.At(x, y))
                    << x << "," << y << " drawn at " << at.x << "," << at.y;
    }
}

TEST(PaletteImageTest, FourStepFadeInRisesByQuartersAndRestoresTheColourTable)
{
    fixture::Resources resources;
    resources.Add(151, MaskPicture());
    ScreenWidth screen(1024);
    CBitmap surface;
    surface.CreateCompatibleBitmap(nullptr, 4, 2);
    std::vector<COLORREF> transparent, nearBlack, red, white;
    CDC window;
    // The callback samples one pixel of each picture column whenever drawing reaches the surface.
    // The fade is expected to give exactly four samples per column, so each step must arrive as
    // one finished drawing; painting the mask and the colours separately would add samples of a
    // half-drawn picture.
    window.AttachSurface(surface, [&] {
        transparent.push_back(window.GetPixel(0, 0));
        nearBlack.push_back(window.GetPixel(1, 0));
        red.push_back(window.GetPixel(2, 1));
        white.push_back(window.GetPixel(3, 1));
    });
    window.FillSolidRect(0, 0, 4, 2, RGB(7, 70, 170));
    // Drops whatever the background fill recorded, leaving only samples from the fade.
    transparent.clear(), nearBlack.clear(), red.clear(), white.clear();

    ProbedImage image;
    image.LoadScaled(151, &window);
    image.DrawFadeIn(&window, 0, 0, 4);
    EXPECT_EQ(transparent, std::vector<COLORREF>(4, RGB(7, 70, 170)));
    // A channel of 1 scales to 0 in the first three steps, yet the pixel shows black and not the
    // background. The mask must therefore come from the full colours, not from the faded ones,
    // where near-black would have turned transparent.
    EXPECT_EQ(nearBlack,
              (std::vector<COLORREF>{RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(1, 1, 1)}));
    EXPECT_EQ(red, (std::vector<COLORREF>{RGB(50, 25, 10), RGB(100, 50, 20), RGB(150, 75, 30),
                                          RGB(200, 100, 40)}));
    // Each step multiplies before it divides and rounds down: 255 * 1 / 4 = 63, then 127, 191 and
    // 255.
    EXPECT_EQ(white, (std::vector<COLORREF>{RGB(63, 63, 63), RGB(127, 127, 127), RGB(191, 191, 191),
                                            RGB(255, 255, 255)}));

    RGBQUAD table[256] = {};
    HGDIOBJ old = image.m_imageDC.SelectObject(image.m_dib);
    // The picture must be selected into a context for its table to be read. The count is 4, the
    // entries the picture came with, although the buffer has room for 256.
    ASSERT_EQ(GetDIBColorTable(image.m_imageDC.m_hDC, 0, 256, table), 4u);
    image.m_imageDC.SelectObject(old);
    EXPECT_EQ(table[2].rgbRed, 200);
    EXPECT_EQ(table[2].rgbGreen, 100);
    EXPECT_EQ(table[2].rgbBlue, 40);
    EXPECT_EQ(table[1].rgbRed, 1);

    // With zero steps nothing may reach the window, so the callback adds no sample.
    red.clear();
    image.DrawFadeIn(&window, 0, 0, 0);
    EXPECT_TRUE(red.empty());
}

TEST(PaletteImageTest, AnEmptyImageDrawsNothing)
{
    fixture::Resources resources;
    resources.Add(151, MaskPicture());
    resources.Add(152,
                  fixture::MakePalettedBmp(4, 2, 4, {Quad(200, 0, 0)}, [](int, int) { return 0; }));
    ScreenWidth screen(1024);
    Canvas window(5, 3);
    fixture::PaintScene(window.dc, 5, 3);
    auto untouched = [&] {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                if (window.At(x, y) != RGB(20 + x, 40 + y, 99))
                    return false;
        return true;
    };
    // All cases draw on the same window, which works because none of them may change it. The
    // preparations are plain function pointers, so the context is passed in and not captured.
    // Where a good load comes first, the later Clear or failed load must also drop the picture
    // already held.
    struct Case {
        const char* what;
        void (*prepare)(ProbedImage&, CDC*);
    };
    const Case cases[] = {
        {"never loaded", [](ProbedImage&, CDC*) {}},
        {"cleared",
         [](ProbedImage& i, CDC* dc) {
             i.LoadScaled(151, dc);
             i.Clear();
         }},
        {"missing id",
         [](ProbedImage& i, CDC* dc) {
             i.LoadScaled(151, dc);
             i.LoadScaled(999, dc);
         }},
        {"not an 8-bit picture", [](ProbedImage& i, CDC* dc) { i.LoadScaled(152, dc); }},
    };
    for (const Case& c : cases) {
        ProbedImage image;
        c.prepare(image, &window.dc);
        EXPECT_EQ(image.m_dib, nullptr) << c.what;
        image.DrawMasked(&window.dc, 0, 0);
        image.DrawFadeIn(&window.dc, 0, 0, 3);
        EXPECT_TRUE(untouched()) << c.what;
    }
}

TEST(PaletteImageTest, ASecondLoadReusesTheThreeContexts)
{
    fixture::Resources resources;
    resources.Add(151, MaskPicture());
    resources.Add(153, Picture(8, 3, {Quad(0, 90, 0)}, [](int, int) { return 0; }));
    ScreenWidth screen(1024);
    Canvas window(8, 3);
    ProbedImage image;
    image.LoadScaled(151, &window.dc);
    // The handles are noted before Clear, which gives up the picture but must keep the contexts.
    const HDC contexts[] = {image.m_imageDC.m_hDC, image.m_maskDC.m_hDC, image.m_workDC.m_hDC};
    image.Clear();
    image.LoadScaled(153, &window.dc);
    EXPECT_EQ(image.m_imageDC.m_hDC, contexts[0]);
    EXPECT_EQ(image.m_maskDC.m_hDC, contexts[1]);
    EXPECT_EQ(image.m_workDC.m_hDC, contexts[2]);
    EXPECT_EQ(image.m_width, 8);
    image.DrawMasked(&window.dc, 0, 0);
    // This pixel lies outside the 4 x 2 area of the first picture, so it is green only if the kept
    // contexts work at the new 8 x 3 size.
    EXPECT_EQ(window.At(7, 2), RGB(0, 90, 0));
}

TEST(PaletteImageTest, ScaleColorTableScalesEachChannelByStepsOverTotal)
{
    RGBQUAD source[256], target[256];
    for (int i = 0; i < 256; ++i)
        source[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 77};
    // Steps count from 0, so step 1 of 3 scales by 2 / 3. For i = 200 the blue 200 becomes 133,
    // the green 55 becomes 36 and the red 100 becomes 66. The reserved byte is set to 0 and not
    // copied, which the 77 in the source makes visible.
    CPaletteImage::ScaleColorTable(source, target, 1, 3);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(target[i].rgbBlue, (2 * i) / 3);
        ASSERT_EQ(target[i].rgbGreen, (2 * (255 - i)) / 3);
        ASSERT_EQ(target[i].rgbRed, (2 * (i / 2)) / 3);
        ASSERT_EQ(target[i].rgbReserved, 0);
    }
}

}  // namespace
