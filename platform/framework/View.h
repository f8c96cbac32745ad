#pragma once
// CView, a window showing its document, and everything a view's code needs from the framework:
// windows, message maps, device contexts and graphics objects, printing.
//
// A view routes commands to itself first and then to its document. Its WM_PAINT composes its
// surface with OnDraw. OnFilePrint prints one page: OnPreparePrinting (normally DoPreparePrinting,
// which asks the print dialog unless the command was ID_FILE_PRINT_DIRECT), then a printing device
// context of the printer's printable size in device pixels goes through OnBeginPrinting, OnDraw
// and OnEndPrinting, and the finished page goes to the printer.
#include "platform/framework/App.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Object.h"
#include "platform/framework/Strings.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/Gdi.h"

struct CPrintInfo {
    BOOL m_bDirect = FALSE;  // printing without the print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;
    UINT m_minPage = 1;
    UINT m_maxPage = 1;
    CRect m_rectDraw;  // the printable area in device pixels
    void SetMaxPage(UINT page) { m_maxPage = page; }
    void SetMinPage(UINT page) { m_minPage = page; }
};

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly = false) override;
    void PostNcDestroy() override;

    virtual void OnInitialUpdate();
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT.
    void OnFilePrint();

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

protected:
    CDocument* m_pDocument = nullptr;
    friend class CDocument;
};
