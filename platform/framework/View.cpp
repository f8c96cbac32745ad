/*
 * Attaches a window to its document and runs its drawing and printing. The creation context that
 * arrives with WM_CREATE names the document, which is handed the view there; the destructor takes
 * the view out again. By default the same OnDraw serves the screen, through OnPaint, and the
 * printed page, through OnPrint, so an override must not assume which kind of context it gets.
 */
#include "platform/framework/View.h"

#include "platform/framework/Printing.h"
#include "platform/framework/WaitCursor.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* context =
        lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

BOOL CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Handled ahead of the message map, so an entry for this message in a derived map is not
    // consulted. pResult stays as the caller set it, which is 0 from WindowProc.
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly)
{
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, probeOnly))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pCmdUI, probeOnly);
}

void CView::PostNcDestroy()
{
    // A view's window and object go together.
    delete this;
}

void CView::OnInitialUpdate() { Invalidate(TRUE); }

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (PreparePrinter(pInfo->m_bDirect != FALSE))
        return TRUE;
    // Only a direct print reports the failure; after the dialog, FALSE is returned without a
    // message.
    if (pInfo->m_bDirect)
        AfxMessageBox(AFX_IDP_NO_PRINTER);
    return FALSE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    info.m_bDirect = AfxGetCurrentCommand() == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&info))
        return;
    CWaitCursor wait;
    const SIZE size = PrintableSize();
    CDC dc;
    if (size.cx <= 0 || size.cy <= 0 || !dc.CreatePrinterPage(size.cx, size.cy)) {
        AfxMessageBox(AFX_IDP_PRINT_FAILED);
        return;
    }
    // Set only after OnPreparePrinting has returned, so an override of that cannot take the page
    // size from here.
    info.m_rectDraw = CRect(0, 0, size.cx, size.cy);
    OnBeginPrinting(&dc, &info);
    OnPrepareDC(&dc, &info);
    OnPrint(&dc, &info);
    OnEndPrinting(&dc, &info);
    std::string title;
    if (m_pDocument && m_pDocument->m_pDocTemplate)
        title = m_pDocument->m_pDocTemplate->GetDocString(0);
    if (!PrintPageBitmap(dc.GetPageBitmap(), title))
        AfxMessageBox(AFX_IDP_PRINT_FAILED);
}
