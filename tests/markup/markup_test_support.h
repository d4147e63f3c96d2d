#pragma once
// Building markup in tests: a context made once for the program (which
// registers every type's properties), and a build of an 8-bit text that
// keeps the root and the error text.

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupInputElement.h"

#include <string>

namespace markup_test {

CKTKMarkupContext* GetContext();

struct BuildResult {
    CKTKMarkupPtr<CKTKMarkupUIElement> root;
    std::wstring error;
};

BuildResult Build(const std::string& text);

} // namespace markup_test
