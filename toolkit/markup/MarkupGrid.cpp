/*
 * Lays out children in rows and columns whose sizes are fixed, fitted to their content (Auto) or
 * shares of the remaining room (star). MeasureOverride resets the definitions, sorts the cells
 * into four groups by the kinds of definition they span, and measures the groups in an order that
 * lets Auto sizes settle before the stars that depend on them. ArrangeOverride then turns the
 * minimum sizes found into final sizes and offsets and places each cell. Both passes work on the
 * effective definitions and on m_cells, so arranging relies on a measure having filled them. The
 * helpers keep their results in the definition objects themselves, where m_dSizeCache means
 * something different from one step to the next.
 */
#include "toolkit/markup/MarkupGrid.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// An available size above this is treated as unbounded: stars become Auto.
constexpr int kGridUnboundedLimit = 32000;

// Drops the fraction towards zero, so 2.9 gives 2. Converting a double outside the int range is
// undefined in C++, hence the clamp (1e12 gives INT_MAX) and the separate answer for NaN, which a
// clamp would let through.
int Truncate(double d)
{
    if (std::isnan(d))
        return 0;
    return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

// Shared by the four cell properties. They are set on the child, but it is the grid that must lay
// out again, so it is looked up as the visual parent; a child outside a grid needs nothing.
// Invalidating is enough, because BuildCells reads the values afresh on each measure.
void OnCellChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* /*e*/)
{
    if (!pObject->IsKindOf(CKTKMarkupUIElement::type))
        return;
    CKTKMarkupVisual* pParent = static_cast<CKTKMarkupUIElement*>(pObject)->GetVisualParent();
    if (pParent && pParent->IsKindOf(CKTKMarkupGrid::type))
        static_cast<CKTKMarkupGrid*>(pParent)->InvalidateMeasure();
}

using Definitions = std::vector<CKTKMarkupDefinitionBase*>;

// A snapshot of plain pointers without references of its own: use it only while the collection
// keeps its definitions.
Definitions DefinitionsOf(const CKTKMarkupDefinitionCollection* pCollection)
{
    Definitions definitions;
    for (int i = 0; i < pCollection->GetCount(); ++i)
        definitions.push_back(pCollection->GetDefinition(i));
    return definitions;
}

// Clears what the previous measure left and sets the starting sizes. It must run before
// BuildCells, which reads the size types. With unbounded room a star has nothing to take a share
// of and is handled as Auto, though its written unit stays star.
void ResetDefinitions(const Definitions& definitions, BOOL bUnbounded)
{
    for (CKTKMarkupDefinitionBase* pDefinition : definitions) {
        pDefinition->m_nMinSize = 0;
        pDefinition->m_nSizeType = 0;
        pDefinition->m_dMeasureSize = 0.0;
        const int nMaxSize = pDefinition->GetUserMaxSize();
        const CKTKMarkupGridLength* pLength = pDefinition->GetUserSize();
        int nUserMinSize = pDefinition->GetUserMinSize();
        // Auto and star have no size of their own, so only the user's maximum limits their
        // starting measure size.
        int nUserSize = INT_MAX;
        switch (pLength->GetUnitType()) {
        case CKTKMarkupGridLength::unitAuto:
            pDefinition->m_nSizeType = CKTKMarkupDefinitionBase::sizeAuto;
            break;
        case CKTKMarkupGridLength::unitPixel:
            pDefinition->m_nSizeType = CKTKMarkupDefinitionBase::sizePixel;
            nUserSize = Truncate(pLength->GetLength());
            // A fixed size is also a minimum, so content cannot push it lower. The user's minimum
            // beats the maximum: size 100 with maximum 80 and minimum 90 gives 90.
            nUserMinSize = std::max(nUserMinSize, std::min(nUserSize, nMaxSize));
            break;
        case CKTKMarkupGridLength::unitStar:
            pDefinition->m_nSizeType = bUnbounded ? CKTKMarkupDefinitionBase::sizeAuto
                                                  : CKTKMarkupDefinitionBase::sizeStar;
            break;
        }
        pDefinition->UpdateMinSize(nUserMinSize);
        pDefinition->m_dMeasureSize = std::max(std::min(nUserSize, nMaxSize), nUserMinSize);
    }
}

// Shares the space left after the fixed and Auto definitions among the star
// definitions; the results go to the measure size, or to the size cache when
// arranging. The star list's size caches are used as scratch.
void ResolveStars(Definitions stars, double dAvailable, double dTaken, BOOL bFinal)
{
    std::vector<double> factors;
    for (CKTKMarkupDefinitionBase* pDefinition : stars) {
        const double dFactor = pDefinition->GetUserSize()->GetLength();
        // A 0* share would divide by zero below. Its cache of 0 serves as its sort key, and the
        // last loop gives it just its minimum size.
        if (dFactor == 0.0) {
            pDefinition->m_dMeasureSize = 0.0;
            pDefinition->m_dSizeCache = 0.0;
            continue;
        }
        if (!bFinal)
            pDefinition->m_dMeasureSize = dFactor;
        // The sort key is the limit per unit of share: the maximum where there is one, else the
        // minimum reached so far.
        const int nLimit = pDefinition->HasUserMaxSize()
                               ? std::max(pDefinition->m_nMinSize, pDefinition->GetUserMaxSize())
                               : pDefinition->m_nMinSize;
        pDefinition->m_dSizeCache = nLimit / dFactor;
    }
    // With lower limits first, the room a capped star leaves goes to those after it. Two 1*
    // definitions with maximums 50 and 1000 in 300 get 50 (of an offered 150) and then 250. The
    // list is a copy, so the caller's order is untouched.
    std::stable_sort(stars.begin(), stars.end(), [](const CKTKMarkupDefinitionBase* a,
                                                    const CKTKMarkupDefinitionBase* b) {
        return a->m_dSizeCache < b->m_dSizeCache;
    });
    // From here the cache holds the sum of the shares from this definition to the end of the
    // order, which is what the remaining room is divided by.
    double dSum = 0.0;
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        dSum += (*it)->GetUserSize()->GetLength();
        (*it)->m_dSizeCache = dSum;
    }
    for (CKTKMarkupDefinitionBase* pDefinition : stars) {
        const double dFactor = pDefinition->GetUserSize()->GetLength();
        int nSize = pDefinition->m_nMinSize;
        // Shares written in code may sum to nothing: they get no room.
        if (dFactor != 0.0 && pDefinition->m_dSizeCache > 0.0) {
            // Each star takes its part of what is left, not of the total, so lost fractions reach
            // the later ones: three 1* in 100 get 33, 33 and 34. Room already overdrawn counts as
            // none.
            nSize = Truncate(dFactor / pDefinition->m_dSizeCache * std::max(dAvailable - dTaken, 0.0));
            if (nSize >= pDefinition->GetUserMaxSize())
                nSize = pDefinition->GetUserMaxSize();
            // The minimum is applied after the maximum and therefore wins when the two conflict.
            nSize = std::max(nSize, pDefinition->m_nMinSize);
        }
        // When measuring, the caches keep the share sums, so they are no sizes until SetFinalSizes
        // has run.
        if (bFinal)
            pDefinition->m_dSizeCache = nSize;
        else
            pDefinition->m_dMeasureSize = nSize;
        dTaken += nSize;
    }
}

// Auto definitions count with the minimum size their cells have given them so far, so the cells
// that feed them should be measured first. In an unbounded direction there are no definitions of
// star type left and nothing changes.
void ResolveStarsForMeasure(const Definitions& definitions, double dAvailable)
{
    double dTaken = 0.0;
    Definitions stars;
    for (CKTKMarkupDefinitionBase* pDefinition : definitions) {
        if (pDefinition->m_nSizeType == CKTKMarkupDefinitionBase::sizePixel)
            dTaken += pDefinition->m_dMeasureSize;
        else if (pDefinition->m_nSizeType == CKTKMarkupDefinitionBase::sizeAuto)
            dTaken += pDefinition->m_nMinSize;
        else if (pDefinition->m_nSizeType == CKTKMarkupDefinitionBase::sizeStar)
            stars.push_back(pDefinition);
    }
    ResolveStars(stars, dAvailable, dTaken, FALSE);
}

// Goes by the written unit, not by m_nSizeType: a star that is measured as Auto for lack of a
// bound still counts as a star here.
BOOL IsAutoUnit(const CKTKMarkupDefinitionBase* pDefinition)
{
    return pDefinition->GetUserSize()->GetUnitType() == CKTKMarkupGridLength::unitAuto;
}

// Raises the minimum sizes of the spanned definitions so that together they
// hold the requested size: first up to their preferred sizes, then up to
// their maximum sizes, then beyond.
void DistributeSpan(const Definitions& definitions, int nStart, int nCount, int nRequested)
{
    if (nRequested == 0)
        return;
    // A copy of the span, so that it can be sorted without moving the definitions themselves.
    Definitions range(definitions.begin() + nStart, definitions.begin() + nStart + nCount);
    // An Auto definition prefers what its content needed so far; the others prefer their measure
    // size if that is larger.
    auto preferred = [](const CKTKMarkupDefinitionBase* p) {
        return p->m_nSizeType == CKTKMarkupDefinitionBase::sizeAuto ? double(p->m_nMinSize)
                                                                     : std::max(double(p->m_nMinSize), p->m_dMeasureSize);
    };
    double dMin = 0.0, dPreferred = 0.0, dMax = 0.0, dLargest = 0.0;
    int nAutoCount = 0;
    for (CKTKMarkupDefinitionBase* p : range) {
        // Without a user maximum the current minimum stands in for it, so such a definition grows
        // past its preferred size only in the last case below.
        const double dMaximum = p->HasUserMaxSize() ? std::max(p->m_nMinSize, p->GetUserMaxSize()) : p->m_nMinSize;
        p->m_dSizeCache = dMaximum;
        dMin += p->m_nMinSize;
        dPreferred += preferred(p);
        dMax += dMaximum;
        dLargest = std::max(dLargest, dMaximum);
        if (IsAutoUnit(p))
            ++nAutoCount;
    }
    // The spanned definitions already hold the cell.
    if (nRequested <= dMin)
        return;
    // Auto definitions keep their minimum and the others fill up towards their preferred size.
    // With an Auto of 20 and a star preferring 100, a request of 80 leaves 60 for the star.
    if (nRequested <= dPreferred) {
        std::stable_sort(range.begin(), range.end(), [&](const CKTKMarkupDefinitionBase* a,
                                                         const CKTKMarkupDefinitionBase* b) {
            if (IsAutoUnit(a) != IsAutoUnit(b))
                return IsAutoUnit(a) != FALSE;
            // Smaller preferences come first, so what they cannot take passes on: a rest of 100
            // over preferences 30 and 200 is split into 30 and 70.
            return IsAutoUnit(a) ? a->m_nMinSize < b->m_nMinSize : preferred(a) < preferred(b);
        });
        double dRest = nRequested;
        for (int i = 0; i < nAutoCount; ++i)
            dRest -= range[i]->m_nMinSize;
        for (int i = nAutoCount; i < nCount; ++i) {
            const double dNew = std::min(dRest / (nCount - i), preferred(range[i]));
            range[i]->UpdateMinSize(dNew);
            dRest -= dNew;
        }
        return;
    }
    // All reach their preferred size and the excess is spread up to the maximums, Auto definitions
    // coming last. Two stars preferring 50 with maximums 60 and 200 share a request of 150 as 60
    // and 90.
    if (nRequested <= dMax) {
        std::stable_sort(range.begin(), range.end(), [](const CKTKMarkupDefinitionBase* a,
                                                        const CKTKMarkupDefinitionBase* b) {
            if (IsAutoUnit(a) != IsAutoUnit(b))
                return IsAutoUnit(b) != FALSE;
            return a->m_dSizeCache < b->m_dSizeCache;
        });
        const int nOthers = nCount - nAutoCount;
        double dRest = nRequested - dPreferred;
        for (int i = 0; i < nOthers; ++i) {
            const double dPrefer = preferred(range[i]);
            range[i]->UpdateMinSize(std::min(dPrefer + dRest / (nOthers - i), range[i]->m_dSizeCache));
            // The growth is read back from the definition, so that what was really applied comes
            // off the rest.
            dRest -= range[i]->m_nMinSize - dPrefer;
        }
        for (int i = nOthers; i < nCount; ++i) {
            const int nOld = range[i]->m_nMinSize;
            range[i]->UpdateMinSize(std::min(nOld + dRest / (nCount - i), range[i]->m_dSizeCache));
            dRest -= range[i]->m_nMinSize - nOld;
        }
        return;
    }
    // Even the maximums are too small. If an equal share covers the largest of them, all get that
    // share; otherwise the smaller ones are raised towards the largest. Maximums 100 and 20 with a
    // request of 160 become 100 and 60. The divisor is positive there, since the request exceeds
    // dMax but stays below nCount * dLargest.
    const double dEqual = double(nRequested) / nCount;
    for (CKTKMarkupDefinitionBase* p : range) {
        if (dEqual < dLargest)
            p->UpdateMinSize((dLargest - p->m_dSizeCache) * (nRequested - dMax) / (nCount * dLargest - dMax) +
                             p->m_dSizeCache);
        else
            p->UpdateMinSize(dEqual);
    }
}

// The final sizes (size caches) and offsets of one direction.
void SetFinalSizes(const Definitions& definitions, int nFinal)
{
    Definitions work, stars, others;
    // Sorted out by written unit, so stars that were measured as Auto still share the final size
    // here.
    for (CKTKMarkupDefinitionBase* p : definitions) {
        if (p->GetUserSize()->GetUnitType() == CKTKMarkupGridLength::unitStar)
            stars.push_back(p);
    }
    // Collected from last to first, the order in which they give way when room is short.
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) {
        if ((*it)->GetUserSize()->GetUnitType() != CKTKMarkupGridLength::unitStar)
            others.push_back(*it);
    }
    double dTaken = 0.0;
    for (CKTKMarkupDefinitionBase* p : others) {
        // Auto takes the minimum the measure found. A fixed length is cut to its maximum, but
        // neither goes below the minimum.
        const double dUser =
            IsAutoUnit(p) ? double(p->m_nMinSize) : p->GetUserSize()->GetLength();
        p->m_dSizeCache = std::max(double(p->m_nMinSize), std::min(dUser, double(p->GetUserMaxSize())));
        dTaken += p->m_dSizeCache;
    }
    ResolveStars(stars, nFinal, dTaken, TRUE);

    // Minimum sizes can push the total past the final size even though the stars were offered only
    // the rest.
    double dSum = 0.0;
    for (const CKTKMarkupDefinitionBase* p : definitions)
        dSum += p->m_dSizeCache;
    if (dSum > nFinal) {
        // Too little room: stars give way first (the least shrinkable
        // first), then the others from the last to the first.
        std::stable_sort(stars.begin(), stars.end(), [](const CKTKMarkupDefinitionBase* a,
                                                        const CKTKMarkupDefinitionBase* b) {
            // What a definition can give up is its size less its minimum. Those with little to
            // give come first, so that the shortfall they cannot cover moves on to the others.
            return a->m_dSizeCache - a->m_nMinSize < b->m_dSizeCache - b->m_nMinSize;
        });
        work = stars;
        work.insert(work.end(), others.begin(), others.end());
        // Negative: the amount to be taken away. Two 1* in 300, the second with minimum 200, start
        // as 150 and 200, so the rest is -50. The second can give nothing and the first drops to
        // 100.
        double dRest = nFinal - dSum;
        const int nCount = static_cast<int>(work.size());
        for (int i = 0; i < nCount; ++i) {
            CKTKMarkupDefinitionBase* p = work[i];
            // A size only shrinks here and stops at its minimum. When all have reached theirs, the
            // total may still exceed the final size.
            const double dNew =
                std::min(p->m_dSizeCache, std::max(double(p->m_nMinSize), p->m_dSizeCache + dRest / (nCount - i)));
            dRest -= dNew - p->m_dSizeCache;
            p->m_dSizeCache = dNew;
        }
    }
    // Many large definitions may add up beyond 32 bits: offsets stop at the
    // largest.
    long long nOffset = 0;
    // Offsets add up the truncated sizes, as CellExtent does, so that a cell's far edge meets the
    // next cell's offset.
    for (CKTKMarkupDefinitionBase* p : definitions) {
        p->m_nFinalOffset = KTKClampToInt(nOffset);
        nOffset += Truncate(p->m_dSizeCache);
    }
}

// What a cell may take along one direction.
int AvailableOf(const Definitions& definitions, int nStart, int nSpan, int nTypes)
{
    // Content that decides an Auto size must be free to show its natural size. Once a star is in
    // the span, that star limits it instead.
    if ((nTypes & CKTKMarkupDefinitionBase::sizeAuto) && !(nTypes & CKTKMarkupDefinitionBase::sizeStar))
        return INT_MAX;
    double dSum = 0.0;
    for (int i = nStart; i < nStart + nSpan; ++i) {
        const CKTKMarkupDefinitionBase* p = definitions[i];
        // A star's measure size is a real share only after ResolveStarsForMeasure; before that it
        // is the starting value from ResetDefinitions.
        dSum += p->m_nSizeType == CKTKMarkupDefinitionBase::sizeAuto ? double(p->m_nMinSize) : p->m_dMeasureSize;
    }
    return Truncate(dSum);
}

// The offset (x) and size (y) of a cell's span. Definitions removed since
// the measure that placed the cell must not be read: the span is cut to
// the definitions there are, and with none the cell takes the whole size.
POINT CellExtent(const Definitions& definitions, int nStart, int nSpan, int nFinal)
{
    const int nCount = static_cast<int>(definitions.size());
    if (nCount == 0)
        return {0, nFinal};
    // The clamps need at least one definition, which the return above ensures.
    nStart = std::clamp(nStart, 0, nCount - 1);
    nSpan = std::clamp(nSpan, 1, nCount - nStart);
    long long nSize = 0;
    for (int i = nStart; i < nStart + nSpan; ++i)
        nSize += Truncate(definitions[i]->m_dSizeCache);
    // The cell's far edge must stay a 32-bit number too.
    const int nOffset = definitions[nStart]->m_nFinalOffset;
    // An offset of 2000000000, for example, leaves at most 147483647 for the size.
    const long long nLargest = static_cast<long long>(INT_MAX) - std::max(nOffset, 0);
    return {nOffset, static_cast<LONG>(std::clamp<long long>(nSize, 0, nLargest))};
}

} // namespace

// These stay null until RegisterProperties has run.
CKTKMarkupDependencyProperty* CKTKMarkupGrid::m_pColumnDefinitionsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupGrid::m_pRowDefinitionsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupGrid::m_pColumnProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupGrid::m_pRowProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupGrid::m_pColumnSpanProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupGrid::m_pRowSpanProperty = nullptr;

// The two definition collections belong to the grid itself and need no callback, because
// SetPropertyObject invalidates the measure. The cell properties are attached, being set on
// children, and report changes through OnCellChanged.
void CKTKMarkupGrid::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pColumnDefinitionsProperty = CKTKMarkupDependencyProperty::Register(
        L"ColumnDefinitions", CKTKMarkupColumnDefinitionCollection::type, type);
    m_pRowDefinitionsProperty =
        CKTKMarkupDependencyProperty::Register(L"RowDefinitions", CKTKMarkupRowDefinitionCollection::type, type);
    m_pColumnProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Column", CKTKMarkupInt::type, type,
        new Metadata(nullptr, &OnCellChanged));
    m_pRowProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Row", CKTKMarkupInt::type, type,
        new Metadata(nullptr, &OnCellChanged));
    m_pColumnSpanProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"ColumnSpan", CKTKMarkupInt::type, type,
        new Metadata(nullptr, &OnCellChanged));
    m_pRowSpanProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"RowSpan", CKTKMarkupInt::type, type,
        new Metadata(nullptr, &OnCellChanged));
}

// Both collections exist from the start and are replaced but not removed later, so the rest of the
// class uses them without null checks.
CKTKMarkupGrid::CKTKMarkupGrid()
    : m_pRowDefinitions(new CKTKMarkupRowDefinitionCollection),
      m_pColumnDefinitions(new CKTKMarkupColumnDefinitionCollection)
{
    m_pRowDefinitions->SetLogicalParent(this);
    m_pColumnDefinitions->SetLogicalParent(this);
}

// The effective collections may be the same objects as the markup ones, held by a second
// reference, so both references are dropped. The parent link is cut before each release, because a
// collection still held elsewhere would otherwise point to a destroyed grid.
CKTKMarkupGrid::~CKTKMarkupGrid()
{
    ResetEffectiveDefinitions();
    m_pRowDefinitions->SetLogicalParent(nullptr);
    m_pRowDefinitions->Release();
    m_pColumnDefinitions->SetLogicalParent(nullptr);
    m_pColumnDefinitions->Release();
}

// Gives back the references MeasureOverride took. The null pointers make a repeated call harmless
// and send ArrangeOverride down its simple path.
void CKTKMarkupGrid::ResetEffectiveDefinitions()
{
    if (m_pEffectiveColumns)
        m_pEffectiveColumns->Release();
    if (m_pEffectiveRows)
        m_pEffectiveRows->Release();
    m_pEffectiveColumns = m_pEffectiveRows = nullptr;
}

// The definition collections live in members rather than with the base class's values, so they are
// caught here; GetLocalValue is the matching reader.
void CKTKMarkupGrid::SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                                       CKTKMarkupObject* pValue)
{
    if (pProperty == m_pColumnDefinitionsProperty) {
        // The check comes before the old collection is let go, so a rejected value leaves the grid
        // unchanged. The code after it counts on the exception call not returning.
        if (!pValue || !pValue->IsKindOf(CKTKMarkupColumnDefinitionCollection::type))
            pBuilder->ThrowBuilderException(L"CKTKMarkupColumnDefinitionCollection class expected");
        m_pColumnDefinitions->SetLogicalParent(nullptr);
        m_pColumnDefinitions->Release();
        // There is no AddRef: the grid takes over the caller's reference and gives it up on
        // replacement or destruction.
        m_pColumnDefinitions = static_cast<CKTKMarkupColumnDefinitionCollection*>(pValue);
        m_pColumnDefinitions->SetLogicalParent(this);
        InvalidateMeasure();
        return;
    }
    if (pProperty == m_pRowDefinitionsProperty) {
        if (!pValue || !pValue->IsKindOf(CKTKMarkupRowDefinitionCollection::type))
            pBuilder->ThrowBuilderException(L"CKTKMarkupRowDefinitionCollection class expected");
        m_pRowDefinitions->SetLogicalParent(nullptr);
        m_pRowDefinitions->Release();
        m_pRowDefinitions = static_cast<CKTKMarkupRowDefinitionCollection*>(pValue);
        m_pRowDefinitions->SetLogicalParent(this);
        InvalidateMeasure();
        return;
    }
    CKTKMarkupPanel::SetPropertyObject(pBuilder, pProperty, pValue);
}

// Returns the collections without adding a reference. The null test matters before registration,
// when a null property would equal the unset statics.
CKTKMarkupObject* CKTKMarkupGrid::GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const
{
    if (pProperty && pProperty == m_pColumnDefinitionsProperty)
        return m_pColumnDefinitions;
    if (pProperty && pProperty == m_pRowDefinitionsProperty)
        return m_pRowDefinitions;
    return CKTKMarkupPanel::GetLocalValue(pProperty);
}

// Works out each child's position, span and group. The effective definitions must be reset and not
// empty, since the clamps below need an upper bound of at least 0.
void CKTKMarkupGrid::BuildCells()
{
    const Definitions columns = DefinitionsOf(m_pEffectiveColumns);
    const Definitions rows = DefinitionsOf(m_pEffectiveRows);
    const int nColumns = static_cast<int>(columns.size());
    const int nRows = static_cast<int>(rows.size());
    const int nChildren = GetVisualChildrenCount();
    m_cells.assign(nChildren, CELL{});
    std::fill(std::begin(m_nGroups), std::end(m_nGroups), kNoCell);
    m_bHasStarColumnCell = m_bHasStarRowCell = m_bHasStarColumnInAutoRow = FALSE;
    // Each cell is put at the head of its list, so going backwards leaves the lists in child
    // order.
    for (int i = nChildren - 1; i >= 0; --i) {
        const CKTKMarkupUIElement* pChild = GetChild(i);
        CELL& cell = m_cells[i];
        // Indices outside the definitions are clamped from both sides, so
        // no cell reaches before or past them.
        cell.nColumn = std::clamp(MarkupIntOf(pChild->GetValue(m_pColumnProperty), 0), 0, nColumns - 1);
        cell.nRow = std::clamp(MarkupIntOf(pChild->GetValue(m_pRowProperty), 0), 0, nRows - 1);
        // The span is cut at the last definition: column 2 of 3 with a span of 5 becomes a span of
        // 1.
        cell.nColumnSpan = std::clamp(MarkupIntOf(pChild->GetValue(m_pColumnSpanProperty), 1), 1, nColumns - cell.nColumn);
        cell.nRowSpan = std::clamp(MarkupIntOf(pChild->GetValue(m_pRowSpanProperty), 1), 1, nRows - cell.nRow);
        // The types are bit flags, so the cell collects the kinds of all definitions it spans.
        for (int c = cell.nColumn; c < cell.nColumn + cell.nColumnSpan; ++c)
            cell.nColumnTypes |= columns[c]->m_nSizeType;
        for (int r = cell.nRow; r < cell.nRow + cell.nRowSpan; ++r)
            cell.nRowTypes |= rows[r]->m_nSizeType;
        const BOOL bStarColumn = (cell.nColumnTypes & CKTKMarkupDefinitionBase::sizeStar) != 0;
        const BOOL bStarRow = (cell.nRowTypes & CKTKMarkupDefinitionBase::sizeStar) != 0;
        const BOOL bAutoColumn = (cell.nColumnTypes & CKTKMarkupDefinitionBase::sizeAuto) != 0;
        const BOOL bAutoRow = (cell.nRowTypes & CKTKMarkupDefinitionBase::sizeAuto) != 0;
        // Group 0 touches no star. Group 1 has a star row and an Auto column without a star
        // column, so it feeds column widths but needs the row heights. Group 2 has a star column
        // and no star row, the reverse case. Group 3 is the rest with a star row and can wait
        // until both directions are known.
        int nGroup;
        if (!bStarRow) {
            nGroup = bStarColumn ? 2 : 0;
            // Such a cell's height depends on the star column's width and in turn changes what is
            // left for star rows. This decides the measuring order.
            if (bStarColumn && bAutoRow)
                m_bHasStarColumnInAutoRow = TRUE;
        } else {
            nGroup = bAutoColumn && !bStarColumn ? 1 : 3;
        }
        m_bHasStarColumnCell |= bStarColumn;
        m_bHasStarRowCell |= bStarRow;
        cell.nNext = m_nGroups[nGroup];
        m_nGroups[nGroup] = i;
    }
}

// The definitions are read at each call, so a cell sees the minimum sizes raised by cells measured
// before it.
void CKTKMarkupGrid::MeasureCell(CKTKMarkupDrawingContext* pDC, int nCell, BOOL bUnboundedHeight)
{
    const CELL& cell = m_cells[nCell];
    const int nWidth = AvailableOf(DefinitionsOf(m_pEffectiveColumns), cell.nColumn, cell.nColumnSpan,
                                   cell.nColumnTypes);
    const int nHeight = bUnboundedHeight ? INT_MAX
                                         : AvailableOf(DefinitionsOf(m_pEffectiveRows), cell.nRow, cell.nRowSpan,
                                                       cell.nRowTypes);
    GetChild(nCell)->Measure(pDC, nWidth, nHeight);
}

// Measures a linked group and raises the minimum sizes to fit it. The keep flags leave one
// direction alone when a pass measures under a provisional constraint or repeats an earlier one.
void CKTKMarkupGrid::MeasureGroup(CKTKMarkupDrawingContext* pDC, int nHead, BOOL bUnboundedHeight,
                                  BOOL bKeepColumns, BOOL bKeepRows)
{
    const Definitions columns = DefinitionsOf(m_pEffectiveColumns);
    const Definitions rows = DefinitionsOf(m_pEffectiveRows);
    std::vector<SPANKEY> spans;
    for (int i = nHead; i != kNoCell; i = m_cells[i].nNext) {
        MeasureCell(pDC, i, bUnboundedHeight);
        const CELL& cell = m_cells[i];
        const SIZE size = GetChild(i)->GetDesiredSize();
        if (!bKeepColumns) {
            // Single cells raise their definition at once, while spans wait until the whole group
            // is measured. DistributeSpan then adds only what the single cells have not already
            // provided.
            if (cell.nColumnSpan == 1)
                columns[cell.nColumn]->UpdateMinSize(size.cx);
            else
                spans.push_back({cell.nColumnSpan, cell.nColumn, TRUE, static_cast<int>(size.cx)});
        }
        if (!bKeepRows) {
            if (cell.nRowSpan == 1)
                rows[cell.nRow]->UpdateMinSize(size.cy);
            else
                spans.push_back({cell.nRowSpan, cell.nRow, FALSE, static_cast<int>(size.cy)});
        }
    }
    for (const SPANKEY& span : spans)
        DistributeSpan(span.bColumn ? columns : rows, span.nStart, span.nCount, span.nSize);
}

SIZE CKTKMarkupGrid::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    // Without definitions the list stays empty, which ArrangeOverride takes as a sign to give each
    // child the whole area.
    m_cells.clear();
    // With no definitions the children lie on top of each other and the largest width and height
    // count.
    if (m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0) {
        SIZE size{0, 0};
        for (int i = 0; i < GetVisualChildrenCount(); ++i) {
            CKTKMarkupUIElement* pChild = GetChild(i);
            pChild->Measure(pDC, nAvailableWidth, nAvailableHeight);
            size.cx = std::max(size.cx, pChild->GetDesiredSize().cx);
            size.cy = std::max(size.cy, pChild->GetDesiredSize().cy);
        }
        return size;
    }

    ResetEffectiveDefinitions();
    // Returns a reference the grid must release, either to the markup collection or to a new one
    // with a single default definition. A grid with only rows thus still has one column, as
    // BuildCells requires.
    auto effective = [](CKTKMarkupDefinitionCollection* pMarkup, BOOL bColumn) -> CKTKMarkupDefinitionCollection* {
        if (pMarkup->GetCount() > 0) {
            pMarkup->AddRef();
            return pMarkup;
        }
        auto* pImplicit = bColumn ? static_cast<CKTKMarkupDefinitionCollection*>(new CKTKMarkupColumnDefinitionCollection)
                                  : new CKTKMarkupRowDefinitionCollection;
        pImplicit->Add(bColumn ? static_cast<CKTKMarkupObject*>(new CKTKMarkupColumnDefinition)
                               : new CKTKMarkupRowDefinition);
        return pImplicit;
    };
    m_pEffectiveColumns = effective(m_pColumnDefinitions, TRUE);
    m_pEffectiveRows = effective(m_pRowDefinitions, FALSE);
    const Definitions columns = DefinitionsOf(m_pEffectiveColumns);
    const Definitions rows = DefinitionsOf(m_pEffectiveRows);
    ResetDefinitions(columns, nAvailableWidth > kGridUnboundedLimit);
    ResetDefinitions(rows, nAvailableHeight > kGridUnboundedLimit);
    BuildCells();

    // Needs no star size and supplies the first Auto minimums, which are taken off before stars
    // share the room.
    MeasureGroup(pDC, m_nGroups[0], FALSE, FALSE, FALSE);
    // Star rows do not wait for any star column here: rows are resolved first, group 1 then sets
    // the Auto widths, and only after that are the star columns shared out for group 2.
    if (!m_bHasStarColumnInAutoRow) {
        if (m_bHasStarRowCell)
            ResolveStarsForMeasure(rows, nAvailableHeight);
        MeasureGroup(pDC, m_nGroups[1], FALSE, FALSE, FALSE);
        if (m_bHasStarColumnCell)
            ResolveStarsForMeasure(columns, nAvailableWidth);
        MeasureGroup(pDC, m_nGroups[2], FALSE, FALSE, FALSE);
    } else if (m_nGroups[1] == kNoCell) {
        // Without group 1 no Auto width is outstanding, so columns go first and group 2 can settle
        // the Auto rows before the star rows are resolved.
        if (m_bHasStarColumnCell)
            ResolveStarsForMeasure(columns, nAvailableWidth);
        MeasureGroup(pDC, m_nGroups[2], FALSE, FALSE, FALSE);
        if (m_bHasStarRowCell)
            ResolveStarsForMeasure(rows, nAvailableHeight);
    } else {
        // A circle: group 1 needs star rows, these need the Auto heights from group 2, that needs
        // star columns, and these need the Auto widths from group 1. It is broken by measuring
        // group 1 twice, first with unbounded height for its widths only, and at the end with the
        // real height for its heights only.
        MeasureGroup(pDC, m_nGroups[1], TRUE, FALSE, TRUE);
        if (m_bHasStarColumnCell)
            ResolveStarsForMeasure(columns, nAvailableWidth);
        MeasureGroup(pDC, m_nGroups[2], FALSE, FALSE, FALSE);
        if (m_bHasStarRowCell)
            ResolveStarsForMeasure(rows, nAvailableHeight);
        MeasureGroup(pDC, m_nGroups[1], FALSE, TRUE, FALSE);
    }
    // Comes last because its cells need the resolved stars, and none of the groups above waits for
    // its sizes.
    MeasureGroup(pDC, m_nGroups[3], FALSE, FALSE, FALSE);

    // The grid asks for the sum of the minimum sizes, not for the shares its stars were offered.
    // The sums are 64-bit because many large definitions could overflow an int.
    long long nWidth = 0, nHeight = 0;
    for (const CKTKMarkupDefinitionBase* p : columns)
        nWidth += p->m_nMinSize;
    for (const CKTKMarkupDefinitionBase* p : rows)
        nHeight += p->m_nMinSize;
    return {static_cast<LONG>(std::min<long long>(nWidth, INT_MAX)),
            static_cast<LONG>(std::min<long long>(nHeight, INT_MAX))};
}

SIZE CKTKMarkupGrid::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    const int nChildren = GetVisualChildrenCount();
    // Also taken when the definitions or the measured cells are missing, as SetFinalSizes and
    // CellExtent would have nothing to work from.
    if ((m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0) || m_cells.empty() ||
        !m_pEffectiveColumns || !m_pEffectiveRows) {
        for (int i = 0; i < nChildren; ++i)
            GetChild(i)->Arrange({0, 0, nFinalWidth, nFinalHeight});
        return {nFinalWidth, nFinalHeight};
    }
    // Read again, as the markup collections may have changed since the measure; CellExtent copes
    // with a shorter list.
    const Definitions columns = DefinitionsOf(m_pEffectiveColumns);
    const Definitions rows = DefinitionsOf(m_pEffectiveRows);
    SetFinalSizes(columns, nFinalWidth);
    SetFinalSizes(rows, nFinalHeight);
    // Children may have come or gone since the measure. Only those with both a cell and a child
    // are placed, so neither list is read past its end.
    const int nCells = std::min(nChildren, static_cast<int>(m_cells.size()));
    for (int i = 0; i < nCells; ++i) {
        const CELL& cell = m_cells[i];
        const POINT ptColumns = CellExtent(columns, cell.nColumn, cell.nColumnSpan, nFinalWidth);
        const POINT ptRows = CellExtent(rows, cell.nRow, cell.nRowSpan, nFinalHeight);
        // In these points x is the offset and y the size, so their sum is the right or bottom
        // edge.
        GetChild(i)->Arrange({ptColumns.x, ptRows.x, ptColumns.x + ptColumns.y, ptRows.x + ptRows.y});
    }
    return {nFinalWidth, nFinalHeight};
}
