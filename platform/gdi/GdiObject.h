#pragma once
// Owning wrappers of graphics objects. A wrapper owns the handle it created or was given with
// Attach and deletes it on destruction; Detach hands the handle back without deleting it. A bitmap
// deleted while a device context still holds it stays alive until that context lets it go, so a
// context never draws into freed memory.
#include "platform/gdi/GdiTypes.h"

class CDC;

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject);  // FALSE when this wrapper already holds an object
    HGDIOBJ Detach();
    BOOL DeleteObject();  // deletes the held object; FALSE when there is none

    HGDIOBJ m_hObject = nullptr;
};

class CBitmap : public CGdiObject {
public:
    // A 32-bit bitmap compatible with the screen, cleared to black. Every device context of this
    // program draws in 32 bits, so the reference context only matters for being there at all.
    BOOL CreateCompatibleBitmap(CDC* pDC, int width, int height);
    // A bitmap of 1 plane and 1 bit per pixel (other depths are refused). bits, when given, holds
    // rows top first, each padded to 16 bits, most significant bit leftmost.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // The bitmap resource with this id as a screen-compatible bitmap (4- and 8-bit BMPs). FALSE,
    // leaving the wrapper empty, when the id is missing or the resource cannot be read.
    BOOL LoadBitmap(UINT resourceId);
    int GetBitmap(BITMAP* pBitmap) const;

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

// Free-function forms, for handles not held by a wrapper.
BOOL DeleteObject(HGDIOBJ hObject);
HGDIOBJ GetStockObject(int stockObject);
