/*
 * Supplies two constant tables of WPF-style XAML snippets as plain data, with no logic of its own.
 * Each entry pairs a short label with one markup string, built from adjacent literals that the
 * compiler joins with nothing between them. A space needed at a break must therefore sit inside a
 * literal: "{x:Static" followed by " SystemColors..." works only because of that leading space.
 * The comma after the label is equally vital, since without it label and markup would merge into
 * one string. The snippets use the x: prefix but declare no xmlns, so a standard XAML parser needs
 * those namespaces supplied from outside.
 */
#include "markup_corpus.h"

namespace markup_test {

// Window frame snippets: caption backgrounds, button states, and glyphs in large and small sizes.
// The explicit bound must match the entries: an extra one fails to compile, while a missing one
// leaves a value-initialised element at the end. Omitted Line coordinates default to 0, so the
// large close glyph runs from (0,0) to (11,11) and from (11,0) to (0,11). Gradient offsets outside
// 0 to 1 are deliberate input: with stops at -0.5 and 2.0, the visible range covers only 20% to
// 60% of the blend. Uneven spacing, such as CornerRadius ='2' or Y2 = '6', is legal XML and part
// of the text.
const CorpusText kFrameCorpus[12] = {
    {"active caption",
     "<Grid><Border BorderThickness='0,0,0,1'> <Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.ActiveCaptionColor}'/>    "
     "<GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>"
     "</LinearGradientBrush></Border.Background></Border>"
     "<Border BorderThickness='1' CornerRadius='5, 5, 0, 0' BorderBrush='{x:Static"
     " SystemColors.ActiveCaptionBrush}' /></Grid>"},
    {"inactive caption",
     "<Grid><Border BorderThickness='0,0,0,1'> <Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.InactiveCaptionColor}'/>    "
     "<GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>"
     "</LinearGradientBrush></Border.Background></Border>"
     "<Border BorderThickness='1' CornerRadius='5, 5, 0, 0' BorderBrush='{x:Static"
     " SystemColors.InactiveCaptionBrush}' /></Grid>"},
    {"button pressed",
     "<Grid>"
     "<Border Margin='1' BorderThickness='1' CornerRadius ='2' BorderBrush='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'> <Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>    "
     "<GradientStop Offset='-0.5' Color='{x:Static SystemColors.ActiveCaptionColor}'/>    "
     "<GradientStop Offset='2.0' Color='Black'/></LinearGradientBrush></Border.Background></Border></Grid>"},
    {"button hot",
     "<Grid>"
     "<Border Margin='1' BorderThickness='1' CornerRadius ='2' BorderBrush='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'> <Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>    "
     "<GradientStop Offset='-0.5' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='0.8' Color='Transparent'/>    <GradientStop Offset='1' Color='Transparent'/>"
     "</LinearGradientBrush></Border.Background></Border></Grid>"},
    {"close, large",
     "<Canvas>"
     "<Line X2='11' Y2='11' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1='11' Y2='11' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
     "</Canvas>"},
    {"close, small",
     "<Canvas>"
     "<Line X2='9' Y2='9' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1='9' Y2='9' StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
     "</Canvas>"},
    {"minimize, large",
     "<Canvas>"
     "<Line X1 ='0' X2='8' Y1='9' Y2='9' StrokeThickness='3' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/></Canvas>"},
    {"minimize, small",
     "<Canvas>"
     "<Line X1 ='0' X2='7' Y1='8' Y2='8' StrokeThickness='2' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/></Canvas>"},
    {"maximize, large",
     "<Canvas Margin='0, 1, 0, 0'>"
     "<Line X1 ='0' X2='11'  StrokeThickness='3' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
     "<Rectangle Width='11' Height='10'  StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/></Canvas>"},
    {"maximize, small",
     "<Canvas Margin='0, 1, 0, 0'>"
     "<Line X1 ='0' X2='9'  StrokeThickness='2' Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'/>"
     "<Rectangle Width='9' Height='8'  StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/></Canvas>"},
    {"restore, large",
     "<Canvas Margin='0, 1, 0, 0'>"
     "<Line X1 ='3' X2='9' Y1='1' Y2='1' StrokeThickness='2' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1 ='9' X2='9' Y1='0' Y2 = '6' StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1 ='8' X2='9' Y1='6' Y2 = '6' StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1 ='0' Y1='4' X2='7' Y2='4'  StrokeThickness='2' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Rectangle Canvas.Top='4' Width='7' Height='6'  StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/></Canvas>"},
    {"restore, small",
     "<Canvas Margin='0, 1, 0, 0'>"
     "<Line X1 ='2' X2='8' Y1='1' Y2='1' StrokeThickness='2' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1 ='8' X2='8' Y1='0' Y2 = '5' StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1 ='7' X2='8' Y1='5' Y2 = '5' StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Line X1 ='0' Y1='4' X2='7' Y2='4'  StrokeThickness='2' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/>"
     "<Rectangle Canvas.Top='4' Width='7' Height='5'  StrokeThickness='1' Stroke='{x:Static"
     " SystemColors.ActiveCaptionTextBrush}'/></Canvas>"},
};

// Ribbon snippets, whose roots are Grid, Border or Path, so the outermost element varies.
// Eight-digit colours put alpha first: #5FFFFFFF is white at 95/255, about 37% opaque, while
// six-digit ones are opaque. The system button's two stops at offset 0.5 (#55FFFFFF, then
// #00FFFFFF) form a hard edge, so their order matters. Tabs, scroll buttons and joined grouped
// buttons pair negative margins with ClipToBounds: a right margin of -2 pushes that side's rounded
// corners outside the Grid, where they are cut off. The bound of 27 must track the entries, as in
// the table above.
const CorpusText kRibbonCorpus[27] = {
    {"group row",
     "<Grid><Border><Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='#00FFFFFF'/>    "
     "<GradientStop Offset='1.5' Color='{x:Static SystemColors.ControlDarkColor}'/></LinearGradientBrush>"
     "</Border.Background></Border><Border Margin='1, 0, 1, 2' CornerRadius = '3' BorderThickness='1'>"
     "<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background><Border.BorderBrush><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}'/>    "
     "<GradientStop Offset='0.6' Color='{x:Static SystemColors.ControlDarkColor}'/>    "
     "<GradientStop Offset='1.2' Color='{x:Static SystemColors.ControlDarkDarkColor}'/>"
     "</LinearGradientBrush></Border.BorderBrush></Border>"
     "<Border Margin='2, 1, 2, 3' CornerRadius = '3' BorderThickness='1, 1, 1, 1'> <Border.BorderBrush>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='#00FFFFFF'/>    <GradientStop Offset='0.2' Color='#00FFFFFF'/>    "
     "<GradientStop Offset='1' Color='#6FFFFFFF'/></LinearGradientBrush></Border.BorderBrush></Border>"
     "</Grid>"},
    {"highlighted whole group",
     "<Grid>"
     "<Border Margin='1, 1, 0, 0' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' BorderThickness='1'"
     " BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/></Grid>"},
    {"highlighted caption strip",
     "<Grid><Border Margin='1, 0, 2, 2'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,-0.4' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/></LinearGradientBrush>"
     "</Border.Background></Border></Grid>"},
    {"highlighted whole group, last",
     "<Grid>"
     "<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/></Grid>"},
    {"normal whole group",
     "<Grid>"
     "<Border Margin='1, 1, 0, 0' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin='0, 0, 1, 1' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'/></Grid>"},
    {"normal caption strip",
     "<Grid><Border Margin='1, 0, 2, 2'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,-0.2' EndPoint='0,1.2'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/></LinearGradientBrush>"
     "</Border.Background></Border></Grid>"},
    {"group popup button, popped up",
     "<Grid>"
     "<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' BorderThickness='1'"
     " BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='-0.2' Color='{x:Static SystemColors.ControlDarkColor}'/>    "
     "<GradientStop Offset='2' Color='Transparent'/></LinearGradientBrush></Border.Background></Border>"
     "</Grid>"},
    {"group popup button, selected",
     "<Grid>"
     "<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' BorderThickness='1'"
     " BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/></Grid>"},
    {"group popup button, normal",
     "<Grid>"
     "<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin='0, 0, 1, 1' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'/></Grid>"},
    {"tab, selected and focused",
     "<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
     "<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static"
     " SystemColors.HighlightBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1.3' Color='{x:Static SystemColors.HighlightColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/></Grid>"},
    {"tab, selected and hot",
     "<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
     "<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/>"
     "<Border Margin = '1, 1, 1, -3' BorderThickness='3' CornerRadius = '3'><Border.BorderBrush>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='-0.2' Color='Transparent'/>    "
     "<GradientStop Offset='2' Color='{x:Static SystemColors.HighlightColor}'/></LinearGradientBrush>"
     "</Border.BorderBrush></Border></Grid>"},
    {"tab, selected",
     "<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
     "<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}'/></Grid>"},
    {"tab, hot only",
     "<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
     "<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0.2' Color='Transparent'/>    "
     "<GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlDarkColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' BorderBrush='#A0FFFFFF'/></Grid>"},
    {"caption row, active frame",
     "<Border BorderThickness='0,0,0,1' BorderBrush='{x:Static SystemColors.ActiveCaptionBrush}'>"
     "<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.ActiveCaptionColor}'/>    "
     "<GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>"
     "</LinearGradientBrush></Border.Background></Border>"},
    {"caption row, inactive frame",
     "<Border BorderThickness='0,0,0,1' BorderBrush='{x:Static SystemColors.InactiveCaptionBrush}'>"
     "<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>    "
     "<GradientStop Offset='0.2' Color='{x:Static SystemColors.InactiveCaptionColor}'/>    "
     "<GradientStop Offset='1.5' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>"
     "</LinearGradientBrush></Border.Background></Border>"},
    {"quick-access path pattern, 100 by 22",
     "<Path Data='M0 0 S 9 0 9 18 L 91 18 S 100 18 100 9 l 0 0 S  100 0 91 0 Z' Stroke='#22FFFFFF'"
     " StrokeThickness='2' Fill='#44FFFFFF' ></Path>"},
    {"system button, popped up",
     "<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'><Ellipse.Fill>"
     "<LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'><GradientStop Offset='0' Color='#32000000' />"
     "<GradientStop Offset='0.95' Color='#01000000' /><GradientStop Offset='1' Color='Transparent' />"
     "</LinearGradientBrush></Ellipse.Fill>         </Ellipse>          <Ellipse Width='37' Height='37'>"
     "<Ellipse.Fill><SolidColorBrush Color='{x:Static SystemColors.HighlightColor}' />"
     "</Ellipse.Fill>         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
     "<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'><GradientStop Offset='0' Color='#FEFFFFFF' />"
     "<GradientStop Offset='0.25' Color='#AAFFFFFF' /><GradientStop Offset='0.5' Color='#55FFFFFF' />"
     "<GradientStop Offset='0.5' Color='#00FFFFFF' /><GradientStop Offset='1' Color='#66FFFFFF' />"
     "</LinearGradientBrush></Ellipse.Fill><Ellipse.Stroke>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' /></LinearGradientBrush>"
     "</Ellipse.Stroke></Ellipse>      <Ellipse Width='35' Height='35' StrokeThickness='1'>"
     "<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
     "<GradientStop Offset='0' Color='#55E1E7EF' /><GradientStop Offset='0.5' Color='#55BCC8DB' />"
     "<GradientStop Offset='1' Color='#55FFFFFF' /></LinearGradientBrush></Ellipse.Stroke></Ellipse>"
     "</Grid>"},
    {"system button, selected",
     "<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'><Ellipse.Fill>"
     "<LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'><GradientStop Offset='0' Color='#32000000' />"
     "<GradientStop Offset='0.95' Color='#01000000' /><GradientStop Offset='1' Color='Transparent' />"
     "</LinearGradientBrush></Ellipse.Fill>         </Ellipse>          <Ellipse Width='37' Height='37'>"
     "<Ellipse.Fill><LinearGradientBrush StartPoint='0, 0' EndPoint='0,1'>"
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='1' Color='{x:Static SystemColors.HighlightColor}' /></LinearGradientBrush>"
     "</Ellipse.Fill>         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
     "<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'><GradientStop Offset='0' Color='#FEFFFFFF' />"
     "<GradientStop Offset='0.25' Color='#AAFFFFFF' /><GradientStop Offset='0.5' Color='#55FFFFFF' />"
     "<GradientStop Offset='0.5' Color='#00FFFFFF' /><GradientStop Offset='1' Color='#66FFFFFF' />"
     "</LinearGradientBrush></Ellipse.Fill><Ellipse.Stroke>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' /></LinearGradientBrush>"
     "</Ellipse.Stroke></Ellipse>      <Ellipse Width='35' Height='35' StrokeThickness='1'>"
     "<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
     "<GradientStop Offset='0' Color='#55E1E7EF' /><GradientStop Offset='0.5' Color='#55BCC8DB' />"
     "<GradientStop Offset='1' Color='#55FFFFFF' /></LinearGradientBrush></Ellipse.Stroke></Ellipse>"
     "</Grid>"},
    {"system button, normal",
     "<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'><Ellipse.Fill>"
     "<LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'><GradientStop Offset='0' Color='#32000000' />"
     "<GradientStop Offset='0.95' Color='#01000000' /><GradientStop Offset='1' Color='Transparent' />"
     "</LinearGradientBrush></Ellipse.Fill>         </Ellipse>          <Ellipse Width='37' Height='37'>"
     "<Ellipse.Fill><SolidColorBrush Color='{x:Static SystemColors.ControlDarkColor}' />"
     "</Ellipse.Fill>         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
     "<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'><GradientStop Offset='0' Color='#FEFFFFFF' />"
     "<GradientStop Offset='0.25' Color='#AAFFFFFF' /><GradientStop Offset='0.5' Color='#55FFFFFF' />"
     "<GradientStop Offset='0.5' Color='#00FFFFFF' /><GradientStop Offset='1' Color='#66FFFFFF' />"
     "</LinearGradientBrush></Ellipse.Fill><Ellipse.Stroke>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />"
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' /></LinearGradientBrush>"
     "</Ellipse.Stroke></Ellipse>      <Ellipse Width='35' Height='35' StrokeThickness='1'>"
     "<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
     "<GradientStop Offset='0' Color='#E1E7EF' /><GradientStop Offset='0.5' Color='#BCC8DB' />"
     "<GradientStop Offset='1' Color='#FFFFFF' /></LinearGradientBrush></Ellipse.Stroke></Ellipse></Grid>"},
    {"scroll button, left",
     "<Grid ClipToBounds='True' Background='{x:Static SystemColors.ControlBrush}' Margin='0, 0, 0, 2'>"
     "<Border Margin='1, 0, -3, 0' Background='{x:Static SystemColors.ControlBrush}' BorderThickness='1'"
     " CornerRadius='3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
     "<Border Margin='1, 0, 0, 0' BorderThickness='0, 0, 1, 0' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'/></Grid>"},
    {"scroll button, right",
     "<Grid ClipToBounds='True' Background='{x:Static SystemColors.ControlBrush}' Margin='0, 0, 0, 2'>"
     "<Border Margin='-3, 0, 1, 0' Background='{x:Static SystemColors.ControlBrush}' BorderThickness='1'"
     " CornerRadius='3' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/>"
     "<Border Margin='0, 0, 1, 0' BorderThickness='1, 0, 0, 0' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'/></Grid>"},
    {"grouped button, first and last; system menu button, not selected",
     "<Grid>"
     "<Border BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
     "<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border></Grid>"},
    {"grouped button, first only",
     "<Grid ClipToBounds='True'>"
     "<Border Margin='0, 0, -2, 0' BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Rectangle Width='1' Stretch='Fill' Fill = '{x:Static SystemColors.ControlDarkBrush}'"
     " HorizontalAlignment='Right' /> </Grid>"},
    {"grouped button, last only",
     "<Grid ClipToBounds='True'>"
     "<Border Margin='-2, 0, 0, 0' BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border></Grid>"},
    {"grouped button, neither",
     "<Grid ClipToBounds='True'>"
     "<Border Margin='-2, 0, -2, 0' BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Rectangle Width='1' Stretch='Fill' Fill = '{x:Static SystemColors.ControlDarkBrush}'"
     " HorizontalAlignment='Right' /></Grid>"},
    {"system menu button, selected",
     "<Grid>"
     "<Border BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
     "<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border></Grid>"},
    {"menu background",
     "<Grid>"
     "<Border BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'"
     " Background='{x:Static SystemColors.WindowBrush}'/>"
     "<Border Margin='1' BorderThickness='5, 17, 5, 28' BorderBrush='{x:Static"
     " SystemColors.ControlBrush}'/><Border Margin='1, 1, 1, 0' Height = '10' VerticalAlignment='Top'>"
     "<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/></LinearGradientBrush>"
     "</Border.Background></Border>"
     "<Border Margin='5, 17, 5, 28' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlDarkBrush}' />"
     "<Border Margin='4, 16, 4, 27' BorderThickness='1' BorderBrush='{x:Static"
     " SystemColors.ControlLightLightBrush}' />"
     "<Border Margin='1, 0, 1, 1' Height = '26' VerticalAlignment='Bottom'><Border.Background>"
     "<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>    "
     "<GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>    "
     "<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/></LinearGradientBrush>"
     "</Border.Background></Border></Grid>"},
};

} // namespace markup_test
