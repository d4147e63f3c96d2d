// A combo box and its list saved and loaded through property exchanges:
// every value kept, the editable kind the default of loaded data, values
// of older data by schema, and the items with their data.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "archive_exchange.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

namespace {

using Exchanger = ArchiveExchanger;

class ComboExchangeTest : public testing::Test {
protected:
    void Store(const Exchanger& exchange) { m_data = StoreThroughArchive(exchange); }
    void Load(const Exchanger& exchange) { LoadThroughArchive(m_data, exchange); }
    // A section of an INI profile in the test's folder.
    void LoadIni(const Exchanger& exchange, DWORD dwSchema)
    {
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Combo");
        px.SetFileName(m_folder.Path() + L"\\combo.ini");
        px.m_dwSchema = dwSchema;
        exchange(&px);
    }
    void WriteIni(LPCTSTR lpszKey, LPCTSTR lpszValue) const
    {
        ::WritePrivateProfileStringW(L"Combo", lpszKey, lpszValue, m_folder.Path() + L"\\combo.ini");
    }

    test_support::TempFolder m_folder;
    std::vector<BYTE> m_data;
};

TEST_F(ComboExchangeTest, EveryValueAndItemIsKept)
{
    CKTKControlComboBox source;
    source.SetDropDown(FALSE);
    source.SetWidth(180);
    source.SetComboStyle(1);
    source.SetEditHint(L"Find");
    source.SetAutoComplete(TRUE);
    source.SetEditIconId(33);
    source.SetDropDownItemCount(7);
    source.SetEditStyle(ES_UPPERCASE);
    source.SetTextLimit(40);
    CKTKControlComboBoxList* pSourceList = source.GetList();
    pSourceList->SetListIconId(500);
    pSourceList->AddString(L"first", 7);
    // Item data is the 32-bit value of the layout, sign and all.
    pSourceList->AddString(L"second", 0xFFFFFFFF);
    Store([&](CKTKPropExchange* pPX) {
        source.DoPropExchange(pPX);
        pSourceList->DoPropExchange(pPX);
    });

    CKTKControlComboBox loaded;
    loaded.SetDropDown(TRUE);
    CKTKControlComboBoxList* pList = loaded.GetList();
    Load([&](CKTKPropExchange* pPX) {
        loaded.DoPropExchange(pPX);
        pList->DoPropExchange(pPX);
    });
    EXPECT_FALSE(loaded.GetDropDown());
    EXPECT_EQ(loaded.GetWidth(), 180);
    EXPECT_EQ(loaded.GetComboStyle(), 1);
    EXPECT_EQ(loaded.GetEditHint(), CString(L"Find"));
    EXPECT_TRUE(loaded.GetAutoComplete());
    EXPECT_EQ(loaded.GetEditIconId(), 33);
    EXPECT_EQ(loaded.GetDropDownItemCount(), 7);
    EXPECT_EQ(loaded.GetEditStyle(), static_cast<DWORD>(ES_UPPERCASE));
    EXPECT_EQ(loaded.GetTextLimit(), 40);
    EXPECT_EQ(pList->GetListIconId(), 500);
    ASSERT_EQ(pList->GetCount(), 2);
    CString strText;
    pList->GetText(1, strText);
    EXPECT_EQ(strText, CString(L"second"));
    EXPECT_EQ(pList->GetItemData(0), 7u);
    EXPECT_EQ(static_cast<UINT>(pList->GetItemData(1)), 0xFFFFFFFFu);
}

TEST_F(ComboExchangeTest, LoadedDataWithoutValuesMakesAnEditableCombo)
{
    const struct {
        const char* name;
        DWORD dwSchema;
        const wchar_t* hint;
    } cases[] = {
        {"current data", 38, L"Find"},
        // Hints arrived with schema 9.
        {"schema 8", 8, L""},
    };
    WriteIni(L"EditHint", L"Find");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKControlComboBox combo;
        ASSERT_FALSE(combo.GetDropDown());
        LoadIni([&](CKTKPropExchange* pPX) { combo.DoPropExchange(pPX); }, c.dwSchema);
        EXPECT_TRUE(combo.GetDropDown());
        EXPECT_EQ(combo.GetDropDownItemCount(), 12);
        EXPECT_EQ(combo.GetEditHint(), CString(c.hint));
    }
}

// A count beyond the bound, damaged or stored before stores kept the bound,
// loads the items up to the bound instead of walking every entry it names;
// a count below zero loads none.
TEST_F(ComboExchangeTest, AListCountBeyondTheBoundLoadsTheItemsUpToIt)
{
    const int nBound = static_cast<int>(ktkMaxStoredListCount);
    const struct {
        const char* count;
        int nItems;
    } cases[] = {{"2", 2}, {"65537", nBound}, {"2147483647", nBound}, {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Written at once: the profile functions would rewrite the file for
        // each of these keys.
        std::ofstream ini(std::filesystem::path(m_folder.Path().GetString()) / L"combo.ini");
        ini << "[Combo\\Items]\nCount=" << c.count << "\nItem0=first\nItem1=second\n";
        ini << "Item" << nBound - 1 << "=last\nItem" << nBound << "=beyond\n";
        ini.close();
        CKTKControlComboBox combo;
        CKTKControlComboBoxList* pList = combo.GetList();
        const DWORD dwStart = ::GetTickCount();
        LoadIni([&](CKTKPropExchange* pPX) { pList->DoPropExchange(pPX); }, 38);
        EXPECT_LT(::GetTickCount() - dwStart, 30000u) << "a walk of every entry named would take hours";
        ASSERT_EQ(pList->GetCount(), c.nItems);
        CString strText;
        if (c.nItems > 0) {
            pList->GetText(1, strText);
            EXPECT_EQ(strText, CString(L"second"));
        }
        if (c.nItems == nBound) {
            pList->GetText(nBound - 1, strText);
            EXPECT_EQ(strText, CString(L"last"));
        }
    }
}

// A list longer than the bound is stored up to the bound and keeps those
// items when loaded, as does one that an archive written before stores kept
// the bound holds whole: its further items are read past, so that the
// values after the list stay in step.
TEST_F(ComboExchangeTest, AListLongerThanTheBoundKeepsTheItemsUpToIt)
{
    const int nBound = static_cast<int>(ktkMaxStoredListCount);
    const int nItems = nBound + 2;
    CKTKControlComboBox source;
    CKTKControlComboBoxList* pSource = source.GetList();
    CString strText;
    for (int i = 0; i < nItems; i++) {
        strText.Format(L"%i", i);
        pSource->AddString(strText, static_cast<DWORD_PTR>(i));
    }
    ASSERT_EQ(pSource->GetCount(), nItems);
    constexpr int kAfter = 1234;
    const auto after = [](CKTKPropExchange* pPX) {
        int nAfter = kAfter;
        PX_Int(pPX, L"After", nAfter, 0);
        return nAfter;
    };
    // The list's values before its items: the popup bar's and the icon id;
    // then its "Items" section, which the caller releases.
    const auto head = [](CKTKControlComboBoxList* pList, CKTKPropExchange* pPX) {
        pList->CKTKControlComboBoxPopupBar::DoPropExchange(pPX);
        int nIconId = pList->GetListIconId();
        PX_Int(pPX, L"ListIconId", nIconId, -1);
        return pPX->GetSection(L"Items");
    };
    const struct {
        const char* name;
        std::function<void(CKTKPropExchange*)> store;
    } cases[] = {
        {"stored now", [&](CKTKPropExchange* pPX) { pSource->DoPropExchange(pPX); }},
        {"stored whole before",
         [&](CKTKPropExchange* pPX) {
             CKTKPropExchange* pItems = head(pSource, pPX);
             int nCount = pSource->GetCount();
             PX_Int(pItems, L"Count", nCount, 0);
             CString strName;
             for (int i = 0; i < nCount; i++) {
                 CString strItem;
                 pSource->GetText(i, strItem);
                 strName.Format(L"Item%i", i);
                 PX_String(pItems, strName, strItem, L"");
                 int nData = static_cast<int>(pSource->GetItemData(i));
                 strName.Format(L"ItemData%i", i);
                 PX_Int(pItems, strName, nData, 0);
             }
             pItems->InternalRelease();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store([&](CKTKPropExchange* pPX) {
            c.store(pPX);
            after(pPX);
        });
        CKTKControlComboBox loaded;
        CKTKControlComboBoxList* pList = loaded.GetList();
        int nAfter = 0;
        Load([&](CKTKPropExchange* pPX) {
            pList->DoPropExchange(pPX);
            nAfter = after(pPX);
        });
        EXPECT_EQ(nAfter, kAfter) << "the value after the list";
        ASSERT_EQ(pList->GetCount(), nBound);
        pList->GetText(nBound - 1, strText);
        EXPECT_EQ(strText, CString(L"65535"));
        EXPECT_EQ(pList->GetItemData(nBound - 1), static_cast<DWORD_PTR>(nBound - 1));
    }

    // What is stored now counts no more items than the bound.
    Store([&](CKTKPropExchange* pPX) { pSource->DoPropExchange(pPX); });
    CKTKControlComboBox read;
    int nStoredCount = -1;
    Load([&](CKTKPropExchange* pPX) {
        CKTKPropExchange* pItems = head(read.GetList(), pPX);
        PX_Int(pItems, L"Count", nStoredCount, 0);
        pItems->InternalRelease();
    });
    EXPECT_EQ(nStoredCount, nBound);
}

// A list whose window could not be made.
class WindowlessList : public CKTKControlComboBoxList {
public:
    WindowlessList() { CWnd::DestroyWindow(); }
    BOOL CreateListBox() override { return FALSE; }
};

// A list whose window cannot be made keeps no item, but its stored count
// and items are still read, so that the values after the list are read in
// step.
TEST_F(ComboExchangeTest, AListWithoutItsWindowReadsPastItsItems)
{
    constexpr int kAfter = 1234;
    for (const int nItems : {0, 2}) {
        SCOPED_TRACE(nItems);
        CKTKControlComboBox source;
        CKTKControlComboBoxList* pSource = source.GetList();
        for (int i = 0; i < nItems; i++)
            pSource->AddString(L"item", static_cast<DWORD_PTR>(i));
        ASSERT_EQ(pSource->GetCount(), nItems);
        Store([&](CKTKPropExchange* pPX) {
            pSource->DoPropExchange(pPX);
            int nAfter = kAfter;
            PX_Int(pPX, L"After", nAfter, 0);
        });

        auto* pList = new WindowlessList;
        int nAfter = 0;
        Load([&](CKTKPropExchange* pPX) {
            pList->DoPropExchange(pPX);
            PX_Int(pPX, L"After", nAfter, 0);
        });
        EXPECT_EQ(pList->GetCount(), 0);
        EXPECT_EQ(nAfter, kAfter) << "the value after the list";
        pList->InternalRelease();
    }
}

TEST_F(ComboExchangeTest, AComboInAControlListComesBackAsAComboBox)
{
    auto* pControls = new CKTKControls;
    auto* pCombo = static_cast<CKTKControlComboBox*>(pControls->AddByType(ktkControlComboBox, 42));
    pCombo->SetDropDown(FALSE);
    pCombo->SetEditHint(L"Pick");
    Store([&](CKTKPropExchange* pPX) { pControls->DoPropExchange(pPX); });
    pControls->InternalRelease();

    auto* pLoaded = new CKTKControls;
    Load([&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });
    ASSERT_EQ(pLoaded->GetCount(), 1);
    CKTKControl* pControl = pLoaded->GetAt(0);
    ASSERT_TRUE(pControl->IsKindOf(RUNTIME_CLASS(CKTKControlComboBox)));
    auto* pLoadedCombo = static_cast<CKTKControlComboBox*>(pControl);
    EXPECT_EQ(pLoadedCombo->GetID(), 42);
    EXPECT_FALSE(pLoadedCombo->GetDropDown());
    EXPECT_EQ(pLoadedCombo->GetEditHint(), CString(L"Pick"));
    EXPECT_NE(pLoadedCombo->GetList(), nullptr);
    pLoaded->InternalRelease();
}

} // namespace
