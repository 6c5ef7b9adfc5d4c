#pragma once

// The analysis tab's rule and what is drawn over its picture, both ways,
// without widgets: the shapes a rule type draws from the first rule read,
// the merge of the form's rule and the drawing into the first rule for the
// write, and the arming schedule between the rule's "HH:MM" segments and
// the schedule window's times. Shapes are in the cameras' analysis picture.

#include "devconfig/analysis/intelligentanalysisrecords.h"

#include "clientlib/video/videooverlaytypes.h"

#include <vector>

namespace analysisdrawing {

// A device keeps at most this many ranges of one day's arming schedule.
constexpr int kMaxRangesADay = 8;

// What a rule type draws: areas (intrusion, wandering, lingering, objects
// left or removed), lines (cordon, people counting) or line pairs (double
// cordon); signal abnormality draws nothing.
struct Shapes
{
    DrawType kind = DrawType_None;
    std::vector<QPolygonF> areas;
    std::vector<TripWireRegion> lines;
    std::vector<MultiTripWireRegion> pairs;
};

DrawType drawKindOf(int type);

// The shapes of rule for its type (kind set; a counting line never set,
// all zero, is left out).
Shapes shapesOf(int type, const IntelligentAnalysisParam &rule);

// Merges the form's rule and the drawing into the first rule of set (the
// form's rule is the rule when none was read): the schedule, the form's
// fields, the shapes drawn (none drawn turns the alarm off), what the form
// does not show kept as read. Returns the text key of the refusal, set left
// unchanged, or nullptr.
const char *mergeFirstRule(int type, IntelligentAnalysisParamSet &set, const IntelligentAnalysisParam &form,
                           const Shapes &drawn);

// The arming schedule of rule, as the schedule window holds it.
ScheduleTimeParam scheduleOf(const IntelligentAnalysisParam &rule);
// The schedule appended to rule's segments; false, nothing appended, when a
// day has more than kMaxRangesADay ranges.
bool appendSchedule(const ScheduleTimeParam &schedule, IntelligentAnalysisParam &rule);

} // namespace analysisdrawing
