#pragma once
// CKTKSkinManagerSchema: one parsed skin. Every property of the skin INI is
// stored under a key packed from class, part, state and property
// identifier; a look-up falls back from the part and state to the class and
// then to the Globals section. The schema owns the skin metrics, the
// per-class faces (CKTKSkinManagerClass) and the cache of frame regions,
// and draws parts, frames and scroll bars. Class, part, state and property
// numbers are those of the visual-styles schema (vssym32.h).

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/GeometryTypes.h"
#include "framework/String.h"
#include "framework/Sync.h"

class CKTKSkinManager;
class CKTKSkinManagerClass;
class CKTKSkinManagerMetrics;
class CKTKSkinManagerResourceFile;
class CWnd;
class IKTKSkinFrame;
struct KTK_SKINSCROLLBAR_POSINFO;

// What a property's value holds.
enum KTKSkinPropertyKind {
    ktkSkinPropertyString = 1, // STRING, FILENAME
    ktkSkinPropertyInt = 2, // INT, SIZE
    ktkSkinPropertyBool = 3,
    ktkSkinPropertyColor = 4,
    ktkSkinPropertyRect = 5, // MARGINS, RECT
    ktkSkinPropertyFont = 6,
    ktkSkinPropertyIntList = 7, // never stored
    ktkSkinPropertyEnum = 8,
    ktkSkinPropertyPosition = 9,
};

// One parsed property: its kind, its identifier and the value of that kind.
class CKTKSkinManagerSchemaProperty {
public:
    int m_nPropertyKind = 0;
    int m_nPropertyCode = 0;

    CString m_strValue; // string
    int m_nValue = 0; // integer, boolean, enumeration
    COLORREF m_clrValue = 0;
    CRect m_rcValue; // left, top, right, bottom
    CPoint m_ptValue;
    LOGFONT m_lfValue{};
};

class CKTKSkinManagerSchema : public CCmdTarget {
public:
    // The schema class that holds the system metrics' properties.
    static constexpr int kSysMetricsClassCode = 3;

    // One part of a cached frame geometry: the transparent pixels of the
    // leading and trailing margin zones, the part's sizing margins and the
    // count of fully transparent lines at its outer edge.
    struct FRAMEREGIONPART {
        CRgn rgnFirst;
        CRgn rgnSecond;
        CRect rcSizingMargins;
        int nTransparentLines = 0;
    };
    // The frame geometry of windows with one caption height, border width
    // and tool-window flag.
    struct FRAMEREGION {
        int nCaptionHeight = 0;
        int nBorderWidth = 0;
        BOOL bToolWindow = FALSE;
        // Built for a window narrower than the caption's margins: used
        // once, never cached.
        BOOL bAutoDelete = FALSE;
        FRAMEREGIONPART partLeft;
        FRAMEREGIONPART partCaption;
        FRAMEREGIONPART partRight;
        FRAMEREGIONPART partBottom;
    };

    // Takes a reference on the reader; creates the metrics.
    explicit CKTKSkinManagerSchema(CKTKSkinManagerResourceFile* pResourceFile);
    ~CKTKSkinManagerSchema() override;

    CKTKSkinManagerSchema(const CKTKSkinManagerSchema&) = delete;
    CKTKSkinManagerSchema& operator=(const CKTKSkinManagerSchema&) = delete;

    // Parsing: reads every line of the reader's INI text. Always 0.
    HRESULT ReadProperties();
    void RemoveAllProperties();
    // The key of a section name ("Class", "Class.Part", "Class.Part(State)",
    // "Class(State)", blanks ignored), or 0 when it names nothing known.
    static UINT GetSectionKey(CString strSection);
    static UINT MakePropertyKey(int nClassCode, int nPart, int nState, int nPropertyCode);
    // The property of a value text (upper case), or null for an integer
    // list and an unknown kind.
    static CKTKSkinManagerSchemaProperty* CreateProperty(LPCTSTR lpszPropertyName, int nKind, LPCTSTR lpszValue);

    // Vocabulary: names to numbers, without regard to case; 0 (or -1 for an
    // enumeration value) when the name is not known.
    static int GetClassCode(LPCTSTR lpszClassName);
    static int GetPartCode(LPCTSTR lpszClassName, LPCTSTR lpszPartName);
    static int GetStateCode(LPCTSTR lpszStateGroup, LPCTSTR lpszStateName);
    // Writes the kind only when the name is known.
    static int GetPropertyCode(LPCTSTR lpszPropertyName, int* pnKind);
    static int GetEnumValue(LPCTSTR lpszPropertyName, LPCTSTR lpszValueName);

    // Look-up: (class, part, state), (class, part, 0), (class, 0, state),
    // (class, 0, 0), then (Globals, 0, 0); null when absent everywhere.
    CKTKSkinManagerSchemaProperty* GetProperty(int nClassCode, int nPart, int nState, int nPropertyCode) const;
    // S_OK with the value, E_INVALIDARG for a property of another kind,
    // E_FAIL when absent. Colours pass the skin manager's colour filters.
    HRESULT GetIntProperty(int nClassCode, int nPart, int nState, int nPropertyCode, int& nValue) const;
    HRESULT GetBoolProperty(int nClassCode, int nPart, int nState, int nPropertyCode, BOOL& bValue) const;
    HRESULT GetColorProperty(int nClassCode, int nPart, int nState, int nPropertyCode, COLORREF& clrValue) const;
    HRESULT GetFontProperty(int nClassCode, int nPart, int nState, int nPropertyCode, LOGFONT& lfValue) const;

    // The skin's system colour of index 0 to 30.
    COLORREF GetColor(int nIndex) const;

    // The drawing a derived skin may replace: a part's background in a state
    // (image, border and fill, or nothing), the frame with its borders and
    // region, the metrics, the scroll bars and the face colour.
    virtual BOOL DrawThemeBackground(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState,
                                     const RECT* pRect);
    virtual BOOL DrawWindowFrame(CDC* pDC, IKTKSkinFrame* pFrame);
    // Left, top (caption included), right and bottom thickness of the
    // skinned frame of a window of these styles.
    virtual RECT* CalcFrameBorders(RECT* pBorders, DWORD dwStyle, DWORD dwExStyle);
    virtual RECT* GetFrameBorders(RECT* pBorders, CWnd* pWnd);
    // A new region owned by the caller: the window less the transparent
    // pixels of its frame images.
    virtual HRGN CalcWindowRegion(IKTKSkinFrame* pFrame, int cx, int cy);
    // Drops the frame regions, then refreshes the metrics.
    virtual void RefreshMetrics();
    virtual void DrawScrollBar(CDC* pDC, IKTKSkinFrame* pFrame, KTK_SKINSCROLLBAR_POSINFO* pSBInfo);
    // The skin's button-face colour.
    virtual COLORREF GetFaceColor() const;

    // A border of BorderSize in BorderColor and a fill in FillColor.
    BOOL DrawBorderFill(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState, const RECT* pRect);
    // The glyph of the state centred in the part's content rectangle.
    BOOL DrawGlyph(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState, const RECT* pRect);
    // The largest of ImageFile5 .. ImageFile2 whose cell fits the target,
    // else ImageFile1; ImageFile when none is given; -1 when one does not
    // load.
    int SelectImageFileBySize(CKTKSkinManagerClass* pClass, int nPart, int nState, const RECT& rcTarget,
                              int nCount, BOOL bHorizontal);

    // Border units of a frame: 2 for a window edge (else 1 for a static
    // edge), 1 for a border or dialog frame, the border multiplier for a
    // thick frame (outer edges), and 2 for a client edge.
    int GetWindowBorderCount(DWORD dwStyle, DWORD dwExStyle, BOOL bOuterEdges, BOOL bClientEdge) const;
    // Lays out the frame's caption buttons from the right and draws them;
    // the left edge of the last one, where the title ends.
    int DrawCaptionButtons(CDC* pDC, IKTKSkinFrame* pFrame);
    // A caption button of the caption height, as wide as the close
    // button's image cell in proportion.
    CSize GetCaptionButtonSize(CKTKSkinManagerClass* pWindowClass, int nCaptionHeight);
    // Edges, border and thick frame of a window without a caption.
    void DrawClassicFrame(CDC* pDC, CRect rc, IKTKSkinFrame* pFrame);
    void DrawClientEdge(CDC* pDC, CRect rc, IKTKSkinFrame* pFrame);
    // The icon a caption shows, or null (a small icon needs the system menu
    // and no tool window).
    static HICON GetWindowIcon(HWND hWnd, BOOL bSmall);
    // The frame geometry for the frame's borders, from the cache or newly
    // scanned. A record for a window narrower than the caption's sizing
    // margins is not cached (bAutoDelete): the caller deletes it. Null when
    // the caption image cannot be had.
    FRAMEREGION* GetFrameRegion(IKTKSkinFrame* pFrame, int cx);
    void RemoveFrameRegions();

    CKTKSkinManager* GetSkinManager() const { return m_pManager; }
    CKTKSkinManagerResourceFile* GetResourceFile() const { return m_pResourceFile; }
    CKTKSkinManagerMetrics* GetMetrics() const { return m_pMetrics; }
    // Alpha images are premultiplied when loaded, unless the skin's
    // Documentation section gives AlphaLevel 255.
    BOOL IsPremultiplyImages() const { return m_bPreMultiplyImages; }
    int GetPropertyCount() const { return static_cast<int>(m_mapProperties.GetCount()); }
    // The per-class faces, by upper-case class name (see
    // CKTKSkinManager::GetSkinClass).
    CMapStringToPtr& GetClassMap() { return m_mapClasses; }

protected:
    // The frame part a pixel scan reads: caption and bottom frame by rows,
    // left and right frame by columns.
    enum FrameRegionKind {
        ktkFrameRegionCaption,
        ktkFrameRegionBottom,
        ktkFrameRegionLeft,
        ktkFrameRegionRight,
    };

    // The first cell of a frame part's image drawn into a bitmap of the
    // frame's extent, with its sizing margins and the colour that counts as
    // transparent in it.
    BOOL LoadFramePartBitmap(IKTKSkinFrame* pFrame, CBitmap& bmp, int nPart, BOOL bVertical, int nExtent,
                             CRect& rcBitmap, CRect& rcSizingMargins, COLORREF& clrTransparent);
    // The transparent pixels of the margin zones of a part's bitmap and its
    // count of fully transparent lines at the outer edge.
    static void CalcFramePartRegions(CBitmap& bmp, int nKind, FRAMEREGIONPART& part, const CRect& rcBitmap,
                                     COLORREF clrTransparent);

    BOOL m_bPreMultiplyImages = TRUE;
    CMap<UINT, UINT, CKTKSkinManagerSchemaProperty*, CKTKSkinManagerSchemaProperty*> m_mapProperties;
    CKTKSkinManager* m_pManager = nullptr;
    CKTKSkinManagerResourceFile* m_pResourceFile = nullptr;
    CKTKSkinManagerMetrics* m_pMetrics = nullptr;
    // Held while a caption is drawn.
    CCriticalSection m_csFrame;
    CArray<FRAMEREGION*, FRAMEREGION*> m_arrFrameRegions;
    int m_nGlobalsClassCode = 0;
    int m_nWindowClassCode = 0;
    CMapStringToPtr m_mapClasses;
};

// ORs the rectangle into the region (created empty first); an empty
// rectangle adds nothing.
void KTKAddRectToRegion(CRgn& rgn, const RECT& rc);
