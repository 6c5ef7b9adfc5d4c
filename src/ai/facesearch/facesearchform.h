#pragma once

// What the face search page's two conditions widgets set up alike: the
// time range's edits and the sample picture.

class Piclab;
class QDateTimeEdit;
class QObject;

// The operator's date-time format, a calendar pop-up with the week-end in
// grey, at most a day ahead; a day back to now.
void setUpFaceSearchTimeEdits(QDateTimeEdit *start, QDateTimeEdit *end);
// The sample card (kind 7), 200 to 260 high; presses reach filter (an empty
// card's press opens the file dialog).
void setUpFaceSearchSample(Piclab *sample, QObject *filter);
