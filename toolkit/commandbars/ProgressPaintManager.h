#pragma once
// CKTKProgressBase: the range and position of a progress bar, drawn by a
// CKTKProgressPaintManager that its host hands out. The command-bar paint
// manager owns the painter; the progress control on bars is one host.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKPaintManager;
class CKTKProgressPaintManager;
class CKTKWinThemeFunctionTable;
class CKTKWinThemeWrapper;

class CKTKProgressBase {
public:
    virtual ~CKTKProgressBase() = default;
    // Supplied by the host: where to draw, a redraw after a change, and
    // the painter.
    virtual CRect GetProgressRect() = 0;
    virtual void RedrawProgress() = 0;
    virtual CKTKProgressPaintManager* GetProgressPaintManager() = 0;

    // Keeps the position within the new range; redraws on a change only.
    void SetRange(int nMin, int nMax);
    // Kept within the range; redraws on a change only.
    void SetPos(int nPos);
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = m_nMin;
        nMax = m_nMax;
    }
    int GetPos() const { return m_nPos; }

protected:
    // A position outside the range (a loaded one) is moved to its nearer
    // end; in an inverted range it stays at Min.
    void KeepPosInRange();

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
};

class CKTKProgressPaintManager {
public:
    // A painter of the paint manager's bars; a private table of visual-style
    // functions (taken over, never reloaded) stands in for the system's.
    explicit CKTKProgressPaintManager(CKTKPaintManager* pPaintManager,
                                      CKTKWinThemeFunctionTable* pThemeTable = nullptr);
    virtual ~CKTKProgressPaintManager();
    CKTKProgressPaintManager(const CKTKProgressPaintManager&) = delete;
    CKTKProgressPaintManager& operator=(const CKTKProgressPaintManager&) = delete;

    // Classic: a framed face with the filled part in the highlight colour.
    // Themed (looks other than the two classic ones, with a visual style):
    // the style's bar with chunks over the filled part.
    virtual void DrawProgress(CDC* pDC, CKTKProgressBase* pProgress);
    // Opens the visual style's "PROGRESS" class again.
    virtual void RefreshMetrics();

    // The filled share of a bar nWidth wide, rounded: none for an empty or
    // inverted range, never more than the bar, the position kept within
    // the range.
    static int CalcFilledWidth(int nWidth, int nMin, int nMax, int nPos);

    // The height of a progress bar whose host sets none.
    int m_cyProgress = 16;

protected:
    CKTKWinThemeWrapper* m_themeProgress;
    CKTKPaintManager* m_pPaintManager;
};
