#pragma once
// Answers the print dialog with a PDF file in the build folder, so a print runs to its end with no
// printer installed. Records the kinds of the dialogs asked for; the file is removed again at the
// end of the test. Header-only: it needs the test program's KELUMI_BINARY_DIR and QPrinter.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QPrinter>
#include <QString>

#include "platform/core/Dialogs.h"

class PdfPrinting {
public:
    // resolution 0 keeps the printer's own.
    explicit PdfPrinting(const std::string& stem, int resolution = 0)
        : m_pdf(std::filesystem::path(KELUMI_BINARY_DIR) / "tests" /
                (stem + "-" + std::to_string(::getpid()) + ".pdf"))
    {
        std::filesystem::remove(m_pdf);
        SetDialogHandler([this, resolution](DialogRequest& request) {
            m_asked.push_back(request.kind);
            auto* printer = static_cast<QPrinter*>(request.context);
            if (!printer)
                return IDCANCEL;
            printer->setOutputFormat(QPrinter::PdfFormat);
            if (resolution > 0)
                printer->setResolution(resolution);
            printer->setOutputFileName(QString::fromStdString(m_pdf.string()));
            return IDOK;
        });
    }
    ~PdfPrinting()
    {
        Stop();
        std::filesystem::remove(m_pdf);
    }
    PdfPrinting(const PdfPrinting&) = delete;
    PdfPrinting& operator=(const PdfPrinting&) = delete;

    // Gives the dialogs back to the program.
    void Stop() { SetDialogHandler({}); }

    const std::filesystem::path& Pdf() const { return m_pdf; }
    const std::vector<DialogKind>& Asked() const { return m_asked; }

private:
    std::filesystem::path m_pdf;
    std::vector<DialogKind> m_asked;
};
