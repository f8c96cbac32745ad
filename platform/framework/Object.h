#pragma once
// Run-time classes: a class declared dynamically creatable can be made from its CRuntimeClass
// alone, which is how the document template makes the document, frame and view it was given.
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return nullptr; }
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNCREATE(class_name)                      \
public:                                                    \
    static const CRuntimeClass class##class_name;          \
    static CObject* CreateObject();                        \
    const CRuntimeClass* GetRuntimeClass() const override; \
                                                           \
private:

// class_name names a class, which parentheses would not make any safer.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                          \
    CObject* class_name::CreateObject() { return new class_name; }                                \
    const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
// NOLINTEND(bugprone-macro-parentheses)
