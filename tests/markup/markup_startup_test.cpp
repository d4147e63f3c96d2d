// What the toolkit registers before the program's entry point: the
// notification-sink message, the clipboard formats and the markup types.

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupGradientBrush.h"
#include "toolkit/markup/MarkupKeyboardNavigation.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupTextBlock.h"
#include "toolkit/markup/MarkupVisual.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"
#include "toolkit/markup/StartupRegistrations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToolkitStartup, RegistersTheNotificationSinkMessage)
{
    const UINT nMessage = ::RegisterWindowMessageW(L"KTKNotificationSinkMTOnEvent");
    ASSERT_NE(0u, nMessage);
    for (UINT nCopy : WM_KTKNOTIFICATIONSINKMT_ONEVENT)
        EXPECT_EQ(nMessage, nCopy);
}

TEST(ToolkitStartup, RegistersTheClipboardFormats)
{
    const struct {
        UINT nFormat;
        LPCWSTR lpszName;
    } formats[] = {{CF_KTKALPHABITMAPIMAGE, L"Alpha Bitmap Image"}, {CF_KTKTOOLBARIMAGE, L"Vantic ToolBar Image"}};
    for (const auto& format : formats) {
        WCHAR szName[64] = {};
        EXPECT_GT(::GetClipboardFormatNameW(format.nFormat, szName, 64), 0) << format.lpszName;
        EXPECT_STREQ(format.lpszName, szName);
    }
}

TEST(ToolkitStartup, FindsTheMarkupTypesByTag)
{
    const struct {
        LPCWSTR lpszTag;
        CKTKMarkupType* pType;
        LPCWSTR lpszClassName;
    } tagged[] = {
        {L"Color", CKTKMarkupColor::type, L"CKTKMarkupColor"},
        {L"DoubleCollection", CKTKMarkupDoubleCollection::type, L"CKTKMarkupDoubleCollection"},
        {L"SolidColorBrush", CKTKMarkupSolidColorBrush::type, L"CKTKMarkupSolidColorBrush"},
        {L"FrameworkElement", CKTKMarkupFrameworkElement::type, L"CKTKMarkupFrameworkElement"},
        {L"FrameworkContentElement", CKTKMarkupFrameworkContentElement::type, L"CKTKMarkupFrameworkContentElement"},
        {L"Setter", CKTKMarkupSetter::type, L"CKTKMarkupSetter"},
        {L"Style", CKTKMarkupStyle::type, L"CKTKMarkupStyle"},
        {L"Trigger", CKTKMarkupTrigger::type, L"CKTKMarkupTrigger"},
        {L"LinearGradientBrush", CKTKMarkupLinearGradientBrush::type, L"CKTKMarkupLinearGradientBrush"},
        {L"GradientStop", CKTKMarkupGradientStop::type, L"CKTKMarkupGradientStop"},
        {L"RenderTransform", CKTKMarkupRenderTransform::type, L"CKTKMarkupRenderTransform"},
        {L"RotateTransform", CKTKMarkupRotateTransform::type, L"CKTKMarkupRotateTransform"},
        {L"KeyboardNavigation", CKTKMarkupKeyboardNavigation::type, L"CKTKMarkupKeyboardNavigation"},
        {L"TextElement", CKTKMarkupTextElement::type, L"CKTKMarkupTextElement"},
        {L"Span", CKTKMarkupSpan::type, L"CKTKMarkupSpan"},
        {L"Bold", CKTKMarkupBold::type, L"CKTKMarkupBold"},
        {L"Italic", CKTKMarkupItalic::type, L"CKTKMarkupItalic"},
        {L"Underline", CKTKMarkupUnderline::type, L"CKTKMarkupUnderline"},
        {L"Hyperlink", CKTKMarkupHyperlink::type, L"CKTKMarkupHyperlink"},
        {L"Run", CKTKMarkupRun::type, L"CKTKMarkupRun"},
        {L"LineBreak", CKTKMarkupLineBreak::type, L"CKTKMarkupLineBreak"},
        {L"InlineUIContainer", CKTKMarkupInlineUIContainer::type, L"CKTKMarkupInlineUIContainer"},
        {L"TextBlock", CKTKMarkupTextBlock::type, L"CKTKMarkupTextBlock"},
    };
    for (const auto& entry : tagged) {
        EXPECT_EQ(entry.pType, CKTKMarkupType::LookupTag(entry.lpszTag)) << entry.lpszTag;
        EXPECT_STREQ(entry.lpszClassName, entry.pType->GetClassName());
        EXPECT_STREQ(entry.lpszTag, entry.pType->GetTag());
    }
    // Types without a tag are registered but cannot be written.
    for (CKTKMarkupType* pUntagged : {CKTKMarkupObject::type, CKTKMarkupString::type, CKTKMarkupUIElement::type,
                                      CKTKMarkupBrush::type, CKTKMarkupSetterColection::type,
                                      CKTKMarkupInline::type, CKTKMarkupInlineCollection::type}) {
        EXPECT_EQ(nullptr, pUntagged->GetTag()) << pUntagged->GetClassName();
        bool bListed = false;
        CKTKMarkupType::ForEachType([&](CKTKMarkupType* pType) { bListed |= pType == pUntagged; });
        EXPECT_TRUE(bListed) << pUntagged->GetClassName();
    }
    EXPECT_EQ(nullptr, CKTKMarkupType::LookupTag(L"String"));
    EXPECT_TRUE(CKTKMarkupSolidColorBrush::type->IsDerivedFrom(CKTKMarkupBrush::type));
    EXPECT_TRUE(CKTKMarkupFrameworkElement::type->IsDerivedFrom(CKTKMarkupInputElement::type));
    EXPECT_FALSE(CKTKMarkupFrameworkContentElement::type->IsDerivedFrom(CKTKMarkupUIElement::type));
    EXPECT_TRUE(CKTKMarkupHyperlink::type->IsDerivedFrom(CKTKMarkupSpan::type));
    EXPECT_TRUE(CKTKMarkupLineBreak::type->IsDerivedFrom(CKTKMarkupRun::type));
    EXPECT_TRUE(CKTKMarkupRun::type->IsDerivedFrom(CKTKMarkupTextElement::type));
    EXPECT_TRUE(CKTKMarkupTextBlock::type->IsDerivedFrom(CKTKMarkupFrameworkElement::type));
}

} // namespace
