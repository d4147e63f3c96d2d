#pragma once
// The grid: children placed in rows and columns whose sizes are fixed in
// pixels, fitted to their content ("Auto") or shares of the space left
// (star sizes), described by row and column definitions.

#include "toolkit/markup/MarkupCollection.h"
#include "toolkit/markup/MarkupPanel.h"

#include <vector>

// A row or column size as written: "Auto", "*", "2*" or a pixel count.
class CKTKMarkupGridLength : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupGridLength)

public:
    enum GridUnitType { unitAuto = 0, unitPixel = 1, unitStar = 2 };

    explicit CKTKMarkupGridLength(double dValue = 0.0, GridUnitType unitType = unitPixel)
        : m_dValue(dValue), m_unitType(unitType)
    {
    }

    double GetLength() const { return m_dValue; }
    GridUnitType GetUnitType() const { return m_unitType; }

    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;
    // From a string; null for other objects, empty text or a bad number.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

private:
    double m_dValue;
    GridUnitType m_unitType;
};

class CKTKMarkupDefinitionBase : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupDefinitionBase)

public:
    // Bit values, so that a cell can gather the types of what it spans.
    enum SizeType { sizePixel = 1, sizeAuto = 2, sizeStar = 4 };

    // "Width" or "Height" (1 star when unset).
    const CKTKMarkupGridLength* GetUserSize() const;
    // "MinWidth" or "MinHeight", 0 when unset.
    int GetUserMinSize() const;
    // "MaxWidth" or "MaxHeight", INT_MAX when unset.
    int GetUserMaxSize() const;
    BOOL HasUserMaxSize() const;
    // Raises the layout minimum to the value (truncated), never lowers it.
    void UpdateMinSize(double dSize);

    BOOL m_bIsColumn = FALSE;
    int m_nMinSize = 0;
    int m_nSizeType = 0;
    double m_dMeasureSize = 0.0;
    double m_dSizeCache = 0.0;
    int m_nFinalOffset = 0;
};

class CKTKMarkupColumnDefinition : public CKTKMarkupDefinitionBase {
    DECLARE_MARKUPCLASS(CKTKMarkupColumnDefinition)

public:
    CKTKMarkupColumnDefinition() { m_bIsColumn = TRUE; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pWidthProperty;
    static CKTKMarkupDependencyProperty* m_pMinWidthProperty;
    static CKTKMarkupDependencyProperty* m_pMaxWidthProperty;
};

class CKTKMarkupRowDefinition : public CKTKMarkupDefinitionBase {
    DECLARE_MARKUPCLASS(CKTKMarkupRowDefinition)

public:
    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pHeightProperty;
    static CKTKMarkupDependencyProperty* m_pMinHeightProperty;
    static CKTKMarkupDependencyProperty* m_pMaxHeightProperty;
};

class CKTKMarkupDefinitionCollection : public CKTKMarkupCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupDefinitionCollection)

public:
    CKTKMarkupDefinitionCollection() { m_pElementType = CKTKMarkupDefinitionBase::type; }

    CKTKMarkupDefinitionBase* GetDefinition(int nIndex) const
    {
        return static_cast<CKTKMarkupDefinitionBase*>(GetItem(nIndex));
    }

    // Definitions added or removed: the grid that owns the collection lays
    // out again.
    void OnChanged() override;
};

class CKTKMarkupColumnDefinitionCollection : public CKTKMarkupDefinitionCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupColumnDefinitionCollection)

public:
    CKTKMarkupColumnDefinitionCollection() { m_pElementType = CKTKMarkupColumnDefinition::type; }
};

class CKTKMarkupRowDefinitionCollection : public CKTKMarkupDefinitionCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupRowDefinitionCollection)

public:
    CKTKMarkupRowDefinitionCollection() { m_pElementType = CKTKMarkupRowDefinition::type; }
};

class CKTKMarkupGrid : public CKTKMarkupPanel {
    DECLARE_MARKUPCLASS(CKTKMarkupGrid)

public:
    // A size pending for definitions that one cell spans.
    struct SPANKEY {
        int nCount;
        int nStart;
        BOOL bColumn;
        int nSize;
    };

    CKTKMarkupGrid();
    ~CKTKMarkupGrid() override;

    void SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                           CKTKMarkupObject* pValue) override;
    CKTKMarkupObject* GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    CKTKMarkupColumnDefinitionCollection* GetColumnDefinitions() const { return m_pColumnDefinitions; }
    CKTKMarkupRowDefinitionCollection* GetRowDefinitions() const { return m_pRowDefinitions; }
    // The definitions of the last layout (markup's or one implicit star), or null.
    CKTKMarkupDefinitionCollection* GetEffectiveColumns() const { return m_pEffectiveColumns; }
    CKTKMarkupDefinitionCollection* GetEffectiveRows() const { return m_pEffectiveRows; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pColumnDefinitionsProperty;
    static CKTKMarkupDependencyProperty* m_pRowDefinitionsProperty;
    static CKTKMarkupDependencyProperty* m_pColumnProperty;
    static CKTKMarkupDependencyProperty* m_pRowProperty;
    static CKTKMarkupDependencyProperty* m_pColumnSpanProperty;
    static CKTKMarkupDependencyProperty* m_pRowSpanProperty;

private:
    struct CELL {
        int nColumn;
        int nRow;
        int nColumnSpan;
        int nRowSpan;
        int nColumnTypes;
        int nRowTypes;
        int nNext;
    };

    static constexpr int kNoCell = 2147483647;

    void BuildCells();
    void MeasureCell(CKTKMarkupDrawingContext* pDC, int nCell, BOOL bUnboundedHeight);
    void MeasureGroup(CKTKMarkupDrawingContext* pDC, int nHead, BOOL bUnboundedHeight, BOOL bKeepColumns,
                      BOOL bKeepRows);
    void ResetEffectiveDefinitions();

    CKTKMarkupRowDefinitionCollection* m_pRowDefinitions;
    CKTKMarkupColumnDefinitionCollection* m_pColumnDefinitions;
    std::vector<CELL> m_cells;
    int m_nGroups[4] = {kNoCell, kNoCell, kNoCell, kNoCell};
    BOOL m_bHasStarColumnCell = FALSE;
    BOOL m_bHasStarRowCell = FALSE;
    BOOL m_bHasStarColumnInAutoRow = FALSE;
    CKTKMarkupDefinitionCollection* m_pEffectiveColumns = nullptr;
    CKTKMarkupDefinitionCollection* m_pEffectiveRows = nullptr;
};
