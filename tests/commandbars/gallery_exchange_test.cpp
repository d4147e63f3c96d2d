// A gallery's values saved and loaded through property exchanges: every
// value kept, the defaults of loaded data, the resizable flag by schema.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "TempFolder.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

// Stores one gallery into memory and loads the bytes into a second, untouched one, so each value
// checked at the end must have come through the archive. The same DoPropExchange runs both ways;
// the archive behind the exchange decides the direction.
TEST(GalleryExchangeTest, EveryValueIsKeptThroughAnArchive)
{
    CKTKControlGallery saved;
    saved.ShowLabels(FALSE);
    saved.ShowBorders(TRUE);
    saved.ShowScrollBar(FALSE);
    saved.SetGalleryMargin(CRect(1, 2, 3, 4));
    saved.SetResizable(TRUE);
    saved.SetWidth(200);
    saved.SetHeight(90);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CKTKPropExchangeArchive px(ar);
        saved.DoPropExchange(&px);
        // Closing flushes what the archive still buffers into the file; a length taken earlier
        // could be too short.
        ar.Close();
    }
    // The length is read while the file still owns its memory. Detach then hands the block to the
    // test, which has to free it.
    const UINT nLength = static_cast<UINT>(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> data(pData, pData + nLength);
    std::free(pData);

    CKTKControlGallery loaded;
    // The input file reads straight from the vector, so the vector has to outlive it.
    CMemFile input(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&input, CArchive::load);
    CKTKPropExchangeArchive px(ar);
    loaded.DoPropExchange(&px);
    ar.Close();
    EXPECT_EQ(loaded.GetType(), ktkControlGallery);
    EXPECT_FALSE(loaded.IsShowLabels());
    EXPECT_TRUE(loaded.IsShowBorders());
    EXPECT_FALSE(loaded.IsShowScrollBar());
    EXPECT_EQ(loaded.GetGalleryMargin(), CRect(1, 2, 3, 4));
    EXPECT_TRUE(loaded.IsResizable());
    EXPECT_EQ(loaded.GetWidth(), 200);
    EXPECT_EQ(loaded.GetHeight(), 90);
}

TEST(GalleryExchangeTest, LoadedDataFallsBackToTheSavedDefaultsAndOlderDataHasNoResizableFlag)
{
    test_support::TempFolder folder;
    const CString strFile = folder.Path() + L"\\gallery.ini";
    ::WritePrivateProfileStringW(L"Gallery", L"ShowLabels", L"0", strFile);
    ::WritePrivateProfileStringW(L"Gallery", L"Resizable", L"1", strFile);
    struct Case {
        DWORD dwSchema;
        BOOL bResizable;
    };
    // Both cases read the same file, where Resizable is 1. Schema 23 ignores that value and gives
    // FALSE, schema 24 reads it and gives TRUE.
    for (const Case& c : {Case{23, FALSE}, Case{24, TRUE}}) {
        CKTKControlGallery loaded;
        // A new gallery has no borders; loaded data without the value has.
        EXPECT_FALSE(loaded.IsShowBorders());
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Gallery");
        px.SetFileName(strFile);
        px.m_dwSchema = c.dwSchema;
        loaded.DoPropExchange(&px);
        EXPECT_FALSE(loaded.IsShowLabels());
        EXPECT_TRUE(loaded.IsShowBorders());
        EXPECT_TRUE(loaded.IsShowScrollBar());
        EXPECT_EQ(loaded.IsResizable(), c.bResizable) << c.dwSchema;
    }
}
