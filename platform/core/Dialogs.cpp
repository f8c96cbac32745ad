/*
 * Turns a DialogRequest into a modal Qt dialog and the user's reply into one of the ID codes.
 * RunDialog is the single way in: an installed g_handler takes the request whole, otherwise its
 * kind picks the function that shows it. Text, paths and list positions travel back inside the
 * request, which is changed only when the user accepts. Printing is left to a second replaceable
 * function, g_printDialogRunner.
 */
#include "platform/core/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

DialogHandler g_handler;
DialogHandler g_printDialogRunner;

QMessageBox::Icon IconFor(UINT style)
{
    // The style also carries the button set and the default button, so the icon bits are masked
    // out first.
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowQtMessageBox(const DialogRequest& request)
{
    QMessageBox box(IconFor(request.style), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Any button set other than these two gets a lone OK button.
    switch (request.style & MB_TYPEMASK) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // The second button is No in a yes/no box and Cancel in an OK/Cancel one.
    if (request.style & MB_DEFBUTTON2)
        box.setDefaultButton((request.style & MB_TYPEMASK) == MB_YESNO ? QMessageBox::No
                                                                       : QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
    }
}

int ShowQtTextInput(DialogRequest& request)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(request.title),
                              QString::fromStdString(request.text), QLineEdit::Normal,
                              QString::fromStdString(request.inputText), &ok);
    if (!ok)
        return IDCANCEL;
    request.inputText = text.toStdString();
    return IDOK;
}

int ShowQtChooseItem(DialogRequest& request)
{
    QStringList items;
    for (const std::string& item : request.items)
        items << QString::fromStdString(item);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(QApplication::activeWindow(), QString::fromStdString(request.title),
                              QString::fromStdString(request.text), items, 0, false, &ok);
    if (!ok)
        return IDCANCEL;
    // Qt returns the chosen text, not its position, so it is looked up again; equal texts give the
    // index of the first.
    request.chosenIndex = static_cast<int>(items.indexOf(chosen));
    return IDOK;
}

// The proposed name starts in the given folder; the chosen path is the answer.
int ShowQtFileDialog(DialogRequest& request)
{
    // Folder "/music" and name "a.mid" give "/music/a.mid"; a name that is already an absolute
    // path is used as it is.
    const QString start = QDir(QString::fromStdString(request.folder))
                              .filePath(QString::fromStdString(request.inputText));
    const QString title = QString::fromStdString(request.title);
    const QString filter = QString::fromStdString(request.filter);
    const QString chosen =
        request.kind == DialogKind::SaveFile
            ? QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filter)
            : QFileDialog::getOpenFileName(QApplication::activeWindow(), title, start, filter);
    // Qt reports a cancelled file dialog as an empty path; inputText then still holds the proposed
    // name.
    if (chosen.isEmpty())
        return IDCANCEL;
    request.inputText = chosen.toStdString();
    return IDOK;
}

}  // namespace

int RunDialog(DialogRequest& request)
{
    // Tested before the kind, so a handler receives the print requests too and g_printDialogRunner
    // is not called.
    if (g_handler)
        return g_handler(request);
    switch (request.kind) {
    case DialogKind::MessageBox: return ShowQtMessageBox(request);
    case DialogKind::TextInput: return ShowQtTextInput(request);
    case DialogKind::ChooseItem: return ShowQtChooseItem(request);
    case DialogKind::SaveFile:
    case DialogKind::OpenFile: return ShowQtFileDialog(request);
    case DialogKind::Print:
    case DialogKind::PrintSetup:
        // With no runner installed, printing is answered as if the user had cancelled.
        return g_printDialogRunner ? g_printDialogRunner(request) : IDCANCEL;
    }
    return IDCANCEL;
}

void SetDialogHandler(DialogHandler handler) { g_handler = std::move(handler); }

void SetPrintDialogRunner(DialogHandler runner) { g_printDialogRunner = std::move(runner); }

// The request is local, so the returned code is all the caller learns.
int ShowMessageBox(const std::string& title, const std::string& text, UINT style)
{
    DialogRequest request;
    request.kind = DialogKind::MessageBox;
    request.title = title;
    request.text = text;
    request.style = style;
    return RunDialog(request);
}
