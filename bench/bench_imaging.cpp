// The imaging hot paths, each beside the best peer that runs here, in the same run:
//  - LoadScaled of a 512 x 512 shape for a 1920-pixel screen, beside QImage's nearest scaling of
//    the same 8-bit picture plus its mask from pure black;
//  - DrawMasked of that shape over a 1920 x 1080 scene, beside QPainter drawing the same picture
//    with an alpha mask;
//  - a whole frame (background, shape, keyboard, staff) composed and presented, at 1024 x 768
//    and 1920 x 1080, beside QPainter composing the same frame;
//  - the shape drawn straight onto a window's surface, each drawing call presenting the
//    rectangle it changed, beside presenting the whole window after each call;
//  - the halftone stretch of a 1024 x 768 scene to 1920 x 1080, beside
//    QImage::scaled(Qt::SmoothTransformation);
//  - the 141 fills of an 824 x 536 line drawing, beside OpenCV's cv::floodFill with the same
//    seeds, 4-connected, bounded by the same white pixels: once on a drawing made here (141
//    closed cells), once on the program's own "Spring" with its built-in painting.
// Apart from "Spring" the pictures are made here (outlines on pure black, a starry scene), so
// the numbers do not depend on the artwork in res/.
// Read each pair as our time over the peer's; under 1 means ours is faster.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#ifdef KELUMI_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "imaging/PaletteImage.h"
#include "imaging/SurfaceBitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/resources/ResourceTable.h"
#include "res/EmbeddedResources.h"
#include "view/PaintingRecord.h"

namespace {

constexpr std::uint16_t kShape = 151;
constexpr std::uint16_t kKeyboard = 130;
constexpr std::uint16_t kStaff = 170;
constexpr std::uint16_t kScene = 148;
constexpr std::uint16_t kDrawing = 184;
constexpr int kDrawingWidth = 824;
constexpr int kDrawingHeight = 536;
constexpr int kRegionColumns = 12;
constexpr int kRegionRows = 12;
constexpr int kFills = 141;

using Bytes = std::vector<unsigned char>;

struct Picture8 {
    int width, height;
    std::vector<RGBQUAD> colors;
    std::vector<std::uint8_t> indices;  // top row first
};

Bytes ToBmp(const Picture8& p)
{
    const int stride = (p.width + 3) & ~3;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    info.biWidth = p.width;
    info.biHeight = p.height;
    info.biBitCount = 8;
    info.biClrUsed = static_cast<DWORD>(p.colors.size());
    file.bfOffBits = static_cast<DWORD>(sizeof file + sizeof info + 4 * p.colors.size());
    file.bfSize = file.bfOffBits + stride * p.height;
    Bytes out(file.bfSize, 0);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    std::memcpy(out.data() + sizeof file + sizeof info, p.colors.data(), 4 * p.colors.size());
    for (int y = 0; y < p.height; ++y)
        std::memcpy(out.data() + file.bfOffBits +
                        static_cast<std::size_t>(p.height - 1 - y) * stride,
                    &p.indices[static_cast<std::size_t>(y) * p.width], p.width);
    return out;
}

std::vector<RGBQUAD> Ramp()
{
    std::vector<RGBQUAD> colors(256);
    for (int i = 0; i < 256; ++i)
        colors[i] = RGBQUAD{BYTE(i), BYTE((i * 3) & 0xFF), BYTE(255 - i), 0};
    colors[0] = RGBQUAD{0, 0, 0, 0};
    return colors;
}

// A thick ring of shaded colours on pure black, like a note shape.
Picture8 Shape(int side)
{
    Picture8 p{side, side, Ramp(),
               std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, 0)};
    const double c = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double r = std::hypot(x - c, y - c);
            if (r > side * 0.30 && r < side * 0.47)
                p.indices[static_cast<std::size_t>(y) * side + x] =
                    static_cast<std::uint8_t>(1 + (x + y) % 255);
        }
    return p;
}

// A keyboard without pure black, a staff with lines on pure black.
Picture8 Keyboard()
{
    Picture8 p{156, 131, Ramp(), std::vector<std::uint8_t>(156 * 131)};
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 156; ++x)
            p.indices[y * 156 + x] = static_cast<std::uint8_t>((x / 12) % 2 && y < 80 ? 1 : 250);
    return p;
}
Picture8 Staff()
{
    Picture8 p{276, 128, Ramp(), std::vector<std::uint8_t>(276 * 128, 0)};
    for (int line = 0; line < 5; ++line)
        for (int x = 10; x < 266; ++x)
            p.indices[(40 + line * 12) * 276 + x] = 128;
    return p;
}

// A dark starry sky with a horizon.
Picture8 Scene()
{
    Picture8 p{1024, 768, Ramp(), std::vector<std::uint8_t>(1024 * 768)};
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            p.indices[y * 1024 + x] = static_cast<std::uint8_t>(
                y > 600 ? 100 + (x * 7 + y * 3) % 50
                        : ((x * 31 + y * 17) % 97 == 0 ? 255 : 5 + y / 40));
    return p;
}

// 144 closed cells of white outlines on black, each crossed by a white diagonal stub and grey
// shading along its walls, so regions are irregular and fills meet grey they must pass through.
Picture8 Drawing()
{
    std::vector<RGBQUAD> colors{{0, 0, 0, 0}, {255, 255, 255, 0}, {128, 128, 128, 0}};
    Picture8 p{
        kDrawingWidth, kDrawingHeight, colors,
        std::vector<std::uint8_t>(static_cast<std::size_t>(kDrawingWidth) * kDrawingHeight, 0)};
    auto at = [&](int x, int y) -> std::uint8_t& {
        return p.indices[static_cast<std::size_t>(y) * kDrawingWidth + x];
    };
    for (int y = 0; y < kDrawingHeight; ++y)
        for (int x = 0; x < kDrawingWidth; ++x) {
            const int cx = x * kRegionColumns % kDrawingWidth,
                      cy = y * kRegionRows % kDrawingHeight;
            if (cx < kRegionColumns * 2 || cy < kRegionRows * 2 || x == kDrawingWidth - 1 ||
                y == kDrawingHeight - 1)
                at(x, y) = 1;
            else if (cx < kRegionColumns * 4 || cy < kRegionRows * 4)
                at(x, y) = 2;
        }
    const int cellW = kDrawingWidth / kRegionColumns, cellH = kDrawingHeight / kRegionRows;
    for (int row = 0; row < kRegionRows; ++row)
        for (int col = 0; col < kRegionColumns; ++col)
            for (int i = 0; i < cellH / 2; ++i)
                at(col * cellW + 8 + i, row * cellH + 8 + i) = 1;
    return p;
}

// One point at the middle of each cell.
std::vector<POINT> Seeds()
{
    std::vector<POINT> seeds;
    for (int row = 0; row < kRegionRows; ++row)
        for (int col = 0; col < kRegionColumns; ++col)
            if (static_cast<int>(seeds.size()) < kFills)
                seeds.push_back(POINT{(2 * col + 1) * kDrawingWidth / (2 * kRegionColumns),
                                      (2 * row + 1) * kDrawingHeight / (2 * kRegionRows)});
    return seeds;
}

COLORREF SeedColour(int i) { return RGB(40 + i, 255 - i, (i * 37) & 0xFF); }

struct Artwork {
    Bytes shape = ToBmp(Shape(512)), keyboard = ToBmp(Keyboard()), staff = ToBmp(Staff()),
          scene = ToBmp(Scene()), drawing = ToBmp(Drawing());
    std::vector<ResourceBlob> blobs{{kShape, shape.data(), shape.size()},
                                    {kKeyboard, keyboard.data(), keyboard.size()},
                                    {kStaff, staff.data(), staff.size()},
                                    {kScene, scene.data(), scene.size()},
                                    {kDrawing, drawing.data(), drawing.size()}};
    Artwork() { RegisterBitmapResources(blobs); }
};

// Puts the pictures made here in place of the program's own.
const Artwork& Art()
{
    static Artwork art;
    RegisterBitmapResources(art.blobs);
    return art;
}

// A memory context with a 32-bit bitmap of its own.
struct Canvas {
    CBitmap bitmap;
    CDC dc;
    CBitmap* previous;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, w, h);
        previous = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(previous); }
};

// The same 8-bit picture as Qt images.
QImage IndexedImage(const Picture8& p)
{
    QImage image(p.width, p.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const RGBQUAD& q : p.colors)
        table.append(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
    image.setColorTable(table);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(image.scanLine(y), &p.indices[static_cast<std::size_t>(y) * p.width], p.width);
    return image;
}
// With pure black transparent, premultiplied as QPainter draws it fastest.
QImage MaskedImage(const Picture8& p, int w, int h)
{
    QImage image = IndexedImage(p).scaled(w, h).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                line[x] = 0;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage SceneImage(int w, int h)
{
    QImage scene(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            scene.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 60));
    return scene;
}

// ---- LoadScaled -------------------------------------------------------------------------------

void BM_LoadScaled_Ours(benchmark::State& state)
{
    Art();
    SetScreenMetricsForTest(1920, 1080);
    Canvas window(8, 8);
    CPaletteImage image;
    for (auto _ : state) {
        image.LoadScaled(kShape, &window.dc);
        benchmark::DoNotOptimize(image.m_width);
    }
    SetScreenMetricsForTest(0, 0);
}
BENCHMARK(BM_LoadScaled_Ours)->Unit(benchmark::kMicrosecond);

void BM_LoadScaled_QImage(benchmark::State& state)
{
    const Picture8 shape = Shape(512);
    for (auto _ : state) {
        QImage source = IndexedImage(shape);
        QImage scaled = source.scaled(960, 960, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage mask = scaled.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor);
        benchmark::DoNotOptimize(mask.bits());
    }
}
BENCHMARK(BM_LoadScaled_QImage)->Unit(benchmark::kMicrosecond);

// ---- DrawMasked -------------------------------------------------------------------------------
// The shape is drawn over and over, as every repaint draws it: from the second draw on, ours
// copies from the picture's full-colour copy.

void BM_DrawMasked_Ours(benchmark::State& state)
{
    Art();
    SetScreenMetricsForTest(1920, 1080);
    Canvas scene(1920, 1080);
    CPaletteImage shape;
    shape.LoadScaled(kShape, &scene.dc);
    for (auto _ : state)
        shape.DrawMasked(&scene.dc, 480, 60);
    SetScreenMetricsForTest(0, 0);
}
BENCHMARK(BM_DrawMasked_Ours)->Unit(benchmark::kMicrosecond);

void BM_DrawMasked_QPainter(benchmark::State& state)
{
    QImage scene = SceneImage(1920, 1080);
    const QImage shape = MaskedImage(Shape(512), 960, 960);
    for (auto _ : state) {
        QPainter painter(&scene);
        painter.drawImage(480, 60, shape);
    }
}
BENCHMARK(BM_DrawMasked_QPainter)->Unit(benchmark::kMicrosecond);

// ---- A whole frame ----------------------------------------------------------------------------

// Client width, height, and whether the frame is presented (1) or only composed (0).
void FrameSizes(benchmark::internal::Benchmark* b)
{
    for (int present : {1, 0}) {
        b->Args({1024, 768, present});
        b->Args({1920, 1080, present});
    }
}

// Qt copies an image onto another row by row, and a row copy is several times slower when its
// target lies a little past its source modulo 4 KB (each load waits on the store before it): which
// side met that depended on where the heap happened to put the buffers, so the same build gave
// the peer 1.0 ms in one run and 3.6 ms in the next. Each side's copies therefore go between
// buffers placed 2 KB apart modulo 4 KB, the same for both and far from that case.
// Pixels of width x height in storage, starting 2 KB past other modulo 4 KB.
std::uint32_t* PlacedBeside(std::vector<std::uint32_t>& storage, const void* other, int width,
                            int height)
{
    constexpr std::uintptr_t kPage = 4096, kApart = 2048;
    storage.assign(static_cast<std::size_t>(width) * height + kPage / 4, 0);
    const auto start = reinterpret_cast<std::uintptr_t>(storage.data());
    const auto distance = (start - reinterpret_cast<std::uintptr_t>(other)) % kPage;
    return storage.data() + ((kApart - distance + kPage) % kPage) / 4;
}

QImage PlacedImage(std::vector<std::uint32_t>& storage, const void* other, int width, int height)
{
    return QImage(reinterpret_cast<uchar*>(PlacedBeside(storage, other, width, height)), width,
                  height, width * 4, QImage::Format_RGB32);
}

// Presenting is the same on both sides: the finished surface wrapped without a copy and painted
// onto the screen image, as the window's paint event does.
void Present(const Bitmap32View& surface, QImage& screen)
{
    const QImage wrapped(reinterpret_cast<const uchar*>(surface.bits), surface.width,
                         surface.height, surface.strideBytes, QImage::Format_RGB32);
    QPainter painter(&screen);
    painter.drawImage(0, 0, wrapped);
}

// The frame as the view makes it: composed off-screen, copied to the window's surface in one
// transfer, then presented. present = 0 measures the composition alone.
void BM_Frame_Ours(benchmark::State& state)
{
    Art();
    const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
    const bool present = state.range(2) != 0;
    SetScreenMetricsForTest(cw, ch);
    CBitmap surface;
    surface.CreateCompatibleBitmap(nullptr, cw, ch);
    CDC window;
    window.AttachSurface(surface, [] {});
    Canvas back(cw, ch);
    CSurfaceBitmap background;
    background.LoadStretched(&window, kScene, cw, ch);
    CPaletteImage shape, keyboard, staff;
    shape.LoadScaled(kShape, &window);
    keyboard.LoadScaled(kKeyboard, &window);
    staff.LoadScaled(kStaff, &window);
    std::vector<std::uint32_t> screenPixels;
    QImage screen = PlacedImage(screenPixels, GetBitmapPixels(surface).bits, cw, ch);
    for (auto _ : state) {
        background.Draw(&back.dc, 0, 0);
        shape.DrawMasked(&back.dc, (cw - shape.m_width) / 2,
                         (ch - keyboard.m_height - shape.m_height) / 2);
        keyboard.DrawMasked(&back.dc, (cw - keyboard.m_width) / 2, ch - keyboard.m_height - 16);
        staff.DrawMasked(&back.dc, cw - staff.m_width - 16, ch - staff.m_height - 16);
        if (present) {
            window.BitBlt(0, 0, cw, ch, &back.dc, 0, 0, SRCCOPY);
            Present(GetBitmapPixels(surface), screen);
        }
    }
    SetScreenMetricsForTest(0, 0);
}
BENCHMARK(BM_Frame_Ours)->Apply(FrameSizes)->Unit(benchmark::kMicrosecond);

// The same frame the way a QPainter program makes it: composed in an image that is then
// presented.
void BM_Frame_QPainter(benchmark::State& state)
{
    const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
    const bool present = state.range(2) != 0;
    auto scaled = [cw](int side) { return static_cast<int>((side * cw / 1024) & 0xFFFFFFF4); };
    const QImage scene = IndexedImage(Scene())
                             .convertToFormat(QImage::Format_RGB32)
                             .scaled(cw, ch, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shape = MaskedImage(Shape(512), scaled(512), 512 * cw / 1024);
    const QImage keyboard = MaskedImage(Keyboard(), scaled(156), 131 * cw / 1024);
    const QImage staff = MaskedImage(Staff(), scaled(276), 128 * cw / 1024);
    // The frame is composed in memory allocated as ours is, so that where the buffers happen to
    // lie (copies between addresses a multiple of 4 KB apart are slow) favours neither side.
    std::vector<std::uint32_t> backPixels(static_cast<std::size_t>(cw) * ch);
    QImage back(reinterpret_cast<uchar*>(backPixels.data()), cw, ch, cw * 4, QImage::Format_RGB32);
    std::vector<std::uint32_t> backgroundPixels, screenPixels;
    QImage background = PlacedImage(backgroundPixels, backPixels.data(), cw, ch);
    for (int y = 0; y < ch; ++y)
        std::memcpy(background.scanLine(y), scene.constScanLine(y),
                    static_cast<std::size_t>(cw) * 4);
    QImage screen = PlacedImage(screenPixels, backPixels.data(), cw, ch);
    for (auto _ : state) {
        {
            QPainter painter(&back);
            painter.drawImage(0, 0, background);
            painter.drawImage((cw - shape.width()) / 2,
                              (ch - keyboard.height() - shape.height()) / 2, shape);
            painter.drawImage((cw - keyboard.width()) / 2, ch - keyboard.height() - 16, keyboard);
            painter.drawImage(cw - staff.width() - 16, ch - staff.height() - 16, staff);
        }
        if (present)
            Present(Bitmap32View{backPixels.data(), cw, ch, cw * 4}, screen);
    }
}
BENCHMARK(BM_Frame_QPainter)->Apply(FrameSizes)->Unit(benchmark::kMicrosecond);

// ---- A shape drawn onto the window -----------------------------------------------------------
// The shape drawn through its mask straight onto the window's surface, every drawing call
// presented at once as a window presents it: the rectangle the call reports as changed
// (changedOnly = 1), beside the whole window after each call (0).

void ShapeOntoWindowSizes(benchmark::internal::Benchmark* b)
{
    for (int changedOnly : {1, 0}) {
        b->Args({1024, 768, changedOnly});
        b->Args({1920, 1080, changedOnly});
    }
}

void PresentArea(const Bitmap32View& surface, const RECT& area, QImage& screen)
{
    const QImage wrapped(reinterpret_cast<const uchar*>(surface.bits), surface.width,
                         surface.height, surface.strideBytes, QImage::Format_RGB32);
    const QRect changed(area.left, area.top, area.right - area.left, area.bottom - area.top);
    QPainter painter(&screen);
    painter.drawImage(changed.topLeft(), wrapped, changed);
}

void BM_ShapeOntoWindow(benchmark::State& state)
{
    Art();
    const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
    const bool changedOnly = state.range(2) != 0;
    SetScreenMetricsForTest(cw, ch);
    CBitmap surface;
    surface.CreateCompatibleBitmap(nullptr, cw, ch);
    const Bitmap32View pixels = GetBitmapPixels(surface);
    QImage screen(cw, ch, QImage::Format_RGB32);
    const RECT whole{0, 0, cw, ch};
    CDC window;
    window.AttachSurface(surface, [&](const RECT& changed) {
        PresentArea(pixels, changedOnly ? changed : whole, screen);
    });
    window.FillSolidRect(0, 0, cw, ch, RGB(20, 40, 90));
    CPaletteImage shape;
    shape.LoadScaled(kShape, &window);
    for (auto _ : state)
        shape.DrawMasked(&window, (cw - shape.m_width) / 2, ch / 8);
    SetScreenMetricsForTest(0, 0);
}
BENCHMARK(BM_ShapeOntoWindow)->Apply(ShapeOntoWindowSizes)->Unit(benchmark::kMicrosecond);

// ---- Halftone stretch -------------------------------------------------------------------------

void BM_Halftone_Ours(benchmark::State& state)
{
    Art();
    CBitmap source;
    source.LoadBitmap(kScene);
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(nullptr);
    CBitmap* old = sourceDC.SelectObject(&source);
    Canvas target(1920, 1080);
    target.dc.SetStretchBltMode(HALFTONE);
    for (auto _ : state)
        target.dc.StretchBlt(0, 0, 1920, 1080, &sourceDC, 0, 0, 1024, 768, SRCCOPY);
    sourceDC.SelectObject(old);
}
BENCHMARK(BM_Halftone_Ours)->Unit(benchmark::kMillisecond);

void BM_Halftone_QImageSmooth(benchmark::State& state)
{
    const QImage source = IndexedImage(Scene()).convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        QImage scaled = source.scaled(1920, 1080, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.bits());
    }
}
BENCHMARK(BM_Halftone_QImageSmooth)->Unit(benchmark::kMillisecond);

// ---- Nearest stretch: the drawing at its size on a 1920-pixel screen, as each repaint does ----

constexpr int kStretchedWidth = kDrawingWidth * 1920 / 1024;
constexpr int kStretchedHeight = kDrawingHeight * 1920 / 1024;

void BM_NearestStretch_Ours(benchmark::State& state)
{
    Canvas source(kDrawingWidth, kDrawingHeight);
    for (int y = 0; y < kDrawingHeight; ++y)
        for (int x = 0; x < kDrawingWidth; ++x)
            source.dc.SetPixel(x, y, RGB(x % 256, y % 256, (x ^ y) % 256));
    Canvas target(1920, 1080);
    for (auto _ : state)
        target.dc.StretchBlt(187, 20, kStretchedWidth, kStretchedHeight, &source.dc, 0, 0,
                             kDrawingWidth, kDrawingHeight, SRCCOPY);
}
BENCHMARK(BM_NearestStretch_Ours)->Unit(benchmark::kMicrosecond);

// QPainter drawing the image scaled into a target rectangle without smoothing.
void BM_NearestStretch_QPainter(benchmark::State& state)
{
    QImage source(kDrawingWidth, kDrawingHeight, QImage::Format_RGB32);
    for (int y = 0; y < kDrawingHeight; ++y)
        for (int x = 0; x < kDrawingWidth; ++x)
            source.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    QImage target(1920, 1080, QImage::Format_RGB32);
    target.fill(Qt::black);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRect(187, 20, kStretchedWidth, kStretchedHeight), source);
    }
}
BENCHMARK(BM_NearestStretch_QPainter)->Unit(benchmark::kMicrosecond);

// ---- Region fills -----------------------------------------------------------------------------

void BM_Fills_Ours(benchmark::State& state)
{
    Art();
    Canvas window(8, 8);
    CSurfaceBitmap drawing;
    const std::vector<POINT> seeds = Seeds();
    for (auto _ : state) {
        state.PauseTiming();
        drawing.m_resourceId = 0;
        drawing.LoadNative(&window.dc, kDrawing);  // the unfilled drawing again
        state.ResumeTiming();
        for (int i = 0; i < kFills; ++i)
            drawing.FloodFillAt(seeds[i], SeedColour(i));
    }
}
BENCHMARK(BM_Fills_Ours)->Unit(benchmark::kMillisecond);

#ifdef KELUMI_HAVE_OPENCV
cv::Mat DrawingMat()
{
    const Picture8 drawing = Drawing();
    cv::Mat original(kDrawingHeight, kDrawingWidth, CV_8UC3);
    for (int y = 0; y < kDrawingHeight; ++y)
        for (int x = 0; x < kDrawingWidth; ++x) {
            const RGBQUAD& q =
                drawing.colors[drawing.indices[static_cast<std::size_t>(y) * kDrawingWidth + x]];
            original.at<cv::Vec3b>(y, x) = cv::Vec3b(q.rgbBlue, q.rgbGreen, q.rgbRed);
        }
    return original;
}

// The barrier: white pixels, in a mask one pixel larger on every side as OpenCV wants.
cv::Mat WhiteBarrier(const cv::Mat& image)
{
    cv::Mat mask = cv::Mat::zeros(image.rows + 2, image.cols + 2, CV_8UC1);
    cv::Mat white;
    cv::inRange(image, cv::Scalar(255, 255, 255), cv::Scalar(255, 255, 255), white);
    white.copyTo(mask(cv::Rect(1, 1, image.cols, image.rows)));
    return mask;
}

// One fill of the region around the seed, four-connected and of one exact colour, as ours fills.
void OpenCvFill(cv::Mat& image, cv::Mat& mask, POINT seed, COLORREF c)
{
    cv::floodFill(image, mask, cv::Point(seed.x, seed.y),
                  cv::Scalar(GetBValue(c), GetGValue(c), GetRValue(c)), nullptr,
                  cv::Scalar(255, 255, 255), cv::Scalar(255, 255, 255), 4);
}

void OpenCvFills(cv::Mat& image, cv::Mat& mask, const std::vector<POINT>& seeds)
{
    for (int i = 0; i < kFills; ++i)
        OpenCvFill(image, mask, seeds[i], SeedColour(i));
}

// Times fill(image, mask) on a fresh copy of the original each time, with its barrier made anew
// outside the timing: OpenCV's mask keeps every fill, so neither can be reused.
template <class Fill>
void TimeOpenCvFills(benchmark::State& state, const cv::Mat& original, Fill fill)
{
    cv::Mat image, mask;
    for (auto _ : state) {
        state.PauseTiming();
        original.copyTo(image);
        mask = WhiteBarrier(image);
        state.ResumeTiming();
        fill(image, mask);
    }
}

void BM_Fills_OpenCV(benchmark::State& state)
{
    const std::vector<POINT> seeds = Seeds();
    TimeOpenCvFills(state, DrawingMat(),
                    [&](cv::Mat& image, cv::Mat& mask) { OpenCvFills(image, mask, seeds); });
}
BENCHMARK(BM_Fills_OpenCV)->Unit(benchmark::kMillisecond);

// Both sides must paint the same pixels, or the comparison means nothing.
bool FillsAgree()
{
    Art();
    Canvas window(8, 8);
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    const std::vector<POINT> seeds = Seeds();
    for (int i = 0; i < kFills; ++i)
        drawing.FloodFillAt(seeds[i], SeedColour(i));
    Canvas copy(kDrawingWidth, kDrawingHeight);
    drawing.Draw(&copy.dc, 0, 0);
    cv::Mat image = DrawingMat();
    cv::Mat mask = WhiteBarrier(image);
    OpenCvFills(image, mask, seeds);
    long long painted = 0;
    for (int y = 0; y < kDrawingHeight; ++y)
        for (int x = 0; x < kDrawingWidth; ++x) {
            const cv::Vec3b v = image.at<cv::Vec3b>(y, x);
            const COLORREF ours = copy.dc.GetPixel(x, y);
            if (ours != RGB(v[2], v[1], v[0]))
                return false;
            painted +=
                ours != RGB(0, 0, 0) && ours != RGB(255, 255, 255) && ours != RGB(128, 128, 128);
        }
    return painted > kDrawingWidth * kDrawingHeight / 2;
}
#endif

// ---- The fills of "Spring", the program's own drawing and painting ---------------------------

constexpr int kSpring = 184;

struct SpringFill {
    std::vector<POINT> points;
    std::vector<COLORREF> colours;
};

SpringFill SpringPainting()
{
    static const COLORREF noteColours[12] = {0x00404040, 0x00004080, 0x00800000, 0x00800050,
                                             0x00808040, 0x00008000, 0x0000D080, 0x000000FF,
                                             0x008080FF, 0x000080FF, 0x0080FFFF, 0x00FFFFFF};
    SpringFill fill;
    const PaintingRecord& record = BuiltInPaintings[0];
    for (int i = 0; i < record.count; ++i) {
        fill.points.push_back(record.points[i]);
        fill.colours.push_back(noteColours[record.notes[i] % 12]);
    }
    return fill;
}

bool HaveSpring()
{
    RegisterBitmapResources(EmbeddedBitmaps());
    CBitmap probe;
    return probe.LoadBitmap(kSpring) && BuiltInPaintings[0].count > 0;
}

void BM_SpringFills_Ours(benchmark::State& state)
{
    if (!HaveSpring()) {
        state.SkipWithError("the program's artwork is not built in");
        return;
    }
    const SpringFill painting = SpringPainting();
    Canvas window(8, 8);
    CSurfaceBitmap drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.m_resourceId = 0;
        drawing.LoadNative(&window.dc, kSpring);
        state.ResumeTiming();
        for (std::size_t i = 0; i < painting.points.size(); ++i)
            drawing.FloodFillAt(painting.points[i], painting.colours[i]);
    }
    state.counters["fills"] = static_cast<double>(painting.points.size());
}
BENCHMARK(BM_SpringFills_Ours)->Unit(benchmark::kMillisecond);

#ifdef KELUMI_HAVE_OPENCV
cv::Mat SpringMat()
{
    CBitmap bitmap;
    bitmap.LoadBitmap(kSpring);
    const Bitmap32View view = GetBitmapPixels(bitmap);
    cv::Mat image(view.height, view.width, CV_8UC3);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const std::uint32_t p = view.bits[static_cast<std::size_t>(y) * view.width + x];
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
        }
    return image;
}

void OpenCvSpringFills(cv::Mat& image, cv::Mat& mask, const SpringFill& painting)
{
    for (std::size_t i = 0; i < painting.points.size(); ++i)
        OpenCvFill(image, mask, painting.points[i], painting.colours[i]);
}

void BM_SpringFills_OpenCV(benchmark::State& state)
{
    if (!HaveSpring()) {
        state.SkipWithError("the program's artwork is not built in");
        return;
    }
    const SpringFill painting = SpringPainting();
    TimeOpenCvFills(state, SpringMat(), [&](cv::Mat& image, cv::Mat& mask) {
        OpenCvSpringFills(image, mask, painting);
    });
}
BENCHMARK(BM_SpringFills_OpenCV)->Unit(benchmark::kMillisecond);

// OpenCV's mask remembers every fill, so it cannot refill a region; the built-in painting fills
// each region once, and both sides must then paint the same pixels.
bool SpringFillsAgree()
{
    if (!HaveSpring())
        return true;
    SpringFill painting = SpringPainting();
    Canvas window(8, 8);
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kSpring);
    for (std::size_t i = 0; i < painting.points.size(); ++i)
        drawing.FloodFillAt(painting.points[i], painting.colours[i]);
    Canvas copy(drawing.m_width, drawing.m_height);
    drawing.Draw(&copy.dc, 0, 0);
    cv::Mat image = SpringMat();
    cv::Mat mask = WhiteBarrier(image);
    OpenCvSpringFills(image, mask, painting);
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x) {
            const cv::Vec3b v = image.at<cv::Vec3b>(y, x);
            if (copy.dc.GetPixel(x, y) != RGB(v[2], v[1], v[0]))
                return false;
        }
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
#ifdef KELUMI_HAVE_OPENCV
    if (!FillsAgree() || !SpringFillsAgree()) {
        std::fprintf(stderr, "the fills of both sides differ; the comparison would be void\n");
        return 1;
    }
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
