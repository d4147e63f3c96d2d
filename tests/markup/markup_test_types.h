#pragma once
// Element types the markup tests and the demo build trees of, standing in
// for the engine's own elements: a panel of UI children, a text element of
// strings and inlines, an inline of strings, and a plain value. Each counts
// its live objects, so a test can tell that nothing of a build stays alive.

#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupVisual.h"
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

// "TestBox": a box of a fixed size ("BoxWidth", "BoxHeight"; without them
// the extent of its children) filled with "Fill", whose UI children sit
// at their "Left" and "Top". "Foreground" is a plain brush for triggers.
// It counts what layout and rendering asked of it.
class CTestBox : public CCounted<CKTKMarkupFrameworkElement> {
    DECLARE_MARKUPCLASS(CTestBox)

public:
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_children.GetCount() > 0; }
    int GetVisualChildrenCount() const override { return m_children.GetCount(); }
    CKTKMarkupVisual* GetVisualChild(int nIndex) const override
    {
        return static_cast<CKTKMarkupVisual*>(m_children.GetAt(nIndex));
    }
    SIZE MeasureCore(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void ArrangeCore(const RECT& rcFinal) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    void OnRenderSkipped(CKTKMarkupDrawingContext* pDC) override;
    // Adds the delta up; handles it when m_bHandleWheel is set.
    void OnMouseWheel(CKTKMarkupMouseWheelEventArgs* pArgs) override;

    // Adds a child made in code (takes its reference).
    void AddChild(CKTKMarkupUIElement* pChild) { m_children.Add(this, pChild); }
    int GetInt(CKTKMarkupDependencyProperty* pProperty, int nDefault) const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pFillProperty;
    static CKTKMarkupDependencyProperty* m_pForegroundProperty;
    static CKTKMarkupDependencyProperty* m_pLeftProperty;
    static CKTKMarkupDependencyProperty* m_pTopProperty;
    static CKTKMarkupDependencyProperty* m_pBoxWidthProperty;
    static CKTKMarkupDependencyProperty* m_pBoxHeightProperty;
    // A bubbling event.
    static CKTKMarkupRoutedEvent* m_pTestClickEvent;

    int m_nMeasureCount = 0;
    int m_nArrangeCount = 0;
    int m_nRenderCount = 0;
    int m_nSkippedCount = 0;
    int m_nWheelDelta = 0;
    BOOL m_bHandleWheel = FALSE;
    SIZE m_szLastAvailable{0, 0};

private:
    // Where a child sits: its "Left" and "Top" when it is a test box.
    static POINT PositionOf(const CKTKMarkupUIElement* pChild);

    CChildren m_children;
};

// A delegate that records each call and may set the handled flag.
class CTestDelegate : public CKTKMarkupDelegate {
public:
    struct Call {
        CKTKMarkupObject* pSender;
        CKTKMarkupRoutedEvent* pEvent;
    };

    explicit CTestDelegate(std::vector<Call>* pCalls, BOOL bHandle = FALSE) : m_pCalls(pCalls), m_bHandle(bHandle) {}
    void Execute(CKTKMarkupObject* pSender, CKTKMarkupRoutedEventArgs* pArgs) override;

private:
    std::vector<Call>* m_pCalls;
    BOOL m_bHandle;
};

// The text of a string object, or null for anything else.
LPCWSTR TextOf(const CKTKMarkupObject* pObject);

} // namespace markup_test
