// Operations of the view that their own files do not implement yet, so that the program links.
// Each group moves to the file named above it; whoever implements a group deletes it here.
#include "view/KelumiView.h"

// ---- TuneActivities.cpp
void CKelumiView::OnTunesPlay(UINT) {}
void CKelumiView::OnUpdateTunesPlay(CCmdUI*) {}
void CKelumiView::OnTunesLearn(UINT) {}
void CKelumiView::OnUpdateTunesLearn(CCmdUI*) {}
void CKelumiView::OnRecord() {}
void CKelumiView::OnUpdateRecord(CCmdUI*) {}
void CKelumiView::PlayTuneStep() {}
void CKelumiView::ReplayTuneStep() {}
void CKelumiView::PlayEventWithTiming() {}
void CKelumiView::LearnTuneStep() {}
void CKelumiView::LearnTuneInput(NoteIndex) {}
void CKelumiView::RecordTuneInput(NoteIndex) {}
void CKelumiView::LoadTune(const std::string&) {}
std::string CKelumiView::TunePath(int) const { return {}; }

// ---- TuneCompose.cpp
void CKelumiView::OnSaveTune() {}
void CKelumiView::OnUpdateSaveTune(CCmdUI*) {}
void CKelumiView::OnDeleteTune() {}
