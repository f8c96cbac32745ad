// Saving the tune under a title in the Tunes folder and deleting tunes from it. A saved tune is
// listed at once in Tunes > Play and Tunes > Learn, as the next start would list it, and a
// deleted one leaves both menus.
#include <algorithm>

#include "app/base/ProgramFolder.h"
#include "platform/core/Dialogs.h"
#include "platform/framework/App.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"
#include "res/Resource.h"
#include "tunes/TuneLibrary.h"
#include "view/KelumiView.h"
#include "view/TuneMenus.h"

namespace {

// Where the Tunes menu and its Play and Learn pop-ups sit in the menu bar.
constexpr int kTunesMenuPosition = 2;
constexpr int kPlayMenuPosition = 0;
constexpr int kLearnMenuPosition = 1;

std::string TunesFolder() { return GetProgramFolder() + "Tunes/"; }

// A title typed with spaces around it means the title without them.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int Ask(const std::string& text)
{
    return ShowMessageBox("Kelumi", text, MB_YESNO | MB_ICONQUESTION);
}

// The Play or Learn pop-up of the frame's menu bar; nullptr for a view without one.
CMenu* TuneMenu(const CView& view, int position)
{
    const CFrameWnd* frame = view.GetParentFrame();
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    CMenu* tunes = bar ? bar->GetSubMenu(kTunesMenuPosition) : nullptr;
    return tunes ? tunes->GetSubMenu(position) : nullptr;
}

}  // namespace

void CKelumiView::OnSaveTune()
{
    if (m_tune.IsEmpty())
        return;
    DialogRequest request;
    request.kind = DialogKind::TextInput;
    request.title = "Save Tune";
    request.text = "Name of the tune:";
    if (RunDialog(request) != IDOK)
        return;

    const std::string title = Trimmed(request.inputText);
    const std::string folder = TunesFolder();
    const TitleProblem problem = CheckTuneTitleIn(folder, title);
    if (problem != TitleProblem::None) {
        ShowMessageBox("Kelumi", TitleProblemMessage(problem), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (TuneExistsIn(folder, title) &&
        Ask("There is already a tune called " + title + ". Do you want to replace it?") != IDYES)
        return;
    if (!SaveTuneAs(folder, title, m_tune))
        return;

    if (std::find(m_tuneNames.begin(), m_tuneNames.end(), title) != m_tuneNames.end())
        return;  // saved over a listed tune: the menus stay as they are
    const int position = static_cast<int>(m_tuneNames.size());
    m_tuneNames.push_back(title);
    InsertTuneMenuItem(TuneMenu(*this, kPlayMenuPosition), position, ID_TUNE_PLAY_FIRST, title);
    InsertTuneMenuItem(TuneMenu(*this, kLearnMenuPosition), position, ID_TUNE_LEARN_FIRST, title);
}

void CKelumiView::OnUpdateSaveTune(CCmdUI* pCmdUI) { pCmdUI->Enable(m_tune.GetSize() > 0); }

void CKelumiView::OnDeleteTune()
{
    DialogRequest request;
    request.kind = DialogKind::ChooseItem;
    request.title = "Delete Tunes";
    request.text = "Choose the tune to delete:";
    request.items = m_tuneNames;
    if (RunDialog(request) != IDOK)
        return;
    const int chosen = request.chosenIndex;
    if (chosen < 0 || chosen >= static_cast<int>(m_tuneNames.size())) {
        AfxMessageBox(IDS_SELECT_TUNE_TO_DELETE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(IDS_CONFIRM_DELETE_TUNE, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!DeleteTuneIn(TunesFolder(), m_tuneNames[static_cast<std::size_t>(chosen)]))
        return;

    m_tuneNames.erase(m_tuneNames.begin() + chosen);
    RemoveTuneMenuItem(TuneMenu(*this, kPlayMenuPosition), chosen, ID_TUNE_PLAY_FIRST, m_tuneNames);
    RemoveTuneMenuItem(TuneMenu(*this, kLearnMenuPosition), chosen, ID_TUNE_LEARN_FIRST,
                       m_tuneNames);
    // The tune being played or learnt keeps its check mark, under its new position.
    if (m_tuneIndex > chosen)
        --m_tuneIndex;
    else if (m_tuneIndex == chosen)
        m_tuneIndex = -1;
}
