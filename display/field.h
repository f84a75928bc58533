// The football field: 19 rows of 79 characters under the title row, and the ball marker,
// a 13-row vertical line in bright blue at the column of the ball spot.
#pragma once

class Canvas;

// The marker column of a ball spot: 64 - spot/2 from the right-hand goal line for
// spot >= 0, 14 - spot/2 from the left-hand one for spot < 0 (quotient truncated).
int MarkerColumn(int spot);

// Puts the field's rows 1 to 19 in white on green and the marker over them.
void PutField(Canvas& canvas, int spot);

// Draws the field on rows 1 to 19 of an 80-column screen.
// Postcondition: the cursor at column 0 of row 20, attribute 0x29 (the marker's) in effect.
void DrawField(int spot);
