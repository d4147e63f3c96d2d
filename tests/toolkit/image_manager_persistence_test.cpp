// The image manager's icon sets through an archive and an INI file: widths,
// heights, the five stored images with their alpha and masks, older icon
// blocks, damaged blocks and heights, a missing width and a wrong check
// value.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "alpha_images.h"
#include "canvas.h"
#include "framework/MemFile.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/PropExchangeRegistry.h"

namespace {

constexpr UINT kCommand = 700;
// Above the manager's initial highest command id.
constexpr UINT kMaskedCommand = 0x20000;

// A 16 x 16 icon: the left half opaque, white above and black below; the
// right half transparent.
HICON MaskedIcon()
{
    std::vector<BYTE> andMask(16 * 2, 0);
    std::vector<BYTE> xorMask(16 * 2, 0);
    for (int row = 0; row < 16; ++row) {
        andMask[row * 2 + 1] = 0xFF;
        if (row < 8)
            xorMask[row * 2] = 0xFF;
    }
    return ::CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data());
}

// Each stored image of an icon: normal, hot, checked, pressed, disabled.
const KTKImageState kStates[] = {ktkImageNormal, ktkImageHot, ktkImageChecked, ktkImagePressed, ktkImageDisabled};

CKTKImageManagerIconImage& StoredImage(CKTKImageManagerIcon& icon, KTKImageState state)
{
    return state == ktkImageDisabled ? icon.GetDisabledIcon(FALSE) : icon.GetStateIcon(state);
}

// Fills a manager: command 700 with widths 16 (16 x 16) and 32 (32 x 24),
// each with five alpha images of their own; a masked icon for a command
// above the initial highest id.
void Fill(CKTKImageManager& manager)
{
    for (const CSize size : {CSize(16, 16), CSize(32, 24)}) {
        for (int i = 0; i < 5; ++i) {
            const DWORD bgra = (0x40u + 0x20u * i) << 24 | static_cast<DWORD>(size.cx + i);
            ASSERT_TRUE(manager.SetIcon(*AlphaImage(size.cx, size.cy, bgra), kCommand, size, kStates[i]));
        }
    }
    CKTKImageManagerIconImage masked;
    masked.SetIcon(MaskedIcon());
    ASSERT_TRUE(manager.SetIcon(masked, kMaskedCommand));
}

// Stores with one manager and loads into another.
struct BackEnd {
    const char* name;
    std::function<void(CKTKImageManager&, CKTKImageManager&, const CString& folder)> roundTrip;
};

void ThroughArchive(CKTKImageManager& stored, CKTKImageManager& loaded, const CString&)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
}

void ThroughIniFile(CKTKImageManager& stored, CKTKImageManager& loaded, const CString& folder)
{
    const CString path = folder + L"\\icons.ini";
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Icons");
        px.SetFileName(path);
        stored.DoPropExchange(&px);
    }
    CKTKPropExchangeIniFile px(TRUE, nullptr, L"Icons");
    px.SetFileName(path);
    loaded.DoPropExchange(&px);
}

const BackEnd kBackEnds[] = {{"Archive", ThroughArchive}, {"IniFile", ThroughIniFile}};

class IconSetRoundTrip : public testing::TestWithParam<BackEnd> {
protected:
    test_support::TempFolder m_folder;
};

TEST_P(IconSetRoundTrip, KeepsWidthsHeightsAndTheFiveImages)
{
    CKTKImageManager stored;
    Fill(stored);
    CKTKImageManager loaded;
    // Loading replaces what the manager held.
    ASSERT_TRUE(loaded.SetIcon(*AlphaImage(16, 16, 0xFF000001), kCommand + 1));
    GetParam().roundTrip(stored, loaded, m_folder.Path());

    EXPECT_EQ(loaded.GetIconSet(kCommand + 1), nullptr);
    EXPECT_EQ(loaded.GetMaxCommand(), kMaskedCommand);
    for (const CSize size : {CSize(16, 16), CSize(32, 24)}) {
        SCOPED_TRACE(size.cx);
        ASSERT_NE(loaded.GetIconSet(kCommand), nullptr);
        CKTKImageManagerIcon* pBefore = stored.GetIconSet(kCommand)->GetIcon(size.cx, FALSE);
        CKTKImageManagerIcon* pAfter = loaded.GetIconSet(kCommand)->GetIcon(size.cx, FALSE);
        ASSERT_NE(pAfter, nullptr);
        EXPECT_EQ(pAfter->GetWidth(), size.cx);
        EXPECT_EQ(pAfter->GetExtent(), size);
        EXPECT_TRUE(pAfter->IsAlpha());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const std::vector<DWORD> pixels = ImagePixels(StoredImage(*pAfter, kStates[i]));
            ASSERT_EQ(pixels.size(), static_cast<size_t>(size.cx * size.cy));
            EXPECT_EQ(pixels, ImagePixels(StoredImage(*pBefore, kStates[i])));
            EXPECT_EQ(pixels[0] >> 24, 0x40u + 0x20u * i);
        }
    }

    CKTKImageManagerIcon* pMasked = loaded.GetImage(kMaskedCommand, 16);
    ASSERT_NE(pMasked, nullptr);
    EXPECT_FALSE(pMasked->IsAlpha());
    Canvas canvas(16, 16, RGB(0, 200, 0));
    pMasked->Draw(&canvas.Dc(), CPoint(0, 0));
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(2, 12), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(12, 8), RGB(0, 200, 0));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, IconSetRoundTrip, testing::ValuesIn(kBackEnds),
                         [](const testing::TestParamInfo<BackEnd>& info) { return info.param.name; });

TEST(IconSetArchive, EmptyManagerStoresTheCountZero)
{
    CKTKImageManager manager;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    EXPECT_EQ(file.GetLength(), 2u);
}

// An alpha DIB block of a 4 x 4 bitmap of one BGRA value, then no mask.
void WriteAlphaImage(CArchive& ar, DWORD bgra)
{
    BYTE info[52] = {};
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 64, 0, 0, 0, 0};
    std::memcpy(info, &header, sizeof(header));
    ar.WriteCount(sizeof(info));
    ar.Write(info, sizeof(info));
    ar.WriteCount(64);
    for (int i = 0; i < 16; ++i)
        ar << bgra;
    ar.WriteCount(0);
}

struct BlockCase {
    DWORD nVersion;
    int nImages; // the images a block of this version holds
    DWORD dwNormal; // the normal image's first pixel after loading
};

const BlockCase kBlockCases[] = {
    {7, 3, 0x80808080},
    {16, 4, 0x80808080},
    {24, 5, 0x80808080},
    {38, 5, 0x80FFFFFF},
};

class IconBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(IconBlock, OlderVersionsHoldFewerImages)
{
    const BlockCase& c = GetParam();
    constexpr DWORD kSentinel = 0x5A5A5A5A;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<LONG>(4) << c.nVersion;
        // Images in block order: normal, disabled, hot, checked, pressed.
        const DWORD colors[] = {0x80FFFFFF, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};
        for (int i = 0; i < c.nImages; ++i)
            WriteAlphaImage(ar, colors[i]);
        ar << kSentinel;
    }
    file.SeekToBegin();

    CKTKImageManager manager;
    CKTKImageManagerIconSet set(kCommand, &manager);
    CKTKImageManagerIcon icon(kCommand, 4, 15, &set);
    CArchive ar(&file, CArchive::load);
    icon.Serialize(ar);
    DWORD dwNext = 0;
    ar >> dwNext;
    EXPECT_EQ(dwNext, kSentinel);

    EXPECT_EQ(ImagePixels(icon.GetNormalIcon())[0], c.dwNormal);
    EXPECT_EQ(ImagePixels(icon.GetDisabledIcon(FALSE))[0], 0xFF000002u);
    EXPECT_EQ(ImagePixels(icon.GetHotIcon())[0], 0xFF000003u);
    // Missing images fall back to the hot one.
    EXPECT_EQ(ImagePixels(icon.GetCheckedIcon())[0], c.nImages > 3 ? 0xFF000004u : 0xFF000003u);
    EXPECT_EQ(ImagePixels(icon.GetPressedIcon())[0], c.nImages > 4 ? 0xFF000005u : 0xFF000003u);
}

INSTANTIATE_TEST_SUITE_P(Versions, IconBlock, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             return "Version" + std::to_string(info.param.nVersion);
                         });

// The height stored with the icon block, as the icon writes it again.
LONG StoredHeight(CKTKImageManagerIcon& icon)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        icon.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    LONG nHeight = 0;
    ar >> nHeight;
    return nHeight;
}

// A block is taken whole or not at all: a height below zero, or a block
// that ends before its images do, leaves the icon's height and images as
// they were.
TEST(IconBlockDamage, LeavesTheIconAsItWas)
{
    const struct {
        const char* name;
        LONG nHeight;
        int nImages; // images written
        int nCut; // bytes taken from the end
    } cases[] = {
        {"height below zero", -4, 5, 0},
        {"block ends after one image", 40, 1, 0},
        {"block ends inside the first image's mask", 40, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << c.nHeight << static_cast<DWORD>(38);
            for (int i = 0; i < c.nImages; ++i)
                WriteAlphaImage(ar, 0xFF000001);
        }
        file.SetLength(file.GetLength() - c.nCut);
        file.SeekToBegin();

        CKTKImageManager manager;
        CKTKImageManagerIconSet set(kCommand, &manager);
        CKTKImageManagerIcon icon(kCommand, 4, 15, &set);
        bool damaged = false;
        try {
            CArchive ar(&file, CArchive::load);
            icon.Serialize(ar);
        } catch (CException* e) {
            e->Delete();
            damaged = true;
        }
        EXPECT_TRUE(damaged);
        EXPECT_EQ(StoredHeight(icon), 15);
        EXPECT_TRUE(ImagePixels(icon.GetNormalIcon()).empty());
    }
}

// A height far above the width keeps its proportion when drawn at a given
// width, without the product wrapping round.
TEST(IconBlockDamage, AHugeHeightIsDrawnInProportion)
{
    constexpr int kWidth = 1 << 20;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<LONG>(1 << 27) << static_cast<DWORD>(38);
        for (int i = 0; i < 5; ++i)
            WriteAlphaImage(ar, 0xFF0000FF);
    }
    file.SeekToBegin();
    CKTKImageManager manager;
    CKTKImageManagerIconSet set(kCommand, &manager);
    CKTKImageManagerIcon icon(kCommand, kWidth, 15, &set);
    {
        CArchive ar(&file, CArchive::load);
        icon.Serialize(ar);
    }
    // 20 wide: 20 * 2^27 / 2^20 = 2560 high.
    Canvas canvas(40, 40);
    icon.Draw(&canvas.Dc(), CPoint(0, 0), CSize(20, 0));
    EXPECT_EQ(canvas.At(10, 30), RGB(0, 0, 255));
}

// A stored colour bitmap without a mask in a block of premultiplied
// pixels: one of another depth than 32 bits (not a block this toolkit
// writes) is left out, never read as 32-bit rows past its end, and the block
// is read to its end.
struct DibForm {
    const char* name;
    WORD nBitCount;
    bool bKept;
};

class IconBlockDib : public testing::TestWithParam<DibForm> {};

TEST_P(IconBlockDib, OtherDepthsAreLeftOut)
{
    constexpr int kSize = 48;
    constexpr DWORD kSentinel = 0x5A5A5A5A;
    const DibForm& form = GetParam();
    const int nStride = ((kSize * form.nBitCount + 31) / 32) * 4;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<LONG>(kSize) << static_cast<DWORD>(38);
        // A white normal image (a white colour table for one bit), no mask.
        BYTE info[52] = {};
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), kSize, kSize, 1, form.nBitCount, BI_RGB, 0, 0, 0,
                                form.nBitCount == 1 ? 2u : 0u, 0};
        std::memcpy(info, &header, sizeof(header));
        std::memset(info + sizeof(header), 0xFF, sizeof(info) - sizeof(header));
        ar.WriteCount(sizeof(info));
        ar.Write(info, sizeof(info));
        const std::vector<BYTE> pixels(static_cast<size_t>(nStride) * kSize, 0xFF);
        ar.WriteCount(pixels.size());
        ar.Write(pixels.data(), static_cast<UINT>(pixels.size()));
        ar.WriteCount(0);
        // The disabled, hot, checked and pressed images are empty.
        for (int i = 0; i < 4; ++i) {
            ar.WriteCount(0);
            ar.WriteCount(0);
        }
        ar << kSentinel;
    }
    file.SeekToBegin();

    CKTKImageManager manager;
    CKTKImageManagerIconSet set(kCommand, &manager);
    CKTKImageManagerIcon icon(kCommand, kSize, 15, &set);
    CArchive ar(&file, CArchive::load);
    icon.Serialize(ar);
    DWORD dwNext = 0;
    ar >> dwNext;
    EXPECT_EQ(dwNext, kSentinel);
    const std::vector<DWORD> pixels = ImagePixels(icon.GetNormalIcon());
    if (!form.bKept) {
        EXPECT_TRUE(pixels.empty());
        return;
    }
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
    EXPECT_EQ(pixels.front(), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.back(), 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Forms, IconBlockDib,
                         testing::Values(DibForm{"OneBit", 1, false}, DibForm{"TwentyFourBits", 24, false},
                                         DibForm{"ThirtyTwoBits", 32, true}),
                         [](const testing::TestParamInfo<DibForm>& info) { return std::string(info.param.name); });

// A count below zero, beyond any stored list or past the entries stored,
// and an entry taken away, make a damaged profile: the load is refused at
// once instead of walking billions of missing sections.
struct DamagedCount {
    const char* name;
    const wchar_t* lpszSection;
    const wchar_t* lpszCount;
    const wchar_t* lpszRemovedSection = nullptr;
};

void PrintTo(const DamagedCount& c, std::ostream* os)
{
    *os << c.name;
}

class IconSetIni : public testing::Test {
protected:
    CString FilePath() const { return m_folder.Path() + L"\\icons.ini"; }

    void Store(CKTKImageManager& manager) const
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Icons");
        px.SetFileName(FilePath());
        manager.DoPropExchange(&px);
    }

    void Load(CKTKImageManager& manager) const
    {
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Icons");
        px.SetFileName(FilePath());
        manager.DoPropExchange(&px);
    }

    test_support::TempFolder m_folder;
};

// An icon without its width is filed under 16, whether its data loads or
// is damaged; only an icon with neither is refused (the damaged profiles
// below).
TEST_F(IconSetIni, MissingWidthFilesTheIconUnderSixteen)
{
    struct Case {
        const char* name;
        const wchar_t* lpszData; // null: as stored
    };
    const Case cases[] = {
        {"data as stored", nullptr},
        {"data too short for an icon", L"EAAA"},
        {"data of an odd length", L"EAAAE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKImageManager stored;
        ASSERT_TRUE(stored.SetIcon(*AlphaImage(24, 24, 0xFF000024), kCommand));
        Store(stored);
        ::WritePrivateProfileStringW(L"Icons\\IconSet0\\Icon0", L"Width", nullptr, FilePath());
        if (c.lpszData)
            ::WritePrivateProfileStringW(L"Icons\\IconSet0\\Icon0", L"Data", c.lpszData, FilePath());

        CKTKImageManager loaded;
        Load(loaded);
        ASSERT_NE(loaded.GetIconSet(kCommand), nullptr);
        CKTKImageManagerIcon* pIcon = loaded.GetIconSet(kCommand)->GetIcon(16, FALSE);
        ASSERT_NE(pIcon, nullptr);
        if (!c.lpszData) {
            EXPECT_EQ(pIcon->GetExtent(), CSize(24, 24));
        }
    }
}

TEST_F(IconSetIni, WrongCheckValueIsABadClass)
{
    CKTKImageManager stored;
    ASSERT_TRUE(stored.SetIcon(*AlphaImage(16, 16, 0xFF000010), kCommand));
    Store(stored);
    ::WritePrivateProfileStringW(L"Icons\\IconSet0", L"CheckSum", L"Other", FilePath());

    CKTKImageManager loaded;
    int nCause = -1;
    try {
        Load(loaded);
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::badClass);
}

// The damaged profile in an INI file and in the registry: a value is
// written over the stored one, or a stored section taken away.
class IconSetDamagedProfile : public IconSetIni, public testing::WithParamInterface<std::tuple<bool, DamagedCount>> {
protected:
    bool IsRegistry() const { return std::get<0>(GetParam()); }

    void SetUp() override
    {
        if (!IsRegistry())
            return;
        m_strKey.Format(L"Software\\QuadrelleImageManagerTests\\Run%lu", ::GetCurrentProcessId());
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, m_strKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                    nullptr, &m_hKey, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        if (!m_hKey)
            return;
        ::RegCloseKey(m_hKey);
        ::SHDeleteKeyW(HKEY_CURRENT_USER, m_strKey);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuadrelleImageManagerTests");
    }

    void StoreIn(CKTKImageManager& manager) const
    {
        if (!IsRegistry()) {
            Store(manager);
            return;
        }
        CKTKPropExchangeRegistry px(FALSE, m_hKey, L"Icons");
        manager.DoPropExchange(&px);
    }
    void LoadFrom(CKTKImageManager& manager) const
    {
        if (!IsRegistry()) {
            Load(manager);
            return;
        }
        CKTKPropExchangeRegistry px(TRUE, m_hKey, L"Icons");
        manager.DoPropExchange(&px);
    }
    void Damage(const DamagedCount& c) const
    {
        if (c.lpszRemovedSection) {
            if (IsRegistry())
                ::SHDeleteKeyW(m_hKey, c.lpszRemovedSection);
            else
                ::WritePrivateProfileStringW(c.lpszRemovedSection, nullptr, nullptr, FilePath());
        }
        if (!c.lpszCount)
            return;
        if (!IsRegistry()) {
            ::WritePrivateProfileStringW(c.lpszSection, L"Count", c.lpszCount, FilePath());
            return;
        }
        const DWORD dwCount = static_cast<DWORD>(std::wcstoll(c.lpszCount, nullptr, 10));
        ::RegSetKeyValueW(m_hKey, c.lpszSection, L"Count", REG_DWORD, &dwCount, sizeof(dwCount));
    }

    CString m_strKey;
    HKEY m_hKey = nullptr;
};

TEST_P(IconSetDamagedProfile, IsRefusedAtOnce)
{
    const DamagedCount& c = std::get<1>(GetParam());
    CKTKImageManager stored;
    ASSERT_TRUE(stored.SetIcon(*AlphaImage(16, 16, 0xFF000010), kCommand));
    StoreIn(stored);
    Damage(c);

    const DWORD start = ::GetTickCount();
    CKTKImageManager loaded;
    int nCause = -1;
    try {
        LoadFrom(loaded);
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::badIndex);
    EXPECT_LT(::GetTickCount() - start, 5000u);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, IconSetDamagedProfile,
    testing::Combine(
        testing::Bool(),
        testing::Values(DamagedCount{"NegativeSets", L"Icons", L"-1"},
                        DamagedCount{"HugeSets", L"Icons", L"2147483647"},
                        DamagedCount{"NegativeIcons", L"Icons\\IconSet0", L"-5"},
                        DamagedCount{"HugeIcons", L"Icons\\IconSet0", L"100000"},
                        // Within the bound of one list, but past the stored
                        // entries: nested lists would multiply the passes.
                        DamagedCount{"SetsPastTheStored", L"Icons", L"65536"},
                        DamagedCount{"IconsPastTheStored", L"Icons\\IconSet0", L"65536"},
                        DamagedCount{"StoredIconTakenAway", nullptr, nullptr, L"Icons\\IconSet0\\Icon0"},
                        DamagedCount{"StoredSetTakenAway", nullptr, nullptr, L"Icons\\IconSet0"})),
    [](const testing::TestParamInfo<std::tuple<bool, DamagedCount>>& info) {
        return std::string(std::get<0>(info.param) ? "Registry" : "Ini") + std::get<1>(info.param).name;
    });

TEST(IconSetArchive, WrongCheckValueIsABadClass)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteCount(1);
        ar << static_cast<LONG>(kCommand) << CString(L"Other");
    }
    file.SeekToBegin();
    CKTKImageManager manager;
    CArchive ar(&file, CArchive::load);
    int nCause = -1;
    try {
        manager.Serialize(ar);
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::badClass);
}

} // namespace
