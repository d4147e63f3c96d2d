/*
 * Wraps a string value in a new text block, so that plain text can serve as content, and answers
 * null when it cannot.
 */
#include "toolkit/markup/MarkupBuilder.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupObject* CKTKMarkupBuilder::ConvertContent(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue)
{
    if (!pBuilder || !pValue || !pValue->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    CKTKMarkupType* pTextBlockType = CKTKMarkupType::LookupTag(L"TextBlock");
    if (!pTextBlockType)
        return nullptr;
    CKTKMarkupPtr<CKTKMarkupObject> textBlock(pBuilder->GetMarkupContext()->CreateObject(pTextBlockType));
    if (!textBlock)
        return nullptr;
    // The text block takes a reference of its own; the value stays the caller's.
    pValue->AddRef();
    // Holds the extra reference in case SetContentObject throws; after it returns, the text block
    // owns that reference and Detach keeps it from being released twice.
    CKTKMarkupPtr<CKTKMarkupObject> text(pValue);
    textBlock->SetContentObject(pBuilder, pValue);
    text.Detach();
    return textBlock.Detach();
}
