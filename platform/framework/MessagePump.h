#pragma once
// Framework-internal: how events from Qt's event loop reach the pre-translation hooks.
//
// Every event the program's QApplication delivers passes Deliver. Key presses, mouse-button
// presses, timer events and a window's paint request that arrive from the loop itself (nothing
// else being handled at that moment) are turned into a MSG and offered to the application's
// PreTranslateMessage first; when it consumes the message the event is dropped. Anything
// delivered while another event is being handled (a synchronous repaint, a dialog's own loop),
// or while a modal dialog is open, goes straight to its receiver. Function keys meant for a
// frame go to its active view, whatever has the focus.
#include <functional>

class QObject;
class QEvent;

namespace MessagePump {

using Delivery = std::function<bool(QObject* receiver, QEvent* event)>;

bool Deliver(QObject* receiver, QEvent* event, const Delivery& deliver);

// How deep the delivery of events is nested right now (0 between events).
int Depth();

// Whether a key or button press taken from the loop is being handled right now (its hooks
// included).
bool IsHandlingInput();

// Installs the idle handling of the application (the toolbar's command state) on the loop: it runs
// when the loop is about to wait, if any event was delivered since it last ran.
void InstallIdleHandler();

}  // namespace MessagePump
