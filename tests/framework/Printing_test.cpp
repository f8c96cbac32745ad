// Printing a view: the print dialog is asked through RunDialog with the printer, the page is drawn
// by OnDraw into a printing context of the printable size between OnBeginPrinting and
// OnEndPrinting, and the page reaches the printer: here a PDF file, so no printer is needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Dialogs.h"
#include "platform/framework/Framework.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/PdfPrinting.h"

namespace {

class PrintingView : public CView {
public:
    void OnDraw(CDC* dc) override
    {
        calls.push_back(dc->IsPrinting() ? "draw printing" : "draw screen");
        width = dc->GetDeviceCaps(HORZRES);
        height = dc->GetDeviceCaps(VERTRES);
        dc->FillSolidRect(0, 0, width / 2, height / 2, RGB(0, 0, 255));
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { calls.push_back("begin"); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }
    std::vector<std::string> calls;
    int width = 0;
    int height = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PrintingView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
END_MESSAGE_MAP()

TEST(Printing, APageGoesToAPdfFileChosenInThePrintDialog)
{
    PdfPrinting printing("printed");
    auto* view = new PrintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, 0, CRect(0, 0, 40, 30), nullptr, 0));
    view->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr);
    printing.Stop();

    EXPECT_EQ(printing.Asked(), std::vector<DialogKind>{DialogKind::Print});
    EXPECT_EQ(view->calls, (std::vector<std::string>{"begin", "draw printing", "end"}));
    EXPECT_GT(view->width, 500) << "the printable width in device pixels";
    EXPECT_GT(view->height, view->width) << "a portrait page";
    ASSERT_TRUE(std::filesystem::exists(printing.Pdf()));
    EXPECT_GT(std::filesystem::file_size(printing.Pdf()), 1000u);
    view->DestroyWindow();
}

TEST(Printing, ACancelledPrintDialogPrintsNothing)
{
    DialogRecorder dialogs;  // answers the print dialog with Cancel
    auto* view = new PrintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, 0, CRect(0, 0, 40, 30), nullptr, 0));
    view->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].kind, DialogKind::Print);
    EXPECT_NE(dialogs.Requests()[0].context, nullptr);
    EXPECT_TRUE(view->calls.empty());
    view->DestroyWindow();
}

}  // namespace
