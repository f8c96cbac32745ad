#pragma once
// Waiting on the user-interface thread without going deaf to the user.
//
// WaitUntilOrInput waits until the millisecond clock (ClockMs) reaches the deadline, or until
// the user presses a key or a button or asks to close a window, whichever comes first; true when
// the deadline was reached. The input itself is not handled here: it is kept, in its order, for
// the message loop, which takes it next. While waiting, windows are still repainted when they
// ask; nothing else is dispatched (timer ticks of that time are skipped).
//
// A wait asked for while the loop is handling input returns false at once, so that the input
// is dispatched first and the next wait takes only what is left of its deadline.
bool WaitUntilOrInput(int deadlineMs);

// Lets the windows repaint what is waiting to be repainted (what a menu that just closed
// uncovered) before the thread is held for a while; input stays for the loop, untouched.
void RepaintWaitingWindows();
