// What the imaging classes keep so that nothing is made twice: the pictures a palette image has
// scaled, for the scale of the screen they were made at, and the frame of every scene stretched
// at the current size; and the draws limited to an area, which the view's kept frame composes
// with.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/PaletteImage.h"
#include "imaging/SurfaceBitmap.h"
#include "tests/gdi/fixtures/BmpFixture.h"
#include "tests/imaging/ImagingFixture.h"

namespace {

using fixture::Quad;
using fixture::ScreenWidth;

struct ProbedImage : CPaletteImage {
    using CPaletteImage::m_dib;
};

struct ProbedSurface : CSurfaceBitmap {
    using CSurfaceBitmap::m_prepared;
};

constexpr int kRed = 151, kGreen = 152, kScene = 148, kOtherScene = 163;

// Pictures of 16 x 2 pixels (a width the scaled-width mask keeps at both scales used here): pure
// black in column 0, their colour in the others.
fixture::Bytes Picture(RGBQUAD colour)
{
    return fixture::MakePalettedBmp(16, 2, 8, {Quad(0, 0, 0), colour},
                                    [](int x, int) { return x > 0 ? 1 : 0; });
}

// Two columns, so that a halftoned stretch shows its averaging.
fixture::Bytes Scene(int left, int right)
{
    return fixture::MakePalettedBmp(2, 1, 8, {Quad(left, left, left), Quad(right, right, right)},
                                    [](int x, int) { return x; });
}

struct KeptPictures : ::testing::Test {
    KeptPictures()
    {
        resources.Add(kRed, Picture(Quad(200, 0, 0)));
        resources.Add(kGreen, Picture(Quad(0, 200, 0)));
        resources.Add(kScene, Scene(0, 250));
        resources.Add(kOtherScene, Scene(100, 100));
    }
    // What the image draws over a scene of its own size, each draw twice so that the full-colour
    // copy is in use too.
    std::vector<COLORREF> Drawn(CPaletteImage& image)
    {
        std::vector<COLORREF> drawn;
        for (int draw = 0; draw < 2; ++draw) {
            Canvas canvas(image.m_width, image.m_height, RGB(9, 9, 9));
            image.DrawMasked(&canvas.dc, 0, 0);
            for (int y = 0; y < image.m_height; ++y)
                for (int x = 0; x < image.m_width; ++x)
                    drawn.push_back(canvas.At(x, y));
        }
        return drawn;
    }
    fixture::Resources resources;
    Canvas window{8, 8};
};

TEST_F(KeptPictures, ShowBringsBackThePictureScaledBeforeAndDrawsWhatALoadDraws)
{
    ScreenWidth screen(2048);  // every picture doubled
    ProbedImage image;
    image.Show(kRed, &window.dc);
    const HBITMAP red = image.m_dib;
    const std::vector<COLORREF> redDrawn = Drawn(image);
    image.Show(kGreen, &window.dc);
    const std::vector<COLORREF> greenDrawn = Drawn(image);
    image.Clear();
    EXPECT_EQ(image.m_dib, nullptr);

    image.Show(kRed, &window.dc);
    EXPECT_EQ(image.m_dib, red) << "kept, not scaled again";
    EXPECT_EQ(image.m_width, 32);
    EXPECT_EQ(Drawn(image), redDrawn);
    image.Show(kGreen, &window.dc);
    EXPECT_EQ(Drawn(image), greenDrawn);

    CPaletteImage loaded;
    loaded.LoadScaled(kRed, &window.dc);
    EXPECT_EQ(Drawn(loaded), redDrawn);
    loaded.LoadScaled(kGreen, &window.dc);
    EXPECT_EQ(Drawn(loaded), greenDrawn);
}

TEST_F(KeptPictures, AnotherScreenScaleMakesThePicturesAfresh)
{
    CPaletteImage image;
    {
        ScreenWidth screen(2048);
        image.Show(kGreen, &window.dc);
        image.Show(kRed, &window.dc);
        ASSERT_EQ(image.m_width, 32);
    }
    ScreenWidth screen(1024);
    // The picture shown and the one kept, each at the scale of now.
    image.Show(kRed, &window.dc);
    EXPECT_EQ(image.m_width, 16);
    EXPECT_EQ(image.m_height, 2);
    image.Show(kGreen, &window.dc);
    EXPECT_EQ(image.m_width, 16);
    Canvas canvas(16, 2, RGB(9, 9, 9));
    image.DrawMasked(&canvas.dc, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(canvas.At(15, 1), RGB(0, 200, 0));
}

TEST_F(KeptPictures, ADrawWithinAnAreaTouchesOnlyThatAreaAndDrawsThereWhatAWholeDrawDoes)
{
    ScreenWidth screen(1024);
    CPaletteImage image;
    image.LoadScaled(kRed, &window.dc);
    const RECT areas[] = {
        {0, 0, 20, 5}, {2, 1, 9, 3}, {-3, -3, 3, 3}, {15, 0, 20, 5}, {0, 0, 0, 0}};
    for (const RECT& area : areas) {
        SCOPED_TRACE(testing::Message()
                     << area.left << "," << area.top << " - " << area.right << "," << area.bottom);
        Canvas whole(20, 5), within(20, 5);
        fixture::PaintScene(whole.dc, 20, 5);
        fixture::PaintScene(within.dc, 20, 5);
        image.DrawMasked(&whole.dc, 1, 2);
        image.DrawMaskedWithin(&within.dc, 1, 2, area);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside =
                    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                EXPECT_EQ(within.At(x, y), inside ? whole.At(x, y) : RGB(20 + x, 40 + y, 99))
                    << x << "," << y;
            }
    }
}

TEST_F(KeptPictures, EveryScenesFrameIsKeptAtTheCurrentSizeAndForgottenAtAnother)
{
    ProbedSurface scene;
    auto shown = [&](int width) {
        Canvas canvas(width, 1, RGB(9, 9, 9));
        scene.Draw(&canvas.dc, 0, 0);
        return std::vector<COLORREF>{canvas.At(0, 0), canvas.At(width - 1, 0)};
    };
    scene.LoadStretched(&window.dc, kScene, 1, 1);
    const HGDIOBJ first = scene.m_prepared.m_hObject;
    const std::vector<COLORREF> halftoned = shown(1);
    EXPECT_NEAR(GetRValue(halftoned[0]), 125, 1);
    scene.LoadStretched(&window.dc, kOtherScene, 1, 1);
    EXPECT_EQ(shown(1)[0], RGB(100, 100, 100));

    scene.LoadStretched(&window.dc, kScene, 1, 1);
    EXPECT_EQ(scene.m_prepared.m_hObject, first) << "kept, not stretched again";
    EXPECT_EQ(shown(1), halftoned);
    EXPECT_EQ(scene.m_resourceId, kScene);

    // Another size forgets the kept frames: the other scene is stretched afresh, at the first
    // frame's size as always.
    scene.LoadStretched(&window.dc, kScene, 2, 1);
    scene.LoadStretched(&window.dc, kOtherScene, 2, 1);
    EXPECT_EQ(shown(2), (std::vector<COLORREF>{RGB(100, 100, 100), RGB(9, 9, 9)}));
    scene.LoadStretched(&window.dc, kScene, 2, 1);
    EXPECT_EQ(shown(2), (std::vector<COLORREF>{RGB(0, 0, 0), RGB(9, 9, 9)}));
}

TEST_F(KeptPictures, SurfaceDrawsWithinAnAreaTouchOnlyThatArea)
{
    CSurfaceBitmap drawing;
    resources.Add(184, fixture::MakePalettedBmp(4, 4, 8, {Quad(0, 0, 0), Quad(250, 250, 250)},
                                                [](int x, int y) { return (x + y) % 2; }));
    drawing.LoadNative(&window.dc, 184);
    const RECT area{2, 1, 5, 6};
    for (const auto& [cx, cy] : {std::pair{4, 4}, std::pair{7, 6}}) {
        SCOPED_TRACE(testing::Message() << "shown at " << cx << " x " << cy);
        Canvas whole(8, 8), within(8, 8);
        fixture::PaintScene(whole.dc, 8, 8);
        fixture::PaintScene(within.dc, 8, 8);
        drawing.DrawSmooth(&whole.dc, 1, 1, cx, cy);
        drawing.DrawSmoothWithin(&within.dc, 1, 1, cx, cy, area);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside =
                    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                EXPECT_EQ(within.At(x, y), inside ? whole.At(x, y) : RGB(20 + x, 40 + y, 99))
                    << x << "," << y;
            }
    }
}

}  // namespace
