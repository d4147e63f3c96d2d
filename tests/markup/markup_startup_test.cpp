// What the toolkit registers before the program's entry point: the
// notification-sink message, the clipboard formats and the markup types.

#include "markup_test_support.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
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

#include <cwchar>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Checks what has to exist before any test asks for it: a window message, two clipboard formats,
// the table of markup types and the properties of those types. The type tests go from tag to type,
// from type to class name and base, and through the full list with ForEachType, so a type missing
// from one of these routes shows up. FindType searches that list by class name and serves the last
// two tests, which name their types as text instead of using the static type members. The property
// test relies on the owners being registered under exactly those names.
TEST(ToolkitStartup, RegistersTheNotificationSinkMessage)
{
    // Windows returns the same number to every caller that registers the same string, so
    // registering it again here yields the value that startup must have stored. Zero would mean
    // the call failed, and stored zeros would then compare equal, hence the assertion before the
    // loop.
    const UINT nMessage = ::RegisterWindowMessageW(L"KTKNotificationSinkMTOnEvent");
    ASSERT_NE(0u, nMessage);
    // The message number is kept in more than one place, and each copy has to hold the registered
    // value.
    for (UINT nCopy : WM_KTKNOTIFICATIONSINKMT_ONEVENT)
        EXPECT_EQ(nMessage, nCopy);
}

TEST(ToolkitStartup, RegistersTheClipboardFormats)
{
    // The names identify the formats to other processes, so a changed letter would give a
    // different format and break the exchange of clipboard data.
    const struct {
        UINT nFormat;
        LPCWSTR lpszName;
    } formats[] = {{CF_KTKALPHABITMAPIMAGE, L"Alpha Bitmap Image"}, {CF_KTKTOOLBARIMAGE, L"Vantic ToolBar Image"}};
    for (const auto& format : formats) {
        WCHAR szName[64] = {};
        // The call returns 0 for a number that is not a registered format, so a positive length
        // proves the registration. The buffer starts zeroed, which leaves an empty string for the
        // comparison below if the call fails.
        EXPECT_GT(::GetClipboardFormatNameW(format.nFormat, szName, 64), 0) << format.lpszName;
        EXPECT_STREQ(format.lpszName, szName);
    }
}

TEST(ToolkitStartup, FindsTheMarkupTypesByTag)
{
    // Each row ties a tag to the static type member of a class and to its class name. The rows are
    // checked in both directions, since a type could be found by a tag and still report another.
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
        // Pointers are compared, not names, so the lookup has to return the very object that the
        // class holds in its type member.
        EXPECT_EQ(entry.pType, CKTKMarkupType::LookupTag(entry.lpszTag)) << entry.lpszTag;
        EXPECT_STREQ(entry.lpszClassName, entry.pType->GetClassName());
        EXPECT_STREQ(entry.lpszTag, entry.pType->GetTag());
    }
    // Types without a tag are registered but cannot be written.
    for (CKTKMarkupType* pUntagged : {CKTKMarkupObject::type, CKTKMarkupString::type, CKTKMarkupUIElement::type,
                                      CKTKMarkupBrush::type, CKTKMarkupSetterColection::type,
                                      CKTKMarkupInline::type, CKTKMarkupInlineCollection::type}) {
        // The tag has to be null for these types. The full table further down is looser and takes
        // an empty tag as well.
        EXPECT_EQ(nullptr, pUntagged->GetTag()) << pUntagged->GetClassName();
        bool bListed = false;
        // The callback cannot end the walk early, so the result is gathered with |= and a later
        // type that doesn't match leaves an earlier match in place.
        CKTKMarkupType::ForEachType([&](CKTKMarkupType* pType) { bListed |= pType == pUntagged; });
        EXPECT_TRUE(bListed) << pUntagged->GetClassName();
    }
    // The string type is registered, as the loop above shows, yet markup text cannot name it as an
    // element.
    EXPECT_EQ(nullptr, CKTKMarkupType::LookupTag(L"String"));
    EXPECT_TRUE(CKTKMarkupSolidColorBrush::type->IsDerivedFrom(CKTKMarkupBrush::type));
    // The base here is not the direct one: the chain runs from FrameworkElement over UIElement and
    // Visual to InputElement, so this also checks that IsDerivedFrom follows more than one step.
    EXPECT_TRUE(CKTKMarkupFrameworkElement::type->IsDerivedFrom(CKTKMarkupInputElement::type));
    // Content elements such as Span and Run branch off at InputElement and are not UI elements.
    // Code that casts to CKTKMarkupUIElement must therefore not be given one.
    EXPECT_FALSE(CKTKMarkupFrameworkContentElement::type->IsDerivedFrom(CKTKMarkupUIElement::type));
    EXPECT_TRUE(CKTKMarkupHyperlink::type->IsDerivedFrom(CKTKMarkupSpan::type));
    // LineBreak is a Run, so a check for Run also matches line breaks. Code that has to tell them
    // apart must test for LineBreak first.
    EXPECT_TRUE(CKTKMarkupLineBreak::type->IsDerivedFrom(CKTKMarkupRun::type));
    EXPECT_TRUE(CKTKMarkupRun::type->IsDerivedFrom(CKTKMarkupTextElement::type));
    EXPECT_TRUE(CKTKMarkupTextBlock::type->IsDerivedFrom(CKTKMarkupFrameworkElement::type));
}

// The type registered under the class name, or null.
CKTKMarkupType* FindType(LPCWSTR lpszClassName)
{
    CKTKMarkupType* pFound = nullptr;
    // The whole list is walked even after a match, so the last type wins if two share a class
    // name.
    CKTKMarkupType::ForEachType([&](CKTKMarkupType* pType) {
        // Wrapping one side in a wstring makes this compare characters. Two bare pointers would
        // compare addresses.
        if (std::wstring(pType->GetClassName()) == lpszClassName)
            pFound = pType;
    });
    return pFound;
}

TEST(ToolkitStartup, RegistersTheEightySixMarkupTypes)
{
    // Each row holds the tag, or null, then the class name and the direct base. Only
    // CKTKMarkupObject has no base. Tags cannot be worked out from class names: CKTKMarkupPathData
    // is written as Data and CKTKMarkupPathGeometryFigures as Figures. Names are compared exactly,
    // so CKTKMarkupSetterColection has to be spelled here as it is registered. A new toolkit type
    // needs a row, and the counts below have to change with it.
    const struct {
        LPCWSTR lpszTag;
        LPCWSTR lpszClassName;
        LPCWSTR lpszBaseClassName;
    } types[] = {
        {nullptr, L"CKTKMarkupBool", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupCollection", L"CKTKMarkupObject"},
        {L"Color", L"CKTKMarkupColor", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupDependencyProperty", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupDouble", L"CKTKMarkupObject"},
        {L"DoubleCollection", L"CKTKMarkupDoubleCollection", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupEnum", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupInt", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupObject", nullptr},
        {nullptr, L"CKTKMarkupString", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupType", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupUIElement", L"CKTKMarkupVisual"},
        {nullptr, L"CKTKMarkupVisual", L"CKTKMarkupInputElement"},
        {nullptr, L"CKTKMarkupBrushKey", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupColorKey", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupObjectProperty", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupInputElement", L"CKTKMarkupObject"},
        {L"SolidColorBrush", L"CKTKMarkupSolidColorBrush", L"CKTKMarkupBrush"},
        {nullptr, L"CKTKMarkupThickness", L"CKTKMarkupObject"},
        {L"FrameworkElement", L"CKTKMarkupFrameworkElement", L"CKTKMarkupUIElement"},
        {nullptr, L"CKTKMarkupContentControl", L"CKTKMarkupControl"},
        {L"Control", L"CKTKMarkupControl", L"CKTKMarkupFrameworkElement"},
        {L"Panel", L"CKTKMarkupPanel", L"CKTKMarkupFrameworkElement"},
        {L"Bold", L"CKTKMarkupBold", L"CKTKMarkupSpan"},
        {L"FrameworkContentElement", L"CKTKMarkupFrameworkContentElement", L"CKTKMarkupInputElement"},
        {L"Hyperlink", L"CKTKMarkupHyperlink", L"CKTKMarkupSpan"},
        {nullptr, L"CKTKMarkupInline", L"CKTKMarkupTextElement"},
        {nullptr, L"CKTKMarkupInlineCollection", L"CKTKMarkupCollection"},
        {L"InlineUIContainer", L"CKTKMarkupInlineUIContainer", L"CKTKMarkupInline"},
        {L"Italic", L"CKTKMarkupItalic", L"CKTKMarkupSpan"},
        {L"LineBreak", L"CKTKMarkupLineBreak", L"CKTKMarkupRun"},
        {L"Span", L"CKTKMarkupSpan", L"CKTKMarkupInline"},
        {L"TextElement", L"CKTKMarkupTextElement", L"CKTKMarkupFrameworkContentElement"},
        {L"Underline", L"CKTKMarkupUnderline", L"CKTKMarkupSpan"},
        {L"Run", L"CKTKMarkupRun", L"CKTKMarkupInline"},
        {L"Border", L"CKTKMarkupBorder", L"CKTKMarkupFrameworkElement"},
        {L"DockPanel", L"CKTKMarkupDockPanel", L"CKTKMarkupPanel"},
        {L"StackPanel", L"CKTKMarkupStackPanel", L"CKTKMarkupPanel"},
        {L"UniformGrid", L"CKTKMarkupUniformGrid", L"CKTKMarkupPanel"},
        {L"WrapPanel", L"CKTKMarkupWrapPanel", L"CKTKMarkupPanel"},
        {L"ColumnDefinition", L"CKTKMarkupColumnDefinition", L"CKTKMarkupDefinitionBase"},
        {L"RowDefinition", L"CKTKMarkupRowDefinition", L"CKTKMarkupDefinitionBase"},
        {L"Grid", L"CKTKMarkupGrid", L"CKTKMarkupPanel"},
        {L"Canvas", L"CKTKMarkupCanvas", L"CKTKMarkupPanel"},
        {L"Page", L"CKTKMarkupPage", L"CKTKMarkupFrameworkElement"},
        {L"WindowContainer", L"CKTKMarkupWindowContainer", L"CKTKMarkupFrameworkElement"},
        {L"Ellipse", L"CKTKMarkupEllipse", L"CKTKMarkupShape"},
        {L"Line", L"CKTKMarkupLine", L"CKTKMarkupShape"},
        {nullptr, L"CKTKMarkupPointCollection", L"CKTKMarkupObject"},
        {L"Polygon", L"CKTKMarkupPolygon", L"CKTKMarkupShape"},
        {L"Polyline", L"CKTKMarkupPolyline", L"CKTKMarkupShape"},
        {L"Rectangle", L"CKTKMarkupRectangle", L"CKTKMarkupShape"},
        {L"Shape", L"CKTKMarkupShape", L"CKTKMarkupFrameworkElement"},
        {L"Image", L"CKTKMarkupImage", L"CKTKMarkupFrameworkElement"},
        {L"TextBlock", L"CKTKMarkupTextBlock", L"CKTKMarkupFrameworkElement"},
        {L"Button", L"CKTKMarkupButton", L"CKTKMarkupButtonBase"},
        {nullptr, L"CKTKMarkupButtonBase", L"CKTKMarkupContentControl"},
        {L"CheckBox", L"CKTKMarkupCheckBox", L"CKTKMarkupToggleButton"},
        {L"RadioButton", L"CKTKMarkupRadioButton", L"CKTKMarkupToggleButton"},
        {nullptr, L"CKTKMarkupToggleButton", L"CKTKMarkupButtonBase"},
        {nullptr, L"CKTKMarkupScrollBar", L"CKTKMarkupControl"},
        {nullptr, L"CKTKMarkupScrollBarGripper", L"CKTKMarkupUIElement"},
        {L"ScrollViewer", L"CKTKMarkupScrollViewer", L"CKTKMarkupContentControl"},
        {nullptr, L"CKTKMarkupResourceDictionary", L"CKTKMarkupObject"},
        {L"Setter", L"CKTKMarkupSetter", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupSetterColection", L"CKTKMarkupCollection"},
        {L"Style", L"CKTKMarkupStyle", L"CKTKMarkupObject"},
        {L"Trigger", L"CKTKMarkupTrigger", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupTriggerCollection", L"CKTKMarkupCollection"},
        {L"Path", L"CKTKMarkupPath", L"CKTKMarkupShape"},
        {L"Data", L"CKTKMarkupPathData", L"CKTKMarkupObject"},
        {L"GradientStop", L"CKTKMarkupGradientStop", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupGradientStops", L"CKTKMarkupCollection"},
        {L"LinearGradientBrush", L"CKTKMarkupLinearGradientBrush", L"CKTKMarkupBrush"},
        {L"KeyboardNavigation", L"CKTKMarkupKeyboardNavigation", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupBrush", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupPoint", L"CKTKMarkupObject"},
        {L"RenderTransform", L"CKTKMarkupRenderTransform", L"CKTKMarkupObject"},
        {L"RotateTransform", L"CKTKMarkupRotateTransform", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupGridLength", L"CKTKMarkupObject"},
        {L"DefinitionBase", L"CKTKMarkupDefinitionBase", L"CKTKMarkupObject"},
        {nullptr, L"CKTKMarkupColumnDefinitionCollection", L"CKTKMarkupDefinitionCollection"},
        {nullptr, L"CKTKMarkupDefinitionCollection", L"CKTKMarkupCollection"},
        {nullptr, L"CKTKMarkupRowDefinitionCollection", L"CKTKMarkupDefinitionCollection"},
        {L"PathGeometry", L"CKTKMarkupPathGeometry", L"CKTKMarkupObject"},
        {L"Figures", L"CKTKMarkupPathGeometryFigures", L"CKTKMarkupObject"},
    };
    // Fixes the number of rows, so that a row dropped from the table fails at once and does not
    // merely shrink the test.
    ASSERT_EQ(86u, std::size(types));
    int nTagged = 0;
    for (const auto& entry : types) {
        CKTKMarkupType* pType = FindType(entry.lpszClassName);
        // Stops the test here, because the next lines call through the pointer.
        ASSERT_NE(nullptr, pType) << entry.lpszClassName;
        CKTKMarkupType* pBase = pType->GetBaseType();
        // Only the direct base is compared. The longer chains follow from the table, since each
        // base named in it has a row of its own: Bold leads to Span, Span to Inline, Inline to
        // TextElement.
        if (entry.lpszBaseClassName) {
            ASSERT_NE(nullptr, pBase) << entry.lpszClassName;
            EXPECT_STREQ(entry.lpszBaseClassName, pBase->GetClassName()) << entry.lpszClassName;
        } else {
            EXPECT_EQ(nullptr, pBase) << entry.lpszClassName;
        }
        if (entry.lpszTag) {
            ++nTagged;
            // The type found by its class name and the one found by its tag must be the same
            // object, so two types cannot share a tag unnoticed.
            EXPECT_EQ(pType, CKTKMarkupType::LookupTag(entry.lpszTag)) << entry.lpszTag;
            EXPECT_STREQ(entry.lpszTag, pType->GetTag());
        } else {
            // Null is tested first, so the first character is read only when there is a string.
            EXPECT_TRUE(!pType->GetTag() || !*pType->GetTag()) << entry.lpszClassName;
            // Nor under the name the class would have as a tag.
            const std::wstring name(entry.lpszClassName + std::wcslen(L"CKTKMarkup"));
            // The prefix is ten characters long, so CKTKMarkupBool is looked up as Bool. The
            // pointer arithmetic relies on every class name in the table starting with that
            // prefix.
            EXPECT_EQ(nullptr, CKTKMarkupType::LookupTag(name.c_str())) << entry.lpszClassName;
        }
    }
    // With 86 rows this leaves 34 types that have no tag. The count catches a tag that was changed
    // to null in the table, which the loop would accept if the type had lost its tag too.
    EXPECT_EQ(52, nTagged);
    // The toolkit lists no other type (the test program adds its own).
    int nToolkitTypes = 0;
    // Goes the other way round from the loop above. The loop proves that each row is registered,
    // and this count catches a registered type that has no row.
    CKTKMarkupType::ForEachType([&](CKTKMarkupType* pType) {
        // The comparison yields a bool, which adds 1 for a matching name and 0 for one without the
        // prefix.
        nToolkitTypes += std::wstring(pType->GetClassName()).starts_with(L"CKTKMarkup");
    });
    EXPECT_EQ(86, nToolkitTypes);
}

TEST(ToolkitStartup, EveryMarkupPropertyExistsWithItsOwner)
{
    // The result is dropped, so the call is made for its effect alone, and it comes before the
    // first property is looked up.
    markup_test::GetContext();
    // Names are separated by spaces and grouped under the class that owns them. One name can
    // belong to several owners: Background stands under Control, Panel, TextElement, Border and
    // TextBlock, and each is looked up separately. Events such as Click and MouseEnter are found
    // in the same way as values. Dock, Left and Column stand under the panel whose name prefixes
    // them in markup, as in Canvas.Left on a child. Unlike the type table, this one has no total,
    // so a property missing from it goes unnoticed.
    const struct {
        LPCWSTR lpszOwner;
        LPCWSTR lpszNames;
    } owners[] = {
        {L"CKTKMarkupObject", L"Name Key"},
        {L"CKTKMarkupInputElement", L"Cursor IsMouseOver Resources Style IsKeyboardFocused IsFocusable ToolTip MouseLeave MouseEnter MouseLeftButtonUp MouseLeftButtonDown MouseRightButtonUp MouseRightButtonDown MouseMove LostMouseCapture"},
        {L"CKTKMarkupUIElement", L"ClipToBounds Visibility Focusable IsEnabled"},
        {L"CKTKMarkupFrameworkElement", L"Margin HorizontalAlignment VerticalAlignment Width Height MinWidth MinHeight MaxWidth MaxHeight Tag"},
        {L"CKTKMarkupControl", L"Padding Background Foreground"},
        {L"CKTKMarkupContentControl", L"Content"},
        {L"CKTKMarkupPanel", L"Background"},
        {L"CKTKMarkupTextElement", L"Background Foreground FontSize FontWeight FontFamily FontStyle TextDecorations FontQuality FontCharset"},
        {L"CKTKMarkupFrameworkContentElement", L"Tag"},
        {L"CKTKMarkupInline", L"BaselineAlignment"},
        {L"CKTKMarkupRun", L"Text"},
        {L"CKTKMarkupHyperlink", L"Click"},
        {L"CKTKMarkupBorder", L"Background Padding BorderThickness BorderBrush CornerRadius"},
        {L"CKTKMarkupDockPanel", L"LastChildFill Dock"},
        {L"CKTKMarkupStackPanel", L"Orientation"},
        {L"CKTKMarkupWrapPanel", L"Orientation ItemHeight ItemWidth"},
        {L"CKTKMarkupUniformGrid", L"FirstColumn Columns Rows"},
        {L"CKTKMarkupGrid", L"ColumnDefinitions RowDefinitions Column Row ColumnSpan RowSpan"},
        {L"CKTKMarkupColumnDefinition", L"Width MinWidth MaxWidth"},
        {L"CKTKMarkupRowDefinition", L"Height MinHeight MaxHeight"},
        {L"CKTKMarkupCanvas", L"Left Top Right Bottom"},
        {L"CKTKMarkupTextBlock", L"TextWrapping TextTrimming TextAlignment Padding Text RenderTransform Background Foreground FontSize FontWeight FontFamily FontStyle TextDecorations FontQuality FontCharset"},
        {L"CKTKMarkupShape", L"Fill Stroke StrokeThickness Stretch StrokeDashArray StrokeStartLineCap StrokeEndLineCap StrokeLineJoin"},
        {L"CKTKMarkupRectangle", L"RadiusX RadiusY"},
        {L"CKTKMarkupLine", L"X1 Y1 X2 Y2"},
        {L"CKTKMarkupPolygon", L"Points"},
        {L"CKTKMarkupPolyline", L"Points"},
        {L"CKTKMarkupPath", L"Data"},
        {L"CKTKMarkupPathData", L"PathGeometry"},
        {L"CKTKMarkupPathGeometry", L"Figures"},
        {L"CKTKMarkupImage", L"Source Stretch"},
        {L"CKTKMarkupSolidColorBrush", L"Color"},
        {L"CKTKMarkupGradientStop", L"Color Offset"},
        {L"CKTKMarkupLinearGradientBrush", L"StartPoint EndPoint GradientStops"},
        {L"CKTKMarkupRenderTransform", L"RotateTransform"},
        {L"CKTKMarkupRotateTransform", L"Angle"},
        {L"CKTKMarkupButtonBase", L"Click IsPressed"},
        {L"CKTKMarkupToggleButton", L"IsChecked IsThreeState Checked Unchecked Indeterminate"},
        {L"CKTKMarkupScrollViewer", L"VerticalScrollBarVisibility HorizontalScrollBarVisibility"},
        {L"CKTKMarkupStyle", L"Resources TargetType BasedOn Triggers"},
        {L"CKTKMarkupSetter", L"Property Value"},
        {L"CKTKMarkupTrigger", L"Property Value Setters"},
        {L"CKTKMarkupKeyboardNavigation", L"IsTabStop TabNavigation TabIndex"},
    };
    for (const auto& owner : owners) {
        CKTKMarkupType* pOwner = FindType(owner.lpszOwner);
        // FindType returns null for an unknown class name, so a misspelled owner ends the test
        // here and is not reported as a row of missing properties.
        ASSERT_NE(nullptr, pOwner) << owner.lpszOwner;
        // Each owner gets a fresh stream, because the loop below ends by running the stream into
        // its failed state.
        std::wistringstream names(owner.lpszNames);
        std::wstring name;
        while (names >> name) {
            // A missing property does not stop the loop, so one run reports all of them. The names
            // are plain ASCII, so copying each wide character into a narrow string for the message
            // loses nothing.
            EXPECT_NE(nullptr, CKTKMarkupDependencyProperty::FindProperty(pOwner, name.c_str()))
                << std::string(name.begin(), name.end()) << " of "
                << std::string(owner.lpszOwner, owner.lpszOwner + std::wcslen(owner.lpszOwner));
        }
    }
}

} // namespace
