#pragma once
// What the device initialisation decides from the device state alone.

struct DeviceState;

// The first output channel (0-based) that is present and whose reads all
// succeeded; -1 when there is none. Its resolution becomes the grid size.
int FindFirstReadChannel(const DeviceState& state);
