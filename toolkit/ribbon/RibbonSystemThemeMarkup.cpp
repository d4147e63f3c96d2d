/*
 * Keeps one XAML text for each look of a ribbon part in a constant table and hands it out by
 * number, so a caller picks a look by its enumerator and needs no markup of its own. Colours are
 * taken from SystemColors by name, with fixed, partly translucent colours laid over them for gloss
 * and shadow, so the look follows the user's colour scheme. A second query reads no markup: it
 * answers from a hand-kept list which texts may be drawn narrow and widened. Table, enumeration
 * and that list must therefore change together. Nothing here is written at run time, so the calls
 * may come in any order.
 */
#include "toolkit/ribbon/RibbonSystemThemeMarkup.h"

namespace {

// In the order of the enumeration.
constexpr LPCWSTR kMarkup[] = {
    // group row
    L"<Grid><Border><Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='#00FFFFFF'/>"
    L"    <GradientStop Offset='1.5' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='1, 0, 1, 2' CornerRadius = '3' BorderThickness='1'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background><Border.BorderBrush><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"    <GradientStop Offset='0.6' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"    <GradientStop Offset='1.2' Color='{x:Static SystemColors.ControlDarkDarkColor}'/>"
    L"</LinearGradientBrush></Border.BorderBrush></Border>"
    L"<Border Margin='2, 1, 2, 3' CornerRadius = '3' BorderThickness='1, 1, 1, 1'> <Border.BorderBrush>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='#00FFFFFF'/>    <GradientStop Offset='0.2' Color='#00FFFFFF'/>"
    L"    <GradientStop Offset='1' Color='#6FFFFFFF'/></LinearGradientBrush></Border.BorderBrush></Border>"
    L"</Grid>",
    // highlighted whole group
    L"<Grid>"
    L"<Border Margin='1, 1, 0, 0' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"</Grid>",
    // highlighted caption strip
    L"<Grid><Border Margin='1, 0, 2, 2'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,-0.4' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>",
    // highlighted whole group, last
    L"<Grid>"
    L"<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"</Grid>",
    // normal whole group
    L"<Grid>"
    L"<Border Margin='1, 1, 0, 0' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"</Grid>",
    // normal caption strip
    L"<Grid><Border Margin='1, 0, 2, 2'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,-0.2' EndPoint='0,1.2'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>",
    // group popup button, popped up
    L"<Grid>"
    L"<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='-0.2' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"    <GradientStop Offset='2' Color='Transparent'/></LinearGradientBrush></Border.Background>"
    L"</Border></Grid>",
    // group popup button, selected
    L"<Grid>"
    L"<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"</Grid>",
    // group popup button, normal
    L"<Grid>"
    L"<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"</Grid>",
    // tab, selected and focused
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static SystemColors.HighlightBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.HighlightColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"</Grid>",
    // tab, selected and hot
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin = '1, 1, 1, -3' BorderThickness='3' CornerRadius = '3'><Border.BorderBrush>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='-0.2' Color='Transparent'/>"
    L"    <GradientStop Offset='2' Color='{x:Static SystemColors.HighlightColor}'/></LinearGradientBrush>"
    L"</Border.BorderBrush></Border></Grid>",
    // tab, selected
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"</Grid>",
    // tab, hot only
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='Transparent'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='#A0FFFFFF'/></Grid>",
    // caption row, active frame
    L"<Border BorderThickness='0,0,0,1' BorderBrush='{x:Static SystemColors.ActiveCaptionBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ActiveCaptionColor}'/>"
    L"    <GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>",
    // caption row, inactive frame
    L"<Border BorderThickness='0,0,0,1' BorderBrush='{x:Static SystemColors.InactiveCaptionBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.InactiveCaptionColor}'/>"
    L"    <GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>",
    // quick-access path pattern
    L"<Path Data='M0 0 S %i %i %i %i L %i %i S %i %i %i %i l 0 0 S  %i %i %i %i Z' Stroke='#22FFFFFF' StrokeThickness='2' Fill='#44FFFFFF' >"
    L"</Path>",
    // system button, popped up
    L"<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'><Ellipse.Fill>"
    L"<LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'><GradientStop Offset='0' Color='#32000000' />"
    L"<GradientStop Offset='0.95' Color='#01000000' /><GradientStop Offset='1' Color='Transparent' />"
    L"</LinearGradientBrush></Ellipse.Fill>         </Ellipse>          <Ellipse Width='37' Height='37'>"
    L"<Ellipse.Fill><SolidColorBrush Color='{x:Static SystemColors.HighlightColor}' /></Ellipse.Fill>"
    L"         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
    L"<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'><GradientStop Offset='0' Color='#FEFFFFFF' />"
    L"<GradientStop Offset='0.25' Color='#AAFFFFFF' /><GradientStop Offset='0.5' Color='#55FFFFFF' />"
    L"<GradientStop Offset='0.5' Color='#00FFFFFF' /><GradientStop Offset='1' Color='#66FFFFFF' />"
    L"</LinearGradientBrush></Ellipse.Fill><Ellipse.Stroke>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' /></LinearGradientBrush>"
    L"</Ellipse.Stroke></Ellipse>      <Ellipse Width='35' Height='35' StrokeThickness='1'>"
    L"<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
    L"<GradientStop Offset='0' Color='#55E1E7EF' /><GradientStop Offset='0.5' Color='#55BCC8DB' />"
    L"<GradientStop Offset='1' Color='#55FFFFFF' /></LinearGradientBrush></Ellipse.Stroke></Ellipse>"
    L"</Grid>",
    // system button, selected
    L"<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'><Ellipse.Fill>"
    L"<LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'><GradientStop Offset='0' Color='#32000000' />"
    L"<GradientStop Offset='0.95' Color='#01000000' /><GradientStop Offset='1' Color='Transparent' />"
    L"</LinearGradientBrush></Ellipse.Fill>         </Ellipse>          <Ellipse Width='37' Height='37'>"
    L"<Ellipse.Fill><LinearGradientBrush StartPoint='0, 0' EndPoint='0,1'>"
    L"<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='1' Color='{x:Static SystemColors.HighlightColor}' /></LinearGradientBrush>"
    L"</Ellipse.Fill>         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
    L"<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'><GradientStop Offset='0' Color='#FEFFFFFF' />"
    L"<GradientStop Offset='0.25' Color='#AAFFFFFF' /><GradientStop Offset='0.5' Color='#55FFFFFF' />"
    L"<GradientStop Offset='0.5' Color='#00FFFFFF' /><GradientStop Offset='1' Color='#66FFFFFF' />"
    L"</LinearGradientBrush></Ellipse.Fill><Ellipse.Stroke>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' /></LinearGradientBrush>"
    L"</Ellipse.Stroke></Ellipse>      <Ellipse Width='35' Height='35' StrokeThickness='1'>"
    L"<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
    L"<GradientStop Offset='0' Color='#55E1E7EF' /><GradientStop Offset='0.5' Color='#55BCC8DB' />"
    L"<GradientStop Offset='1' Color='#55FFFFFF' /></LinearGradientBrush></Ellipse.Stroke></Ellipse>"
    L"</Grid>",
    // system button, normal
    L"<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'><Ellipse.Fill>"
    L"<LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'><GradientStop Offset='0' Color='#32000000' />"
    L"<GradientStop Offset='0.95' Color='#01000000' /><GradientStop Offset='1' Color='Transparent' />"
    L"</LinearGradientBrush></Ellipse.Fill>         </Ellipse>          <Ellipse Width='37' Height='37'>"
    L"<Ellipse.Fill><SolidColorBrush Color='{x:Static SystemColors.ControlDarkColor}' /></Ellipse.Fill>"
    L"         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
    L"<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'><GradientStop Offset='0' Color='#FEFFFFFF' />"
    L"<GradientStop Offset='0.25' Color='#AAFFFFFF' /><GradientStop Offset='0.5' Color='#55FFFFFF' />"
    L"<GradientStop Offset='0.5' Color='#00FFFFFF' /><GradientStop Offset='1' Color='#66FFFFFF' />"
    L"</LinearGradientBrush></Ellipse.Fill><Ellipse.Stroke>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' /></LinearGradientBrush>"
    L"</Ellipse.Stroke></Ellipse>      <Ellipse Width='35' Height='35' StrokeThickness='1'>"
    L"<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
    L"<GradientStop Offset='0' Color='#E1E7EF' /><GradientStop Offset='0.5' Color='#BCC8DB' />"
    L"<GradientStop Offset='1' Color='#FFFFFF' /></LinearGradientBrush></Ellipse.Stroke></Ellipse></Grid>",
    // scroll button, left
    L"<Grid ClipToBounds='True' Background='{x:Static SystemColors.ControlBrush}' Margin='0, 0, 0, 2'>"
    L"<Border Margin='1, 0, -3, 0' Background='{x:Static SystemColors.ControlBrush}' BorderThickness='1' CornerRadius='3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"<Border Margin='1, 0, 0, 0' BorderThickness='0, 0, 1, 0' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"</Grid>",
    // scroll button, right
    L"<Grid ClipToBounds='True' Background='{x:Static SystemColors.ControlBrush}' Margin='0, 0, 0, 2'>"
    L"<Border Margin='-3, 0, 1, 0' Background='{x:Static SystemColors.ControlBrush}' BorderThickness='1' CornerRadius='3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"<Border Margin='0, 0, 1, 0' BorderThickness='1, 0, 0, 0' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
    L"</Grid>",
    // grouped button, first and last; system menu button, not selected
    L"<Grid>"
    L"<Border BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border></Grid>",
    // grouped button, first only
    L"<Grid ClipToBounds='True'>"
    L"<Border Margin='0, 0, -2, 0' BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border>"
    L"<Rectangle Width='1' Stretch='Fill' Fill = '{x:Static SystemColors.ControlDarkBrush}' HorizontalAlignment='Right' />"
    L" </Grid>",
    // grouped button, last only
    L"<Grid ClipToBounds='True'>"
    L"<Border Margin='-2, 0, 0, 0' BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border></Grid>",
    // grouped button, neither
    L"<Grid ClipToBounds='True'>"
    L"<Border Margin='-2, 0, -2, 0' BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border>"
    L"<Rectangle Width='1' Stretch='Fill' Fill = '{x:Static SystemColors.ControlDarkBrush}' HorizontalAlignment='Right' />"
    L"</Grid>",
    // system menu button, selected
    L"<Grid>"
    L"<Border BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border></Grid>",
    // menu background
    L"<Grid>"
    L"<Border BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}' Background='{x:Static SystemColors.WindowBrush}'/>"
    L"<Border Margin='1' BorderThickness='5, 17, 5, 28' BorderBrush='{x:Static SystemColors.ControlBrush}'/>"
    L"<Border Margin='1, 1, 1, 0' Height = '10' VerticalAlignment='Top'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border>"
    L"<Border Margin='5, 17, 5, 28' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}' />"
    L"<Border Margin='4, 16, 4, 27' BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlLightLightBrush}' />"
    L"<Border Margin='1, 0, 1, 1' Height = '26' VerticalAlignment='Bottom'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>",
};
// Adjacent literals join into one text, and only the comma after the last piece starts the next
// entry. A comma lost between two entries would glue their texts together and leave 26 where 27
// are needed, which stops the build here; so does an enumerator added without its text. The check
// works because the array takes its length from its initialisers: with a declared length of
// ktkRibbonMarkupCount an absent entry would quietly become a null pointer. Order is not checked,
// so two swapped texts still compile and draw the wrong look; insert a text at the same place as
// its enumerator.
static_assert(sizeof(kMarkup) / sizeof(kMarkup[0]) == ktkRibbonMarkupCount);

} // namespace

// The result points to a string literal, which lives as long as the program: the caller neither
// frees nor changes it, and may keep it. The quick-access path is the one text that is not ready
// to use, as its %i fields must be filled first; the others hold no percent sign. With w = 100 and
// d = 20, h is 10 and the fourteen numbers give M0 0 S 10 0 10 20 L 90 20 S 100 20 100 10 l 0 0 S
// 100 0 90 0 Z.
LPCWSTR KTKGetRibbonSystemMarkup(KTKRibbonSystemMarkup nMarkup)
{
    // The enumerator is used directly as the index, so the caller must pass 0 to 26;
    // ktkRibbonMarkupCount is 27 and lies one past the last text. ktkRibbonMarkupTabHot, for
    // instance, is 12 and yields the thirteenth text. Within a text, Margin and BorderThickness go
    // left, top, right, bottom, and later children of a Grid paint over earlier ones. A tab's
    // bottom margin of -2 thus drops its bottom edge below the clipped Grid and leaves the tab
    // open downwards.
    return kMarkup[nMarkup];
}

// Decides by the enumerator alone and never looks at the text, so a change of markup can make the
// answer stale. TRUE suits a text whose fixed parts sit at its two ends. A selected tab has its
// outer border 2 in with corners of radius 3 and its inner one 3 in with radius 2, so both curves
// end 5 in, and the columns from there to 5 before the right edge are the same. Stretching those
// columns does no harm, while stretching an end would distort the corners.
BOOL KTKIsRibbonSystemMarkupAlikeAcross(KTKRibbonSystemMarkup nMarkup)
{
    // The round system button is drawn at its own size, the quick-access
    // outline is a path across, and a scroll button is narrow.
    switch (nMarkup) {
    // The numbers in this text are filled in for one width, with curved ends as wide as h, half of
    // d: for d = 20 each end takes 10. Another width is had by filling the pattern again with a
    // new w, not by stretching the picture, and so the curves keep their shape.
    case ktkRibbonMarkupQuickAccessPath:
    // The three round button texts share one build: a shadow ellipse of 38, moved out by margins
    // of -1 at the right and bottom, then a colour disc and a gloss of 37, then a ring of 35. An
    // Ellipse with a set Width does not grow with its Grid, so a wider area would only add empty
    // space around it. The shadow and ring gradients run from corner to corner, so even inside the
    // disc neighbouring columns differ. In this popped-up text the disc is plain HighlightColor.
    case ktkRibbonMarkupSystemButtonPopuped:
    // Here the colour disc has a gradient of its own, from ControlDarkColor at the top to
    // HighlightColor at the bottom. That one runs straight down, but the answer stays FALSE
    // because of the round outline and the diagonal shadow and ring, which are the same as in the
    // popped-up text.
    case ktkRibbonMarkupSystemButtonSelected:
    // The disc is plain ControlDarkColor, and the ring's three colours are opaque, where the other
    // two states use the same values with an alpha of 55. Alpha is the first pair of an
    // eight-digit colour, so hex 55 is 85 of 255, or one third. A change of size or offset belongs
    // in all three texts, or the button would jump when its state changes.
    case ktkRibbonMarkupSystemButtonNormal:
    case ktkRibbonMarkupScrollButtonLeft:
    // The mirror image of the left button: a margin of -3 pushes the left corners out of view and
    // the straight line stands at the left edge, while the right side keeps its rounded corners 1
    // in. The Grid's bottom margin of 2 is the same in both texts, so change them as a pair or the
    // two buttons no longer match in height.
    case ktkRibbonMarkupScrollButtonRight:
        // FALSE asks for drawing at the full size wanted. It is the cautious answer: a text listed
        // here without need only loses the short cut, while one wrongly left out would be
        // stretched and show smeared curves or gradients.
        return FALSE;
    default:
        // The range test keeps the count itself, 27, and stray values from passing as alike; 26,
        // the menu background, is the last to give TRUE. The numbers in that text depend on each
        // other: its frame has a margin of 1 and sides 5 thick and so ends 6 in, where the dark
        // line, with margin 5 and thickness 1, ends too, and the light line lies just outside it
        // at 4. At the bottom the strip reaches up to 1 + 26 = 27, where the light line begins.
        // Change one of them and the others must follow.
        return nMarkup >= 0 && nMarkup < ktkRibbonMarkupCount;
    }
}
