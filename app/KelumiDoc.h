#pragma once
// CKelumiDoc exists because the document/view machinery needs a document: it holds nothing,
// reads and writes nothing and is never modified, so closing never asks to save.
#include "platform/framework/Document.h"

class CKelumiDoc : public CDocument {
    DECLARE_DYNCREATE(CKelumiDoc)

public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& archive) override;

    DECLARE_MESSAGE_MAP()
};
