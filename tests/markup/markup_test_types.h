#pragma once
// Element types the markup tests and the demo build trees of, standing in
// for the engine's own elements: a panel of UI children, a text element of
// strings and inlines, an inline of strings, and a plain value. Each counts
// its live objects, so a test can tell that nothing of a build stays alive.

#include "toolkit/markup/MarkupInputElement.h"
#include "toolkit/markup/MarkupType.h"

#include <vector>

namespace markup_test {

// Objects of the test types alive now.
extern int g_nLiveObjects;

template <class Base>
class CCounted : public Base {
public:
    CCounted() { ++g_nLiveObjects; }
    ~CCounted() override { --g_nLiveObjects; }
};

// Children kept in order; the child objects' logical parent is the owner.
class CChildren {
public:
    ~CChildren();
    void Add(CKTKMarkupObject* pOwner, CKTKMarkupObject* pChild);
    int GetCount() const { return static_cast<int>(m_children.size()); }
    CKTKMarkupObject* GetAt(int nIndex) const { return m_children[nIndex]; }

private:
    std::vector<CKTKMarkupObject*> m_children;
};

// "TestPanel": UI children only; whitespace between them is dropped.
// Properties "Background" (a brush), "Title" (a string), "Count" (an int)
// and "Inherited" (a string that children inherit).
class CTestPanel : public CCounted<CKTKMarkupFrameworkElement> {
    DECLARE_MARKUPCLASS(CTestPanel)

public:
    const CChildren& GetChildren() const { return m_children; }

    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_children.GetCount() > 0; }
    int GetLogicalChildrenCount() const override { return m_children.GetCount(); }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override { return m_children.GetAt(nIndex); }
    void OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                           CKTKMarkupObject* pNewValue) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pBackgroundProperty;
    static CKTKMarkupDependencyProperty* m_pTitleProperty;
    static CKTKMarkupDependencyProperty* m_pCountProperty;
    static CKTKMarkupDependencyProperty* m_pInheritedProperty;

    // Each change this object was told of: the property's name, and the old
    // and new values (not counted).
    struct Change {
        LPCWSTR lpszProperty;
        CKTKMarkupObject* pOldValue;
        CKTKMarkupObject* pNewValue;
    };
    std::vector<Change> m_changes;

private:
    CChildren m_children;
};

// "TestText": strings and inlines in order, whitespace between inlines kept.
class CTestText : public CCounted<CKTKMarkupFrameworkElement> {
    DECLARE_MARKUPCLASS(CTestText)

public:
    const CChildren& GetContent() const { return m_content; }

    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_content.GetCount() > 0; }
    BOOL AllowWhiteSpaceContent() const override { return TRUE; }
    int GetLogicalChildrenCount() const override { return m_content.GetCount(); }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override { return m_content.GetAt(nIndex); }

private:
    CChildren m_content;
};

// "TestBold": an inline holding strings.
class CTestBold : public CCounted<CKTKMarkupFrameworkContentElement> {
    DECLARE_MARKUPCLASS(CTestBold)

public:
    const CChildren& GetContent() const { return m_content; }

    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_content.GetCount() > 0; }
    BOOL AllowWhiteSpaceContent() const override { return TRUE; }
    int GetLogicalChildrenCount() const override { return m_content.GetCount(); }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override { return m_content.GetAt(nIndex); }

private:
    CChildren m_content;
};

// The text of a string object, or null for anything else.
LPCWSTR TextOf(const CKTKMarkupObject* pObject);

} // namespace markup_test
