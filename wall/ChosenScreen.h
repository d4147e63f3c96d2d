#pragma once
// The screen chosen in the correction window, as the scene dialogs read it
// afresh at each use: screen 1 is wall A, screen 2 wall B.

// 1 or 2; 1 while no correction window runs.
int ChosenScreen();
// 'A' for screen 1, 'B' for screen 2.
char WallLetter(int screen);
