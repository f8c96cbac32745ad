#pragma once
// Message maps and command routing.
//
// A class that handles commands or window messages declares DECLARE_MESSAGE_MAP() and lists its
// handlers between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP: a static table per class, chained to
// the base class's table. A command reaches the first handler found along the routing chain
// (OnCmdMsg: a view asks itself and then its document, a frame its active view, then itself, then
// the application). Update handlers receive a CCmdUI and set its enabled state and check mark; an
// item whose command no handler along the chain takes is disabled.
#include "platform/core/Types.h"
#include "platform/framework/Messages.h"
#include "platform/framework/Object.h"

class CCmdTarget;
class CCmdUI;

// What a handler entry is called with.
struct MessageCall {
    UINT message = 0;
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CCmdUI* cmdUI = nullptr;
    LRESULT result = 0;
};

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands and update handlers, 0 ends the table
    int nCode;      // CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;
    UINT nLastID;
    void (*pfn)(CCmdTarget* target, MessageCall& call);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const char* text);

    // Runs the update handlers along target's routing chain; when none of them decided the
    // enabled state, enables the item exactly when some handler takes its command.
    void DoUpdate(CCmdTarget* target);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    bool m_enableChanged = false;
};

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Routes a command (nCode CN_COMMAND) or an update request (CN_UPDATE_COMMAND_UI, pCmdUI
    // given). With probeOnly a command is only looked for, not run. TRUE when taken.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly = false);

    // This object's own table chain, without routing further.
    BOOL DispatchOwnCommand(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly);
    // The first entry of this object's tables for a window message, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The command id being handled (a handler that serves two commands looks at it).
UINT AfxGetCurrentCommand();

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static_assert(sizeof(ThisClass) > 0);                                         \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                             \
    {                                                                                 \
        0, 0, 0, 0, nullptr                                                           \
    }                                                                                 \
    }                                                                                 \
    ;                                                                                 \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &messageMap;                                                               \
    }

#define KELUMI_HANDLER(body)                          \
    [](CCmdTarget* target, MessageCall& call) {       \
        (void)call;                                   \
        auto* self = static_cast<ThisClass*>(target); \
        body;                                         \
    }

// A command handler takes nothing, or the command id (one handler serving several commands).
#define ON_COMMAND(idArg, memberFxn)                                             \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(idArg), static_cast<UINT>(idArg), \
     KELUMI_HANDLER(([](auto* s, UINT commandId) {                               \
         if constexpr (requires { s->memberFxn(commandId); })                    \
             s->memberFxn(commandId);                                            \
         else                                                                    \
             s->memberFxn();                                                     \
     })(self, call.id))},
#define ON_COMMAND_RANGE(firstIdArg, lastIdArg, memberFxn)                                \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(firstIdArg), static_cast<UINT>(lastIdArg), \
     KELUMI_HANDLER(self->memberFxn(call.id))},
#define ON_UPDATE_COMMAND_UI(idArg, memberFxn)                                             \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(idArg), static_cast<UINT>(idArg), \
     KELUMI_HANDLER(self->memberFxn(call.cmdUI))},
#define ON_UPDATE_COMMAND_UI_RANGE(firstIdArg, lastIdArg, memberFxn)  \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(firstIdArg), \
     static_cast<UINT>(lastIdArg), KELUMI_HANDLER(self->memberFxn(call.cmdUI))},

#define ON_WM_CREATE()   \
    {WM_CREATE, 0, 0, 0, \
     KELUMI_HANDLER(call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, KELUMI_HANDLER(self->OnDestroy())},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, KELUMI_HANDLER(self->OnPaint())},
#define ON_WM_TIMER() \
    {WM_TIMER, 0, 0, 0, KELUMI_HANDLER(self->OnTimer(static_cast<UINT_PTR>(call.wParam)))},
#define ON_WM_KEYDOWN()                                                               \
    {WM_KEYDOWN, 0, 0, 0,                                                             \
     KELUMI_HANDLER(self->OnKeyDown(static_cast<UINT>(call.wParam),                   \
                                    LOWORD(static_cast<std::uintptr_t>(call.lParam)), \
                                    HIWORD(static_cast<std::uintptr_t>(call.lParam))))},
#define ON_WM_SYSKEYDOWN()                                                               \
    {WM_SYSKEYDOWN, 0, 0, 0,                                                             \
     KELUMI_HANDLER(self->OnSysKeyDown(static_cast<UINT>(call.wParam),                   \
                                       LOWORD(static_cast<std::uintptr_t>(call.lParam)), \
                                       HIWORD(static_cast<std::uintptr_t>(call.lParam))))},
#define ON_WM_LBUTTONDOWN()                                                           \
    {WM_LBUTTONDOWN, 0, 0, 0,                                                         \
     KELUMI_HANDLER(self->OnLButtonDown(                                              \
         static_cast<UINT>(call.wParam),                                              \
         CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(call.lParam))), \
                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(call.lParam))))))},
// Any other window message: the handler takes its wParam and lParam and returns its result.
#define ON_MESSAGE(messageArg, memberFxn)    \
    {static_cast<UINT>(messageArg), 0, 0, 0, \
     KELUMI_HANDLER(call.result = self->memberFxn(call.wParam, call.lParam))},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, KELUMI_HANDLER(self->OnClose())},
