// A combo box and its list saved and loaded through property exchanges:
// every value kept, the editable kind the default of loaded data, values
// of older data by schema, and the items with their data.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "archive_exchange.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/Controls.h"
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

// A damaged profile may name any count: one beyond what any stored list
// holds loads no items instead of walking every entry it names.
TEST_F(ComboExchangeTest, AListCountBeyondAnyStoredListLoadsNoItems)
{
    const struct {
        const wchar_t* count;
        int nItems;
    } cases[] = {{L"2", 2}, {L"65537", 0}, {L"2147483647", 0}, {L"-1", 0}};
    ::WritePrivateProfileStringW(L"Combo\\Items", L"Item0", L"first", m_folder.Path() + L"\\combo.ini");
    ::WritePrivateProfileStringW(L"Combo\\Items", L"Item1", L"second", m_folder.Path() + L"\\combo.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.count)));
        ::WritePrivateProfileStringW(L"Combo\\Items", L"Count", c.count, m_folder.Path() + L"\\combo.ini");
        CKTKControlComboBox combo;
        CKTKControlComboBoxList* pList = combo.GetList();
        const DWORD dwStart = ::GetTickCount();
        LoadIni([&](CKTKPropExchange* pPX) { pList->DoPropExchange(pPX); }, 38);
        EXPECT_LT(::GetTickCount() - dwStart, 10000u);
        ASSERT_EQ(pList->GetCount(), c.nItems);
        if (c.nItems > 0) {
            CString strText;
            pList->GetText(1, strText);
            EXPECT_EQ(strText, CString(L"second"));
        }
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
