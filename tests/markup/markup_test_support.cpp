#include "markup_test_support.h"

#include "toolkit/markup/MarkupParser.h"

namespace markup_test {

CKTKMarkupContext* GetContext()
{
    static CKTKMarkupContext* const pContext = new CKTKMarkupContext;
    return pContext;
}

BuildResult Build(const std::string& text)
{
    CKTKMarkupParser parser;
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    parser.SetBuffer(pText, pText + text.size());
    CKTKMarkupBuilder builder(GetContext());
    BuildResult result;
    result.root.Reset(builder.Parse(&parser));
    result.error = builder.GetLastError();
    return result;
}

} // namespace markup_test
