#pragma once
// One point line of a multi-point grid file: "%14.9f\t%14.9f" and CR LF,
// byte for byte as printf writes it, without printf for the coordinates of
// any picture. The automatic file is written under lock A at every drag step
// of a grid of up to 65 x 65 points: two printf calls a point took most of
// the step.

#include <string>

#include "geometry/DoublePoint.h"

void AppendMultiPointLine(std::string& text, const DoublePoint& point);
