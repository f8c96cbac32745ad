#pragma once
// The whole graphics layer in one include.
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ScreenMetrics.h"
