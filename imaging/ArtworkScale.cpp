/*
 * Turns the current screen size into the artwork's scale.
 */
#include "imaging/ArtworkScale.h"

#include "platform/gdi/Gdi.h"

ArtworkScale CurrentArtworkScale()
{
    // A size of zero gives scale 1.
    return ArtworkScaleFor(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}
