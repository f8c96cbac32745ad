// Contexts and objects: selection hands back what it replaced, objects outlive their deletion
// while selected, the window surface reports its changes, the printer page has its size, and
// section colour tables read and write within their own length.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"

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
