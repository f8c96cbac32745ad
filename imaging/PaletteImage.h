#pragma once
// CPaletteImage: one 8-bit picture from the bitmap resources, resampled once at load by the
// artwork scale of the screen of that moment (imaging/ArtworkScale.h) into an 8-bit section,
// with a transparency mask in which pure black (RGB 0,0,0) is transparent and every other
// colour, near-black included, opaque. Drawing is a fixed sequence of unscaled block transfers
// over whatever the destination already shows.
//
// A masked draw is one transfer of the section through the mask, which gives exactly the pixels
// of copying the scene out, clearing it with the mask, adding the picture and copying it back,
// without the three passes over the scene; only the opaque pixels are read. A fade-in of one
// step is that same draw. A fade-in of several, which changes the section's colour table between
// steps, composes in the work bitmap, made at the first such fade-in of each load.
//
// Looking every pixel up in the colour table is most of a masked draw's time, so the second
// masked draw of a load makes a full-colour copy of the section and every later one copies from
// it. A picture drawn only once never pays for the copy, and loading stays one pass over 8-bit
// pixels. The copy holds the colours of the table it was made with; a draw under any other table
// (a fade-in leaves one behind only if it differs) drops it and reads the section again.
//
// One image shows the pictures of one place on screen in turn (the twelve shapes, or the
// keyboards), so it keeps every picture it has scaled, with its mask and its full-colour copy,
// for the artwork scale they were made at: Show brings a kept one back without scaling it, making
// its mask or looking its colours up again, and the pictures are made afresh only once the scale
// has changed. A kept picture costs two bytes a pixel (the section and the mask), and four more
// once it has been drawn twice (the full-colour copy); the work bitmap exists only for the
// picture shown.
//
// Owns the section, the mask, the work bitmap and the full-colour copy of the picture shown, the
// sections and masks of the pictures kept, and three memory contexts. The contexts are made at the
// first load and reused by every later one; Clear keeps them. An empty image (after construction
// or Clear, or when a resource cannot be read) draws nothing.
#include <vector>

#include "imaging/ArtworkScale.h"
#include "platform/gdi/Gdi.h"

class CPaletteImage {
public:
    CPaletteImage() = default;
    ~CPaletteImage();
    CPaletteImage(const CPaletteImage&) = delete;
    CPaletteImage& operator=(const CPaletteImage&) = delete;

    // Replaces the picture with bitmap resource resourceId, scaled for the screen as it is now.
    // pDC is the window's context, the reference for everything created. The picture replaced
    // is kept.
    void LoadScaled(int resourceId, CDC* pDC);
    // The same picture as LoadScaled gives, the kept one when there is one for the scale of now.
    void Show(int resourceId, CDC* pDC);
    // Shows nothing; the picture shown until now is kept.
    void Clear();
    virtual void CreateMask(CDC* pDC);
    // Draws with the top-left corner at (x, y) of pDC, pure black transparent.
    virtual void DrawMasked(CDC* pDC, int x, int y);
    // The pixels of that same draw that lie inside clip (in pDC's pixels), and no others.
    void DrawMaskedWithin(CDC* pDC, int x, int y, const RECT& clip);
    // Draws steps times, the colour table raised towards full brightness, the last at full.
    void DrawFadeIn(CDC* pDC, int x, int y, int steps);
    // target[i] = source[i] x (step + 1) / steps for 256 entries; reserved bytes 0.
    static void ScaleColorTable(const RGBQUAD* source, RGBQUAD* target, int step, int steps);

    // The size on screen after scaling; meaningful only while the image is loaded.
    int m_width = 0;
    int m_height = 0;
    // The resource shown; 0 while the image is empty.
    int m_resourceId = 0;

protected:
    // A picture scaled earlier and not shown now; it owns its bitmaps.
    struct KeptPicture {
        int resourceId = 0;
        int width = 0;
        int height = 0;
        HBITMAP dib = nullptr;
        HBITMAP mask = nullptr;
        HBITMAP full = nullptr;  // nullptr until its second draw
        RGBQUAD fullColors[256] = {};
        int sectionDraws = 0;
    };

    void LoadScaledAt(int resourceId, CDC* pDC, ArtworkScale scale);
    void DrawMaskedPart(CDC* pDC, int x, int y, int fromX, int fromY, int width, int height);
    bool UpdateFullColorCopy(CDC* pDC);
    void DropFullColorCopy();
    void PutAway();
    void FreeShown();
    void FreeKept();
    void ForgetKept(int resourceId);
    void TakeKept(KeptPicture& kept);
    static void FreePicture(KeptPicture& kept);
    // Begins keeping for scale, forgetting every picture made at another.
    void KeepFor(ArtworkScale scale);

    CBitmap m_mask;                  // 1 where the picture is pure black
    CBitmap m_work;                  // scratch surface for composing a fade-in of several steps
    CBitmap m_full;                  // the section in 32-bit colour, made at the second masked draw
    RGBQUAD m_fullColors[256] = {};  // the table m_full was made with
    int m_sectionDraws = 0;          // masked draws straight from the section of the picture shown
    HBITMAP m_dib = nullptr;
    std::vector<KeptPicture> m_kept;
    ArtworkScale m_keptScale;  // the scale of the picture shown and of every kept one
    CDC m_imageDC;
    CDC m_maskDC;
    CDC m_workDC;
};
