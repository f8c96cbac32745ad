#pragma once
// Every message box and dialog of the program goes through RunDialog, so that a test can replace
// the one handler, see what the program asked and choose the answer. No test ever waits on a
// modal window.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Types.h"

enum class DialogKind {
    MessageBox,  // title, text, style; answer IDOK, IDCANCEL, IDYES, IDNO
    TextInput,  // title, text (the question), inputText (initial value); answer IDOK with inputText
    ChooseItem,  // title, text, items; answer IDOK with chosenIndex (-1 when nothing was chosen)
    Print,       // the print dialog; context is the platform's printer
    PrintSetup,  // the print-setup dialog; context is the platform's printer
    // A file to write or to read: title, folder (where the dialog starts), filter (which names it
    // lists, e.g. "MIDI files (*.mid *.midi)") and inputText (the name it proposes); answer IDOK
    // with the chosen file's full path in inputText.
    SaveFile,
    OpenFile,
};

struct DialogRequest {
    DialogKind kind = DialogKind::MessageBox;
    std::string title;
    std::string text;
    UINT style = MB_OK;
    std::vector<std::string> items;
    // The file dialogs' starting folder and name filter.
    std::string folder;
    std::string filter;
    // Answers, filled in by the handler.
    std::string inputText;
    int chosenIndex = -1;
    // Platform-internal object the dialog works on (the printer for the print dialogs).
    void* context = nullptr;
};

using DialogHandler = std::function<int(DialogRequest&)>;

// Shows the dialog (or hands it to the installed handler) and returns the answer.
int RunDialog(DialogRequest& request);

// Installs a handler in place of the real dialogs; an empty handler restores them.
void SetDialogHandler(DialogHandler handler);

// The framework, which owns the printer, shows the real print dialogs through this runner.
void SetPrintDialogRunner(DialogHandler runner);

// A message box with the given title, text and style; returns the answer.
int ShowMessageBox(const std::string& title, const std::string& text, UINT style);
