/*
 * Builds the one image list that all menus share, with a parallel vector naming the command each
 * image belongs to. AddResourceImage counts buttons in a toolbar resource to find a command's
 * image, loads the bitmap strip of the same id into a temporary list and passes it to
 * AddToSharedImages, which copies that one image over as an icon. In the flat style a newly added
 * command takes three neighbouring entries: the image, a faded copy and a shadow copy. Images and
 * ids therefore have to be added in step.
 */
#include "controls/BCMenuImages.h"

#include <algorithm>
#include <vector>

#include "controls/MenuStyle.h"
#include "framework/ModuleState.h"

namespace {

constexpr int kWidth = BCMenu::kImageWidth;
constexpr int kHeight = BCMenu::kImageHeight;
const LPCWSTR kToolbarType = MAKEINTRESOURCEW(241);

// The shared images and, parallel to them, the command each belongs to.
struct SharedImages {
    CImageList list;
    // A position in this vector is used directly as an image index into the list.
    std::vector<UINT_PTR> ids;
};

SharedImages& Shared()
{
    static SharedImages shared;
    return shared;
}

COLORREF Face()
{
    return ::GetSysColor(COLOR_BTNFACE);
}

// The resource's module: the resource handle, else the program.
HINSTANCE ModuleWith(int nResource, LPCWSTR type)
{
    return AfxFindResourceHandle(MAKEINTRESOURCEW(nResource), type);
}

// The standard greys, black and white of a 16-colour bitmap mapped to the
// system colours, as toolbar bitmaps are shown.
HBITMAP LoadSysColorBitmap(HINSTANCE module, HRSRC resource)
{
    HGLOBAL block = ::LoadResource(module, resource);
    const auto* header = block ? static_cast<const BITMAPINFOHEADER*>(::LockResource(block)) : nullptr;
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const DWORD colours = header->biClrUsed ? header->biClrUsed : 16;
    // Header plus colour table, where the pixels begin: 40 + 16 * 4 = 104 bytes for a plain
    // 16-colour bitmap.
    const size_t infoSize = header->biSize + colours * sizeof(RGBQUAD);
    if (::SizeofResource(module, resource) < infoSize)
        return nullptr;
    // The colours are changed in a copy because resource memory is read-only; the pixels are still
    // read from the resource itself.
    std::vector<BYTE> info(reinterpret_cast<const BYTE*>(header), reinterpret_cast<const BYTE*>(header) + infoSize);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + header->biSize);
    struct Mapping {
        COLORREF standard;
        int systemColor;
    };
    static const Mapping kMappings[] = {
        {RGB(0, 0, 0), COLOR_BTNTEXT},
        {RGB(128, 128, 128), COLOR_BTNSHADOW},
        {RGB(192, 192, 192), COLOR_BTNFACE},
        {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
    };
    for (DWORD i = 0; i < colours; ++i) {
        // The entry is saved before mapping, so a colour already replaced is not compared and
        // mapped again.
        const COLORREF entry = RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        for (const Mapping& mapping : kMappings) {
            if (entry != mapping.standard)
                continue;
            const COLORREF system = ::GetSysColor(mapping.systemColor);
            table[i] = RGBQUAD{GetBValue(system), GetGValue(system), GetRValue(system), 0};
        }
    }
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                                      reinterpret_cast<const BYTE*>(header) + infoSize,
                                      reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

int ColourCount(const BITMAPINFOHEADER& header)
{
    // A stated count overrides the bit depth: an 8-bit bitmap with 16 colours in use counts as 16
    // and takes the system-colour path.
    if (header.biClrUsed)
        return static_cast<int>(header.biClrUsed);
    switch (header.biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The faded and shadow copies of one image of a list.
void MakeVariants(CImageList* pList, int nIndex, CBitmap& faded, CBitmap& shadow)
{
    CClientDC screen(nullptr);
    bcmenu_detail::IconToBitmap(&screen, pList, nIndex, faded);
    bcmenu_detail::IconToBitmap(&screen, pList, nIndex, shadow);
    bcmenu_detail::LightenBitmap(faded);
    bcmenu_detail::ShadowBitmap(shadow);
}

// Runs `change` on every pixel of the bitmap that is not the button face.
template <class Change>
void ChangeNonFacePixels(CBitmap& bitmap, Change change)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    // The face as this DC reports it, which may differ from the system
    // colour on displays of few colours.
    CBitmap probe;
    probe.CreateCompatibleBitmap(&dc, 1, 1);
    CBitmap* previous = dc.SelectObject(&probe);
    dc.SetPixel(0, 0, Face());
    const COLORREF face = dc.GetPixel(0, 0);
    dc.SelectObject(&bitmap);
    BITMAP info{};
    bitmap.GetBitmap(&info);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            if (const COLORREF pixel = dc.GetPixel(x, y); pixel != face)
                dc.SetPixel(x, y, change(pixel));
    // Deselected again because a bitmap still selected into a DC cannot be added to an image list.
    dc.SelectObject(previous);
}

} // namespace

namespace bcmenu_detail {

CImageList* SharedImageList()
{
    SharedImages& shared = Shared();
    return shared.list.GetSafeHandle() ? &shared.list : nullptr;
}

void IconToBitmap(CDC* pDC, CImageList* pList, int nIndex, CBitmap& bitmap)
{
    HICON icon = pList ? pList->ExtractIcon(nIndex) : nullptr;
    if (!icon || !bitmap.CreateCompatibleBitmap(pDC, kWidth, kHeight)) {
        if (icon)
            ::DestroyIcon(icon);
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* previous = memory.SelectObject(&bitmap);
    // The brush makes DrawIconEx paint transparent parts in the face colour, which
    // AddBitmapResource and AddToSharedImages later use as the mask.
    CBrush face(Face());
    ::DrawIconEx(memory, 0, 0, icon, kWidth, kHeight, 0, face, DI_NORMAL);
    memory.SelectObject(previous);
    ::DestroyIcon(icon);
}

void LightenBitmap(CBitmap& bitmap)
{
    ChangeNonFacePixels(bitmap, [](COLORREF pixel) { return BlendTowardWhite(pixel, 0.3); });
}

void ShadowBitmap(CBitmap& bitmap)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The old pixel colour is ignored, so the image becomes a silhouette in one tone, a paler one
    // when IsThemedXp is false.
    const COLORREF color = IsThemedXp() ? shadow : BlendTowardWhite(shadow, 0.49);
    ChangeNonFacePixels(bitmap, [color](COLORREF) { return color; });
}

int ToolbarImageIndex(int nResource, UINT_PTR nID)
{
    // The toolbar resource: version, image width and height, button count,
    // then the buttons' command ids, 0 for a separator.
    HINSTANCE module = ModuleWith(nResource, kToolbarType);
    HRSRC resource = module ? ::FindResourceW(module, MAKEINTRESOURCEW(nResource), kToolbarType) : nullptr;
    HGLOBAL block = resource ? ::LoadResource(module, resource) : nullptr;
    const auto* words = block ? static_cast<const WORD*>(::LockResource(block)) : nullptr;
    if (!words)
        return 0;
    const size_t available = ::SizeofResource(module, resource) / sizeof(WORD);
    if (available < 4)
        return 0;
    // The stated button count is cut to the words present: a 20-byte resource has 10 words, so at
    // most 6 buttons are read.
    const size_t count = std::min<size_t>(words[3], available - 4);
    int image = 0;
    for (size_t i = 0; i < count; ++i) {
        const WORD command = words[4 + i];
        // Separators have no image: with ids 10, 0, 11 the command 11 gets index 1, not 2.
        if (command == 0)
            continue;
        if (command == nID)
            return image;
        ++image;
    }
    return 0;
}

BOOL AddBitmapResource(CImageList& list, int nResource)
{
    HINSTANCE module = ModuleWith(nResource, RT_BITMAP);
    HRSRC resource = module ? ::FindResourceW(module, MAKEINTRESOURCEW(nResource), RT_BITMAP) : nullptr;
    HGLOBAL block = resource ? ::LoadResource(module, resource) : nullptr;
    const auto* header = block ? static_cast<const BITMAPINFOHEADER*>(::LockResource(block)) : nullptr;
    if (!header)
        return FALSE;

    CBitmap bitmap;
    // Mapping light grey to the face colour lets the mask in Add below turn a grey toolbar
    // background transparent.
    if (ColourCount(*header) == 16)
        bitmap.Attach(LoadSysColorBitmap(module, resource));
    else
        bitmap.Attach(::LoadBitmapW(module, MAKEINTRESOURCEW(nResource)));
    if (!bitmap.GetSafeHandle() || list.Add(&bitmap, Face()) < 0)
        return FALSE;

    // The copies are appended behind the strip, so the indexes of the toolbar images before them
    // stay as they were.
    if (UseFlatStyle()) {
        CBitmap faded;
        CBitmap shadow;
        MakeVariants(&list, 0, faded, shadow);
        list.Add(&faded, Face());
        list.Add(&shadow, Face());
    }
    return TRUE;
}

int AddResourceImage(int nResource, UINT_PTR nID)
{
    const int index = ToolbarImageIndex(nResource, nID);
    CImageList list;
    if (!list.Create(kWidth, kHeight, ILC_COLORDDB | ILC_MASK, 1, 1) || !AddBitmapResource(list, nResource))
        return -1;
    return BCMenu::AddToSharedImages(&list, index, nID);
}

} // namespace bcmenu_detail

// The first match is the plain image, since its copies follow it under the same id.
int BCMenu::FindSharedImage(UINT_PTR nID)
{
    const auto& ids = Shared().ids;
    const auto found = std::find(ids.begin(), ids.end(), nID);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

BOOL BCMenu::HasImageVariants(int nIndex)
{
    const auto& ids = Shared().ids;
    // Both following entries have to exist: with ids 5, 5, 5, index 0 passes and index 1 does not,
    // as 1 + 2 is past the end.
    if (nIndex < 0 || static_cast<size_t>(nIndex) + 2 >= ids.size())
        return FALSE;
    const auto i = static_cast<size_t>(nIndex);
    return ids[i] == ids[i + 1] && ids[i] == ids[i + 2];
}

int BCMenu::AddToSharedImages(CImageList* pList, int nIndex, UINT_PTR nID)
{
    SharedImages& shared = Shared();
    if (!shared.list.GetSafeHandle() && !shared.list.Create(kWidth, kHeight, ILC_COLORDDB | ILC_MASK, 1, 1))
        return -1;
    // Taken before any change to the ids, so an index without an image leaves the shared images as
    // they were.
    HICON icon = pList ? pList->ExtractIcon(nIndex) : nullptr;
    if (!icon)
        return -1;

    const bool flat = UseFlatStyle();
    CBitmap faded;
    CBitmap shadow;
    if (flat)
        MakeVariants(pList, nIndex, faded, shadow);

    int result = FindSharedImage(nID);
    if (result < 0) {
        // Replace with -1 appends, so with n images present the new one becomes index n: the first
        // two commands get 0 and 3 in the flat style, 0 and 1 in the classic one.
        result = static_cast<int>(shared.ids.size());
        shared.list.Replace(-1, icon);
        shared.ids.push_back(nID);
        if (flat) {
            shared.list.Add(&faded, Face());
            shared.list.Add(&shadow, Face());
            shared.ids.push_back(nID);
            shared.ids.push_back(nID);
        }
    } else {
        // Overwriting in place keeps the indexes stored in existing menu records valid.
        shared.list.Replace(result, icon);
        // An image stored without copies gets none now: inserting them would shift each later
        // index.
        if (flat && HasImageVariants(result)) {
            // A temporary list turns the two bitmaps into masked icons, the form Replace is given
            // here; k = 0 is the faded copy at result + 1, k = 1 the shadow at result + 2.
            CImageList variants;
            variants.Create(kWidth, kHeight, ILC_COLORDDB | ILC_MASK, 2, 1);
            variants.Add(&faded, Face());
            variants.Add(&shadow, Face());
            for (int k = 0; k < 2; ++k) {
                if (HICON variant = variants.ExtractIcon(k)) {
                    shared.list.Replace(result + 1 + k, variant);
                    ::DestroyIcon(variant);
                }
            }
        }
    }
    ::DestroyIcon(icon);
    return result;
}
