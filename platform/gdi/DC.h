#pragma once
// CDC, a device context: the target of drawing. Three kinds exist.
//  - Memory contexts (CreateCompatibleDC) draw into whichever bitmap is selected into them; a new
//    one holds a 1 x 1 monochrome stand-in bitmap until a real one is selected.
//  - A window surface (AttachSurface) always draws into the window's 32-bit surface bitmap and
//    calls back after every operation that wrote to it with the bounds of what that operation may
//    have changed, so the window can present just that part.
//  - A printer page (CreatePrinterPage) draws into a 32-bit page bitmap of the printable size;
//    the framework hands the finished page to the printer.
// A context starts with a white background colour, black text colour, the BLACKONWHITE stretch
// mode (nearest pixel) and no brush. Selecting an object returns the one it replaced, so the
// caller can put it back.
#include <functional>
#include <memory>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

class CDC {
public:
    CDC();
    virtual ~CDC();  // deletes a context that this CDC created
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL CreateCompatibleDC(CDC* pDC);  // pDC may be nullptr (the screen)
    // changed receives the bounds (right and bottom exclusive, within the surface) of the pixels
    // each operation may have written; every pixel outside them is as it was before.
    BOOL AttachSurface(HBITMAP surface, std::function<void(const RECT& changed)> onChanged);
    // The same for a caller that only needs to know that something changed.
    BOOL AttachSurface(HBITMAP surface, std::function<void()> onChanged);
    BOOL CreatePrinterPage(int horzRes, int vertRes);
    HBITMAP GetPageBitmap() const;  // the page of a printer context, else nullptr
    BOOL DeleteDC();
    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }

    // Selection. The returned wrapper is the caller's own object when one was selected through a
    // wrapper, otherwise a temporary owned by this context that stays valid until the next
    // selection of the same kind. A window surface or printer page keeps its bitmap: selecting
    // another one there is refused (nullptr).
    CBitmap* SelectObject(CBitmap* pBitmap);
    CBrush* SelectObject(CBrush* pBrush);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CGdiObject* SelectStockObject(int stockObject);
    HBITMAP GetCurrentBitmap() const;

    COLORREF SetBkColor(COLORREF color);  // return the previous colour
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int SetStretchBltMode(int mode);  // returns the previous mode, 0 for an unknown mode
    int GetStretchBltMode() const;

    // Block transfers, clipped to both bitmaps. SRCCOPY, SRCAND and SRCPAINT. Between a colour and
    // a monochrome bitmap: a colour pixel equal to the source context's background colour becomes
    // 1, every other 0; a monochrome 0 takes the destination context's text colour, 1 its
    // background colour. An 8-bit section reads through its colour table.
    BOOL BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop);
    // A transfer through a monochrome mask, in one pass: where the mask is 1 the fore operation
    // of rop applies, where it is 0 the back one. Supported operations are SRCCOPY and DSTCOPY;
    // MAKEROP4(DSTCOPY, SRCCOPY) draws the source only where the mask is 0. The mask is read at
    // (xMask, yMask) and must cover the area; the transfer is clipped to all three bitmaps.
    BOOL MaskBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc,
                 CBitmap& maskBitmap, int xMask, int yMask, DWORD rop);
    // Stretched transfer in the destination's stretch mode: HALFTONE averages the source area
    // under each target pixel, every other mode takes the nearest source pixel.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);

    // Fills with the selected brush. Border mode paints every pixel 4-connected to (x, y) that is
    // not the border colour; surface mode every pixel of the start pixel's colour. FALSE, painting
    // nothing, when the start lies outside the bitmap, on the border colour (border mode), or no
    // solid brush is selected. painted, when given, receives the bounding box of the pixels
    // painted (right and bottom exclusive), or an empty rectangle when nothing was.
    BOOL FloodFill(int x, int y, COLORREF borderColor, RECT* painted = nullptr);
    BOOL ExtFloodFill(int x, int y, COLORREF color, UINT fillType, RECT* painted = nullptr);

    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FillSolidRect(const RECT& rect, COLORREF color);
    COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside the bitmap
    COLORREF SetPixel(int x, int y, COLORREF color);

    // The bounds (right and bottom exclusive) of every pixel that any context wrote into this
    // context's bitmap since MarkWritten was last called for the bitmap, empty when none was; the
    // whole bitmap before its first mark. A caller that keeps another bitmap equal to this one
    // brings it up to date by copying only that part. Writes through the pointer of
    // GetBitmapPixels are not seen; GetBitmapPixelsToOverwrite counts as writing every pixel.
    RECT WrittenSinceMark() const;
    void MarkWritten();

    int GetDeviceCaps(int index) const;
    BOOL IsPrinting() const;

    HDC m_hDC = nullptr;

private:
    struct Temporaries;
    std::unique_ptr<Temporaries> m_temporaries;
    bool m_ownsDC = false;
};
