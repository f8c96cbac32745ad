/*
 * Prints pages as pictures through one QPrinter that the dialogs, the name setting and the
 * printing share. InstallPrintDialogs goes first, as it registers the Qt dialogs that
 * RunDialogOn's requests are meant to reach. PrintableSize gives the size for the page bitmap, so
 * it is read once the dialogs have settled paper and margins, and PrintPageBitmap then sends that
 * bitmap as one job.
 */
#include "platform/framework/Printing.h"

#include <memory>

#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/core/Dialogs.h"
#include "platform/gdi/Dib.h"

namespace {

// A page is composed in memory at this resolution before it goes to the printer: sharp enough for
// a screen picture, and small enough that a full page stays a few megabytes.
constexpr int kPrintResolution = 150;

// Made on first use rather than at program start, because a QPrinter needs the Qt application
// object to exist.
QPrinter& Printer()
{
    static std::unique_ptr<QPrinter> printer;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setResolution(kPrintResolution);
        printer->setFullPage(false);
    }
    return *printer;
}

int RunDialogOn(DialogKind kind)
{
    DialogRequest request;
    request.kind = kind;
    request.title = kind == DialogKind::Print ? "Print" : "Print Setup";
    request.context = &Printer();
    return RunDialog(request);
}

}  // namespace

void InstallPrintDialogs()
{
    SetPrintDialogRunner([](DialogRequest& request) {
        auto* printer = static_cast<QPrinter*>(request.context);
        if (!printer)
            return IDCANCEL;
        if (request.kind == DialogKind::PrintSetup) {
            QPageSetupDialog dialog(printer);
            return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        }
        QPrintDialog dialog(printer);
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
}

BOOL RunPrintSetupDialog() { return RunDialogOn(DialogKind::PrintSetup) == IDOK; }

BOOL PreparePrinter(bool direct)
{
    if (!direct)
        return RunDialogOn(DialogKind::Print) == IDOK;
    QPrinter& printer = Printer();
    return !printer.outputFileName().isEmpty() || !printer.printerName().isEmpty() ||
           !QPrinterInfo::defaultPrinter().isNull();
}

void SetPrinterName(const std::string& name)
{
    if (!name.empty())
        Printer().setPrinterName(QString::fromStdString(name));
}

SIZE PrintableSize()
{
    QPrinter& printer = Printer();
    // Set again because the pixel size depends on it, whatever a dialog left in the shared
    // printer: at 150 dots per inch, a printable area of 8 by 10 inches gives 1200 by 1500.
    printer.setResolution(kPrintResolution);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    return SIZE{area.width(), area.height()};
}

BOOL PrintPageBitmap(HBITMAP page, const std::string& documentName)
{
    const Bitmap32View pixels = GetBitmapPixels(page);
    if (!pixels.bits)
        return FALSE;
    QPrinter& printer = Printer();
    printer.setDocName(QString::fromStdString(documentName));
    // The image borrows the bitmap's pixels without copying them, so the page must stay alive
    // until painter.end() returns.
    const QImage image(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                       pixels.strideBytes, QImage::Format_RGB32);
    QPainter painter;
    if (!painter.begin(&printer))
        return FALSE;
    painter.drawImage(0, 0, image);
    return painter.end();
}
