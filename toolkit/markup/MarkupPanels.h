/*
 * Declares four panels that override the same two layout passes and publish their settings as
 * static property pointers, shared by all instances of a class and filled by its
 * RegisterProperties. The dock, stack and wrap panels add no instance data, while the uniform grid
 * stores the shape found while measuring for use while arranging.
 */
#pragma once
// The layout panels: dock (children against the edges, the last one
// filling the rest), stack (children one after another), wrap (children in
// lines that break at the panel's length) and uniform grid (equal cells).

#include "toolkit/markup/MarkupPanel.h"

class CKTKMarkupDockPanel : public CKTKMarkupPanel {
    DECLARE_MARKUPCLASS(CKTKMarkupDockPanel)

public:
    // These numbers are what the Dock property holds; dockLeft is both its default and the
    // fallback when it is read.
    enum Dock { dockLeft = 0, dockTop = 1, dockRight = 2, dockBottom = 3 };

    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pLastChildFillProperty;
    static CKTKMarkupDependencyProperty* m_pDockProperty;
};

class CKTKMarkupStackPanel : public CKTKMarkupPanel {
    DECLARE_MARKUPCLASS(CKTKMarkupStackPanel)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pOrientationProperty;
};

class CKTKMarkupWrapPanel : public CKTKMarkupPanel {
    DECLARE_MARKUPCLASS(CKTKMarkupWrapPanel)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pOrientationProperty;
    static CKTKMarkupDependencyProperty* m_pItemHeightProperty;
    static CKTKMarkupDependencyProperty* m_pItemWidthProperty;

private:
    BOOL IsHorizontal() const;
    // A child's extent along and across a line.
    SIZE GetItemExtent(const CKTKMarkupUIElement* pChild) const;
    // Places the children nFirst to nEnd - 1 on one line; nOffset and nThickness are measured
    // across the line.
    void ArrangeLine(int nFirst, int nEnd, int nOffset, int nThickness);
};

class CKTKMarkupUniformGrid : public CKTKMarkupPanel {
    DECLARE_MARKUPCLASS(CKTKMarkupUniformGrid)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    // Both counts come from the last measure pass and are 1 before the first one.
    int GetComputedColumns() const { return m_nColumns; }
    int GetComputedRows() const { return m_nRows; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pFirstColumnProperty;
    static CKTKMarkupDependencyProperty* m_pColumnsProperty;
    static CKTKMarkupDependencyProperty* m_pRowsProperty;

private:
    void UpdateComputedValues();

    // Both layout passes divide by these counts, so they must stay at 1 or more; the initial
    // values cover an arrange that comes before any measure.
    int m_nColumns = 1;
    int m_nRows = 1;
    // Stays 0 unless Columns is set and greater than FirstColumn.
    int m_nFirstColumn = 0;
};
