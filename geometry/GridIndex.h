#pragma once
// A point of a grid, addressed by its column and row.

struct GridIndex {
    int column = 0;
    int row = 0;
    bool operator==(const GridIndex&) const = default;
};
