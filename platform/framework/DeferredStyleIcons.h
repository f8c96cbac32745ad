#pragma once
// The style's icons for a bar's overflow button, read only when such a button is first drawn.
//
// Every menu bar makes its overflow button as it is made, and the style reads that button's
// icon from image files at once. Reading an image file makes the toolkit load and ask each of
// its image-format plugins in turn, which costs the start-up several milliseconds and the
// memory of every plugin, for a button that only shows when the menus do not fit in the window.
// InstallDeferredStyleIcons puts a style before the application's style that hands out such
// icons as stand-ins: each reads the very icon the application's style gives the first time it
// is drawn or measured, so a button that shows looks as it always did. Called once, after the
// QApplication is made and before the first window.
void InstallDeferredStyleIcons();

// Whether the application's style hands out the overflow buttons' icons as such stand-ins that
// have not been read yet (for the tests).
bool StyleIconsStillDeferred();
