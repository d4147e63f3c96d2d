/*
 * Holds a fixed table of XAML-style texts, two for the caption, two for button backgrounds and two
 * sizes for each glyph, and hands them out by enumerator. Nothing is parsed or drawn here: the
 * frame look fetches the texts in RefreshMetrics, keeps the parsed elements and renders those. The
 * texts name system colours rather than values, so a colour change needs a new parse, not a new
 * text. Glyph coordinates are pixels in the box the caller centres on the button, 11 for the large
 * ones and 9 for the small: the large maximize glyph has a top margin of 1 and a height of 10,
 * which makes 11.
 */
#include "toolkit/themes/RibbonSystemFrameMarkup.h"

namespace {

// In the order of the enumeration.
constexpr LPCWSTR kMarkup[] = {
    // active caption
    L"<Grid><Border BorderThickness='0,0,0,1'> <Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    <GradientStop Offset='0' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ActiveCaptionColor}'/>    <GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border BorderThickness='1' CornerRadius='5, 5, 0, 0' BorderBrush='{x:Static SystemColors.ActiveCaptionBrush}' />"
    L"</Grid>",
    // inactive caption
    L"<Grid><Border BorderThickness='0,0,0,1'> <Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    <GradientStop Offset='0' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>    <GradientStop Offset='0.2' Color='{x:Static SystemColors.InactiveCaptionColor}'/>    <GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border BorderThickness='1' CornerRadius='5, 5, 0, 0' BorderBrush='{x:Static SystemColors.InactiveCaptionBrush}' />"
    L"</Grid>",
    // button pressed
    L"<Grid>"
    L"<Border Margin='1' BorderThickness='1' CornerRadius ='2' BorderBrush='{x:Static SystemColors.ActiveCaptionTextBrush}'> <Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>    <GradientStop Offset='-0.5' Color='{x:Static SystemColors.ActiveCaptionColor}'/>    <GradientStop Offset='2.0' Color='Black'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>",
    // button hot
    L"<Grid>"
    L"<Border Margin='1' BorderThickness='1' CornerRadius ='2' BorderBrush='{x:Static SystemColors.ActiveCaptionTextBrush}'> <Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>    <GradientStop Offset='-0.5' Color='{x:Static SystemColors.ControlLightLightColor}'/>    <GradientStop Offset='0.8' Color='Transparent'/>    <GradientStop Offset='1' Color='Transparent'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>",
    // close, large
    L"<Canvas>"
    L"<Line X2='11' Y2='11' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1='11' Y2='11' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // close, small
    L"<Canvas>"
    L"<Line X2='9' Y2='9' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1='9' Y2='9' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // minimize, large
    L"<Canvas>"
    L"<Line X1 ='0' X2='8' Y1='9' Y2='9' StrokeThickness='3' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // minimize, small
    L"<Canvas>"
    L"<Line X1 ='0' X2='7' Y1='8' Y2='8' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // maximize, large
    L"<Canvas Margin='0, 1, 0, 0'>"
    L"<Line X1 ='0' X2='11'  StrokeThickness='3' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Rectangle Width='11' Height='10'  StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // maximize, small
    L"<Canvas Margin='0, 1, 0, 0'>"
    L"<Line X1 ='0' X2='9'  StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Rectangle Width='9' Height='8'  StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // restore, large
    L"<Canvas Margin='0, 1, 0, 0'>"
    L"<Line X1 ='3' X2='9' Y1='1' Y2='1' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1 ='9' X2='9' Y1='0' Y2 = '6' StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1 ='8' X2='9' Y1='6' Y2 = '6' StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1 ='0' Y1='4' X2='7' Y2='4'  StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Rectangle Canvas.Top='4' Width='7' Height='6'  StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
    // restore, small
    L"<Canvas Margin='0, 1, 0, 0'>"
    L"<Line X1 ='2' X2='8' Y1='1' Y2='1' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1 ='8' X2='8' Y1='0' Y2 = '5' StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1 ='7' X2='8' Y1='5' Y2 = '5' StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Line X1 ='0' Y1='4' X2='7' Y2='4'  StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"<Rectangle Canvas.Top='4' Width='7' Height='5'  StrokeThickness='1' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
    L"</Canvas>",
};

// The array takes its length from its initialisers, so this check ties it to the enumeration. It
// also catches a comma lost between two entries, since the adjoining literals would then merge
// into one text and leave 11 entries instead of 12, and a stray comma inside an entry, which would
// make 13. It cannot see two entries swapped: the order has to be kept by hand whenever an
// enumerator is added or moved.
static_assert(sizeof(kMarkup) / sizeof(kMarkup[0]) == ktkFrameMarkupCount);

} // namespace

// The text is a literal with static storage, so the pointer stays valid for the life of the
// program and must not be freed or written to. The argument has to be below ktkFrameMarkupCount,
// which is the number of texts and not a text itself. RefreshMetrics keeps to this by looping from
// 0 up to but not including that count.
LPCWSTR KTKGetSystemFrameMarkup(KTKSystemFrameMarkup nMarkup)
{
    // The enumerators start at 0 and have no gaps, so the value is the index as it stands:
    // ktkFrameMarkupCloseSmall is 5 and picks the sixth text, the cross whose lines run to 9.
    // There is no range check, and a larger value would read past the array.
    return kMarkup[nMarkup];
}
