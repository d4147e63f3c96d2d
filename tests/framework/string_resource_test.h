#pragma once

// Resource ids shared by string_resource_test.rc and its tests. Each group
// sits in a string block of its own (16 ids per block).
#define IDS_RES_GREETING 40100       // English and Chinese
#define IDS_RES_RESOLUTION 40101     // English and Chinese, a format
#define IDS_RES_ENGLISH_ONLY 40102   // English only, in a block Chinese has too
#define IDS_RES_CHINESE_ONLY 40200   // its block exists in Chinese only
#define IDS_RES_MISSING 40300        // in no block at all
#define IDS_RES_TRUNCATED_BLOCK 2600 // hand-made block whose first count overruns it
#define IDS_RES_TRUNCATED_FIRST 41584
#define IDS_RES_TRUNCATED_LAST 41599
#define IDR_RES_LANGUAGE_DATA 40500  // raw data, English and Chinese
