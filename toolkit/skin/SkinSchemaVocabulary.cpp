// The names of the skin INI and their numbers: classes, parts, states,
// properties with their kinds, and enumeration values. These tables are the
// only source of the vocabulary; every look-up ignores case.

#include "toolkit/skin/SkinManagerSchema.h"

#include <cwchar>
#include <vector>

namespace {

using NameList = std::vector<LPCWSTR>;

// Equality test behind the name look-ups in these tables. A null on either side makes the names
// unequal, and two nulls do not match either, so a caller can hand a null name to a look-up and
// get its not-found result. The strings here are wide, and the schema's methods pass their LPCTSTR
// arguments on unchanged, which compiles only where TCHAR is wchar_t.
BOOL SameName(LPCWSTR lpszA, LPCWSTR lpszB)
{
    // The null tests have to come first, because _wcsicmp needs two real strings. Whole names are
    // compared: "Button" equals "BUTTON", but "BUTTON" does not equal "PUSHBUTTON", and one
    // trailing blank is enough to make a name unknown.
    return lpszA && lpszB && _wcsicmp(lpszA, lpszB) == 0;
}

// 1-based position of the name in the list, or 0.
int FindName(const NameList& names, LPCWSTR lpszName)
{
    // The scan runs from the front, so if a name stood twice in a list, the lower position would
    // win and the later one could not be reached. An empty list skips the loop and gives 0.
    for (size_t i = 0; i < names.size(); i++) {
        // The index is raised by one to keep 0 free for a failed search. In kClasses, BUTTON
        // stands at index 6 and gives 7, and SCROLLBAR stands at index 20 and gives 21.
        if (SameName(names[i], lpszName))
            return static_cast<int>(i) + 1;
    }
    // The result serves as a flag as well as a number: FindInGroups reads 0 as "this group does
    // not belong to the owner", and GetEnumValue turns it into -1.
    return 0;
}

// Class codes are positions in this list.
const NameList kClasses = {
    L"GLOBALS", L"DOCUMENTATION", L"SYSMETRICS", L"LISTBOX", L"DIALOG", L"WINDOW", L"BUTTON", L"REBAR",
    L"TOOLBAR", L"STATUS", L"MENU", L"LISTVIEW", L"HEADER", L"PROGRESS", L"TAB", L"TRACKBAR",
    L"TOOLTIP", L"TREEVIEW", L"SPIN", L"PAGE", L"SCROLLBAR", L"EDIT", L"COMBOBOX", L"CLOCK",
    L"TRAYNOTIFY", L"TASKBAR", L"TASKBAND", L"STARTPANEL", L"EXPLORERBAR", L"MENUBAND",
};

// A list of names numbered 1, 2, 3 ... that belongs to every owner named.
struct NameGroup {
    // Owners listed together share one numbering, as SPIN and PAGE do in kParts. An owner should
    // stand in only one group of a table, because FindInGroups stops at the first group that lists
    // it; the names in a second group for the same owner would stay unknown.
    NameList owners;
    // The place of a name in this list is its number, so the order is data. A name added at the
    // end leaves the others alone, but one put in front of HOT in the PUSHBUTTON states would turn
    // HOT from 2 into 3 and PRESSED from 3 into 4, and code that draws by number would pick the
    // wrong cells.
    NameList names;
};

// Parts by class.
const std::vector<NameGroup> kParts = {
    {{L"WINDOW"},
     {L"CAPTION", L"SMALLCAPTION", L"MINCAPTION", L"SMALLMINCAPTION", L"MAXCAPTION", L"SMALLMAXCAPTION",
      L"FRAMELEFT", L"FRAMERIGHT", L"FRAMEBOTTOM", L"SMALLFRAMELEFT", L"SMALLFRAMERIGHT", L"SMALLFRAMEBOTTOM",
      L"SYSBUTTON", L"MDISYSBUTTON", L"MINBUTTON", L"MDIMINBUTTON", L"MAXBUTTON", L"CLOSEBUTTON",
      L"SMALLCLOSEBUTTON", L"MDICLOSEBUTTON", L"RESTOREBUTTON", L"MDIRESTOREBUTTON", L"HELPBUTTON",
      L"MDIHELPBUTTON", L"HORZSCROLL", L"HORZTHUMB", L"VERTSCROLL", L"VERTTHUMB", L"DIALOG",
      L"CAPTIONSIZINGTEMPLATE", L"SMALLCAPTIONSIZINGTEMPLATE", L"FRAMELEFTSIZINGTEMPLATE",
      L"SMALLFRAMELEFTSIZINGTEMPLATE", L"FRAMERIGHTSIZINGTEMPLATE", L"SMALLFRAMERIGHTSIZINGTEMPLATE",
      L"FRAMEBOTTOMSIZINGTEMPLATE", L"SMALLFRAMEBOTTOMSIZINGTEMPLATE"}},
    {{L"BUTTON"}, {L"PUSHBUTTON", L"RADIOBUTTON", L"CHECKBOX", L"GROUPBOX", L"USERBUTTON"}},
    {{L"REBAR"}, {L"GRIPPER", L"GRIPPERVERT", L"BAND", L"CHEVRON", L"CHEVRONVERT"}},
    {{L"TOOLBAR"},
     {L"BUTTON", L"DROPDOWNBUTTON", L"SPLITBUTTON", L"SPLITBUTTONDROPDOWN", L"SEPARATOR", L"SEPARATORVERT"}},
    {{L"STATUS"}, {L"PANE", L"GRIPPERPANE", L"GRIPPER"}},
    {{L"MENU"},
     {L"MENUITEM", L"MENUDROPDOWN", L"MENUBARITEM", L"MENUBARDROPDOWN", L"CHEVRON", L"SEPARATOR",
      L"BARBACKGROUND", L"BARITEM", L"POPUPBACKGROUND", L"POPUPBORDERS", L"POPUPCHECK", L"POPUPCHECKBACKGROUND",
      L"POPUPGUTTER", L"POPUPITEM", L"POPUPSEPARATOR", L"POPUPSUBMENU", L"SYSTEMCLOSE", L"SYSTEMMAXIMIZE",
      L"SYSTEMMINIMIZE", L"SYSTEMRESTORE"}},
    {{L"LISTVIEW"}, {L"LISTITEM", L"LISTGROUP", L"LISTDETAIL", L"LISTSORTEDDETAIL", L"EMPTYTEXT"}},
    {{L"HEADER"}, {L"HEADERITEM", L"HEADERITEMLEFT", L"HEADERITEMRIGHT", L"HEADERSORTARROW"}},
    {{L"PROGRESS"}, {L"BAR", L"BARVERT", L"CHUNK", L"CHUNKVERT"}},
    {{L"TAB"},
     {L"TABITEM", L"TABITEMLEFTEDGE", L"TABITEMRIGHTEDGE", L"TABITEMBOTHEDGE", L"TOPTABITEM",
      L"TOPTABITEMLEFTEDGE", L"TOPTABITEMRIGHTEDGE", L"TOPTABITEMBOTHEDGE", L"PANE", L"BODY"}},
    {{L"TRACKBAR"},
     {L"TRACK", L"TRACKVERT", L"THUMB", L"THUMBBOTTOM", L"THUMBTOP", L"THUMBVERT", L"THUMBLEFT", L"THUMBRIGHT",
      L"TICS", L"TICSVERT"}},
    {{L"TOOLTIP"}, {L"STANDARD", L"STANDARDTITLE", L"BALLOON", L"BALLOONTITLE", L"CLOSE"}},
    {{L"TREEVIEW"}, {L"TREEITEM", L"GLYPH", L"BRANCH"}},
    {{L"SPIN", L"PAGE"}, {L"UP", L"DOWN", L"UPHORZ", L"DOWNHORZ"}},
    {{L"SCROLLBAR"},
     {L"ARROWBTN", L"THUMBBTNHORZ", L"THUMBBTNVERT", L"LOWERTRACKHORZ", L"UPPERTRACKHORZ", L"LOWERTRACKVERT",
      L"UPPERTRACKVERT", L"GRIPPERHORZ", L"GRIPPERVERT", L"SIZEBOX"}},
    {{L"EDIT"}, {L"EDITTEXT", L"CARET"}},
    {{L"COMBOBOX"}, {L"DROPDOWNBUTTON"}},
    {{L"CLOCK"}, {L"TIME"}},
    {{L"TRAYNOTIFY"}, {L"BACKGROUND", L"ANIMBACKGROUND"}},
    {{L"TASKBAR"},
     {L"BACKGROUNDBOTTOM", L"BACKGROUNDRIGHT", L"BACKGROUNDTOP", L"BACKGROUNDLEFT", L"SIZINGBARBOTTOM",
      L"SIZINGBARRIGHT", L"SIZINGBARTOP", L"SIZINGBARLEFT"}},
    {{L"TASKBAND"}, {L"GROUPCOUNT", L"FLASHBUTTON", L"FLASHBUTTONGROUPMENU"}},
    {{L"STARTPANEL"},
     {L"USERPANE", L"MOREPROGRAMS", L"MOREPROGRAMSARROW", L"PROGLIST", L"PROGLISTSEPARATOR", L"PLACESLIST",
      L"PLACESLISTSEPARATOR", L"LOGOFF", L"LOGOFFBUTTONS", L"USERPICTURE", L"PREVIEW"}},
    {{L"EXPLORERBAR"},
     {L"HEADERBACKGROUND", L"HEADERCLOSE", L"HEADERPIN", L"IEBARMENU", L"NORMALGROUPBACKGROUND",
      L"NORMALGROUPCOLLAPSE", L"NORMALGROUPEXPAND", L"NORMALGROUPHEAD", L"SPECIALGROUPBACKGROUND",
      L"SPECIALGROUPCOLLAPSE", L"SPECIALGROUPEXPAND", L"SPECIALGROUPHEAD"}},
    // "SEPERATOR" is spelled so in skin files.
    {{L"MENUBAND"}, {L"NEWAPPBUTTON", L"SEPERATOR"}},
};

// States by state group: the part name of a section, or its class name when
// it has no part.
const std::vector<NameGroup> kStates = {
    {{L"FRAME"}, {L"ACTIVE", L"INACTIVE"}},
    {{L"CAPTION", L"MAXCAPTION", L"MINCAPTION"}, {L"ACTIVE", L"INACTIVE", L"DISABLED"}},
    {{L"HORZSCROLL", L"HORZTHUMB", L"VERTSCROLL", L"VERTTHUMB", L"SYSBUTTON", L"MINBUTTON", L"MAXBUTTON",
      L"RESTOREBUTTON", L"HELPBUTTON", L"CLOSEBUTTON"},
     {L"NORMAL", L"HOT", L"PUSHED", L"DISABLED"}},
    {{L"PUSHBUTTON"}, {L"NORMAL", L"HOT", L"PRESSED", L"DISABLED", L"DEFAULTED"}},
    {{L"RADIOBUTTON"},
     {L"UNCHECKEDNORMAL", L"UNCHECKEDHOT", L"UNCHECKEDPRESSED", L"UNCHECKEDDISABLED", L"CHECKEDNORMAL",
      L"CHECKEDHOT", L"CHECKEDPRESSED", L"CHECKEDDISABLED"}},
    {{L"CHECKBOX"},
     {L"UNCHECKEDNORMAL", L"UNCHECKEDHOT", L"UNCHECKEDPRESSED", L"UNCHECKEDDISABLED", L"CHECKEDNORMAL",
      L"CHECKEDHOT", L"CHECKEDPRESSED", L"CHECKEDDISABLED", L"MIXEDNORMAL", L"MIXEDHOT", L"MIXEDPRESSED",
      L"MIXEDDISABLED"}},
    {{L"GROUPBOX"}, {L"NORMAL", L"DISABLED"}},
    {{L"CHEVRON"}, {L"NORMAL", L"HOT", L"PRESSED"}},
    {{L"TOOLBAR", L"MENUBAND"}, {L"NORMAL", L"HOT", L"PRESSED", L"DISABLED", L"CHECKED", L"HOTCHECKED"}},
    {{L"MENU"}, {L"NORMAL", L"SELECTED", L"DEMOTED"}},
    {{L"BARBACKGROUND"}, {L"ACTIVE", L"INACTIVE"}},
    {{L"POPUPCHECK"}, {L"CHECKMARKNORMAL", L"CHECKMARKDISABLED", L"BULLETNORMAL", L"BULLETDISABLED"}},
    {{L"POPUPCHECKBACKGROUND"}, {L"DISABLED", L"NORMAL", L"BITMAP"}},
    {{L"POPUPITEM"}, {L"NORMAL", L"HOT", L"DISABLED", L"DISABLEDHOT"}},
    {{L"POPUPSUBMENU"}, {L"NORMAL", L"DISABLED"}},
    {{L"LISTITEM", L"TREEITEM"}, {L"NORMAL", L"HOT", L"SELECTED", L"DISABLED", L"SELECTEDNOTFOCUS"}},
    {{L"HEADERITEM", L"HEADERITEMLEFT", L"HEADERITEMRIGHT"}, {L"NORMAL", L"HOT", L"PRESSED"}},
    {{L"HEADERSORTARROW"}, {L"SORTEDUP", L"SORTEDDOWN"}},
    // The groups of the "both edges" tab items end in "S", unlike their parts.
    {{L"TABITEM", L"TABITEMLEFTEDGE", L"TABITEMRIGHTEDGE", L"TABITEMBOTHEDGES", L"TOPTABITEM",
      L"TOPTABITEMLEFTEDGE", L"TOPTABITEMRIGHTEDGE", L"TOPTABITEMBOTHEDGES"},
     {L"NORMAL", L"HOT", L"SELECTED", L"DISABLED", L"FOCUSED"}},
    {{L"TRACKBAR", L"TRACK", L"TRACKVERT", L"TICS", L"TICSVERT", L"CLOCK"}, {L"NORMAL"}},
    {{L"THUMB", L"THUMBBOTTOM", L"THUMBTOP", L"THUMBVERT", L"THUMBLEFT", L"THUMBRIGHT"},
     {L"NORMAL", L"HOT", L"PRESSED", L"FOCUSED", L"DISABLED"}},
    {{L"CLOSE", L"MOREPROGRAMSARROW", L"LOGOFFBUTTONS", L"HEADERCLOSE", L"IEBARMENU", L"NORMALGROUPCOLLAPSE",
      L"NORMALGROUPEXPAND", L"SPECIALGROUPCOLLAPSE", L"SPECIALGROUPEXPAND"},
     {L"NORMAL", L"HOT", L"PRESSED"}},
    {{L"HEADERPIN"}, {L"NORMAL", L"HOT", L"PRESSED", L"SELECTEDNORMAL", L"SELECTEDHOT", L"SELECTEDPRESSED"}},
    {{L"STANDARD", L"BALLOON"}, {L"NORMAL", L"LINK"}},
    {{L"GLYPH"}, {L"CLOSED", L"OPENED"}},
    {{L"UP", L"DOWN", L"UPHORZ", L"DOWNHORZ"}, {L"NORMAL", L"HOT", L"PRESSED", L"DISABLED"}},
    // The scroll-bar drawing also uses cells 17 to 20, unnamed, as the hover
    // states of up, down, left and right.
    {{L"ARROWBTN"},
     {L"UPNORMAL", L"UPHOT", L"UPPRESSED", L"UPDISABLED", L"DOWNNORMAL", L"DOWNHOT", L"DOWNPRESSED",
      L"DOWNDISABLED", L"LEFTNORMAL", L"LEFTHOT", L"LEFTPRESSED", L"LEFTDISABLED", L"RIGHTNORMAL", L"RIGHTHOT",
      L"RIGHTPRESSED", L"RIGHTDISABLED"}},
    {{L"SCROLLBAR"}, {L"NORMAL", L"HOT", L"PRESSED", L"DISABLED", L"ACTIVE"}},
    {{L"SIZEBOX"}, {L"RIGHTALIGN", L"LEFTALIGN"}},
    {{L"EDITTEXT"}, {L"NORMAL", L"HOT", L"SELECTED", L"DISABLED", L"FOCUSED", L"READONLY", L"ASSIST"}},
    {{L"COMBOBOX"}, {L"NORMAL", L"HOT", L"PRESSED", L"DISABLED"}},
};

// Two-step look-up shared by the part, state and enumeration tables: the owner selects a group,
// then the name is numbered inside that group. The result is 1-based, and 0 covers both an unknown
// owner and a name the owner does not have, so a caller cannot tell these two cases apart.
int FindInGroups(const std::vector<NameGroup>& groups, LPCWSTR lpszOwner, LPCWSTR lpszName)
{
    // Groups are tried in table order. Their order among themselves has no effect on the numbers
    // as long as no owner is repeated, so a new group can go anywhere in its table.
    for (const NameGroup& group : groups) {
        // The first group that lists the owner decides, and its answer is returned even when it is
        // 0; no later group is tried. For the owner PAGE and the name DOWN in kParts, the SPIN and
        // PAGE group matches and DOWN is second in it, so the result is 2.
        if (FindName(group.owners, lpszOwner))
            return FindName(group.names, lpszName);
    }
    // Reached when no group lists the owner. The class LISTBOX, for example, has a class code but
    // no entry in kParts, so each part name asked for under it gives 0.
    return 0;
}

// One property the INI may set. Unlike the grouped names, a property carries its number
// explicitly, because the codes come in separate ranges with gaps between them and could not be
// derived from a position.
struct PropertyName {
    // Property names form a name space of their own. MENU is class 11 and also colour property
    // 1605, and USERPICTURE is part 10 of STARTPANEL and also property 5001, so the caller has to
    // know which sort of name it holds before it picks a look-up.
    LPCWSTR lpszName;
    // Must not be 0, since GetPropertyCode returns 0 for an unknown name.
    int nCode;
    // One of the ktkSkinProperty... kinds. It tells the caller what sort of value belongs to the
    // property, so an entry filed under the wrong kind would be found by name and then have its
    // value read as the wrong type.
    int nKind;
};

// Entries are grouped by kind for the reader only. Name, code and kind stand together in each row,
// so rows can be moved or inserted without changing a result. A new property of the enumeration
// kind also needs a group in kEnumValues under the same name; without it GetEnumValue answers -1
// for each of its values.
const std::vector<PropertyName> kProperties = {
    {L"STRING", 201, ktkSkinPropertyString},
    {L"FILENAME", 206, ktkSkinPropertyString},
    {L"COLORSCHEMES", 401, ktkSkinPropertyString},
    {L"SIZES", 402, ktkSkinPropertyString},
    {L"DISPLAYNAME", 601, ktkSkinPropertyString},
    {L"TOOLTIP", 602, ktkSkinPropertyString},
    {L"COMPANY", 603, ktkSkinPropertyString},
    {L"AUTHOR", 604, ktkSkinPropertyString},
    {L"COPYRIGHT", 605, ktkSkinPropertyString},
    {L"URL", 606, ktkSkinPropertyString},
    {L"VERSION", 607, ktkSkinPropertyString},
    {L"DESCRIPTION", 608, ktkSkinPropertyString},
    {L"CSSNAME", 1401, ktkSkinPropertyString},
    {L"XMLNAME", 1402, ktkSkinPropertyString},
    {L"IMAGEFILE", 3001, ktkSkinPropertyString},
    {L"IMAGEFILE1", 3002, ktkSkinPropertyString},
    {L"IMAGEFILE2", 3003, ktkSkinPropertyString},
    {L"IMAGEFILE3", 3004, ktkSkinPropertyString},
    {L"IMAGEFILE4", 3005, ktkSkinPropertyString},
    {L"IMAGEFILE5", 3006, ktkSkinPropertyString},
    {L"STOCKIMAGEFILE", 3007, ktkSkinPropertyString},
    {L"GLYPHIMAGEFILE", 3008, ktkSkinPropertyString},
    {L"TEXT", 3201, ktkSkinPropertyString},

    {L"INT", 202, ktkSkinPropertyInt},
    {L"SIZE", 207, ktkSkinPropertyInt},
    {L"CHARSET", 403, ktkSkinPropertyInt},
    {L"SIZINGBORDERWIDTH", 1201, ktkSkinPropertyInt},
    {L"SCROLLBARWIDTH", 1202, ktkSkinPropertyInt},
    {L"SCROLLBARHEIGHT", 1203, ktkSkinPropertyInt},
    {L"CAPTIONBARWIDTH", 1204, ktkSkinPropertyInt},
    {L"CAPTIONBARHEIGHT", 1205, ktkSkinPropertyInt},
    {L"SMCAPTIONBARWIDTH", 1206, ktkSkinPropertyInt},
    {L"SMCAPTIONBARHEIGHT", 1207, ktkSkinPropertyInt},
    {L"MENUBARWIDTH", 1208, ktkSkinPropertyInt},
    {L"MENUBARHEIGHT", 1209, ktkSkinPropertyInt},
    {L"MINCOLORDEPTH", 1301, ktkSkinPropertyInt},
    {L"FROMHUE1", 1801, ktkSkinPropertyInt},
    {L"FROMHUE2", 1802, ktkSkinPropertyInt},
    {L"FROMHUE3", 1803, ktkSkinPropertyInt},
    {L"FROMHUE4", 1804, ktkSkinPropertyInt},
    {L"FROMHUE5", 1805, ktkSkinPropertyInt},
    {L"TOHUE1", 1806, ktkSkinPropertyInt},
    {L"TOHUE2", 1807, ktkSkinPropertyInt},
    {L"TOHUE3", 1808, ktkSkinPropertyInt},
    {L"TOHUE4", 1809, ktkSkinPropertyInt},
    {L"TOHUE5", 1810, ktkSkinPropertyInt},
    {L"IMAGECOUNT", 2401, ktkSkinPropertyInt},
    {L"ALPHALEVEL", 2402, ktkSkinPropertyInt},
    {L"BORDERSIZE", 2403, ktkSkinPropertyInt},
    {L"ROUNDCORNERWIDTH", 2404, ktkSkinPropertyInt},
    {L"ROUNDCORNERHEIGHT", 2405, ktkSkinPropertyInt},
    {L"GRADIENTRATIO1", 2406, ktkSkinPropertyInt},
    {L"GRADIENTRATIO2", 2407, ktkSkinPropertyInt},
    {L"GRADIENTRATIO3", 2408, ktkSkinPropertyInt},
    {L"GRADIENTRATIO4", 2409, ktkSkinPropertyInt},
    {L"GRADIENTRATIO5", 2410, ktkSkinPropertyInt},
    {L"PROGRESSCHUNKSIZE", 2411, ktkSkinPropertyInt},
    {L"PROGRESSSPACESIZE", 2412, ktkSkinPropertyInt},
    {L"SATURATION", 2413, ktkSkinPropertyInt},
    {L"TEXTBORDERSIZE", 2414, ktkSkinPropertyInt},
    {L"ALPHATHRESHOLD", 2415, ktkSkinPropertyInt},
    {L"WIDTH", 2416, ktkSkinPropertyInt},
    {L"HEIGHT", 2417, ktkSkinPropertyInt},
    {L"GLYPHINDEX", 2418, ktkSkinPropertyInt},
    {L"TRUESIZESTRETCHMARK", 2419, ktkSkinPropertyInt},
    {L"MINDPI1", 2420, ktkSkinPropertyInt},
    {L"MINDPI2", 2421, ktkSkinPropertyInt},
    {L"MINDPI3", 2422, ktkSkinPropertyInt},
    {L"MINDPI4", 2423, ktkSkinPropertyInt},
    {L"MINDPI5", 2424, ktkSkinPropertyInt},

    {L"BOOL", 203, ktkSkinPropertyBool},
    {L"FLATMENUS", 1001, ktkSkinPropertyBool},
    {L"TRANSPARENT", 2201, ktkSkinPropertyBool},
    {L"AUTOSIZE", 2202, ktkSkinPropertyBool},
    {L"BORDERONLY", 2203, ktkSkinPropertyBool},
    {L"COMPOSITED", 2204, ktkSkinPropertyBool},
    {L"BGFILL", 2205, ktkSkinPropertyBool},
    {L"GLYPHTRANSPARENT", 2206, ktkSkinPropertyBool},
    {L"GLYPHONLY", 2207, ktkSkinPropertyBool},
    {L"ALWAYSSHOWSIZINGBAR", 2208, ktkSkinPropertyBool},
    {L"MIRRORIMAGE", 2209, ktkSkinPropertyBool},
    {L"UNIFORMSIZING", 2210, ktkSkinPropertyBool},
    {L"INTEGRALSIZING", 2211, ktkSkinPropertyBool},
    {L"SOURCEGROW", 2212, ktkSkinPropertyBool},
    {L"SOURCESHRINK", 2213, ktkSkinPropertyBool},
    {L"USERPICTURE", 5001, ktkSkinPropertyBool},

    {L"COLOR", 204, ktkSkinPropertyColor},
    // The system colours, 1601 to 1631 in system-colour index order.
    {L"SCROLLBAR", 1601, ktkSkinPropertyColor},
    {L"BACKGROUND", 1602, ktkSkinPropertyColor},
    {L"ACTIVECAPTION", 1603, ktkSkinPropertyColor},
    {L"INACTIVECAPTION", 1604, ktkSkinPropertyColor},
    {L"MENU", 1605, ktkSkinPropertyColor},
    {L"WINDOW", 1606, ktkSkinPropertyColor},
    {L"WINDOWFRAME", 1607, ktkSkinPropertyColor},
    {L"MENUTEXT", 1608, ktkSkinPropertyColor},
    {L"WINDOWTEXT", 1609, ktkSkinPropertyColor},
    {L"CAPTIONTEXT", 1610, ktkSkinPropertyColor},
    {L"ACTIVEBORDER", 1611, ktkSkinPropertyColor},
    {L"INACTIVEBORDER", 1612, ktkSkinPropertyColor},
    {L"APPWORKSPACE", 1613, ktkSkinPropertyColor},
    {L"HIGHLIGHT", 1614, ktkSkinPropertyColor},
    {L"HIGHLIGHTTEXT", 1615, ktkSkinPropertyColor},
    {L"BTNFACE", 1616, ktkSkinPropertyColor},
    {L"BTNSHADOW", 1617, ktkSkinPropertyColor},
    {L"GRAYTEXT", 1618, ktkSkinPropertyColor},
    {L"BTNTEXT", 1619, ktkSkinPropertyColor},
    {L"INACTIVECAPTIONTEXT", 1620, ktkSkinPropertyColor},
    {L"BTNHIGHLIGHT", 1621, ktkSkinPropertyColor},
    {L"DKSHADOW3D", 1622, ktkSkinPropertyColor},
    {L"LIGHT3D", 1623, ktkSkinPropertyColor},
    {L"INFOTEXT", 1624, ktkSkinPropertyColor},
    {L"INFOBK", 1625, ktkSkinPropertyColor},
    {L"BUTTONALTERNATEFACE", 1626, ktkSkinPropertyColor},
    {L"HOTTRACKING", 1627, ktkSkinPropertyColor},
    {L"GRADIENTACTIVECAPTION", 1628, ktkSkinPropertyColor},
    {L"GRADIENTINACTIVECAPTION", 1629, ktkSkinPropertyColor},
    {L"MENUHILIGHT", 1630, ktkSkinPropertyColor},
    {L"MENUBAR", 1631, ktkSkinPropertyColor},
    {L"FROMCOLOR1", 2001, ktkSkinPropertyColor},
    {L"FROMCOLOR2", 2002, ktkSkinPropertyColor},
    {L"FROMCOLOR3", 2003, ktkSkinPropertyColor},
    {L"FROMCOLOR4", 2004, ktkSkinPropertyColor},
    {L"FROMCOLOR5", 2005, ktkSkinPropertyColor},
    {L"TOCOLOR1", 2006, ktkSkinPropertyColor},
    {L"TOCOLOR2", 2007, ktkSkinPropertyColor},
    {L"TOCOLOR3", 2008, ktkSkinPropertyColor},
    {L"TOCOLOR4", 2009, ktkSkinPropertyColor},
    {L"TOCOLOR5", 2010, ktkSkinPropertyColor},
    {L"BORDERCOLOR", 3801, ktkSkinPropertyColor},
    {L"FILLCOLOR", 3802, ktkSkinPropertyColor},
    {L"TEXTCOLOR", 3803, ktkSkinPropertyColor},
    {L"EDGELIGHTCOLOR", 3804, ktkSkinPropertyColor},
    {L"EDGEHIGHLIGHTCOLOR", 3805, ktkSkinPropertyColor},
    {L"EDGESHADOWCOLOR", 3806, ktkSkinPropertyColor},
    {L"EDGEDKSHADOWCOLOR", 3807, ktkSkinPropertyColor},
    {L"EDGEFILLCOLOR", 3808, ktkSkinPropertyColor},
    {L"TRANSPARENTCOLOR", 3809, ktkSkinPropertyColor},
    {L"GRADIENTCOLOR1", 3810, ktkSkinPropertyColor},
    {L"GRADIENTCOLOR2", 3811, ktkSkinPropertyColor},
    {L"GRADIENTCOLOR3", 3812, ktkSkinPropertyColor},
    {L"GRADIENTCOLOR4", 3813, ktkSkinPropertyColor},
    {L"GRADIENTCOLOR5", 3814, ktkSkinPropertyColor},
    {L"SHADOWCOLOR", 3815, ktkSkinPropertyColor},
    {L"GLOWCOLOR", 3816, ktkSkinPropertyColor},
    {L"TEXTBORDERCOLOR", 3817, ktkSkinPropertyColor},
    {L"TEXTSHADOWCOLOR", 3818, ktkSkinPropertyColor},
    {L"GLYPHTEXTCOLOR", 3819, ktkSkinPropertyColor},
    {L"GLYPHTRANSPARENTCOLOR", 3820, ktkSkinPropertyColor},
    {L"FILLCOLORHINT", 3821, ktkSkinPropertyColor},
    {L"BORDERCOLORHINT", 3822, ktkSkinPropertyColor},
    {L"ACCENTCOLORHINT", 3823, ktkSkinPropertyColor},
    {L"BLENDCOLOR", 5003, ktkSkinPropertyColor},

    {L"MARGINS", 205, ktkSkinPropertyRect},
    {L"RECT", 209, ktkSkinPropertyRect},
    {L"SIZINGMARGINS", 3601, ktkSkinPropertyRect},
    {L"CONTENTMARGINS", 3602, ktkSkinPropertyRect},
    {L"CAPTIONMARGINS", 3603, ktkSkinPropertyRect},
    {L"DEFAULTPANESIZE", 5002, ktkSkinPropertyRect},

    {L"FONT", 210, ktkSkinPropertyFont},
    {L"CAPTIONFONT", 801, ktkSkinPropertyFont},
    {L"SMALLCAPTIONFONT", 802, ktkSkinPropertyFont},
    {L"MENUFONT", 803, ktkSkinPropertyFont},
    {L"STATUSFONT", 804, ktkSkinPropertyFont},
    {L"MSGBOXFONT", 805, ktkSkinPropertyFont},
    {L"ICONTITLEFONT", 806, ktkSkinPropertyFont},
    {L"GLYPHFONT", 2601, ktkSkinPropertyFont},

    {L"INTLIST", 211, ktkSkinPropertyIntList},

    {L"BGTYPE", 4001, ktkSkinPropertyEnum},
    {L"BORDERTYPE", 4002, ktkSkinPropertyEnum},
    {L"FILLTYPE", 4003, ktkSkinPropertyEnum},
    {L"SIZINGTYPE", 4004, ktkSkinPropertyEnum},
    {L"HALIGN", 4005, ktkSkinPropertyEnum},
    {L"CONTENTALIGNMENT", 4006, ktkSkinPropertyEnum},
    {L"VALIGN", 4007, ktkSkinPropertyEnum},
    {L"OFFSETTYPE", 4008, ktkSkinPropertyEnum},
    {L"ICONEFFECT", 4009, ktkSkinPropertyEnum},
    {L"TEXTSHADOWTYPE", 4010, ktkSkinPropertyEnum},
    {L"IMAGELAYOUT", 4011, ktkSkinPropertyEnum},
    {L"GLYPHTYPE", 4012, ktkSkinPropertyEnum},
    {L"IMAGESELECTTYPE", 4013, ktkSkinPropertyEnum},
    {L"GLYPHFONTSIZINGTYPE", 4014, ktkSkinPropertyEnum},
    {L"TRUESIZESCALINGTYPE", 4015, ktkSkinPropertyEnum},

    {L"POSITION", 208, ktkSkinPropertyPosition},
    {L"OFFSET", 3401, ktkSkinPropertyPosition},
    {L"TEXTSHADOWOFFSET", 3402, ktkSkinPropertyPosition},
    {L"MINSIZE", 3403, ktkSkinPropertyPosition},
    {L"MINSIZE1", 3404, ktkSkinPropertyPosition},
    {L"MINSIZE2", 3405, ktkSkinPropertyPosition},
    {L"MINSIZE3", 3406, ktkSkinPropertyPosition},
    {L"MINSIZE4", 3407, ktkSkinPropertyPosition},
    {L"MINSIZE5", 3408, ktkSkinPropertyPosition},
    {L"NORMALSIZE", 3409, ktkSkinPropertyPosition},
};

// Enumeration values (0, 1, 2 ...) by property.
const std::vector<NameGroup> kEnumValues = {
    {{L"BGTYPE"}, {L"IMAGEFILE", L"BORDERFILL", L"NONE"}},
    {{L"IMAGELAYOUT"}, {L"VERTICAL", L"HORIZONTAL"}},
    {{L"BORDERTYPE"}, {L"RECT", L"ROUNDRECT", L"ELLIPSE"}},
    {{L"FILLTYPE"}, {L"SOLID", L"VERTGRADIENT", L"HORZGRADIENT", L"RADIALGRADIENT", L"TILEIMAGE"}},
    {{L"SIZINGTYPE"}, {L"TRUESIZE", L"STRETCH", L"TILE"}},
    {{L"HALIGN", L"CONTENTALIGNMENT"}, {L"LEFT", L"CENTER", L"RIGHT"}},
    {{L"VALIGN"}, {L"TOP", L"CENTER", L"BOTTOM"}},
    {{L"OFFSETTYPE"},
     {L"TOPLEFT", L"TOPRIGHT", L"TOPMIDDLE", L"BOTTOMLEFT", L"BOTTOMRIGHT", L"BOTTOMMIDDLE", L"MIDDLELEFT",
      L"MIDDLERIGHT", L"LEFTOFCAPTION", L"RIGHTOFCAPTION", L"LEFTOFLASTBUTTON", L"RIGHTOFLASTBUTTON",
      L"ABOVELASTBUTTON", L"BELOWLASTBUTTON"}},
    {{L"ICONEFFECT"}, {L"NONE", L"GLOW", L"SHADOW", L"PULSE", L"ALPHA"}},
    {{L"TEXTSHADOWTYPE"}, {L"NONE", L"SINGLE", L"CONTINUOUS"}},
    {{L"GLYPHTYPE"}, {L"NONE", L"IMAGEGLYPH", L"FONTGLYPH"}},
    {{L"IMAGESELECTTYPE", L"TRUESIZESCALINGTYPE", L"GLYPHFONTSIZINGTYPE"}, {L"NONE", L"SIZE", L"DPI"}},
};

} // namespace

// Gives the 1-based class code, or 0 for a name that is not in the list. The name has to be the
// bare class name: nothing here splits off a part, a state or any prefix, so a section heading has
// to be taken apart before its pieces are looked up.
int CKTKSkinManagerSchema::GetClassCode(LPCTSTR lpszClassName)
{
    // The list is a namespace-scope vector filled during static initialisation, like the other
    // tables here. A look-up made from the static initialisation of another source file could
    // therefore run before the names exist.
    return FindName(kClasses, lpszClassName);
}

// Numbers a part within its class, so the class has to be given along with the part. GRIPPER is 1
// under REBAR but 3 under STATUS, and CHEVRON is 4 under REBAR but 5 under MENU. The result is 0
// if the class has no parts in the table or the part is not among them.
int CKTKSkinManagerSchema::GetPartCode(LPCTSTR lpszClassName, LPCTSTR lpszPartName)
{
    // The class is matched by name and not by its code, so GetClassCode need not be called first.
    // The two tables are not checked against each other: a class added to kClasses has no parts
    // until a group is added to kParts as well.
    return FindInGroups(kParts, lpszClassName, lpszPartName);
}

// Numbers a state within its state group. The same word has different numbers in different groups:
// DISABLED is 4 for PUSHBUTTON, 2 for GROUPBOX, 5 for THUMB and 1 for POPUPCHECKBACKGROUND. A
// state number therefore means nothing without the group it came from.
int CKTKSkinManagerSchema::GetStateCode(LPCTSTR lpszStateGroup, LPCTSTR lpszStateName)
{
    // The group is found by one name alone, with no class beside it, so parts of the same name in
    // different classes share their states: CHEVRON of REBAR and CHEVRON of MENU both use NORMAL,
    // HOT and PRESSED. Within ARROWBTN the numbers run on through the directions, four to each, so
    // LEFTPRESSED is 8 + 3 = 11.
    return FindInGroups(kStates, lpszStateGroup, lpszStateName);
}

// Looks a property up by name and hands back its code, with the kind as an optional second result.
// A caller that goes on to read the value needs the kind as well, since the code alone does not
// say whether text, a number, a colour or a margin follows.
int CKTKSkinManagerSchema::GetPropertyCode(LPCTSTR lpszPropertyName, int* pnKind)
{
    // A plain scan over the whole table, so an unknown name costs a comparison with each entry.
    // The first match ends it; a second entry with the same name would never be used.
    for (const PropertyName& property : kProperties) {
        // The complete name has to match, digits included: IMAGEFILE gives 3001 and IMAGEFILE1
        // gives 3002. They are separate entries, and neither stands in for the other when it is
        // absent.
        if (SameName(property.lpszName, lpszPropertyName)) {
            // Null is accepted from callers that want only the code. The kind is written on a
            // match and at no other time, so after a failed look-up the caller's variable still
            // holds what it held before.
            if (pnKind)
                *pnKind = property.nKind;
            // For the name "SizingMargins" this returns 3601, with the rectangle kind already
            // stored.
            return property.nCode;
        }
    }
    // Test this result before using the kind, because nothing was stored on the way here.
    return 0;
}

// Turns the word written for an enumeration property into its value. The property name selects the
// list, since the words repeat: NONE is 2 for BGTYPE but 0 for ICONEFFECT, and SIZE is 1 for
// IMAGESELECTTYPE. Here 0 is a real value, so a failure has to be tested for as -1, unlike the
// other look-ups of this class.
int CKTKSkinManagerSchema::GetEnumValue(LPCTSTR lpszPropertyName, LPCTSTR lpszValueName)
{
    // The shared search counts from 1 and the enumeration values count from 0, hence the
    // subtraction. BORDERFILL is second in the BGTYPE list and gives 2 - 1 = 1; an unknown
    // property or word gives 0 - 1 = -1.
    return FindInGroups(kEnumValues, lpszPropertyName, lpszValueName) - 1;
}
