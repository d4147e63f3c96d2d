#pragma once
// What the board and wall readers ask of the pages while they read. The
// values themselves are in the device state; these calls only tell a page to
// take them (the correction window hands the readers its implementation).

class IBoardReadPages {
public:
    // The wall layout page takes each wall's size and layout from the device
    // state and clears its window selections.
    virtual void LoadWallLayout() = 0;
    // The wall layout page takes each wall's cell outputs and total size.
    virtual void LoadOutputTable() = 0;
    // Wall A has no screen cells: the wall button of the correction window
    // and the wall control of the input timing page are hidden.
    virtual void HideWallControls() = 0;

protected:
    ~IBoardReadPages() = default;
};
