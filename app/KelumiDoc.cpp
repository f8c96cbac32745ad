/*
 * Lets the document template create the document at run time; the overrides add nothing.
 */
#include "app/KelumiDoc.h"

IMPLEMENT_DYNCREATE(CKelumiDoc, CDocument)

BEGIN_MESSAGE_MAP(CKelumiDoc, CDocument)
END_MESSAGE_MAP()

BOOL CKelumiDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void CKelumiDoc::Serialize(CArchive&) {}
