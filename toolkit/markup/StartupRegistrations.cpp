// The toolkit's start-up registrations. Within this unit they run in the
// order written: the notification-sink message, the clipboard formats, then
// the markup types, each kept in the global through which its class answers
// GetType. A type only records its functions here; properties are
// registered when the first markup context is made.

#include "toolkit/markup/StartupRegistrations.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupButtons.h"
#include "toolkit/markup/MarkupCollection.h"
#include "toolkit/markup/MarkupDecorator.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupGradientBrush.h"
#include "toolkit/markup/MarkupGrid.h"
#include "toolkit/markup/MarkupImage.h"
#include "toolkit/markup/MarkupInline.h"
#include "toolkit/markup/MarkupKeyboardNavigation.h"
#include "toolkit/markup/MarkupPanels.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupShapes.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupVisual.h"
#include "toolkit/markup/MarkupObjectProperty.h"
#include "toolkit/markup/MarkupResourceDictionary.h"
#include "toolkit/markup/MarkupScrollBar.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupSystemColorKeys.h"
#include "toolkit/markup/MarkupTextBlock.h"
#include "toolkit/markup/MarkupToolTip.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

// RegisterWindowMessageW answers the same number for the same text throughout a session, so the
// three elements hold equal values and any index names the same message. Another process that
// registers this text gets that number too. A text changed in one element alone would split it off
// as a different message. The values are known only at run time, so they cannot serve as case
// labels and have to be compared with if. Until this initialiser has run the elements are 0, which
// matters to static initialisers in other units, as their order relative to this one is not fixed.
// A failed registration also leaves 0.
const UINT WM_KTKNOTIFICATIONSINKMT_ONEVENT[3] = {
    ::RegisterWindowMessageW(L"KTKNotificationSinkMTOnEvent"),
    ::RegisterWindowMessageW(L"KTKNotificationSinkMTOnEvent"),
    ::RegisterWindowMessageW(L"KTKNotificationSinkMTOnEvent"),
};

// The system maps a format name to one number for all processes in the session, without regard to
// letter case, so programs find each other's data by this text and not by a constant. The number
// can differ from one session to the next and must not be stored; the name is what has to stay the
// same. As with the message above, the value is 0 before this line has run and after a failed
// registration, and nothing here tests for that.
const UINT CF_KTKALPHABITMAPIMAGE = ::RegisterClipboardFormatW(L"Alpha Bitmap Image");
// A separate name gives a separate format, so data put on the clipboard under one of the two
// numbers is not found when the other is asked for. Changing the text cuts the exchange with any
// running program that still registers the former one: each side would get its own number, and the
// format would simply seem to be absent from the clipboard.
const UINT CF_KTKTOOLBARIMAGE = ::RegisterClipboardFormatW(L"Vantic ToolBar Image");

// Each entry gives the name used in markup or null, the class, its base class and the function
// that registers its properties; a class that adds none passes KTKRegisterNoMarkupProperties. The
// base named here has to agree with the C++ base, because code such as GetVisualParent casts with
// static_cast on the strength of IsKindOf. The entries do not follow the hierarchy: this one runs
// before CKTKMarkupObject::type is set, and CKTKMarkupUIElement stands above CKTKMarkupVisual.
// While an entry runs, the type global of its base can therefore still be null, and nothing that
// runs here may look through it.
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupBool, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupCollection, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Color", CKTKMarkupColor, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupDependencyProperty, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupDouble, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"DoubleCollection", CKTKMarkupDoubleCollection, CKTKMarkupObject,
                      &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupEnum, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupInt, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
// The root of the hierarchy has no base type.
CKTKMarkupType* const CKTKMarkupObject::type = new CKTKMarkupType(nullptr, L"CKTKMarkupObject",
    &KTKCreateMarkupObject<CKTKMarkupObject>, nullptr, &CKTKMarkupObject::RegisterProperties);
// From here on CKTKMarkupObject::type is set, but other bases can still come later than the
// classes built on them. CKTKMarkupCheckBox, for example, leads through CKTKMarkupToggleButton,
// CKTKMarkupButtonBase, CKTKMarkupContentControl, CKTKMarkupControl, CKTKMarkupFrameworkElement,
// CKTKMarkupUIElement, CKTKMarkupVisual and CKTKMarkupInputElement to the root, and its entry
// stands above that of CKTKMarkupToggleButton. A new class needs an entry of its own with its
// direct base. The constant that ends the unit becomes 1 through a comma expression whose left
// side installs the tooltip factory, so that call runs after all these types have been made.
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupString, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupType, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupUIElement, CKTKMarkupVisual, &CKTKMarkupUIElement::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupVisual, CKTKMarkupInputElement, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupBrushKey, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupColorKey, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupObjectProperty, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupInputElement, CKTKMarkupObject, &CKTKMarkupInputElement::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"SolidColorBrush", CKTKMarkupSolidColorBrush, CKTKMarkupBrush,
                      &CKTKMarkupSolidColorBrush::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"FrameworkElement", CKTKMarkupFrameworkElement, CKTKMarkupUIElement,
                      &CKTKMarkupFrameworkElement::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"FrameworkContentElement", CKTKMarkupFrameworkContentElement, CKTKMarkupInputElement,
                      &CKTKMarkupFrameworkContentElement::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupResourceDictionary, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Setter", CKTKMarkupSetter, CKTKMarkupObject, &CKTKMarkupSetter::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupSetterColection, CKTKMarkupCollection, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Style", CKTKMarkupStyle, CKTKMarkupObject, &CKTKMarkupStyle::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Trigger", CKTKMarkupTrigger, CKTKMarkupObject, &CKTKMarkupTrigger::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupTriggerCollection, CKTKMarkupCollection, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupBrush, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)

IMPLEMENT_MARKUPCLASS(L"LinearGradientBrush", CKTKMarkupLinearGradientBrush, CKTKMarkupBrush,
                      &CKTKMarkupLinearGradientBrush::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"GradientStop", CKTKMarkupGradientStop, CKTKMarkupObject,
                      &CKTKMarkupGradientStop::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupGradientStops, CKTKMarkupCollection, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupPoint, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"RenderTransform", CKTKMarkupRenderTransform, CKTKMarkupObject,
                      &CKTKMarkupRenderTransform::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"RotateTransform", CKTKMarkupRotateTransform, CKTKMarkupObject,
                      &CKTKMarkupRotateTransform::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupThickness, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Data", CKTKMarkupPathData, CKTKMarkupObject, &CKTKMarkupPathData::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"PathGeometry", CKTKMarkupPathGeometry, CKTKMarkupObject,
                      &CKTKMarkupPathGeometry::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Figures", CKTKMarkupPathGeometryFigures, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupFont, CKTKMarkupObject)
IMPLEMENT_MARKUPCLASS(L"KeyboardNavigation", CKTKMarkupKeyboardNavigation, CKTKMarkupObject,
                      &CKTKMarkupKeyboardNavigation::RegisterProperties)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupRoutedEvent, CKTKMarkupDependencyProperty)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupDelegate, CKTKMarkupObject)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupRoutedEventArgs, CKTKMarkupObject)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupMouseEventArgs, CKTKMarkupRoutedEventArgs)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupMouseButtonEventArgs, CKTKMarkupMouseEventArgs)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupMouseWheelEventArgs, CKTKMarkupMouseEventArgs)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupQueryCursorEventArgs, CKTKMarkupMouseEventArgs)

IMPLEMENT_MARKUPCLASS(L"Control", CKTKMarkupControl, CKTKMarkupFrameworkElement, &CKTKMarkupControl::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupContentControl, CKTKMarkupControl,
                      &CKTKMarkupContentControl::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Panel", CKTKMarkupPanel, CKTKMarkupFrameworkElement, &CKTKMarkupPanel::RegisterProperties)
IMPLEMENT_MARKUPCLASS_INNER(CKTKMarkupUIElementCollection, CKTKMarkupCollection)
IMPLEMENT_MARKUPCLASS(L"Border", CKTKMarkupBorder, CKTKMarkupFrameworkElement, &CKTKMarkupBorder::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"DockPanel", CKTKMarkupDockPanel, CKTKMarkupPanel, &CKTKMarkupDockPanel::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"StackPanel", CKTKMarkupStackPanel, CKTKMarkupPanel, &CKTKMarkupStackPanel::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"UniformGrid", CKTKMarkupUniformGrid, CKTKMarkupPanel,
                      &CKTKMarkupUniformGrid::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"WrapPanel", CKTKMarkupWrapPanel, CKTKMarkupPanel, &CKTKMarkupWrapPanel::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Grid", CKTKMarkupGrid, CKTKMarkupPanel, &CKTKMarkupGrid::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupGridLength, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"DefinitionBase", CKTKMarkupDefinitionBase, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"ColumnDefinition", CKTKMarkupColumnDefinition, CKTKMarkupDefinitionBase,
                      &CKTKMarkupColumnDefinition::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"RowDefinition", CKTKMarkupRowDefinition, CKTKMarkupDefinitionBase,
                      &CKTKMarkupRowDefinition::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupDefinitionCollection, CKTKMarkupCollection, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupColumnDefinitionCollection, CKTKMarkupDefinitionCollection,
                      &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupRowDefinitionCollection, CKTKMarkupDefinitionCollection,
                      &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupPointCollection, CKTKMarkupObject, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Shape", CKTKMarkupShape, CKTKMarkupFrameworkElement, &CKTKMarkupShape::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Rectangle", CKTKMarkupRectangle, CKTKMarkupShape, &CKTKMarkupRectangle::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Ellipse", CKTKMarkupEllipse, CKTKMarkupShape, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Line", CKTKMarkupLine, CKTKMarkupShape, &CKTKMarkupLine::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Polygon", CKTKMarkupPolygon, CKTKMarkupShape, &CKTKMarkupPolygon::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Image", CKTKMarkupImage, CKTKMarkupFrameworkElement, &CKTKMarkupImage::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Path", CKTKMarkupPath, CKTKMarkupShape, &CKTKMarkupPath::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Polyline", CKTKMarkupPolyline, CKTKMarkupShape, &CKTKMarkupPolyline::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Button", CKTKMarkupButton, CKTKMarkupButtonBase, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupButtonBase, CKTKMarkupContentControl,
                      &CKTKMarkupButtonBase::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"CheckBox", CKTKMarkupCheckBox, CKTKMarkupToggleButton, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"RadioButton", CKTKMarkupRadioButton, CKTKMarkupToggleButton, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupToggleButton, CKTKMarkupButtonBase,
                      &CKTKMarkupToggleButton::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupScrollBar, CKTKMarkupControl, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupScrollBarGripper, CKTKMarkupUIElement, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"ScrollViewer", CKTKMarkupScrollViewer, CKTKMarkupContentControl,
                      &CKTKMarkupScrollViewer::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Canvas", CKTKMarkupCanvas, CKTKMarkupPanel, &CKTKMarkupCanvas::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Page", CKTKMarkupPage, CKTKMarkupFrameworkElement, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"WindowContainer", CKTKMarkupWindowContainer, CKTKMarkupFrameworkElement,
                      &KTKRegisterNoMarkupProperties)

IMPLEMENT_MARKUPCLASS(L"TextElement", CKTKMarkupTextElement, CKTKMarkupFrameworkContentElement,
                      &CKTKMarkupTextElement::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupInline, CKTKMarkupTextElement, &CKTKMarkupInline::RegisterProperties)
IMPLEMENT_MARKUPCLASS(nullptr, CKTKMarkupInlineCollection, CKTKMarkupCollection, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Span", CKTKMarkupSpan, CKTKMarkupInline, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Bold", CKTKMarkupBold, CKTKMarkupSpan, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Italic", CKTKMarkupItalic, CKTKMarkupSpan, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Underline", CKTKMarkupUnderline, CKTKMarkupSpan, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"Hyperlink", CKTKMarkupHyperlink, CKTKMarkupSpan, &CKTKMarkupHyperlink::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"Run", CKTKMarkupRun, CKTKMarkupInline, &CKTKMarkupRun::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"LineBreak", CKTKMarkupLineBreak, CKTKMarkupRun, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"InlineUIContainer", CKTKMarkupInlineUIContainer, CKTKMarkupInline,
                      &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"TextBlock", CKTKMarkupTextBlock, CKTKMarkupFrameworkElement,
                      &CKTKMarkupTextBlock::RegisterProperties)

// Tooltip contexts of the markup style show their texts as markup.
const int KTKStartupRegistrations =
    (CKTKToolTipContext::SetMarkupToolTipFactory(&CKTKToolTipContext::CMarkupToolTip::Create), 1);
