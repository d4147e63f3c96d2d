// Documents, their templates and MDI frames: a template's texts and menu,
// views showing documents, the MDI client and its children, and the menu
// that follows the active child's document.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "UiTestSupport.h"
#include "framework/DocOle.h"
#include "framework/DocTemplate.h"
#include "framework/MDIFrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "tests/framework/mdi_test_resources.h"

namespace {

// Checks how documents, templates, views and MDI windows find each other. BlankView draws nothing
// and merely stands in as a view. The first tests use templates and documents without windows;
// MdiFrameTest then builds a real frame whose children are put together by hand instead of through
// the template. The link that matters there runs from the active child to its active view, the
// view's document and that document's template, whose shared menu the frame shows; where the chain
// breaks, the frame's own menu is shown.
class BlankView : public CView {
public:
    void OnDraw(CDC*) override {}
};

TEST(DocTemplate, TextsByIndexAndMenu)
{
    CMultiDocTemplate drawing(IDR_MDI_DRAWING, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), nullptr);
    CMultiDocTemplate notes(IDR_MDI_NOTES, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), nullptr);
    struct Case {
        CDocTemplate* pTemplate;
        CDocTemplate::DocStringIndex index;
        BOOL bFound;
        const wchar_t* text;
    };
    const Case cases[] = {
        {&drawing, CDocTemplate::windowTitle, TRUE, L"Drawing"},
        {&drawing, CDocTemplate::docName, TRUE, L"Sketch"},
        {&drawing, CDocTemplate::filterExt, TRUE, L".skt"},
        {&drawing, CDocTemplate::regFileTypeName, TRUE, L"Quadrelle Sketch"},
        {&notes, CDocTemplate::docName, TRUE, L"Note"},
        {&notes, CDocTemplate::regFileTypeName, FALSE, L""},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that the missing file type name of the notes template has to clear
        // the text as well as return FALSE.
        CString text = L"stale";
        EXPECT_EQ(c.pTemplate->GetDocString(text, c.index), c.bFound) << c.index;
        EXPECT_STREQ(text, c.text) << c.index;
    }
    EXPECT_TRUE(::IsMenu(drawing.m_hMenuShared));
    EXPECT_EQ(::GetMenuItemCount(drawing.m_hMenuShared), 2);
    // Without a menu for its id a template still works and has a null shared menu.
    EXPECT_EQ(notes.m_hMenuShared, nullptr);
}

TEST(DocTemplate, ApplicationKeepsItsTemplatesInOrder)
{
    CWinApp app(L"MdiTemplates");
    auto* pFirst = new CMultiDocTemplate(IDR_MDI_DRAWING, nullptr, nullptr, nullptr);
    auto* pSecond = new CMultiDocTemplate(IDR_MDI_NOTES, nullptr, nullptr, nullptr);
    app.AddDocTemplate(pFirst);
    app.AddDocTemplate(pSecond);
    POSITION pos = app.GetFirstDocTemplatePosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(app.GetNextDocTemplate(pos), pFirst);
    EXPECT_EQ(app.GetNextDocTemplate(pos), pSecond);
    // GetNextDocTemplate moves the position on as it returns a template; null after the second
    // marks the end of the list.
    EXPECT_EQ(pos, nullptr);
}

TEST(Document, ViewsFollowTheirDocument)
{
    CDocument first;
    CDocument second;
    // On the heap, because the test deletes the view itself to see it leave its document.
    auto* pView = new BlankView;
    first.AddView(pView);
    EXPECT_EQ(pView->GetDocument(), &first);
    // A view shows one document at a time.
    second.AddView(pView);
    EXPECT_EQ(pView->GetDocument(), &second);
    // Adding the view to the second document also took it out of the first one's list.
    EXPECT_EQ(first.GetFirstViewPosition(), nullptr);
    {
        CDocument third;
        third.AddView(pView);
    }
    // The third document was destroyed with the view still in it. It cleared the view's pointer
    // but left the view itself alive for reuse.
    EXPECT_EQ(pView->GetDocument(), nullptr);
    second.AddView(pView);
    delete pView;
    EXPECT_EQ(second.GetFirstViewPosition(), nullptr);
}

TEST(OleDocument, InPlaceActiveItemOfAView)
{
    COleDocument document;
    BlankView view;
    BlankView otherView;
    auto* pPlain = new COleClientItem(&document);
    auto* pDocObject = new COleDocObjectItem(&document);
    EXPECT_EQ(document.GetInPlaceActiveItem(&view), nullptr);
    // Activation ties an item to one view, and the document looks the item up by that view; the
    // other view still has none.
    pDocObject->ActivateInPlace(&view);
    EXPECT_EQ(document.GetInPlaceActiveItem(&view), pDocObject);
    EXPECT_TRUE(document.GetInPlaceActiveItem(&view)->IsKindOf(RUNTIME_CLASS(COleDocObjectItem)));
    EXPECT_EQ(document.GetInPlaceActiveItem(&otherView), nullptr);
    pPlain->ActivateInPlace(&otherView);
    EXPECT_FALSE(document.GetInPlaceActiveItem(&otherView)->IsKindOf(RUNTIME_CLASS(COleDocObjectItem)));
    pDocObject->Deactivate();
    EXPECT_EQ(document.GetInPlaceActiveItem(&view), nullptr);
    delete pPlain;
    // Deleting an active item takes it out of the document, so no dangling pointer is returned.
    EXPECT_EQ(document.GetInPlaceActiveItem(&otherView), nullptr);
}

// An MDI frame with its own menu and a document kind with another one.
class MdiFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Frame and view classes are null since AddChild creates those itself; the template is
        // here for its menu.
        m_pTemplate = new CMultiDocTemplate(IDR_MDI_DRAWING, RUNTIME_CLASS(CDocument), nullptr, nullptr);
        // This link is how the frame gets from the document to the template's menu.
        m_document.SetDocTemplate(m_pTemplate);
        ASSERT_TRUE(m_frame.Create(nullptr, L"MDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 640, 480),
                                   nullptr, MAKEINTRESOURCEW(IDR_MDI_FRAME)));
    }

    void TearDown() override
    {
        // A test may have destroyed the window already. Otherwise it goes first, while the
        // template whose menu it may be showing still exists.
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
        delete m_pTemplate;
    }

    // A child whose active view shows the document when bWithDocument.
    CMDIChildWnd* AddChild(BOOL bWithDocument, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        auto* pChild = new CMDIChildWnd;
        // Recorded before Create, so that a child whose window could not be made is deleted too.
        m_children.push_back(pChild);
        if (!pChild->Create(nullptr, L"Child", dwStyle, CRect(0, 0, 200, 150), &m_frame))
            return nullptr;
        auto* pView = new BlankView;
        pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST);
        // The document is attached before the view becomes active. Creating the child has
        // activated it earlier still, with no view to ask for a document.
        if (bWithDocument)
            m_document.AddView(pView);
        pChild->SetActiveView(pView);
        return pChild;
    }

    CMDIFrameWnd m_frame;
    CDocTemplate* m_pTemplate = nullptr;
    CDocument m_document;
    std::vector<CMDIChildWnd*> m_children;

    // Runs after TearDown, when the windows are gone. Destroying a child's window leaves its C++
    // object in place, so the objects are deleted here, including those closed with MDIDestroy.
    ~MdiFrameTest() override
    {
        for (CMDIChildWnd* pChild : m_children)
            delete pChild;
    }
};

TEST_F(MdiFrameTest, ClientFillsTheFrameAndHostsChildren)
{
    ASSERT_TRUE(::IsWindow(m_frame.m_hWndMDIClient));
    EXPECT_EQ(::GetDlgCtrlID(m_frame.m_hWndMDIClient), AFX_IDW_PANE_FIRST);
    CRect rcFrame;
    CRect rcClient;
    m_frame.GetClientRect(&rcFrame);
    ::GetWindowRect(m_frame.m_hWndMDIClient, &rcClient);
    // One rectangle is in client and the other in screen coordinates, so their origins differ and
    // only the sizes compare.
    EXPECT_EQ(rcClient.Size(), rcFrame.Size());

    // Starts as TRUE, so the FALSE below shows that the flag is written even when there is no
    // child.
    BOOL bMaximized = TRUE;
    EXPECT_EQ(m_frame.MDIGetActive(&bMaximized), nullptr);
    EXPECT_FALSE(bMaximized);
    // With no active child, the frame counts as its own active frame.
    EXPECT_EQ(m_frame.GetActiveFrame(), &m_frame);

    CMDIChildWnd* pFirst = AddChild(FALSE);
    CMDIChildWnd* pSecond = AddChild(FALSE);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(::GetParent(pFirst->m_hWnd), m_frame.m_hWndMDIClient);
    EXPECT_EQ(pFirst->GetMDIFrame(), &m_frame);
    // A newly created child becomes the active one.
    EXPECT_EQ(m_frame.MDIGetActive(), pSecond);
    EXPECT_EQ(m_frame.GetActiveFrame(), pSecond);

    m_frame.MDIMaximize(pSecond);
    EXPECT_EQ(m_frame.MDIGetActive(&bMaximized), pSecond);
    EXPECT_TRUE(bMaximized);
    m_frame.MDIRestore(pSecond);
    m_frame.MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);

    m_frame.MDIActivate(pFirst);
    EXPECT_EQ(m_frame.MDIGetActive(), pFirst);
    pFirst->MDIDestroy();
    // With the active child gone, the remaining one takes over.
    EXPECT_EQ(m_frame.MDIGetActive(), pSecond);
}

TEST_F(MdiFrameTest, MenuFollowsTheActiveDocument)
{
    const HMENU hDefault = m_frame.m_hMenuDefault;
    ASSERT_TRUE(::IsMenu(hDefault));
    EXPECT_EQ(::GetMenu(m_frame.m_hWnd), hDefault);

    CMDIChildWnd* pDrawing = AddChild(TRUE);
    ASSERT_TRUE(pDrawing);
    EXPECT_EQ(pDrawing->GetActiveDocument(), &m_document);
    // The view was set after the child's activation: the frame asks again.
    m_frame.OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_frame.m_hWnd), m_pTemplate->m_hMenuShared);

    // A child without a document shows the frame's menu.
    CMDIChildWnd* pPlain = AddChild(FALSE);
    ASSERT_TRUE(pPlain);
    // Creating this child activated it, and that alone switched the menu, with no explicit update.
    EXPECT_EQ(::GetMenu(m_frame.m_hWnd), hDefault);
    // This time the drawing child has its view and document when it is activated, so the menu
    // changes without asking again.
    m_frame.MDIActivate(pDrawing);
    EXPECT_EQ(::GetMenu(m_frame.m_hWnd), m_pTemplate->m_hMenuShared);

    // The last child gone, the frame's own menu returns.
    pPlain->MDIDestroy();
    pDrawing->MDIDestroy();
    EXPECT_EQ(m_frame.MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(m_frame.m_hWnd), hDefault);
}

TEST(FrameMenu, UpdateKeepsATakenMenuAway)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"SDI", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                             MAKEINTRESOURCEW(IDR_MDI_FRAME)));
    const HMENU hDefault = frame.m_hMenuDefault;
    EXPECT_EQ(::GetMenu(frame.m_hWnd), hDefault);
    // There is no document to take a menu from, so the update settles on the default one.
    frame.OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(frame.m_hWnd), hDefault);
    ::SetMenu(frame.m_hWnd, nullptr);
    frame.OnUpdateFrameMenu(nullptr);
    // A window left without a menu stays so: the update does not put the default one back.
    EXPECT_EQ(::GetMenu(frame.m_hWnd), nullptr);
    // Destroyed with its window all the same.
    frame.DestroyWindow();
    // Windows destroys a menu along with the window it is attached to. This one was detached
    // above, so its end shows that the frame destroys its default menu itself.
    EXPECT_FALSE(::IsMenu(hDefault));
}

} // namespace
