// Keeping what the child made outside the program and bringing tunes in: the tune written as a
// MIDI file, a MIDI file's melody saved as a tune of the Tunes menus, and the picture on the
// screen saved as a PNG file. Each asks for its file through a file dialog; a failure is said in
// a message box and changes nothing.
#include <filesystem>
#include <string>

#include "platform/core/Dialogs.h"
#include "platform/framework/PngFile.h"
#include "platform/framework/UserFolders.h"
#include "platform/gdi/DC.h"
#include "res/ProgramName.h"
#include "res/Resource.h"
#include "tunes/MidiTune.h"
#include "view/KelumiView.h"

namespace {

// Asks for a file; empty when the dialog is cancelled. A name typed without an extension gets
// the one its kind of file has, so other programs recognise it.
std::string AskForFile(DialogKind kind, const std::string& title, const std::string& folder,
                       const std::string& filter, const std::string& proposedName,
                       const std::string& extension)
{
    DialogRequest request;
    request.kind = kind;
    request.title = title;
    request.folder = folder;
    request.filter = filter;
    request.inputText = proposedName;
    if (RunDialog(request) != IDOK || request.inputText.empty())
        return {};
    std::filesystem::path chosen(request.inputText);
    if (kind == DialogKind::SaveFile && !chosen.has_extension())
        chosen += extension;
    return chosen.string();
}

void ShowProblem(const std::string& what, const std::string& problem)
{
    ShowMessageBox(kProgramName, what + "\n\n" + problem, MB_OK | MB_ICONEXCLAMATION);
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

constexpr const char* kMidiFilter = "MIDI files (*.mid *.midi)";

}  // namespace

void CKelumiView::OnExportMidi()
{
    if (!m_tunePlaying.IsPlayable())
        return;
    const std::string path = AskForFile(DialogKind::SaveFile, "Export as MIDI", UserMusicFolder(),
                                        kMidiFilter, "Tune.mid", ".mid");
    if (path.empty())
        return;
    std::string problem;
    if (!ExportMidiTune(path, m_tunePlaying.tune, problem))
        ShowProblem("The tune could not be saved as " + FileName(path) + ".", problem);
}

void CKelumiView::OnUpdateExportMidi(CCmdUI* pCmdUI) { pCmdUI->Enable(m_tunePlaying.IsPlayable()); }

void CKelumiView::OnImportMidi()
{
    const std::string path =
        AskForFile(DialogKind::OpenFile, "Import MIDI", UserMusicFolder(), kMidiFilter, {}, {});
    if (path.empty())
        return;
    Tune imported;
    std::string problem;
    if (!ImportMidiTune(path, imported, problem)) {
        ShowProblem(std::string(kProgramName) + " cannot make a tune of " + FileName(path) + ".",
                    problem);
        return;
    }
    // The melody joins the Tunes menus under its title; the tune of the activity stays as it is.
    SaveTuneUnderTitle(imported);
}

void CKelumiView::OnUpdateImportMidi(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CKelumiView::OnSavePicture()
{
    if (!SceneShowsDrawing())
        return;
    const std::string path = AskForFile(DialogKind::SaveFile, "Save Picture", UserPicturesFolder(),
                                        "PNG pictures (*.png)", "Picture.png", ".png");
    if (path.empty())
        return;
    // The frame as the screen shows it and Print prints it: composed by OnDraw into a bitmap of
    // the client's size.
    CRect client;
    GetClientRect(&client);
    CDC frameDC;
    CBitmap frame;
    frameDC.CreateCompatibleDC(nullptr);
    frame.CreateCompatibleBitmap(&frameDC, client.right - client.left, client.bottom - client.top);
    CBitmap* previous = frameDC.SelectObject(&frame);
    OnDraw(&frameDC);
    frameDC.SelectObject(previous);
    std::string problem;
    if (!SaveBitmapAsPng(frame, path, problem))
        ShowProblem("The picture could not be saved as " + FileName(path) + ".", problem);
}

void CKelumiView::OnUpdateSavePicture(CCmdUI* pCmdUI) { pCmdUI->Enable(SceneShowsDrawing()); }
