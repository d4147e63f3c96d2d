#pragma once
// CKTKProgressResourceTheme: progress bars of the image-set look: the
// set's track with its chunk image stretched over the filled part and the
// chunk's bright end as a glow where the filling stops; without the set's
// track, the ordinary bar.

#include "toolkit/commandbars/ProgressPaintManager.h"

class CKTKResourceTheme;

class CKTKProgressResourceTheme : public CKTKProgressPaintManager {
public:
    static constexpr int kProgressHeight = 12;

    explicit CKTKProgressResourceTheme(CKTKResourceTheme* pTheme);

    void DrawProgress(CDC* pDC, CKTKProgressBase* pProgress) override;

private:
    CKTKResourceTheme* m_pTheme;
};
