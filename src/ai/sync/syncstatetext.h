#pragma once

// What the sync pages show of the server's records, without widgets: the
// state cell of a device's sync state, the group cell, the reason of a
// failed person, running row numbers and the page clamps of the lists.

#include <QtCore/QString>

#include <string>
#include <utility>
#include <vector>

namespace syncstate {

struct StateText
{
    QString text;
    // The state is a failure whose persons the failed-sync log lists.
    bool failed = false;
};

// The cell of a sync state: its icon and text as rich text (the detail,
// server text, escaped), or the plain text; empty for state 2 and any code
// the list does not know.
StateText syncStateText(int state, const QString &detail, bool rich);
// The state's icon; empty where the cell is.
QString stateIcon(int state);

// The group cell of a device: the translated white list for a face panel,
// else the names joined by ",", "TK_DefaultLib" translated when asked.
QString groupText(bool facePanel, const std::vector<std::string> &names, bool translateDefault);

// The translated reason of a failed person: 1 offline, 2 unclear picture,
// 3 no picture, 4 too many persons, 999 unknown; empty for any other code.
QString failReasonText(int reason);
// Whether a person failed for its picture (reasons 2 and 3), which the
// operator can correct.
bool isPictureReason(int reason);

// The number of the row at index (from 0) of page (from 1) of size rows.
inline int rowNumber(int page, int size, int index)
{
    return (page - 1) * size + index + 1;
}

// The page and size a state list or failed log asks for: page at least 1,
// size at least minSize.
inline std::pair<int, int> clampAtLeast(int page, int size, int minSize)
{
    return {page < 1 ? 1 : page, size < minSize ? minSize : size};
}

// The page and size of a face-panel person query: 50 persons a page at
// most; a page below 1 is page 1 with 50 persons.
std::pair<int, int> clampPanelPage(int page, int size);

} // namespace syncstate
