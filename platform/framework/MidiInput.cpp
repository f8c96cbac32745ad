#include "platform/framework/MidiInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/framework/App.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Messages.h"
#include "platform/framework/View.h"
#include "platform/framework/WndWidget.h"
#include "platform/midi/MidiSources.h"

namespace {

constexpr std::size_t kLongestShortMessage = 3;

QEvent::Type MidiEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class MidiEvent : public QEvent {
public:
    MidiEvent(WPARAM packed, LPARAM count)
        : QEvent(MidiEventType()), m_packed(packed), m_count(count)
    {
    }
    // A wait for input keeps a copy of the event for the loop.
    QEvent* clone() const override { return new MidiEvent(*this); }

    WPARAM m_packed;
    LPARAM m_count;
};

}  // namespace

namespace MidiInput {

void Post(const unsigned char* bytes, std::size_t count)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !bytes || count == 0 || count > kLongestShortMessage)
        return;
    WPARAM packed = 0;
    for (std::size_t i = 0; i < count; ++i)
        packed |= static_cast<WPARAM>(bytes[i]) << (8 * i);
    // Posted to the application, which lives as long as the sources: the view the message is
    // for is looked up on the user-interface thread when it is taken from the queue.
    QCoreApplication::postEvent(application, new MidiEvent(packed, static_cast<LPARAM>(count)));
}

bool IsMidiEvent(const QEvent* event) { return event && event->type() == MidiEventType(); }

WPARAM PackedBytes(const QEvent* event) { return static_cast<const MidiEvent*>(event)->m_packed; }

LPARAM ByteCount(const QEvent* event) { return static_cast<const MidiEvent*>(event)->m_count; }

QWidget* TargetWidget()
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetWidget() : nullptr;
}

std::unique_ptr<CMidiSources> ConnectSources(const std::string& clientName)
{
    return std::make_unique<CMidiSources>(Post, clientName);
}

}  // namespace MidiInput
