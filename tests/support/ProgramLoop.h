#pragma once
// The program's message loop for MIDI, for a test that runs Qt's loop itself: a MIDI message
// posted to the application passes the message pump, as in the program, where the application
// hands every event to it. Installed as an event filter on the application; every other event
// goes on as it came.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"

class ProgramLoop : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != QCoreApplication::instance() || !MidiInput::IsMidiEvent(event))
            return false;
        MessagePump::Deliver(receiver, event, [](QObject* r, QEvent* e) {
            return static_cast<QApplication*>(QCoreApplication::instance())
                ->QApplication::notify(r, e);
        });
        return true;
    }
};
