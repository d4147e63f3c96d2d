#pragma once
// The toolkit's own markup texts: the 12 of the system frame look (caption
// backgrounds, caption-button backgrounds and glyphs) and the 27 of the
// system ribbon look (group row, groups, tabs, caption row, quick-access
// path, system button, scroll and grouped buttons, menu background). The
// quick-access path is filled for a bar 100 wide and 22 high.

namespace markup_test {

struct CorpusText {
    const char* lpszUse;
    const char* lpszText;
};

extern const CorpusText kFrameCorpus[12];
extern const CorpusText kRibbonCorpus[27];

} // namespace markup_test
