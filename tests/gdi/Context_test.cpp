// Contexts and objects: selection hands back what it replaced, objects outlive their deletion
// while selected, the window surface reports its changes, the printer page has its size, and
// section colour tables read and write within their own length.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/support/Canvas.h"

namespace {

TEST(ContextTest, SelectionReturnsThePreviousObjectSoItCanBePutBack)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP standIn = dc.GetCurrentBitmap();
    ASSERT_NE(standIn, nullptr);
    CBitmap a, b;
    a.CreateCompatibleBitmap(nullptr, 2, 2);
    b.CreateCompatibleBitmap(nullptr, 3, 3);
    CBitmap* first = dc.SelectObject(&a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<HBITMAP>(*first), standIn);
    EXPECT_EQ(dc.SelectObject(&b), &a);
    EXPECT_EQ(dc.GetCurrentBitmap(), static_cast<HBITMAP>(b));
    dc.SelectObject(first);
    EXPECT_EQ(dc.GetCurrentBitmap(), standIn);
}

TEST(ContextTest, ABitmapDeletedWhileSelectedStaysDrawableUntilReleased)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto bitmap = std::make_unique<CBitmap>();
    bitmap->CreateCompatibleBitmap(nullptr, 4, 4);
    CBitmap* old = dc.SelectObject(bitmap.get());
    bitmap.reset();  // the owner lets go while the context still holds it
    dc.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(1, 2, 3));
    // Putting the old selection back frees it; there is nothing to hand back.
    EXPECT_EQ(dc.SelectObject(old), nullptr);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));  // the 1 x 1 stand-in is back
}

TEST(ContextTest, WindowSurfaceReportsEveryOperationThatWroteToIt)
{
    CBitmap surface;
    surface.CreateCompatibleBitmap(nullptr, 8, 8);
    int changes = 0;
    CDC window;
    // The callback refers to the local counter, which is declared before the context and so
    // outlives it.
    ASSERT_TRUE(window.AttachSurface(surface, [&] { ++changes; }));
    CDC memory;
    memory.CreateCompatibleDC(&window);
    CBitmap other;
    other.CreateCompatibleBitmap(nullptr, 8, 8);
    CBitmap* old = memory.SelectObject(&other);
    // Being made compatible with the window does not tie this context to the surface: it draws
    // into its own bitmap, and the count stays at 0.
    memory.FillSolidRect(0, 0, 8, 8, RGB(9, 9, 9));
    EXPECT_EQ(changes, 0);

    window.BitBlt(0, 0, 8, 8, &memory, 0, 0, SRCCOPY);
    EXPECT_EQ(changes, 1);
    // Index 63 is the last pixel, 7 * 8 + 7, so the whole copy had arrived.
    EXPECT_EQ(GetBitmapPixels(surface).bits[63], 0xFF090909u);
    // Reading the window as a source changes nothing on it.
    memory.BitBlt(0, 0, 8, 8, &window, 0, 0, SRCCOPY);
    EXPECT_EQ(changes, 1);
    // The surface cannot be swapped for another bitmap.
    EXPECT_EQ(window.SelectObject(&other), nullptr);
    EXPECT_EQ(window.GetCurrentBitmap(), static_cast<HBITMAP>(surface));
    memory.SelectObject(old);
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What a window's copy of a frame relies on: every write through any context into a bitmap is
// inside the bounds its mark reports, the bounds grow over several writes, and they are the whole
// bitmap until its first mark or once its pixels were handed out to be overwritten.
TEST(ContextTest, TheMarkOfABitmapBoundsEveryWriteSinceIt)
{
    CBitmap target;
    target.CreateCompatibleBitmap(nullptr, 16, 12);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&target);
    EXPECT_TRUE(SameRect(dc.WrittenSinceMark(), RECT{0, 0, 16, 12}));  // never marked

    Canvas source(8, 8, RGB(200, 10, 10));
    CDC& sourceDC = source.dc;
    CBitmap mask;
    mask.CreateBitmap(8, 8, 1, 1, nullptr);  // all 0: the source lands everywhere
    CBrush brush;
    brush.CreateSolidBrush(RGB(1, 2, 3));

    struct Case {
        const char* what;
        void (*write)(CDC& dc, CDC& source, CBitmap& mask);
        RECT bounds;
    };
    const Case cases[] = {
        {"a fill", [](CDC& d, CDC&, CBitmap&) { d.FillSolidRect(2, 3, 4, 5, RGB(7, 7, 7)); },
         RECT{2, 3, 6, 8}},
        {"a copy clipped at the edge",
         [](CDC& d, CDC& s, CBitmap&) { d.BitBlt(12, 9, 8, 8, &s, 0, 0, SRCCOPY); },
         RECT{12, 9, 16, 12}},
        {"a masked copy",
         [](CDC& d, CDC& s, CBitmap& m) {
             d.MaskBlt(1, 1, 3, 2, &s, 0, 0, m, 0, 0, MAKEROP4(DSTCOPY, SRCCOPY));
         },
         RECT{1, 1, 4, 3}},
        {"a stretch",
         [](CDC& d, CDC& s, CBitmap&) { d.StretchBlt(4, 0, 6, 3, &s, 0, 0, 2, 2, SRCCOPY); },
         RECT{4, 0, 10, 3}},
        {"a pixel", [](CDC& d, CDC&, CBitmap&) { d.SetPixel(15, 0, RGB(5, 5, 5)); },
         RECT{15, 0, 16, 1}},
        {"nothing at all (a copy wholly outside)",
         [](CDC& d, CDC& s, CBitmap&) { d.BitBlt(40, 40, 8, 8, &s, 0, 0, SRCCOPY); }, RECT{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dc.MarkWritten();
        EXPECT_TRUE(SameRect(dc.WrittenSinceMark(), RECT{}));
        c.write(dc, sourceDC, mask);
        EXPECT_TRUE(SameRect(dc.WrittenSinceMark(), c.bounds));
    }

    // A fill of the whole region painted, seen through another context of the same bitmap.
    dc.MarkWritten();
    dc.FillSolidRect(0, 0, 16, 12, RGB(255, 255, 255));
    dc.FillSolidRect(3, 4, 2, 2, RGB(0, 0, 0));
    dc.MarkWritten();
    dc.SelectObject(&brush);
    dc.FloodFill(3, 4, RGB(255, 255, 255));
    dc.SelectStockObject(NULL_BRUSH);
    dc.SelectObject(old);
    CDC other;
    other.CreateCompatibleDC(nullptr);
    CBitmap* otherOld = other.SelectObject(&target);
    EXPECT_TRUE(SameRect(other.WrittenSinceMark(), RECT{3, 4, 5, 6}));

    // Writes gather into one bounding box.
    other.MarkWritten();
    other.FillSolidRect(1, 1, 1, 1, RGB(9, 9, 9));
    other.FillSolidRect(10, 8, 2, 1, RGB(9, 9, 9));
    EXPECT_TRUE(SameRect(other.WrittenSinceMark(), RECT{1, 1, 12, 9}));

    // Pixels handed out to be overwritten could be anything afterwards.
    other.MarkWritten();
    GetBitmapPixelsToOverwrite(target);
    EXPECT_TRUE(SameRect(other.WrittenSinceMark(), RECT{0, 0, 16, 12}));
    other.SelectObject(otherOld);
}

TEST(ContextTest, PrinterPageHasThePrintableSizeAndStartsBlank)
{
    CDC printer;
    ASSERT_TRUE(printer.CreatePrinterPage(60, 40));
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 60);
    EXPECT_EQ(printer.GetDeviceCaps(VERTRES), 40);
    Bitmap32View page = GetBitmapPixels(printer.GetPageBitmap());
    ASSERT_EQ(page.width, 60);
    ASSERT_EQ(page.height, 40);
    // The very last pixel, index 2399, is already white, although nothing has been drawn on the
    // page.
    EXPECT_EQ(page.bits[60 * 40 - 1], 0xFFFFFFFFu);

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    EXPECT_FALSE(memory.IsPrinting());
    EXPECT_EQ(memory.GetPageBitmap(), nullptr);
}

TEST(ContextTest, SectionColourTablesStayWithinTheirOwnEntries)
{
    std::vector<unsigned char> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = 4;
    info->bmiHeader.biHeight = 1;
    info->bmiHeader.biBitCount = 8;
    // Three entries are declared, so valid indices run from 0 to 2 whatever count a caller asks
    // for.
    info->bmiHeader.biClrUsed = 3;
    info->bmiColors[2] = RGBQUAD{3, 2, 1, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc.SelectObject(section);

    RGBQUAD table[256] = {};
    // The request for 256 is cut to the three entries that exist, and the return value tells how
    // many were copied.
    EXPECT_EQ(GetDIBColorTable(dc.m_hDC, 0, 256, table), 3u);
    EXPECT_EQ(table[2].rgbBlue, 3);
    RGBQUAD written[256];
    for (auto& q : written)
        q = RGBQUAD{7, 7, 7, 0};
    // Starting at 1 leaves room for two entries, so only 1 and 2 are overwritten although 256 are
    // offered.
    EXPECT_EQ(SetDIBColorTable(dc.m_hDC, 1, 256, written), 2u);
    EXPECT_EQ(GetDIBColorTable(dc.m_hDC, 2, 1, table), 1u);
    // The entry read from index 2 lands at the start of the caller's array, so slot 0 now holds
    // the value just written.
    EXPECT_EQ(table[0].rgbBlue, 7);
    EXPECT_EQ(GetDIBColorTable(dc.m_hDC, 3, 1, table), 0u);
    dc.SelectObject(old);
    EXPECT_EQ(GetDIBColorTable(dc.m_hDC, 0, 1, table), 0u);  // no section selected now
    DeleteObject(section);
}

TEST(ContextTest, SectionsOfOtherDepthsOrLayoutsAreRefused)
{
    struct Case {
        WORD bits;
        LONG height;
        DWORD compression;
    };
    // Each case differs in one respect from the form accepted above, which is 8 bits, positive
    // height and BI_RGB: the depth in the first and last, a top-down height in the second, the
    // compression in the third.
    for (const Case& c :
         {Case{24, 4, BI_RGB}, Case{8, -4, BI_RGB}, Case{8, 4, 1}, Case{4, 4, BI_RGB}}) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 4;
        info.bmiHeader.biHeight = c.height;
        info.bmiHeader.biBitCount = c.bits;
        info.bmiHeader.biCompression = c.compression;
        // Starts as a non-null value that is never dereferenced, so the check below proves that a
        // refusal clears the pointer.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
}

}  // namespace
