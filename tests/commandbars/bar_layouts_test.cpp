// Bars, control lists and controls saved and loaded through property
// exchanges: every value kept, values of older data by schema, classes of
// stored controls, original lists, and the bar-list walk that numbers and
// re-links popup bars.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "ArchiveCause.h"
#include "TempFolder.h"
#include "archive_exchange.h"
#include "framework/Exceptions.h"
#include "framework/Gdi.h"
#include "framework/MessageBox.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

namespace {

using Exchanger = ArchiveExchanger;

// The archive's cause of an exchange that throws one, else -1.
class BarLayoutsTest : public testing::Test {
protected:
    // The paint manager, the bars collection and the exchange context are plain members that tie
    // into each other here. The look is not a heap object, so an extra reference is taken before
    // it is handed out; a later release then cannot bring its count to zero and delete a member.
    BarLayoutsTest()
    {
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
        param.bSaveOriginalControls = TRUE;
        param.pCommandBars = &commandBars;
    }
    // Gives back the one reference Own took over for each object. The body runs before the members
    // are destroyed, so bars and controls let go while the collection and the look still exist.
    ~BarLayoutsTest() override
    {
        for (CCmdTarget* pTarget : m_owned)
            pTarget->InternalRelease();
    }
    // Takes over the reference an object is born with and adds none. A test that also hands such
    // an object to another holder therefore takes a further reference first, or the release in the
    // destructor would be one too many.
    template <class T>
    T* Own(T* pTarget)
    {
        m_owned.push_back(pTarget);
        return pTarget;
    }

    // Keeps the written bytes in m_data, replacing those of an earlier call, so a test stores
    // before it loads. The context is always the fixture's param.
    void Store(const Exchanger& exchange) { m_data = StoreThroughArchive(exchange, &param); }
    // With nBytes left at 0 the whole of m_data is read; another value cuts the data short after
    // that many bytes.
    void Load(const Exchanger& exchange, UINT nBytes = 0) { LoadThroughArchive(m_data, exchange, &param, nBytes); }

    // An INI section of the profile in the test's folder.
    CString IniPath() const { return m_folder.Path() + L"\\layout.ini"; }
    // Takes the context from the caller, which may be null, so that a test can compare what is
    // written under different settings. Writing goes into the existing file, so keys of an earlier
    // store stay unless the file is deleted first.
    void StoreIni(const Exchanger& exchange, KTK_BARSTATE_EXCHANGE_PARAM* pParam)
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Bar");
        px.SetFileName(IniPath());
        px.m_pContext = pParam;
        exchange(&px);
    }
    // The schema is set on the exchange before anything is read. The same file can so be read as
    // if data of an older schema had written it, without an old file at hand.
    void LoadIni(const Exchanger& exchange, DWORD dwSchema = 38)
    {
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Bar");
        px.SetFileName(IniPath());
        px.m_pContext = &param;
        px.m_dwSchema = dwSchema;
        exchange(&px);
    }
    // The default text makes an absent key or section differ from a key with an empty value, which
    // comes back as an empty string. Values longer than 255 characters would be cut.
    CString ReadIni(LPCTSTR lpszSection, LPCTSTR lpszKey) const
    {
        wchar_t buffer[256];
        ::GetPrivateProfileStringW(lpszSection, lpszKey, L"<missing>", buffer, 256, IniPath());
        return buffer;
    }
    // Writes one key by hand, creating the file and the section if needed. Tests use it to build
    // data that the storing code would not produce, such as foreign class names or damaged counts.
    void WriteIni(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue) const
    {
        ::WritePrivateProfileStringW(lpszSection, lpszKey, lpszValue, IniPath());
    }

    // A control with every value away from its default.
    void FillButton(CKTKControl* pControl)
    {
        // These values are repeated one for one in ExpectFilledButton; a change here needs the
        // same change there.
        pControl->SetType(ktkControlButton);
        pControl->SetID(4711);
        pControl->SetIconId(12);
        pControl->SetBeginGroup(TRUE);
        pControl->SetTag(99);
        pControl->SetFlags(ktkFlagRightAlign | ktkFlagNoMovable);
        pControl->SetHideFlags(ktkHideApplication);
        pControl->SetCaption(L"&Print");
        pControl->SetShortcutText(L"Ctrl+P");
        pControl->SetTooltip(L"Print it");
        pControl->SetDescription(L"Prints the page");
        pControl->SetParameter(L"param");
        pControl->SetCustomCaption(L"Print now");
        pControl->SetCategory(L"File");
        // The template id is the key that counts: the check looks up 201 and 202 and ignores the
        // value stored beside them.
        pControl->GetDocTemplatesExcluded().SetAt(201, TRUE);
        pControl->GetDocTemplatesAssigned().SetAt(202, TRUE);
        pControl->SetItemDefault(TRUE);
        pControl->SetCloseSubMenuOnClick(FALSE);
        pControl->SetCustomStyle(ktkButtonIcon);
        pControl->SetHelpId(77);
        pControl->SetStyle(ktkButtonIconAndCaption);
        pControl->SetWidth(120);
        pControl->SetHeight(30);
        pControl->SetExecuteOnPressInterval(250);
        pControl->SetKeyboardTip(L"PR");
        pControl->SetIconSize(CSize(24, 24));
    }
    // Counterpart of FillButton for a loaded control. It is not a pure check: it clears the custom
    // style on the way, so it suits one call per control.
    static void ExpectFilledButton(CKTKControl* pControl)
    {
        EXPECT_EQ(pControl->GetType(), ktkControlButton);
        EXPECT_EQ(pControl->GetID(), 4711);
        EXPECT_EQ(pControl->GetIconId(), 12);
        EXPECT_TRUE(pControl->GetBeginGroup());
        EXPECT_EQ(pControl->GetTag(), 99u);
        EXPECT_EQ(pControl->GetFlags(), static_cast<DWORD>(ktkFlagRightAlign | ktkFlagNoMovable));
        EXPECT_EQ(pControl->GetHideFlags(), static_cast<DWORD>(ktkHideApplication));
        EXPECT_EQ(pControl->GetCustomCaption(), CString(L"Print now"));
        // The custom caption hides the plain one, so the caption reads \"Print now\" and not
        // \"&Print\".
        EXPECT_EQ(pControl->GetCaption(), CString(L"Print now"));
        EXPECT_EQ(pControl->GetShortcutText(), CString(L"Ctrl+P"));
        EXPECT_EQ(pControl->GetTooltip(), CString(L"Print it"));
        EXPECT_EQ(pControl->GetDescription(), CString(L"Prints the page"));
        EXPECT_EQ(pControl->GetParameter(), CString(L"param"));
        EXPECT_EQ(pControl->GetCategory(), CString(L"File"));
        BOOL bValue = FALSE;
        EXPECT_TRUE(pControl->GetDocTemplatesExcluded().Lookup(201, bValue));
        EXPECT_TRUE(pControl->GetDocTemplatesAssigned().Lookup(202, bValue));
        EXPECT_TRUE(pControl->IsItemDefault());
        EXPECT_FALSE(pControl->GetCloseSubMenuOnClick());
        EXPECT_EQ(pControl->GetCustomStyle(), ktkButtonIcon);
        EXPECT_EQ(pControl->GetHelpId(), 77);
        // A custom style covers the ordinary one. It has been checked just above and is now taken
        // away, so that the ordinary style beneath it can be read; in the other order the custom
        // style check would fail.
        pControl->SetCustomStyle(-1);
        EXPECT_EQ(pControl->GetStyle(), ktkButtonIconAndCaption);
        EXPECT_EQ(pControl->GetWidth(), 120);
        EXPECT_EQ(pControl->GetHeight(), 30);
        EXPECT_EQ(pControl->GetExecuteOnPressInterval(), 250);
        EXPECT_EQ(pControl->GetKeyboardTip(), CString(L"PR"));
        EXPECT_EQ(pControl->GetIconSize(), CSize(24, 24));
    }

    // A tool bar with a filled button, a popup whose bar has an id, a
    // temporary control and an original list of the first two.
    CKTKToolBar* MakeToolBar()
    {
        CKTKToolBar* pBar = Own(new CKTKToolBar(&commandBars));
        // An id and values away from the defaults, so that a value lost on the way shows up as a
        // default in the loaded bar.
        pBar->SetBarID(0xE900);
        pBar->SetTitle(L"Standard");
        pBar->SetPosition(ktkBarLeft);
        pBar->SetFlags(ktkBarFlagHideWrap);
        pBar->ShowGripper(FALSE);
        pBar->SetCustomizable(FALSE);
        pBar->SetMRUWidth(333);
        pBar->SetIconSize(CSize(20, 20));
        pBar->SetButtonSize(CSize(28, 26));
        pBar->SetShowTextBelowIcons(1);
        pBar->EnableAnimation(TRUE);
        pBar->SetDefaultButtonStyle(ktkButtonCaption);
        pBar->SetBuiltIn(FALSE);
        pBar->SetTearOff(TRUE);
        pBar->SetCloseable(FALSE);
        pBar->SetContextMenuPresent(FALSE);
        pBar->SetCustomizeDialogPresent(FALSE);
        CKTKControls* pControls = pBar->GetControls();
        FillButton(pControls->AddByType(ktkControlButton, 4711));
        auto* pPopup = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlSplitButtonPopup, 0));
        // The id is given to the popup's own bar, not to the popup. When the control is stored,
        // this id is what stands for the bar, and a loaded popup reports it as pending.
        pPopup->GetCommandBar()->SetBarID(0x1000002);
        // Copies the controls present at this moment. The call has to stand before the next line,
        // or the original list would hold three controls instead of two.
        pControls->CreateOriginalControls();
        // The last argument makes the control temporary. It is there to prove that storing passes
        // over it: the list has three controls, a loaded one has two.
        pControls->AddByType(ktkControlButton, 5000, CString(), -1, TRUE);
        return pBar;
    }

    test_support::TempFolder m_folder;
    // Declared before the collection that uses it as paint manager, so it is destroyed after it.
    TestLook look;
    CKTKCommandBarsCollection commandBars;
    KTK_BARSTATE_EXCHANGE_PARAM param;
    std::vector<BYTE> m_data;
    // Holds one reference to each entry, released by the destructor.
    std::vector<CCmdTarget*> m_owned;
};

TEST_F(BarLayoutsTest, ARoundTripKeepsEveryValue)
{
    CKTKToolBar* pStored = MakeToolBar();
    Store([&](CKTKPropExchange* pPX) { pStored->DoPropExchange(pPX); });

    // Made without a collection on purpose. That the loaded bar knows commandBars afterwards shows
    // that it took it from the exchange context.
    CKTKToolBar* pLoaded = Own(new CKTKToolBar);
    Load([&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });

    EXPECT_EQ(pLoaded->GetCommandBars(), &commandBars);
    EXPECT_EQ(pLoaded->GetType(), ktkBarTypeNormal);
    EXPECT_EQ(pLoaded->GetPosition(), ktkBarLeft);
    EXPECT_EQ(pLoaded->GetBarID(), 0xE900u);
    // Compared with the stored bar rather than with the flag set in MakeToolBar, so flags that
    // other setters may touch are covered too.
    EXPECT_EQ(pLoaded->GetFlags(), pStored->GetFlags());
    EXPECT_FALSE(pLoaded->HasGripper());
    EXPECT_EQ(pLoaded->GetTitle(), CString(L"Standard"));
    EXPECT_FALSE(pLoaded->IsCustomizable());
    EXPECT_EQ(pLoaded->GetMRUWidth(), 333);
    EXPECT_EQ(pLoaded->GetIconSize(), CSize(20, 20));
    EXPECT_EQ(pLoaded->GetButtonSize(), CSize(28, 26));
    EXPECT_TRUE(pLoaded->IsTextBelowIcons());
    EXPECT_TRUE(pLoaded->GetAnimation()->IsAnimationEnabledOwn());
    EXPECT_EQ(pLoaded->GetDefaultButtonStyle(), ktkButtonCaption);
    EXPECT_FALSE(pLoaded->IsBuiltIn());
    EXPECT_TRUE(pLoaded->IsTearOff());
    EXPECT_FALSE(pLoaded->IsCloseable());
    EXPECT_FALSE(pLoaded->IsContextMenuPresent());
    EXPECT_FALSE(pLoaded->IsCustomizeDialogPresent());

    // The temporary control stays behind; the popup waits for its bar.
    CKTKControls* pControls = pLoaded->GetControls();
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(pControls->GetCount(), 2);
    ExpectFilledButton(pControls->GetAt(0));
    EXPECT_EQ(pControls->GetAt(0)->GetParent(), pLoaded);
    auto* pPopup = dynamic_cast<CKTKControlPopup*>(pControls->GetAt(1));
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetType(), ktkControlSplitButtonPopup);
    // Loading a control does not look for its bar. The popup stays without one and remembers the
    // id until RestoreCommandBarLinks is given the loaded bars.
    EXPECT_EQ(pPopup->GetCommandBar(), nullptr);
    EXPECT_EQ(pPopup->GetPendingCommandBarId(), 0x1000002u);
    ASSERT_NE(pControls->GetOriginalControls(), nullptr);
    // Compares the contents of the two lists; they are separate objects, since the loaded one was
    // built from the data.
    EXPECT_TRUE(pControls->GetOriginalControls()->IsEqual(pStored->GetControls()->GetOriginalControls()));
    EXPECT_EQ(pControls->GetOriginalControls()->GetAt(0)->GetID(), 4711);
}

TEST_F(BarLayoutsTest, ACustomIconTravelsWithItsControl)
{
    CKTKImageManager* pImageManager = Own(new CKTKImageManager);
    // Own holds the first reference for the fixture, so a second one is taken before the manager
    // goes to the collection.
    pImageManager->InternalAddRef();
    commandBars.SetImageManager(pImageManager);
    CBitmap bitmap;
    {
        // A bitmap compatible with a screen context gets the colour format of the screen, whereas
        // a fresh memory context would give a monochrome one. The inner block returns the screen
        // context as soon as the bitmap exists.
        CClientDC screen(nullptr);
        bitmap.CreateCompatibleBitmap(&screen, 16, 16);
    }
    const UINT nIconId = 9001;
    ASSERT_TRUE(pImageManager->SetIconsFromBitmap(bitmap, &nIconId, 1, CSize(16, 16), ktkImageNormal, FALSE));
    CKTKControls* pStored = Own(new CKTKControls);
    pStored->SetCommandBars(&commandBars);
    pStored->AddByType(ktkControlButton, 10)->SetCustomIconId(static_cast<int>(nIconId));
    Store([&](CKTKPropExchange* pPX) { pStored->DoPropExchange(pPX); });

    // Empties the manager between storing and loading. Without this the icon would still be there
    // from the setup, and the last check would pass even if the data carried no image.
    pImageManager->RemoveAll();
    CKTKControls* pLoaded = Own(new CKTKControls);
    Load([&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });
    ASSERT_EQ(pLoaded->GetCount(), 1);
    EXPECT_EQ(pLoaded->GetAt(0)->GetCustomIconId(), 9001);
    EXPECT_TRUE(pImageManager->HasImage(nIconId, 16));
    // Detaches the manager before the fixture's destructor releases it, so the collection is not
    // left pointing at it.
    commandBars.SetImageManager(nullptr);
}

TEST_F(BarLayoutsTest, APopupBarKeepsItsOwnValues)
{
    // Each value differs from the others, even the four borders, so that swapped fields would be
    // noticed as well as lost ones.
    CKTKPopupBar* pStored = Own(new CKTKPopupBar(&commandBars));
    pStored->SetTearOffPopup(TRUE);
    pStored->SetTearOffCaption(L"Colours", 321, 150);
    pStored->SetBorders(CRect(1, 2, 3, 4));
    pStored->SetShowShadow(FALSE);
    pStored->SetDoubleGripper(TRUE);
    pStored->SetContextMenu(TRUE);
    pStored->ShowGripper(FALSE);
    Store([&](CKTKPropExchange* pPX) { pStored->DoPropExchange(pPX); });

    CKTKPopupBar* pLoaded = Own(new CKTKPopupBar);
    Load([&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });
    EXPECT_EQ(pLoaded->GetType(), ktkBarTypePopup);
    EXPECT_EQ(pLoaded->GetPosition(), ktkBarPopup);
    EXPECT_TRUE(pLoaded->GetTearOffPopup());
    EXPECT_EQ(pLoaded->GetTearOffCaption(), CString(L"Colours"));
    EXPECT_EQ(pLoaded->GetTearOffId(), 321);
    EXPECT_EQ(pLoaded->GetTearOffWidth(), 150);
    EXPECT_EQ(pLoaded->GetBordersSetting(), CRect(1, 2, 3, 4));
    EXPECT_FALSE(pLoaded->GetShowShadow());
    EXPECT_TRUE(pLoaded->GetDoubleGripper());
    EXPECT_TRUE(pLoaded->IsContextMenu());
    EXPECT_FALSE(pLoaded->HasGripper());
}

TEST_F(BarLayoutsTest, OlderDataReadsOnlyTheValuesItHeld)
{
    // The file is written once with all values present and then read under seven schemas. What a
    // row leaves at its default is thus ignored because of the schema and not because the key is
    // absent.
    CKTKToolBar* pStored = MakeToolBar();
    StoreIni([&](CKTKPropExchange* pPX) { pStored->DoPropExchange(pPX); }, &param);

    const struct {
        // Each flag says whether the value is read at that schema. Going from row 1 to row 2, for
        // example, the category starts to be read, while the icon size still keeps its default and
        // first appears in the row for schema 7.
        DWORD dwSchema;
        BOOL bIconSize, bCategory, bCloseable, bCustomizeDialog, bHelpId, bButtonSize, bWidth, bKeyboardTip,
            bControlIconSize;
    } cases[] = {
        {1, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {2, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {7, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {17, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE},
        {19, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE},
        {25, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE},
        {26, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "schema " << c.dwSchema);
        // A new bar for each row, so that no value read under another schema can linger.
        CKTKToolBar* pLoaded = Own(new CKTKToolBar);
        LoadIni([&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); }, c.dwSchema);
        EXPECT_EQ(pLoaded->GetTitle(), CString(L"Standard"));
        EXPECT_EQ(pLoaded->GetIconSize() == CSize(20, 20), !!c.bIconSize);
        // The stored value is FALSE and the default is TRUE, so the expectation is turned round: a
        // bar that reads the key is not closeable, one that skips it is. The customize dialog flag
        // on the next line works alike.
        EXPECT_EQ(pLoaded->IsCloseable(), !c.bCloseable);
        EXPECT_EQ(pLoaded->IsCustomizeDialogPresent(), !c.bCustomizeDialog);
        EXPECT_EQ(pLoaded->GetButtonSize() == CSize(28, 26), !!c.bButtonSize);
        ASSERT_EQ(pLoaded->GetControls()->GetCount(), 2);
        CKTKControl* pControl = pLoaded->GetControls()->GetAt(0);
        // Expected without a flag, since the custom caption is read at each schema in the table.
        EXPECT_EQ(pControl->GetCaption(), CString(L"Print now"));
        EXPECT_EQ(pControl->GetCategory().IsEmpty(), !c.bCategory);
        EXPECT_EQ(pControl->GetHelpId() == 77, !!c.bHelpId);
        EXPECT_EQ(pControl->GetWidth() == 120, !!c.bWidth);
        EXPECT_EQ(pControl->GetKeyboardTip().IsEmpty(), !c.bKeyboardTip);
        EXPECT_EQ(pControl->GetIconSize() == CSize(24, 24), !!c.bControlIconSize);
    }
}

TEST_F(BarLayoutsTest, OlderDataGetsTheDefaultsOfItsTime)
{
    const struct {
        // Each row gives the schema and the results it must produce from identical data, with the
        // rows placed on both sides of a change: 16 and 17 for the menu bar, 17 and 18 for the
        // custom style, 19 and 20 for the popup gripper.
        DWORD dwSchema;
        BOOL bMenuBarCloseable;
        BOOL bPopupGripper;
        int nCustomStyle;
    } cases[] = {
        {16, FALSE, TRUE, -1},
        {17, TRUE, TRUE, -1},
        {18, TRUE, TRUE, 0},
        {19, TRUE, TRUE, 0},
        {20, TRUE, FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "schema " << c.dwSchema);
        ::DeleteFileW(IniPath());
        // Type 0 loads as a menu bar, as the check below confirms. Although the file says it is
        // closeable, at schema 16 the bar must come out as not closeable; from 17 on the stored 1
        // counts.
        WriteIni(L"Bar", L"Type", L"0");
        WriteIni(L"Bar", L"Closeable", L"1");
        WriteIni(L"Bar", L"Style", L"0");
        WriteIni(L"Bar\\Controls", L"Count", L"1");
        WriteIni(L"Bar\\Controls\\Control0", L"Class", L"CKTKControlButton");
        // A stored custom style of 0 is read as -1, meaning none, up to schema 17. From schema 18
        // on the 0 is kept as a style of its own.
        WriteIni(L"Bar\\Controls\\Control0", L"CustomStyle", L"0");

        CKTKToolBar* pMenuBar = Own(new CKTKToolBar);
        LoadIni([&](CKTKPropExchange* pPX) { pMenuBar->DoPropExchange(pPX); }, c.dwSchema);
        EXPECT_EQ(pMenuBar->GetType(), ktkBarTypeMenuBar);
        EXPECT_EQ(pMenuBar->IsCloseable(), c.bMenuBarCloseable);
        ASSERT_EQ(pMenuBar->GetControls()->GetCount(), 1);
        EXPECT_EQ(pMenuBar->GetControls()->GetAt(0)->GetCustomStyle(), c.nCustomStyle);

        // The popup bar is read from the same section. Up to schema 19 it has a gripper, at schema
        // 20 it has none.
        CKTKPopupBar* pPopup = Own(new CKTKPopupBar);
        LoadIni([&](CKTKPropExchange* pPX) { pPopup->DoPropExchange(pPX); }, c.dwSchema);
        EXPECT_EQ(pPopup->HasGripper(), c.bPopupGripper);
    }
}

TEST_F(BarLayoutsTest, ControlsOfUnknownOrForeignClassesAreRefused)
{
    // The first row is the control case: a proper class loads and the cause is -1. The second
    // names a class that does not exist, the third one that exists but is not a control; both must
    // end in badClass.
    const struct {
        LPCTSTR lpszClass;
        int nCause;
    } cases[] = {
        {L"CKTKControlButton", -1},
        {L"CNoSuchControl", CArchiveException::badClass},
        {L"CKTKPopupBar", CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszClass);
        ::DeleteFileW(IniPath());
        WriteIni(L"Bar", L"Count", L"1");
        WriteIni(L"Bar\\Control0", L"Class", c.lpszClass);
        CKTKControls* pControls = Own(new CKTKControls);
        // A control already in the list before loading. It shows that loading replaces the
        // contents instead of adding to them.
        pControls->AddByType(ktkControlButton, 1);
        EXPECT_EQ(ArchiveCause([&] { LoadIni([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); }); }),
                  c.nCause);
        // After success the count is 1, the loaded control without the earlier one. After a
        // refusal it is 0: the earlier control is gone and nothing half loaded remains.
        EXPECT_EQ(pControls->GetCount(), c.nCause == -1 ? 1 : 0);
    }

    // In an archive the class record itself is refused.
    Store([&](CKTKPropExchange* pPX) {
        // Imitates the start of a stored list by hand: a count of one and then the class record of
        // a bar where that of a control belongs. No object data follows, because loading must stop
        // at the record.
        int nCount = 1;
        PX_Int(pPX, L"Count", nCount, 0);
        pPX->GetArchive(nullptr)->WriteClass(RUNTIME_CLASS(CKTKPopupBar));
    });
    CKTKControls* pControls = Own(new CKTKControls);
    EXPECT_EQ(ArchiveCause([&] { Load([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); }); }),
              CArchiveException::badClass);
}

TEST_F(BarLayoutsTest, AStoredKindTheClassCannotTakeGivesWayToTheClass)
{
    // The type is written as the number the file holds. In the first seven rows it does not fit
    // the class, and the control keeps the kind of its class; in the last three the class can take
    // the kind, so the stored number wins.
    const struct {
        const char* name;
        LPCTSTR lpszClass;
        LPCTSTR lpszType;
        KTKControlType expected;
    } cases[] = {
        {"a button stored as a combo box", L"CKTKControlButton", L"5", ktkControlButton},
        {"a button stored as an edit box", L"CKTKControlButton", L"6", ktkControlButton},
        {"a button stored as a gallery", L"CKTKControlButton", L"10", ktkControlButton},
        {"a button stored as a popup", L"CKTKControlButton", L"2", ktkControlButton},
        {"a combo box stored as a popup", L"CKTKControlComboBox", L"2", ktkControlComboBox},
        {"an edit box stored as a button", L"CKTKControlEdit", L"1", ktkControlEdit},
        {"a kind that does not exist", L"CKTKControlButton", L"99", ktkControlButton},
        {"a popup stored as a split button", L"CKTKControlPopup", L"4", ktkControlSplitButtonPopup},
        {"a button drawn as a check box", L"CKTKControlButton", L"9", ktkControlCheckBox},
        {"a button drawn as a label", L"CKTKControlButton", L"8", ktkControlLabel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(IniPath());
        WriteIni(L"Bar", L"Count", L"1");
        WriteIni(L"Bar\\Control0", L"Class", c.lpszClass);
        WriteIni(L"Bar\\Control0", L"Type", c.lpszType);
        WriteIni(L"Bar\\Control0", L"Width", L"80");
        CKTKToolBar* pBar = Own(new CKTKToolBar(&commandBars));
        // The control list is read straight from the section, without its bar. Its controls
        // therefore lie at Bar\\Control0 and not at Bar\\Controls\\Control0 as in a stored bar.
        LoadIni([&](CKTKPropExchange* pPX) { pBar->GetControls()->DoPropExchange(pPX); });
        ASSERT_EQ(pBar->GetControls()->GetCount(), 1);
        // Must hold before the layout below runs, which works with the control according to its
        // kind.
        ASSERT_EQ(pBar->GetControls()->GetAt(0)->GetType(), c.expected);
        // The next layout measures it as what it is, at its width.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
        // With one control and empty borders the row is as wide as that control: the 80 from the
        // file, well under the 400 on offer.
        EXPECT_EQ(pBar->GetControls()->CalcDynamicSize(&dc, 400, dwMode, CRect(0, 0, 0, 0)).cx, 80);
    }
}

TEST_F(BarLayoutsTest, TruncatedDataThrowsOutOfTheList)
{
    CKTKToolBar* pStored = MakeToolBar();
    Store([&](CKTKPropExchange* pPX) { pStored->GetControls()->DoPropExchange(pPX); });
    CKTKControls* pControls = Own(new CKTKControls);
    // Half of the data cannot hold the complete list, so reading must end in an archive exception.
    // Which cause it carries depends on where the cut falls, so any cause is accepted.
    EXPECT_NE(ArchiveCause([&] {
                  Load([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); },
                       static_cast<UINT>(m_data.size() / 2));
              }),
              -1);
}

TEST_F(BarLayoutsTest, ANamedListEndsAtItsLastControl)
{
    // A damaged count does not make controls out of missing sections.
    WriteIni(L"Bar", L"Count", L"60000");
    WriteIni(L"Bar\\Control0", L"Class", L"CKTKControlButton");
    WriteIni(L"Bar\\Control0", L"Id", L"10");
    WriteIni(L"Bar\\Control1", L"Class", L"CKTKControlPopup");
    WriteIni(L"Bar\\Control1", L"Id", L"11");
    CKTKControls* pControls = Own(new CKTKControls);
    LoadIni([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); });
    // Of the 60000 announced controls, two have sections. Loading stops at the missing Control2
    // without an exception and keeps those read so far.
    ASSERT_EQ(pControls->GetCount(), 2);
    EXPECT_EQ(pControls->GetAt(1)->GetID(), 11);
    EXPECT_EQ(pControls->GetAt(1)->GetIndex(), 1);

    // A count beyond any stored list is a damaged profile and refused whole.
    WriteIni(L"Bar", L"Count", L"2000000000");
    // The count alone decides here: the two sections are still in the file, but the number is
    // refused with badIndex, where 60000 was let through.
    EXPECT_EQ(ArchiveCause([&] { LoadIni([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); }); }),
              CArchiveException::badIndex);
}

TEST_F(BarLayoutsTest, OriginalListsAreStoredOnlyWhenAsked)
{
    CKTKToolBar* pStored = MakeToolBar();
    // Deletes the file before each store. Keys left from an earlier call would otherwise be found
    // again and spoil the checks for missing ones.
    const auto store = [&](KTK_BARSTATE_EXCHANGE_PARAM* pParam) {
        ::DeleteFileW(IniPath());
        StoreIni([&](CKTKPropExchange* pPX) { pStored->GetControls()->DoPropExchange(pPX); }, pParam);
    };
    store(&param);
    EXPECT_EQ(ReadIni(L"Bar", L"OriginalControls"), CString(L"1"));
    EXPECT_EQ(ReadIni(L"Bar\\OriginalControls", L"Count"), CString(L"2"));
    // Only the temporary control is left out, and empty sets are not written.
    EXPECT_EQ(ReadIni(L"Bar", L"Count"), CString(L"2"));
    // Control1 is the popup, whose template sets were not filled; Control0 is the filled button
    // with template 201 excluded.
    EXPECT_EQ(ReadIni(L"Bar\\Control1", L"DocTemplatesExcluded"), CString(L"<missing>"));
    EXPECT_NE(ReadIni(L"Bar\\Control0", L"DocTemplatesExcluded"), CString(L"<missing>"));

    // A context as it is created does not ask for original lists. A null context, tried next, must
    // have the same effect.
    KTK_BARSTATE_EXCHANGE_PARAM noOriginals;
    store(&noOriginals);
    EXPECT_EQ(ReadIni(L"Bar", L"OriginalControls"), CString(L"<missing>"));
    store(nullptr);
    EXPECT_EQ(ReadIni(L"Bar\\OriginalControls", L"Count"), CString(L"<missing>"));

    // A customized list of old data is read past and dropped.
    WriteIni(L"Bar", L"CustomizedControls", L"1");
    // Added to the file left by the last store, which has two controls and no original list. The
    // extra control in this section must neither join the two nor turn up as an original.
    WriteIni(L"Bar\\CustomizedControls", L"Count", L"1");
    WriteIni(L"Bar\\CustomizedControls\\Control0", L"Class", L"CKTKControlButton");
    CKTKControls* pLoaded = Own(new CKTKControls);
    LoadIni([&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });
    EXPECT_EQ(pLoaded->GetCount(), 2);
    EXPECT_EQ(pLoaded->GetOriginalControls(), nullptr);
}

TEST_F(BarLayoutsTest, ListsNestedDeeperThanSavedLayoutsNestThemAreRefused)
{
    // Empty lists, each holding the next as its original list: in an
    // archive the sections follow each other, so they are written flat.
    const auto storeNested = [&](int nLevels) {
        // For nLevels of 1 this writes: count 0, original TRUE, count 0, original FALSE, then
        // customized FALSE twice. That makes nLevels + 1 lists, of which the innermost has no
        // original list.
        Store([&](CKTKPropExchange* pPX) {
            for (int i = 0; i <= nLevels; i++) {
                // Asks for a position with a count of zero, which writes the count of an empty
                // list. The enumerator belongs to the caller, so the unique_ptr deletes it at the
                // end of the statement.
                std::unique_ptr<CKTKPropExchangeEnumerator>(pPX->GetEnumerator(L"Control"))->GetPosition(0, FALSE);
                BOOL bOriginal = i < nLevels;
                PX_Bool(pPX, L"OriginalControls", bOriginal, FALSE);
            }
            // The customized flag of a list comes after its whole original list. The flags of all
            // levels therefore stand together at the end, innermost first, and a plain loop can
            // write them.
            for (int i = 0; i <= nLevels; i++) {
                BOOL bCustomized = FALSE;
                PX_Bool(pPX, L"CustomizedControls", bCustomized, FALSE);
            }
        });
    };
    const struct {
        // Eight levels below the outer list are still accepted and nine are not. The last row must
        // fail with the same cause as nine, so the depth is checked while descending and not after
        // the data has been followed to its end.
        const char* name;
        int nLevels;
        int nCause;
    } cases[] = {
        {"a list with its original list", 1, -1},
        {"as deep as lists may nest", 8, -1},
        {"one deeper", 9, CArchiveException::badIndex},
        {"a damaged blob nesting them without end", 100000, CArchiveException::badIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeNested(c.nLevels);
        CKTKControls* pControls = Own(new CKTKControls);
        EXPECT_EQ(ArchiveCause([&] { Load([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); }); }),
                  c.nCause);
        // After a refusal the outer list must not keep a partly loaded original list.
        EXPECT_EQ(pControls->GetOriginalControls() != nullptr, c.nCause == -1);
    }
}

TEST_F(BarLayoutsTest, TheBarListNumbersBarsWithoutIdsOnce)
{
    CKTKToolBar* pToolBar = Own(new CKTKToolBar(&commandBars));
    CKTKControls* pControls = pToolBar->GetControls();
    auto* pFirst = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, 0));
    // The original list holds a copy of the first popup, with a bar of its
    // own.
    pControls->CreateOriginalControls();
    auto* pShared = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, 0));
    CKTKCommandBar* pSharedBar = pFirst->GetCommandBar();
    // Two popups will share one bar, so a second reference is taken for the second popup before
    // the bar is handed to it.
    pSharedBar->InternalAddRef();
    pShared->SetCommandBar(static_cast<CKTKPopupBar*>(pSharedBar));
    auto* pOwnId = static_cast<CKTKControlPopup*>(pSharedBar->GetControls()->AddByType(ktkControlPopup, 0));
    // An id below the range the counter starts in. The walk must leave it alone and use up no
    // number for it.
    pOwnId->GetCommandBar()->SetBarID(7);
    auto* pGiven = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, 0));
    // This id lies in the generated range, so it does not count as the bar's own. The walk numbers
    // the bar again, and 0x1000005 becomes 0x1000001.
    pGiven->GetCommandBar()->SetBarID(0x1000005);
    auto* pTemporary =
        static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, 0, CString(), -1, TRUE));
    auto* pOriginal = static_cast<CKTKControlPopup*>(pControls->GetOriginalControls()->GetAt(0));

    for (BOOL bOriginals : {FALSE, TRUE}) {
        SCOPED_TRACE(testing::Message() << "originals " << bOriginals);
        // Puts the copy's bar back to no id for each pass, so that the pass without originals can
        // show that it is not numbered and the other that it is.
        pOriginal->GetCommandBar()->SetBarID(0);
        KTK_BARSTATE_EXCHANGE_PARAM walk;
        walk.bSaveOriginalControls = bOriginals;
        CKTKCommandBarList* pList = Own(new CKTKCommandBarList);
        DWORD nCounter = 0x1000000;
        pToolBar->GenerateBarList(nCounter, pList, &walk);
        // The second walk uses the same list and counter. Bars already in the list must not be
        // added or numbered again, so the results below are those of one walk.
        pToolBar->GenerateBarList(nCounter, pList, &walk);

        // Four bars are the tool bar, the shared bar, the one with id 7 and the given one. The
        // shared bar counts once although two popups open it; the copy's bar is the fifth when
        // originals are walked.
        EXPECT_EQ(pList->GetCount(), bOriginals ? 5 : 4);
        // The tool bar joins the list but gets no number; the numbers go to bars that popups open.
        EXPECT_EQ(pToolBar->GetBarID(), 0u);
        EXPECT_EQ(pSharedBar->GetBarID(), 0x1000000u);
        EXPECT_EQ(pOwnId->GetCommandBar()->GetBarID(), 7u);
        EXPECT_EQ(pGiven->GetCommandBar()->GetBarID(), 0x1000001u);
        EXPECT_FALSE(pList->Contains(pTemporary->GetCommandBar()));
        EXPECT_EQ(pList->Contains(pOriginal->GetCommandBar()), bOriginals);
        EXPECT_EQ(pOriginal->GetCommandBar()->GetBarID(), bOriginals ? 0x1000002u : 0u);
        // The counter ends at the next free number. Without originals two numbers are used,
        // 0x1000000 and 0x1000001; with originals the copy's bar takes 0x1000002 as well.
        EXPECT_EQ(nCounter, bOriginals ? 0x1000003u : 0x1000002u);
    }
}

TEST_F(BarLayoutsTest, LoadedPopupsFindTheirBars)
{
    // A tool bar whose popups name a loaded popup bar (which has a popup of
    // its own), a tool bar, and a bar that is not there.
    CKTKToolBar* pOther = Own(new CKTKToolBar);
    // The ids are set in hexadecimal here, while the file holds them in decimal: 0x1000001 is
    // 16777217, 0x1000002 is 16777218 and 0x1000003 is 16777219.
    pOther->SetBarID(0x1000003);
    CKTKPopupBar* pSubMenu = Own(new CKTKPopupBar);
    pSubMenu->SetBarID(0x1000002);
    CKTKPopupBar* pMenu = Own(new CKTKPopupBar);
    pMenu->SetBarID(0x1000001);
    WriteIni(L"Bar", L"Count", L"1");
    WriteIni(L"Bar\\Control0", L"Class", L"CKTKControlPopup");
    // The menu's popup asks for 0x1000002, which is the submenu. This gives the restoring walk a
    // second level to follow.
    WriteIni(L"Bar\\Control0", L"CommandBarId", L"16777218");
    LoadIni([&](CKTKPropExchange* pPX) { pMenu->GetControls()->DoPropExchange(pPX); });

    CKTKToolBar* pBar = Own(new CKTKToolBar);
    ::DeleteFileW(IniPath());
    // The same section now serves the tool bar, so the file was deleted after the menu had been
    // loaded from it.
    WriteIni(L"Bar", L"Count", L"3");
    // In order: the menu, the other tool bar, and 0x1000004, which no bar in the test has.
    const LPCTSTR ids[] = {L"16777217", L"16777219", L"16777220"};
    for (int i = 0; i < 3; i++) {
        CString strSection;
        strSection.Format(L"Bar\\Control%d", i);
        WriteIni(strSection, L"Class", L"CKTKControlPopup");
        WriteIni(strSection, L"CommandBarId", ids[i]);
    }
    LoadIni([&](CKTKPropExchange* pPX) { pBar->GetControls()->DoPropExchange(pPX); });

    CKTKCommandBarList* pList = Own(new CKTKCommandBarList);
    for (CKTKCommandBar* pLoaded : std::initializer_list<CKTKCommandBar*>{pBar, pMenu, pSubMenu, pOther}) {
        // The fixture releases these bars itself, so a further reference is taken for the list.
        pLoaded->InternalAddRef();
        pList->Add(pLoaded);
    }
    // Called for the tool bar alone. The link inside the menu checked below can then come only
    // from the walk going on into the bars it has linked.
    pBar->RestoreCommandBarLinks(pList);

    // The cast is unchecked; it holds because the file names CKTKControlPopup for each control
    // these bars load.
    auto popup = [](CKTKCommandBar* pOwner, int nIndex) {
        return static_cast<CKTKControlPopup*>(pOwner->GetControls()->GetAt(nIndex));
    };
    EXPECT_EQ(popup(pBar, 0)->GetCommandBar(), pMenu);
    EXPECT_EQ(popup(pMenu, 0)->GetCommandBar(), pSubMenu);
    // Only popup bars open from a control.
    EXPECT_EQ(popup(pBar, 1)->GetCommandBar(), nullptr);
    EXPECT_EQ(popup(pBar, 2)->GetCommandBar(), nullptr);
    // The pending id is cleared whether or not a bar was found, so an unresolved popup does not
    // wait any longer.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(popup(pBar, i)->GetPendingCommandBarId(), 0u);
}

} // namespace

namespace {

// Ids of a list's controls.
std::vector<int> Ids(const CKTKControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; pControls && i < pControls->GetCount(); i++)
        ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

TEST_F(BarLayoutsTest, MergingAsksOnlyWhenBothDefaultsAndTheSavedBarDiffer)
{
    // How the defaults of the saved bar relate to those of the program's bar, which are 1 and 2:
    // no original list, an equal one, or one of 1 and 5.
    enum Original { kNone, kSame, kOther };
    const struct {
        Original newOriginal;
        BOOL bNewCustomized;
        BOOL bSilent;
        // Where no question is expected, the answer is chosen so that asking would show in the
        // result too. A silent merge carries IDNO, for example, which would keep 1, 2, 9 instead
        // of the expected 1, 2, 3.
        int nAnswer;
        int nQuestions;
        std::vector<int> controls;
        std::vector<int> original;
    } cases[] = {
        // No conflict: the saved controls, and the saved defaults when any.
        {kNone, TRUE, FALSE, IDYES, 0, {1, 2, 9}, {1, 2}},
        {kSame, TRUE, FALSE, IDYES, 0, {1, 2, 9}, {1, 2}},
        // New defaults: silently or for an uncustomized bar they win.
        {kOther, TRUE, TRUE, IDNO, 0, {1, 2, 3}, {1, 2}},
        {kOther, FALSE, FALSE, IDNO, 0, {1, 2, 3}, {1, 2}},
        {kOther, TRUE, FALSE, IDYES, 1, {1, 2, 3}, {1, 2}},
        {kOther, TRUE, FALSE, IDNO, 1, {1, 2, 9}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "original " << c.newOriginal << " customized " << c.bNewCustomized
                                        << " silent " << c.bSilent << " answer " << c.nAnswer);
        CKTKToolBar* pBar = Own(new CKTKToolBar(&commandBars));
        pBar->SetTitle(L"Standard");
        pBar->GetControls()->AddByType(ktkControlButton, 1);
        pBar->GetControls()->AddByType(ktkControlButton, 2);
        pBar->GetControls()->CreateOriginalControls();
        // Added after the defaults were copied, so it is in the live list alone. Control 3 marks
        // the program's controls in the result, as control 9 marks the saved ones.
        pBar->GetControls()->AddByType(ktkControlButton, 3);

        CKTKToolBar* pNew = Own(new CKTKToolBar(&commandBars));
        CKTKControls* pNewControls = pNew->GetControls();
        pNewControls->AddByType(ktkControlButton, 1);
        if (c.newOriginal == kOther)
            pNewControls->AddByType(ktkControlButton, 5);
        else
            pNewControls->AddByType(ktkControlButton, 2);
        if (c.newOriginal != kNone)
            pNewControls->CreateOriginalControls();
        if (c.bNewCustomized) {
            // Takes out the second control, 2 or 5, and appends 2 and 9. The live list is then 1,
            // 2, 9 in each customized case, while an original list made above keeps its earlier
            // contents and so differs from it.
            pNewControls->Remove(pNewControls->GetAt(1));
            pNewControls->AddByType(ktkControlButton, 2);
            pNewControls->AddByType(ktkControlButton, 9);
        }

        int nQuestions = 0;
        CString strText;
        // Answers the message box in place of a user while this case runs, and counts the calls.
        // The count matters as much as the answer, because most cases must not ask at all.
        CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
            nQuestions++;
            strText = request.text;
            EXPECT_EQ(request.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
            return c.nAnswer;
        });
        pBar->MergeToolBar(pNew, c.bSilent);
        EXPECT_EQ(nQuestions, c.nQuestions);
        if (nQuestions) {
            EXPECT_NE(strText.Find(L"'Standard'"), -1);
        }
        // The controls show which side won: 1, 2, 3 are the program's, 1, 2, 9 the saved ones. The
        // defaults read 1, 2 in either case, so the comparison of pointers below is needed to tell
        // whose list it is.
        EXPECT_EQ(Ids(pBar->GetControls()), c.controls);
        EXPECT_EQ(Ids(pBar->GetControls()->GetOriginalControls()), c.original);
        // Equal defaults: the saved ones are taken.
        EXPECT_EQ(pBar->GetControls()->GetOriginalControls() == pNewControls->GetOriginalControls(),
                  c.newOriginal == kSame);
    }
}

} // namespace
