// Line layout of a text block: the inlines' positions are walked in
// reading order and gathered into parts (a word, when wrapping); pending
// parts are placed on the current line, moved whole to the next line when
// they do not fit, or broken between characters; a finished line is
// trimmed with "..." when it is too long and not wrapped.

#include "toolkit/markup/MarkupTextBlock.h"

#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <deque>

// Run walks the inlines once, growing m_current by one position at a time. At a word break, when
// wrapping, or at a line break it calls PlacePending, which measures m_current, queues it in
// m_pending and empties the queue onto m_line. FinishLine then computes the line's size, moves it
// into the block's m_lines and advances m_y. The object lives for a single Layout call, which must
// clear m_lines first, as lines are only appended here. Part ranges are half-open: m_nEnd is the
// first position not in the part.
class CKTKMarkupTextBlock::CLayout {
public:
    CLayout(CKTKMarkupTextBlock* pBlock, CKTKMarkupDrawingContext* pDC, int nWidth);
    void Run();

private:
    void Measure(CPart& part);
    void MeasureAndPend(CPart part);
    void PlacePending();
    void PlaceOnLine(CPart& part);
    void AddEmptyRunPart();
    void FinishLine();
    void TrimLine();
    // The longest end from the part's start whose piece stays within nLimit
    // beside nUsed; with bWordBreak the last word break among those ends.
    int FindCut(const CPart& part, int nUsed, int nLimit, bool bWordBreak);

    CKTKMarkupTextBlock* m_pBlock;
    CKTKMarkupDrawingContext* m_pDC;
    CKTKMarkupRenderTransform* m_pTransform;
    int m_nWidth;
    int m_nWrapping;
    int m_nTrimming;
    // When set, words stay separate parts on the line instead of being merged, so that gaps
    // between them can be widened.
    bool m_bJustify;
    // Sum of the widths placed on m_line; zero means that the line has taken no width yet.
    int m_x = 0;
    int m_y = 0;
    int m_nWidest = 0;
    CLine m_line;
    CPart m_current;
    // Measured parts not yet on a line. They may come from several inlines, because a word can run
    // across inline borders.
    std::deque<CPart> m_pending;
};

CKTKMarkupTextBlock::CLayout::CLayout(CKTKMarkupTextBlock* pBlock, CKTKMarkupDrawingContext* pDC, int nWidth)
    : m_pBlock(pBlock), m_pDC(pDC), m_nWidth(nWidth)
{
    m_pTransform = static_cast<CKTKMarkupRenderTransform*>(pBlock->GetValue(m_pRenderTransformProperty));
    m_nWrapping = pBlock->GetEnumValue(m_pTextWrappingProperty, wrapNone);
    const bool bWrap = m_nWrapping != wrapNone;
    // Trimming is switched off when wrapping, so FinishLine never shortens a wrapped line.
    m_nTrimming = bWrap ? trimNone : pBlock->GetEnumValue(m_pTextTrimmingProperty, trimNone);
    m_bJustify = bWrap && pBlock->GetEnumValue(m_pTextAlignmentProperty, textLeft) == textJustify;
}

void CKTKMarkupTextBlock::CLayout::Run()
{
    CKTKMarkupInlineCollection* pInlines = m_pBlock->m_pInlines;
    CKTKMarkupInline* pInline = pInlines->GetCount() > 0 ? pInlines->GetInline(0)->GetFirstInline() : nullptr;
    for (; pInline; pInline = pInline->GetNextInline()) {
        // The range is prepared before any position of the inline is measured, and AddEmptyRunPart
        // and TrimLine keep the same order for their own runs.
        pInline->PrepareRange(m_pDC, m_pTransform);
        int nPos = pInline->GetFirstPosition();
        m_current = CPart(pInline, nPos, nPos);
        while (nPos != -1) {
            m_current.m_nEnd = nPos;
            // A carriage return before a line feed stays out of every part.
            if (pInline->IsCarriageReturnPosition(nPos)) {
                pInline->GetNextPosition(&nPos);
                if (nPos == -1)
                    break;
            }
            // The part ends in front of nPos, so the position at the break opens the next part.
            if (m_nWrapping != wrapNone && pInline->IsWordBreakPosition(nPos))
                PlacePending();
            if (pInline->IsLineBreakPosition(nPos)) {
                PlacePending();
                if (m_line.parts.empty()) {
                    AddEmptyRunPart();
                    PlacePending();
                }
                FinishLine();
                pInline->GetNextPosition(&nPos);
                m_current = CPart(pInline, nPos, nPos);
                // The flag lets an empty part through PlacePending, so two line breaks in a row
                // still give a line between them.
                m_current.m_bAfterLineBreak = TRUE;
                continue;
            }
            pInline->GetNextPosition(&nPos);
        }
        // The rest of the inline is queued but not placed: with "ab" in one inline and "cd" in the
        // next, both wait in m_pending and wrap as one word.
        if (m_current.m_nStart != m_current.m_nEnd || m_current.m_bAfterLineBreak)
            MeasureAndPend(m_current);
        m_current = CPart();
    }
    // A block without inlines still gets one line.
    if (pInlines->GetCount() == 0)
        AddEmptyRunPart();
    PlacePending();
    FinishLine();
    m_pBlock->m_nTextWidth = m_nWidest;
    m_pBlock->m_nTextHeight = m_y;
}

void CKTKMarkupTextBlock::CLayout::Measure(CPart& part)
{
    const SIZE size = part.m_pInline->MeasureRange(m_pDC, part.m_nStart, part.m_nEnd);
    part.m_nWidth = size.cx;
    part.m_nHeight = size.cy;
    part.m_nDescent = part.m_pInline->GetBaselineOffset();
}

void CKTKMarkupTextBlock::CLayout::MeasureAndPend(CPart part)
{
    Measure(part);
    m_pending.push_back(part);
}

void CKTKMarkupTextBlock::CLayout::AddEmptyRunPart()
{
    // The part made below keeps its own reference on the run, which therefore outlives this
    // pointer. Start and end are equal, so the space itself is not part of the range.
    CKTKMarkupPtr<CKTKMarkupRun> run(m_pBlock->CreateRun(L" "));
    run->PrepareRange(m_pDC, m_pTransform);
    const int nPos = run->GetFirstPosition();
    MeasureAndPend(CPart(run.Get(), nPos, nPos));
}

void CKTKMarkupTextBlock::CLayout::PlaceOnLine(CPart& part)
{
    part.m_x = m_x;
    part.m_y = m_y;
    m_x += part.m_nWidth;
    m_line.parts.push_back(part);
}

void CKTKMarkupTextBlock::CLayout::PlacePending()
{
    if (m_current.m_pInline && (m_current.m_nStart != m_current.m_nEnd || m_current.m_bAfterLineBreak)) {
        MeasureAndPend(m_current);
        // The fresh part starts where the old one ended and has m_bAfterLineBreak clear, so a
        // second call at the same position queues nothing more.
        m_current = CPart(m_current.m_pInline, m_current.m_nEnd, m_current.m_nEnd);
    }
    // With m_x at zero a new line would offer no more room. Example: width 100, m_x 70 and pending
    // parts of 20 and 15 make 105, so both parts go to the next line.
    if (m_nWrapping != wrapNone && m_x > 0) {
        long long nPending = 0;
        for (const CPart& part : m_pending)
            nPending += part.m_nWidth;
        // The pending word moves whole to the next line.
        if (m_x + nPending > m_nWidth) {
            m_line.bEndedByWrapping = TRUE;
            FinishLine();
        }
    }
    while (!m_pending.empty()) {
        CPart part = m_pending.front();
        m_pending.pop_front();
        CKTKMarkupInline* pInline = part.m_pInline;
        // White space at the start of a line below the first is skipped, and a part of nothing
        // else is dropped. An empty part passes unchanged.
        if (m_x == 0 && m_y > 0) {
            int nStart = part.m_nStart;
            while (nStart != part.m_nEnd && nStart != -1 && pInline->IsWhiteSpacePosition(nStart))
                pInline->GetNextPosition(&nStart);
            if (nStart != part.m_nStart) {
                if (nStart == part.m_nEnd || nStart == -1)
                    continue;
                part.m_nStart = nStart;
                Measure(part);
            }
        }
        // Only wrapWrap breaks inside a word; with wrapWithOverflow the part is placed whole and
        // may pass the edge.
        if (m_nWrapping == wrapWrap && static_cast<long long>(m_x) + part.m_nWidth > m_nWidth) {
            const int nEnd = part.m_nEnd;
            part.m_nEnd = FindCut(part, m_x, m_nWidth, false);
            // Without this step a line narrower than one character would cut off nothing and the
            // loop would never end.
            if (part.m_nEnd == part.m_nStart) {
                // At least the first position stays on the line.
                pInline->GetNextPosition(&part.m_nEnd);
                if (part.m_nEnd == -1)
                    part.m_nEnd = nEnd;
            }
            Measure(part);
            PlaceOnLine(part);
            m_line.bEndedByWrapping = TRUE;
            FinishLine();
            if (part.m_nEnd != nEnd) {
                // The remainder goes back to the front of the queue to keep reading order, and is
                // cut again if it is still too wide.
                CPart rest(pInline, part.m_nEnd, nEnd);
                Measure(rest);
                m_pending.push_front(rest);
            }
            continue;
        }
        // Adjacent pieces of one inline become one part: 0 to 5 and 5 to 9 give 0 to 9. The joined
        // range is measured again, since its width need not be the sum of the two, and m_x moves
        // by the difference.
        if (!m_bJustify && !m_line.parts.empty()) {
            CPart& last = m_line.parts.back();
            if (last.m_pInline == pInline && last.m_nEnd == part.m_nStart && !part.m_bAfterLineBreak) {
                const int nOldWidth = last.m_nWidth;
                last.m_nEnd = part.m_nEnd;
                Measure(last);
                m_x += last.m_nWidth - nOldWidth;
                continue;
            }
        }
        PlaceOnLine(part);
    }
}

int CKTKMarkupTextBlock::CLayout::FindCut(const CPart& part, int nUsed, int nLimit, bool bWordBreak)
{
    CKTKMarkupInline* pInline = part.m_pInline;
    int nCut = part.m_nStart;
    int nWordCut = -1;
    while (nCut != part.m_nEnd) {
        int nNext = nCut;
        pInline->GetNextPosition(&nNext);
        if (nNext == -1)
            break;
        // Each candidate is measured from the part's start rather than by adding up single
        // character widths.
        const SIZE size = pInline->MeasureRange(m_pDC, part.m_nStart, nNext);
        if (static_cast<long long>(nUsed) + size.cx > nLimit)
            break;
        nCut = nNext;
        if (pInline->IsWordBreakPosition(nCut))
            nWordCut = nCut;
    }
    if (!bWordBreak)
        return nCut;
    if (nWordCut != -1)
        return nWordCut;
    // No word break fits. Beside other parts the piece is dropped entirely by returning its start;
    // at the start of the line it is cut between characters instead.
    return nUsed > 0 ? part.m_nStart : nCut;
}

void CKTKMarkupTextBlock::CLayout::TrimLine()
{
    CKTKMarkupPtr<CKTKMarkupRun> run(m_pBlock->CreateRun(L"..."));
    run->PrepareRange(m_pDC, m_pTransform);
    int nEnd = run->GetFirstPosition();
    // One step for each of the three dots, which leaves nEnd behind the last one.
    for (int i = 0; i < 3; ++i)
        run->GetNextPosition(&nEnd);
    CPart ellipsis(run.Get(), run->GetFirstPosition(), nEnd);
    Measure(ellipsis);
    // May be negative when the width is smaller than the ellipsis; the text is then cut to nothing
    // and the ellipsis is still added.
    const int nLimit = m_nWidth - ellipsis.m_nWidth;

    std::vector<CPart>& parts = m_line.parts;
    int nUsed = 0;
    size_t nIndex = 0;
    // Example: width 100 and an ellipsis of 12 leave 88. Of parts 50, 30 and 40 the first two fit,
    // and the third is cut to the remaining 8.
    while (nIndex < parts.size() && static_cast<long long>(nUsed) + parts[nIndex].m_nWidth <= nLimit)
        nUsed += parts[nIndex++].m_nWidth;
    if (nIndex < parts.size()) {
        CPart& cut = parts[nIndex];
        cut.m_nEnd = FindCut(cut, nUsed, nLimit, m_nTrimming == trimWordEllipsis);
        Measure(cut);
        // Parts behind the cut are discarded. Shrinking does not reallocate, so the reference cut
        // stays valid for the next line.
        parts.resize(nIndex + 1);
        nUsed += cut.m_nWidth;
    }
    ellipsis.m_x = nUsed;
    ellipsis.m_y = m_y;
    parts.push_back(ellipsis);
}

void CKTKMarkupTextBlock::CLayout::FinishLine()
{
    if (m_line.parts.empty())
        return;
    if (m_nTrimming != trimNone && m_x > m_nWidth)
        TrimLine();
    // Summed again from the parts, because m_x does not reflect what TrimLine removed.
    m_line.nWidth = 0;
    m_line.nDescent = 0;
    m_line.nHeight = 0;
    for (const CPart& part : m_line.parts) {
        m_line.nWidth += part.m_nWidth;
        m_line.nDescent = std::max(m_line.nDescent, part.m_nDescent);
    }
    // All parts share one baseline.
    for (const CPart& part : m_line.parts)
        m_line.nHeight = std::max(m_line.nHeight, m_line.nDescent + part.m_nHeight - part.m_nDescent);
    m_x = 0;
    m_nWidest = std::max(m_nWidest, m_line.nWidth);
    m_y += m_line.nHeight;
    m_pBlock->m_lines.push_back(std::move(m_line));
    m_line = CLine();
}

void CKTKMarkupTextBlock::Layout(CKTKMarkupDrawingContext* pDC, int nWidth)
{
    // The cached lines depend on the width alone here; other changes must reset m_nCachedWidth to
    // force a new layout.
    if (nWidth == m_nCachedWidth && !pDC->ForceRemeasure())
        return;
    m_nCachedWidth = nWidth;
    m_lines.clear();
    CLayout layout(this, pDC, nWidth);
    layout.Run();
    // A forced layout is not kept, so the next call measures again even for the same width.
    if (pDC->ForceRemeasure())
        m_nCachedWidth = -1;
}
