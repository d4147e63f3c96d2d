/*
 * Draws the reference frame once for each look id and saves every picture as a PNG through GDI+.
 * WriteLookGallery starts GDI+, looks up the encoder once and hands it to WriteLook, which creates
 * a look, draws into a 32-bit bitmap and saves that. GDI+ has to be running for both steps.
 */
#include "demo_look_gallery.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <string>
#include <vector>

#include "look_reference_frame.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/themes/ThemeFactory.h"

namespace {

bool FindPngEncoder(CLSID& clsid)
{
    UINT nCount = 0;
    UINT nBytes = 0;
    if (Gdiplus::GetImageEncodersSize(&nCount, &nBytes) != Gdiplus::Ok || nBytes == 0)
        return false;
    // Sized in bytes, not in entries, because the strings the entries point to lie in the same
    // buffer.
    std::vector<BYTE> buffer(nBytes);
    auto* pEncoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(nCount, nBytes, pEncoders) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < nCount; ++i) {
        if (std::wstring(pEncoders[i].MimeType) == L"image/png") {
            clsid = pEncoders[i].Clsid;
            return true;
        }
    }
    return false;
}

bool WriteLook(int nLook, const std::wstring& strPath, const CLSID& clsidPng)
{
    CKTKPaintManager* pLook = KTKCreateTheme(nLook);
    bool bWritten = false;
    {
        // The inner block ends the frame's life before the look it draws with is released.
        LookReferenceFrame frame(pLook);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        void* pBits = nullptr;
        HBITMAP hBitmap = KTKCreateDIBSection32(dc.m_hDC, LookReferenceFrame::kWidth, LookReferenceFrame::kHeight, &pBits);
        HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
        frame.Draw(&dc);
        ::SelectObject(dc.m_hDC, hOld);
        // The bitmap was taken out of the DC first, since GDI+ must not be given one that is still
        // selected.
        dc.DeleteDC();
        {
            // The frame is opaque: GDI leaves the alpha bytes as they come.
            Gdiplus::Bitmap bitmap(hBitmap, nullptr);
            // The GDI+ object goes at the end of this block, before the bitmap it was made from is
            // deleted.
            bWritten = bitmap.Save(strPath.c_str(), &clsidPng, nullptr) == Gdiplus::Ok;
        }
        ::DeleteObject(hBitmap);
    }
    pLook->InternalRelease();
    return bWritten;
}

} // namespace

int WriteLookGallery(const wchar_t* pszFolder)
{
    ::CreateDirectoryW(pszFolder, nullptr);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "GDI+ does not start\n");
        return 1;
    }
    int nResult = 0;
    CLSID clsidPng;
    if (!FindPngEncoder(clsidPng)) {
        std::fprintf(stderr, "GDI+ has no PNG encoder\n");
        nResult = 1;
    }
    // The first failure ends the loop, and files already written stay. A missing encoder skips the
    // loop altogether, yet still reaches the shutdown below.
    for (int nLook = 0; nResult == 0 && nLook <= kLastDemoLook; ++nLook) {
        const std::wstring strPath = std::wstring(pszFolder) + L"\\look-" + std::to_wstring(nLook) + L".png";
        if (WriteLook(nLook, strPath, clsidPng)) {
            std::printf("%ls\n", strPath.c_str());
        } else {
            std::fprintf(stderr, "cannot write %ls\n", strPath.c_str());
            nResult = 1;
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return nResult;
}
