/*
 * Ties documents to their views and creates the document, frame and view of a single-document
 * program. CSingleDocTemplate::OpenDocumentFile drives it: the first call creates the document,
 * then the frame with a context naming the document and view class, and then loads or clears the
 * document; later calls reuse the same document and frame. Documents and views point at each
 * other, and AddView and RemoveView keep both sides in agreement.
 */
#include "platform/framework/Document.h"

#include <algorithm>

#include "platform/framework/App.h"
#include "platform/framework/File.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Strings.h"
#include "platform/framework/View.h"

CDocument::CDocument() = default;

// Views are not owned here; they just lose their pointer to the document so that it does not
// dangle.
CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_modified = false;
    return TRUE;
}

// The file is opened before DeleteContents, so a file that cannot be opened leaves the current
// contents alone. The path is not stored here; OpenDocumentFile does that after success.
BOOL CDocument::OnOpenDocument(const char* pathName)
{
    CFile file;
    CFileException error;
    if (!file.Open(pathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        error.ReportError();
        return FALSE;
    }
    DeleteContents();
    CArchive archive(false);
    Serialize(archive);
    m_modified = false;
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Loops over a copy, because destroying a view may remove it from m_views and invalidate the
    // iteration.
    for (CView* view : std::vector<CView*>(m_views))
        view->DestroyWindow();
    DeleteContents();
}

void CDocument::Serialize(CArchive&) {}

// Adding a view twice lists it once.
void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // A view that has since been attached to another document keeps that newer pointer.
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

// The sender is left out because it already shows its own change; nullptr invalidates all views.
void CDocument::UpdateAllViews(CView* sender)
{
    for (CView* view : m_views) {
        if (view != sender)
            view->Invalidate(TRUE);
    }
}

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_resourceId(resourceId), m_documentClass(documentClass), m_frameClass(frameClass),
      m_viewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

std::string CDocTemplate::GetDocString(int index) const
{
    return StringField(LoadStringResource(m_resourceId), index);
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* document =
        m_documentClass ? dynamic_cast<CDocument*>(m_documentClass->CreateObject()) : nullptr;
    if (document)
        document->m_pDocTemplate = this;
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    auto* frame = m_frameClass ? dynamic_cast<CFrameWnd*>(m_frameClass->CreateObject()) : nullptr;
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_viewClass;
    context.m_pNewDocTemplate = this;
    // A frame that fails to load has deleted itself.
    if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

// The template owns the open document, so a document deleted elsewhere must first be reported
// through OnDocumentClosed, or it would be deleted twice.
CSingleDocTemplate::~CSingleDocTemplate() { delete m_document; }

void CSingleDocTemplate::OnDocumentClosed(CDocument* document)
{
    if (document == m_document)
        m_document = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* pathName, BOOL makeVisible)
{
    if (m_document) {
        // One document at a time: the existing one is reused.
        if (pathName ? !m_document->OnOpenDocument(pathName) : !m_document->OnNewDocument())
            return nullptr;
        m_document->SetPathName(pathName);
        return m_document;
    }
    CDocument* document = CreateNewDocument();
    if (!document) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // The frame comes second because its creation context needs the document. Until it exists, the
    // document has no other owner and is deleted here on failure.
    CFrameWnd* frame = CreateNewFrame(document);
    if (!frame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete document;
        return nullptr;
    }
    m_document = document;
    CWinApp* app = AfxGetApp();
    if (app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    const BOOL opened = pathName ? document->OnOpenDocument(pathName) : document->OnNewDocument();
    if (!opened) {
        // The failure has been reported; the frame goes and the program ends with it.
        if (app && app->m_pMainWnd == frame)
            app->m_pMainWnd = nullptr;
        frame->DestroyWindow();
        m_document = nullptr;
        delete document;
        return nullptr;
    }
    document->SetPathName(pathName);
    frame->InitialUpdateFrame(document, makeVisible);
    return document;
}
