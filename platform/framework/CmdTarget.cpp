/*
 * Finds the handler for a command or window message by walking static tables from the object's own
 * class down to its root base. Commands and update requests share one walk, told apart by their
 * code; window messages are only looked up, and the caller runs the entry. The first match wins,
 * so a derived class's entry hides its base's.
 */
#include "platform/framework/CmdTarget.h"

namespace {
UINT g_currentCommand = 0;
}

UINT AfxGetCurrentCommand() { return g_currentCommand; }

void CCmdUI::Enable(BOOL) { m_enableChanged = true; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(const char*) {}

void CCmdUI::DoUpdate(CCmdTarget* target)
{
    // Cleared first, so a flag left from an earlier update cannot suppress the default below.
    m_enableChanged = false;
    target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    // The probe finds a command handler without running it.
    if (!m_enableChanged)
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, true));
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    // The null base link ends every walk that reaches this root table.
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly)
{
    return DispatchOwnCommand(nID, nCode, pCmdUI, probeOnly);
}

BOOL CCmdTarget::DispatchOwnCommand(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage != 0; ++entry) {
            if (entry->nMessage != WM_COMMAND || entry->nCode != nCode || nID < entry->nID ||
                nID > entry->nLastID)
                continue;
            if (probeOnly)
                return TRUE;
            MessageCall call;
            call.message = WM_COMMAND;
            call.id = nID;
            call.cmdUI = pCmdUI;
            // Saved and put back, so a handler that dispatches another command sees its own id
            // again afterwards. Update requests leave the id alone.
            const UINT outer = g_currentCommand;
            if (nCode == CN_COMMAND)
                g_currentCommand = nID;
            entry->pfn(this, call);
            g_currentCommand = outer;
            return TRUE;
        }
    }
    return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage != 0; ++entry) {
            if (entry->nMessage == message)
                return entry;
        }
    }
    return nullptr;
}
