#pragma once

// Resources of gdi_test.rc. Ids 4200-4249 are the GDI tests' own.
// Two 16 x 16 tiles side by side: a red and a green square, each inside a
// white border two pixels wide.
#define IDB_GDI_TILES 4201
#define IDB_GDI_MISSING 4249 // no resource has it
