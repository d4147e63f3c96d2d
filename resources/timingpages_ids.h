#pragma once
// Resource ids of the wall background resolution page (timingpages.rc) and
// the strings of the timing pages and the graphics-driver custom timing.


#define IDC_WALL_SET_RESOLUTION 1668
#define IDC_WALL_OUTPUT_REMAP 1671
#define IDC_WALL_INPUT_TIMING 1739
#define IDC_WALL_MODE 1766
#define IDC_WALL_TIMING 1767
#define IDC_WALL_CUSTOM_RESOLUTION 1778

#define IDS_WALL_BAD_CUSTOM_FIELDS 395
#define IDS_WALL_BAD_SPLICE_MODE 396
#define IDS_RESOLUTION_WRITTEN 397
#define IDS_REGISTRY_WRITE_FAILED 413
