#pragma once
// CKTKSkinManagerMetrics: the skin's replacement for the system's colours,
// brushes, fonts and sizes. Every schema owns one; skin objects draw with
// it, and the system-metric answers come from it.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKSkinManagerSchema;

class CKTKSkinManagerMetrics {
public:
    static constexpr int kColorCount = 31;

    // Empty fonts, no brushes, every colour -1; nothing is read until the
    // first refresh.
    explicit CKTKSkinManagerMetrics(CKTKSkinManagerSchema* pSchema);
    virtual ~CKTKSkinManagerMetrics();

    CKTKSkinManagerMetrics(const CKTKSkinManagerMetrics&) = delete;
    CKTKSkinManagerMetrics& operator=(const CKTKSkinManagerMetrics&) = delete;

    // Reads the system's values, then the skin's SysMetrics section: sizes
    // and fonts only with SKIN_APPLY_METRICS, colours always.
    virtual void RefreshMetrics();

    // The colour of a system-colour index up to 30; 0 above.
    COLORREF GetColor(int nIndex) const;
    // TRUE for the metrics' own brushes (which must not be deleted).
    BOOL IsMetricObject(HGDIOBJ hObject) const;
    void DeleteMetrics();
    // The default colour of a system-colour index 0 to 30 (the skin's
    // colour when its SysMetrics section omits one).
    static COLORREF GetDefaultColor(int nIndex);

    CFont m_fntCaption;
    CFont m_fntMenu;
    CFont m_fntSmCaption;

    CKTKSkinManagerSchema* m_pSchema;

    HBRUSH m_brushDialog = nullptr; // button face
    HBRUSH m_brushTabControl = nullptr; // spare: released at every refresh
    HBRUSH m_brushWindow = nullptr;

    COLORREF m_clrEdgeLight = 0; // 3-D light
    COLORREF m_clrEdgeHighLight = 0; // button highlight
    COLORREF m_clrEdgeShadow = 0; // button shadow
    COLORREF m_clrEdgeDkShadow = 0; // 3-D dark shadow

    COLORREF m_clrTheme[kColorCount];
    HBRUSH m_brTheme[kColorCount] = {};

    int m_nBorderSize = 1; // SPI_GETBORDER
    int m_cxBorder = 0;
    int m_cyBorder = 0;
    int m_cxEdge = 0;
    int m_cyEdge = 0;
    int m_cxHScroll = 0;
    int m_cyHScroll = 0;
    int m_cxVScroll = 0;
    int m_cyVScroll = 0;

    // Heights of skinned captions.
    int m_cyCaption = 0;
    int m_cySmallCaption = 0;
    // As the system reports them.
    int m_cyOsCaption = 0;
    int m_cyOsSmallCaption = 0;
    int m_cxOsVScroll = 0;

    // TRUE while RefreshMetrics runs: the system-metric answers then come
    // from the system.
    BOOL m_bRefreshMetrics = FALSE;

private:
    // Clears the slot and deletes the handle through the system's routine:
    // the skin's DeleteObject refuses the metrics' own objects.
    template <class Handle>
    static void DeleteGdiHandle(Handle& hObject)
    {
        Handle hOld = hObject;
        hObject = nullptr;
        if (hOld)
            DeleteSystemObject(hOld);
    }
    static void DeleteSystemObject(HGDIOBJ hObject);
    void RefreshSystemMetrics();
    void RefreshSkinMetrics();
    void RefreshColors();
};
