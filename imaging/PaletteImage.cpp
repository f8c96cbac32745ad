#include "imaging/PaletteImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/ArtworkScale.h"
#include "imaging/PaletteResource.h"

namespace {

// Keeps the scaled width a multiple of 4, so that the section's rows follow each other without
// padding. It clears bit 3 as well, so a width of 121 becomes 112 rather than 120: the sizes
// pictures take on screen, and so the screen's layout, are those this mask gives.
constexpr std::uint32_t kScaledWidthMask = 0xFFFFFFF4u;

}  // namespace

CPaletteImage::~CPaletteImage()
{
    FreeShown();
    FreeKept();
}

void CPaletteImage::Clear() { PutAway(); }

void CPaletteImage::FreeShown()
{
    if (m_dib) {
        DeleteObject(m_dib);
        m_dib = nullptr;
    }
    m_resourceId = 0;
    m_mask.DeleteObject();
    m_work.DeleteObject();
    DropFullColorCopy();
}

void CPaletteImage::FreeKept()
{
    for (KeptPicture& kept : m_kept)
        FreePicture(kept);
    m_kept.clear();
}

void CPaletteImage::FreePicture(KeptPicture& kept)
{
    DeleteObject(kept.dib);
    DeleteObject(kept.mask);
    if (kept.full)
        DeleteObject(kept.full);
}

void CPaletteImage::ForgetKept(int resourceId)
{
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->resourceId == resourceId) {
            FreePicture(*it);
            m_kept.erase(it);
            return;
        }
    }
}

void CPaletteImage::KeepFor(ArtworkScale scale)
{
    if (scale == m_keptScale)
        return;
    FreeKept();
    m_keptScale = scale;
}

// The picture shown joins the kept ones with its section, mask and full-colour copy; the work
// bitmap, made only for fade-ins of several steps, goes.
void CPaletteImage::PutAway()
{
    if (!m_dib || !m_mask.m_hObject) {
        FreeShown();
        return;
    }
    ForgetKept(m_resourceId);
    KeptPicture kept{m_resourceId,
                     m_width,
                     m_height,
                     m_dib,
                     static_cast<HBITMAP>(m_mask.Detach()),
                     static_cast<HBITMAP>(m_full.Detach())};
    std::memcpy(kept.fullColors, m_fullColors, sizeof m_fullColors);
    kept.sectionDraws = m_sectionDraws;
    m_kept.push_back(kept);
    m_dib = nullptr;
    FreeShown();
}

void CPaletteImage::TakeKept(KeptPicture& kept)
{
    m_dib = kept.dib;
    m_mask.Attach(kept.mask);
    if (kept.full)
        m_full.Attach(kept.full);
    std::memcpy(m_fullColors, kept.fullColors, sizeof m_fullColors);
    m_sectionDraws = kept.sectionDraws;
    m_width = kept.width;
    m_height = kept.height;
    m_resourceId = kept.resourceId;
}

void CPaletteImage::DropFullColorCopy()
{
    m_full.DeleteObject();
    m_sectionDraws = 0;
}

// True when m_full holds the section's pixels in the colours of its current table, making the
// copy at the second draw from the section.
bool CPaletteImage::UpdateFullColorCopy(CDC* pDC)
{
    RGBQUAD table[256] = {};
    HGDIOBJ oldImage = m_imageDC.SelectObject(m_dib);
    GetDIBColorTable(m_imageDC.m_hDC, 0, 256, table);
    if (m_full.m_hObject && std::memcmp(table, m_fullColors, sizeof table) != 0)
        DropFullColorCopy();
    if (!m_full.m_hObject && ++m_sectionDraws >= 2 &&
        m_full.CreateCompatibleBitmap(pDC, m_width, m_height)) {
        CBitmap* oldWork = m_workDC.SelectObject(&m_full);
        m_workDC.BitBlt(0, 0, m_width, m_height, &m_imageDC, 0, 0, SRCCOPY);
        m_workDC.SelectObject(oldWork);
        std::memcpy(m_fullColors, table, sizeof table);
    }
    m_imageDC.SelectObject(oldImage);
    return m_full.m_hObject != nullptr;
}

void CPaletteImage::LoadScaled(int resourceId, CDC* pDC)
{
    // The screen is read at every load, so a picture fits the screen as it is now.
    LoadScaledAt(resourceId, pDC, CurrentArtworkScale());
}

void CPaletteImage::Show(int resourceId, CDC* pDC)
{
    const ArtworkScale scale = CurrentArtworkScale();
    if (m_dib && resourceId == m_resourceId && scale == m_keptScale)
        return;
    PutAway();
    KeepFor(scale);
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->resourceId != resourceId)
            continue;
        TakeKept(*it);
        m_kept.erase(it);
        return;
    }
    LoadScaledAt(resourceId, pDC, scale);
}

void CPaletteImage::LoadScaledAt(int resourceId, CDC* pDC, ArtworkScale scale)
{
    PutAway();
    KeepFor(scale);
    // Loaded afresh: a kept copy of the same picture would only duplicate it.
    ForgetKept(resourceId);
    PaletteResource source;
    if (!LockPaletteResource(resourceId, &source))
        return;
    const int w = source.header.biWidth;
    const int h = source.header.biHeight;
    int scaledWidth = w;
    int scaledHeight = h;
    if (!scale.IsOne()) {
        scaledWidth =
            static_cast<int>(static_cast<std::uint32_t>(scale.ToScreen(w)) & kScaledWidthMask);
        scaledHeight = scale.ToScreen(h);
    }
    if (scaledWidth <= 0 || scaledHeight <= 0)
        return;

    // The section is made from a copy of the resource's header and table with the new size.
    std::vector<std::uint8_t> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = source.header;
    info->bmiHeader.biWidth = scaledWidth;
    info->bmiHeader.biHeight = scaledHeight;
    info->bmiHeader.biSizeImage = 0;
    std::memcpy(info->bmiColors, source.colors, sizeof(RGBQUAD) * source.colorCount);
    void* bits = nullptr;
    m_dib = CreateDIBSection(pDC ? pDC->m_hDC : nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_dib)
        return;
    m_width = scaledWidth;
    m_height = scaledHeight;
    m_resourceId = resourceId;

    // Nearest source pixel, rows in stored order (bottom row first).
    auto* target = static_cast<std::uint8_t*>(bits);
    const int targetStride = (scaledWidth + 3) & ~3;
    std::vector<int> sourceColumn(scaledWidth);
    for (int x = 0; x < scaledWidth; ++x)
        sourceColumn[x] = static_cast<int>((static_cast<long long>(x) * w) / scaledWidth);
    int previousSourceRow = -1;
    for (int r = 0; r < scaledHeight; ++r) {
        const int sourceRow = static_cast<int>((static_cast<long long>(r) * h) / scaledHeight);
        const std::uint8_t* in =
            source.pixels + static_cast<std::size_t>(sourceRow) * source.stride;
        std::uint8_t* out = target + static_cast<std::size_t>(r) * targetStride;
        if (scaledWidth == w) {
            std::memcpy(out, in, w);
        } else if (r > 0 && sourceRow == previousSourceRow) {
            // Enlarged pictures repeat source rows: the row just made is the same.
            std::memcpy(out, out - targetStride, scaledWidth);
        } else {
            for (int x = 0; x < scaledWidth; ++x)
                out[x] = in[sourceColumn[x]];
        }
        previousSourceRow = sourceRow;
    }
    CreateMask(pDC);
}

void CPaletteImage::CreateMask(CDC* pDC)
{
    if (!m_dib)
        return;
    m_mask.DeleteObject();
    m_work.DeleteObject();
    if (!m_mask.CreateBitmap(m_width, m_height, 1, 1, nullptr)) {
        FreeShown();
        return;
    }
    if (!m_imageDC.m_hDC) {
        m_imageDC.CreateCompatibleDC(pDC);
        m_maskDC.CreateCompatibleDC(pDC);
        m_workDC.CreateCompatibleDC(pDC);
    }
    HGDIOBJ oldImage = m_imageDC.SelectObject(m_dib);
    CBitmap* oldMask = m_maskDC.SelectObject(&m_mask);
    // Colour to monochrome: pixels of the background colour, pure black, become 1.
    m_imageDC.SetBkColor(RGB(0, 0, 0));
    m_maskDC.BitBlt(0, 0, m_width, m_height, &m_imageDC, 0, 0, SRCCOPY);
    m_maskDC.SelectObject(oldMask);
    m_imageDC.SelectObject(oldImage);
}

void CPaletteImage::DrawMasked(CDC* pDC, int x, int y)
{
    DrawMaskedPart(pDC, x, y, 0, 0, m_width, m_height);
}

void CPaletteImage::DrawMaskedWithin(CDC* pDC, int x, int y, const RECT& clip)
{
    const int left = std::max<int>(x, clip.left);
    const int top = std::max<int>(y, clip.top);
    const int right = std::min<int>(x + m_width, clip.right);
    const int bottom = std::min<int>(y + m_height, clip.bottom);
    if (right <= left || bottom <= top)
        return;
    DrawMaskedPart(pDC, left, top, left - x, top - y, right - left, bottom - top);
}

// Draws the picture's pixels from (fromX, fromY), width x height of them, at (x, y) of pDC.
void CPaletteImage::DrawMaskedPart(CDC* pDC, int x, int y, int fromX, int fromY, int width,
                                   int height)
{
    if (!m_dib || !pDC)
        return;
    // Mask 1 (pure black in the picture) keeps the scene; mask 0 takes the picture.
    const DWORD rop = MAKEROP4(DSTCOPY, SRCCOPY);
    if (UpdateFullColorCopy(pDC)) {
        CBitmap* oldWork = m_workDC.SelectObject(&m_full);
        pDC->MaskBlt(x, y, width, height, &m_workDC, fromX, fromY, m_mask, fromX, fromY, rop);
        m_workDC.SelectObject(oldWork);
        return;
    }
    HGDIOBJ oldImage = m_imageDC.SelectObject(m_dib);
    pDC->MaskBlt(x, y, width, height, &m_imageDC, fromX, fromY, m_mask, fromX, fromY, rop);
    m_imageDC.SelectObject(oldImage);
}

void CPaletteImage::DrawFadeIn(CDC* pDC, int x, int y, int steps)
{
    if (!m_dib || !pDC || steps <= 0)
        return;
    if (steps == 1) {
        // One step at the factor 1 / 1 is the picture's own table: exactly the masked draw.
        HGDIOBJ oldImage = m_imageDC.SelectObject(m_dib);
        RGBQUAD table[256] = {};
        GetDIBColorTable(m_imageDC.m_hDC, 0, 256, table);
        ScaleColorTable(table, table, 0, 1);
        SetDIBColorTable(m_imageDC.m_hDC, 0, 256, table);
        m_imageDC.SelectObject(oldImage);
        DrawMasked(pDC, x, y);
        return;
    }
    // The work bitmap is needed only here, so a picture that never fades in over several steps
    // (every one the program shows) never pays for it.
    if (!m_work.m_hObject && !m_work.CreateCompatibleBitmap(pDC, m_width, m_height))
        return;
    HGDIOBJ oldImage = m_imageDC.SelectObject(m_dib);
    CBitmap* oldMask = m_maskDC.SelectObject(&m_mask);
    CBitmap* oldWork = m_workDC.SelectObject(&m_work);
    RGBQUAD source[256] = {};
    RGBQUAD target[256];
    GetDIBColorTable(m_imageDC.m_hDC, 0, 256, source);
    m_workDC.BitBlt(0, 0, m_width, m_height, pDC, x, y, SRCCOPY);
    for (int step = 0; step < steps; ++step) {
        ScaleColorTable(source, target, step, steps);
        SetDIBColorTable(m_imageDC.m_hDC, 0, 256, target);
        // The AND clears the opaque area each time, so every step shows the dimmed picture over
        // the scene without refreshing the work bitmap.
        m_workDC.BitBlt(0, 0, m_width, m_height, &m_maskDC, 0, 0, SRCAND);
        m_workDC.BitBlt(0, 0, m_width, m_height, &m_imageDC, 0, 0, SRCPAINT);
        pDC->BitBlt(x, y, m_width, m_height, &m_workDC, 0, 0, SRCCOPY);
    }
    // The last step used the factor steps / steps, which is the original table.
    m_workDC.SelectObject(oldWork);
    m_maskDC.SelectObject(oldMask);
    m_imageDC.SelectObject(oldImage);
}

void CPaletteImage::ScaleColorTable(const RGBQUAD* source, RGBQUAD* target, int step, int steps)
{
    if (steps <= 0)
        return;
    const int factor = step + 1;
    for (int i = 0; i < 256; ++i) {
        target[i].rgbRed = static_cast<BYTE>((factor * source[i].rgbRed) / steps);
        target[i].rgbGreen = static_cast<BYTE>((factor * source[i].rgbGreen) / steps);
        target[i].rgbBlue = static_cast<BYTE>((factor * source[i].rgbBlue) / steps);
        target[i].rgbReserved = 0;
    }
}
