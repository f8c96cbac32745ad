#pragma once
// The program's message loop, for a test that runs Qt's loop itself: Pump hands an event on as
// the program's loop does, and ProgramLoop, installed as an event filter on the application,
// pumps the MIDI messages posted to it, as the program's application does with every event.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"

// Through the pre-translation hooks first, then to the receiver, unless a hook consumed it.
inline bool Pump(QObject* receiver, QEvent* event)
{
    return MessagePump::Deliver(receiver, event, [](QObject* r, QEvent* e) {
        return static_cast<QApplication*>(QCoreApplication::instance())->QApplication::notify(r, e);
    });
}

class ProgramLoop : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != QCoreApplication::instance() || !MidiInput::IsMidiEvent(event))
            return false;
        Pump(receiver, event);
        return true;
    }
};
