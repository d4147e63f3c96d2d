#pragma once
// CKTKMarkupContext: what the element trees of one host share. It makes
// every markup object of a build, and elements made through it hold a
// reference to it until they are released. The first context of the
// process registers the properties of every markup type.

#include <windows.h>

class CKTKMarkupInputElement;
class CKTKMarkupObject;
class CKTKMarkupType;

class CKTKMarkupContext {
public:
    CKTKMarkupContext();
    CKTKMarkupContext(const CKTKMarkupContext&) = delete;
    CKTKMarkupContext& operator=(const CKTKMarkupContext&) = delete;
    virtual ~CKTKMarkupContext();

    LONG AddRef();
    // Does nothing and answers 0 once the count is 0.
    LONG Release();

    // A new object of the type (one reference); an input element also gets
    // this context, which it holds a reference to.
    CKTKMarkupObject* CreateObject(CKTKMarkupType* pType);
    // An element made by this context is going away.
    void OnElementReleased(CKTKMarkupInputElement* pElement);

private:
    volatile LONG m_dwRef = 1;
};
