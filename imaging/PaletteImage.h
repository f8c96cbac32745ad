#pragma once
// CPaletteImage: one 8-bit picture from the bitmap resources, resampled once at load by
// screen width / 1024 into an 8-bit section, with a transparency mask in which pure black
// (RGB 0,0,0) is transparent and every other colour, near-black included, opaque. Drawing is a
// fixed sequence of unscaled block transfers over whatever the destination already shows.
//
// A masked draw is one transfer of the section through the mask, which gives exactly the pixels
// of copying the scene out, clearing it with the mask, adding the picture and copying it back,
// without the three passes over the scene; only the opaque pixels are read. A fade-in of one
// step is that same draw. A fade-in of several, which changes the section's colour table between
// steps, composes in the work bitmap, made at the first such fade-in of each load.
//
// Owns the section, the mask, the work bitmap and three memory contexts. The
// contexts are made at the first load and reused by every later one; Clear keeps them. An empty
// image (after construction or Clear, or when a resource cannot be read) draws nothing.
#include "platform/gdi/Gdi.h"

class CPaletteImage {
public:
    CPaletteImage() = default;
    ~CPaletteImage();
    CPaletteImage(const CPaletteImage&) = delete;
    CPaletteImage& operator=(const CPaletteImage&) = delete;

    // Replaces the picture with bitmap resource resourceId, scaled for the current screen width.
    // pDC is the window's context, the reference for everything created.
    void LoadScaled(int resourceId, CDC* pDC);
    void Clear();
    virtual void CreateMask(CDC* pDC);
    // Draws with the top-left corner at (x, y) of pDC, pure black transparent.
    virtual void DrawMasked(CDC* pDC, int x, int y);
    // Draws steps times, the colour table raised towards full brightness, the last at full.
    void DrawFadeIn(CDC* pDC, int x, int y, int steps);
    // target[i] = source[i] x (step + 1) / steps for 256 entries; reserved bytes 0.
    static void ScaleColorTable(const RGBQUAD* source, RGBQUAD* target, int step, int steps);

    // The size on screen after scaling; meaningful only while the image is loaded.
    int m_width = 0;
    int m_height = 0;

protected:
    CBitmap m_mask;  // 1 where the picture is pure black
    CBitmap m_work;  // scratch surface for composing a fade-in of several steps
    HBITMAP m_dib = nullptr;
    CDC m_imageDC;
    CDC m_maskDC;
    CDC m_workDC;
};
