#pragma once
// Framework-internal: the one printer of the program, its dialogs and the printing of a page.
// Print Setup and Print work on the same printer, so what Print Setup chose holds for Print.
#include <string>

#include "platform/gdi/GdiTypes.h"

// Registers the real Qt print and print-setup dialogs with RunDialog.
void InstallPrintDialogs();
// Print Setup: RunDialog(DialogKind::PrintSetup) on the printer. TRUE when accepted.
BOOL RunPrintSetupDialog();
// The print dialog, or for direct printing a check that there is somewhere to print to.
BOOL PreparePrinter(bool direct);
void SetPrinterName(const std::string& name);
// The printable area of the printer's page in device pixels.
SIZE PrintableSize();
// Sends the page (a 32-bit bitmap of the printable size) to the printer; FALSE when it failed.
BOOL PrintPageBitmap(HBITMAP page, const std::string& documentName);
