#pragma once
// Documents and the single-document template. The template makes the document, the frame and
// the view from their run-time classes, in that order, and reports in the framework's words when
// that fails.
#include <string>
#include <vector>

#include "platform/framework/CmdTarget.h"

class CView;
class CFrameWnd;
class CDocTemplate;
class CArchive;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    // Opens the file for reading (the document keeps nothing of it); reports a file that cannot be
    // opened and returns FALSE.
    virtual BOOL OnOpenDocument(const char* pathName);
    virtual void OnCloseDocument();
    virtual void Serialize(CArchive& archive);
    virtual void DeleteContents() {}

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return m_views; }
    void UpdateAllViews(CView* sender);

    void SetPathName(const char* path) { m_strPathName = path ? path : ""; }
    const std::string& GetPathName() const { return m_strPathName; }
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified != FALSE; }

    CDocTemplate* m_pDocTemplate = nullptr;

private:
    std::vector<CView*> m_views;
    std::string m_strPathName;
    bool m_modified = false;
};

// Loading and storing of documents; the program's document neither reads nor writes.
class CArchive {
public:
    explicit CArchive(bool storing) : m_storing(storing) {}
    BOOL IsStoring() const { return m_storing; }
    BOOL IsLoading() const { return !m_storing; }

private:
    bool m_storing;
};

class CDocTemplate : public CCmdTarget {
public:
    CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                 const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    // Opens the file as the document, or makes a new one for nullptr. nullptr on failure, after
    // telling the user.
    virtual CDocument* OpenDocumentFile(const char* pathName, BOOL makeVisible = TRUE) = 0;
    UINT GetResourceId() const { return m_resourceId; }
    // A field of the document strings (resource id): 0 the window title, 1 the document name, ...
    std::string GetDocString(int index) const;

protected:
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* document);

    UINT m_resourceId;
    const CRuntimeClass* m_documentClass;
    const CRuntimeClass* m_frameClass;
    const CRuntimeClass* m_viewClass;
};

// One document, one frame, one view at a time.
class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(const char* pathName, BOOL makeVisible = TRUE) override;
    CDocument* GetDocument() const { return m_document; }
    void OnDocumentClosed(CDocument* document);

private:
    CDocument* m_document = nullptr;
};
