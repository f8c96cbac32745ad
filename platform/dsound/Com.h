#pragma once
// Per-process initialisation of the component runtime the sound device is made in. It is a
// counter: the first CoInitialize answers S_OK, every further one S_FALSE (already initialised),
// and each CoUninitialize takes one back.
#include "platform/core/Types.h"

HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// How many CoInitialize calls are not yet balanced (for tests).
int ComInitializeCount();
