#pragma once
// How Form1's chart writes the values on its axis: as the columns write
// numbers, with the program's number text and the decimal symbol in force.
#include <QString>

QString ChartValueText(double value);
