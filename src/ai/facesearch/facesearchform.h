#pragma once

// What the face search pages set up alike: the time range's edits, the
// sample picture, and the results column's tool row and card area.

class Piclab;
class QFrame;
class PromptWidget;
class QDateTimeEdit;
class QObject;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ZNFlowView;
class ZNPageToolView;

// The sample card (kind 7), 200 to 260 high; presses reach filter (an empty
// card's press opens the file dialog).
void setUpFaceSearchSample(Piclab *sample, QObject *filter);

// The results column of a face search page: the ordering, selection and
// track buttons over the cards (page 0 of the stack) or the prompt (page 1),
// and the page bar.
struct FaceSearchResultColumn
{
    QPushButton *sequence = nullptr;
    QPushButton *similarity = nullptr;
    QPushButton *select = nullptr;
    QPushButton *track = nullptr;
    QStackedWidget *stacked = nullptr;
    QScrollArea *scroll = nullptr;
    ZNFlowView *flow = nullptr;
    PromptWidget *prompt = nullptr;
    ZNPageToolView *pageTool = nullptr;
};

// Fills column with the tool row (extra, when given, after the track button,
// and a line under the row when underline) and the card area.
FaceSearchResultColumn addFaceSearchResultColumn(QWidget *owner, QVBoxLayout *column,
                                                 QPushButton *extra = nullptr,
                                                 bool underline = false);

// A sunken line named name: a vertical one 1 to 2 wide (vertical), else a
// horizontal one 1 high.
QFrame *faceSearchLine(QWidget *parent, const char *name, bool vertical);
