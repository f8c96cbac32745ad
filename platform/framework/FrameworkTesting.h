#pragma once
// For tests only: the Qt objects behind the framework's windows, menus and toolbars, so that a
// test can send them events and look at them as a person would. With this header a window's
// GetWidget() is a QWidget, a menu's GetWidget() and ActionAt() are its Qt menu and action, a
// toolbar's GetButton() is a QToolButton, and WndEvents turns a Qt event into the message it
// stands for. Nothing in the program includes it.
#include "platform/framework/BarButton.h"
#include "platform/framework/MenuWidgets.h"
#include "platform/framework/WndWidget.h"
