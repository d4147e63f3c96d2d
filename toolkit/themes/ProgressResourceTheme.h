#pragma once
// CKTKProgressResourceTheme: progress bars of the image-set look: the
// set's track with its chunk image stretched over the filled part and the
// chunk's bright end as a glow where the filling stops.

#include "toolkit/commandbars/ProgressPaintManager.h"

class CKTKResourceTheme;

class CKTKProgressResourceTheme : public CKTKProgressPaintManager {
public:
    static constexpr int kProgressHeight = 12;

    explicit CKTKProgressResourceTheme(CKTKResourceTheme* pTheme);

    void DrawProgress(CDC* pDC, CKTKProgressBase* pProgress) override;

    // The filled width of a bar nWidth wide: none for an empty or inverted
    // range, the position kept within the range.
    static int CalcFilledWidth(int nWidth, int nLower, int nUpper, int nPos);

private:
    CKTKResourceTheme* m_pTheme;
};
