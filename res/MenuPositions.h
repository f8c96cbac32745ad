#pragma once
// Where the view finds the popups it fills while the program runs, by position as the menu bar
// lays them out (MenuTable.cpp): Tunes with its Play and Learn sub-menus, Picture with Show, Paint
// By Music and Paint By Color. Changing the order of the menu bar means changing these.

constexpr int kTunesMenuPosition = 2;
constexpr int kTunesPlayPosition = 0;
constexpr int kTunesLearnPosition = 1;

constexpr int kPictureMenuPosition = 4;
constexpr int kPictureShowPosition = 0;
constexpr int kPaintByMusicPosition = 1;
constexpr int kPaintByColorPosition = 2;
