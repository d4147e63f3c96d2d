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
    // The skin's button-face colour.
    virtual COLORREF GetFaceColor() const;
    // Drops the frame regions, then refreshes the metrics.
    virtual void RefreshMetrics();
    void RemoveFrameRegions();

    // Part drawing, frame drawing and regions, scroll-bar drawing.
    BOOL DrawThemeBackground(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState, const RECT* pRect);
    BOOL DrawWindowFrame(CDC* pDC, IKTKSkinFrame* pFrame);
    RECT* CalcFrameBorders(RECT* pBorders, DWORD dwStyle, DWORD dwExStyle);
    RECT* GetFrameBorders(RECT* pBorders, CWnd* pWnd);
    HRGN CalcWindowRegion(IKTKSkinFrame* pFrame, int cx, int cy);
    void DrawScrollBar(CDC* pDC, IKTKSkinFrame* pFrame, KTK_SKINSCROLLBAR_POSINFO* pSBInfo);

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
