#pragma once
// The looks of the command bars by theme id. The initialiser of this unit
// hands the creator to the command bars' factory; a program that uses the
// looks refers to KTKThemeFactoryRegistration so that the unit is linked.

class CKTKPaintManager;

// The look of a theme id with one reference; an id without a look of its
// own gets the classic look.
CKTKPaintManager* KTKCreateTheme(int nTheme);

extern const int KTKThemeFactoryRegistration;

// The ribbon look (theme 6) lives with the ribbon, a layer above the looks;
// its unit hands in its creator at start-up. Without it, id 6 gets the
// classic look.
using PFNKTKCREATERIBBONTHEME = CKTKPaintManager* (*)();
void KTKSetRibbonThemeCreator(PFNKTKCREATERIBBONTHEME pfnCreate);
