#pragma once
// The form library's pointer shapes that the program uses, with their values.
#include <Qt>

enum TCursor { crDefault = 0, crHandPoint = -21 };

inline Qt::CursorShape ToCursorShape(TCursor cursor) {
  return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}
