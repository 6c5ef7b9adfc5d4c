/*
 * Converts between analysis rule records and the shapes drawn for them. On reading, shapesOf picks
 * the kind through drawKindOf and fills the one list that belongs to it. On writing,
 * mergeFirstRule hands a copy of the rules to mergeCounting or mergeAreas, which take the first
 * record as a template and append one record per shape, so several shapes become several records
 * with the same settings. The merge takes its schedule from the form's rule, so appendSchedule has
 * to run on that rule beforehand. Nothing is kept between calls, and a refusal travels back as a
 * text key.
 */
#include "devconfig/analysis/analysisdrawing.h"

#include <QtCore/QHash>

namespace analysisdrawing {

namespace {

TripWireRegion lineOf(const std::array<int, 4> &l, int deviceDirection, bool flag)
{
    TripWireRegion r;
    r.start = QPointF(l[0], l[1]);
    r.end = QPointF(l[2], l[3]);
    r.direct = analysisrecords::drawingDirection(deviceDirection);
    r.flag = flag;
    return r;
}

// Cuts the fraction off both ends: a start at (10.9, 20.2) is written as 10, 20.
std::array<int, 4> intLineOf(const TripWireRegion &r)
{
    // Truncated towards zero, as the device takes whole pixels.
    return {int(r.start.x()), int(r.start.y()), int(r.end.x()), int(r.end.y())};
}

// People counting: the form's rule with the counting lines drawn, what the
// form does not show as read.
const char *mergeCounting(IntelligentAnalysisParam &stored, const IntelligentAnalysisParam &form,
                          const std::vector<TripWireRegion> &lines)
{
    if (form.humanCountList.isEmpty())
        return "TK_RegionListNull";
    HumanCountRule t = form.humanCountList.first();
    // An enabled alarm needs a line to count on. With the alarm off, an empty drawing passes and
    // is handled further down.
    if (form.alarm.enable && lines.empty())
        return "TK_UndefineAlarmLine";
    if (!stored.humanCountList.isEmpty()) {
        // These five fields come from the first rule read, the others from the form. They have to
        // be picked up before the list is cleared below, because read refers into it.
        const HumanCountRule &read = stored.humanCountList.first();
        t.text1 = read.text1;
        t.text2 = read.text2;
        t.extraValue = read.extraValue;
        t.points = read.points;
        t.extraCoords = read.extraCoords;
    }
    stored.humanCountList.clear();
    if (lines.empty()) {
        stored.alarm.enable = false;
        // One rule with a zero line stays behind to hold the settings; shapesOf skips such a line,
        // so the next load draws nothing for it.
        t.line = {0, 0, 0, 0};
        stored.humanCountList.append(t);
        return nullptr;
    }
    stored.alarm.enable = form.alarm.enable;
    for (const TripWireRegion &l : lines) {
        // t is reused for each line and just these three fields change: three lines drawn give
        // three rules that differ in flag, direction and position.
        t.lineFlag = l.flag;
        t.direction = analysisrecords::deviceDirection(l.direct);
        t.line = {float(l.start.x()), float(l.start.y()), float(l.end.x()), float(l.end.y())};
        stored.humanCountList.append(t);
    }
    return nullptr;
}

// The types of areas and lines: the first area read with the form's fields,
// once for each shape drawn.
const char *mergeAreas(int type, IntelligentAnalysisParam &stored, const IntelligentAnalysisParam &form,
                       const Shapes &drawn)
{
    // Both lists are needed: the stored area supplies what the form does not show, the form's area
    // the rest.
    if (stored.areaList.isEmpty() || form.areaList.isEmpty())
        return "TK_RegionListNull";
    stored.uploadInfo = form.uploadInfo;
    // A copy, since areaList is cleared before the shapes are appended. f may stay a reference
    // because it points into form, which is not changed here.
    IntelligentAnalysisArea r = stored.areaList.first();
    const IntelligentAnalysisArea &f = form.areaList.first();
    r.limitType = f.limitType;
    r.limitPeoples = f.limitPeoples;
    r.pathJudgment = f.pathJudgment;
    r.targetType = f.targetType;
    r.time = f.time;
    r.crossingTime = f.crossingTime;
    r.minPeoples = f.minPeoples;
    r.maxPeoples = f.maxPeoples;
    r.limitSize = f.limitSize;
    r.minSize = f.minSize;
    r.maxSize = f.maxSize;
    const bool lines = type == AnalysisCordon || type == AnalysisDualCordon;
    // Looks just at the list that belongs to the type: a dual cordon with single lines but no
    // pairs counts as nothing drawn.
    const bool none = type == AnalysisCordon ? drawn.lines.empty()
                      : type == AnalysisDualCordon ? drawn.pairs.empty()
                                                   : drawn.areas.empty();
    if (form.alarm.enable && none)
        return lines ? "TK_UndefineAlarmLine" : "TK_UndefineAlarmRegion";
    stored.areaList.clear();
    if (none) {
        stored.alarm.enable = false;
        if (lines)
            r.line = {0, 0, 0, 0};
        else
            r.points.clear();
        // One area without a shape is kept as the template for later; with an empty areaList the
        // next merge would be refused at the top.
        stored.areaList.append(r);
        return nullptr;
    }
    stored.alarm.enable = form.alarm.enable;
    if (type == AnalysisCordon) {
        for (const TripWireRegion &l : drawn.lines) {
            r.lineFlag = l.flag;
            r.direction = analysisrecords::deviceDirection(l.direct);
            r.line = intLineOf(l);
            stored.areaList.append(r);
        }
    } else if (type == AnalysisDualCordon) {
        for (const MultiTripWireRegion &p : drawn.pairs) {
            // A pair has a direction for each of its lines but no flag of its own, so lineFlag
            // keeps the value read.
            r.direction = analysisrecords::deviceDirection(p.first.direct);
            r.line = intLineOf(p.first);
            r.direction2 = analysisrecords::deviceDirection(p.second.direct);
            r.line2 = intLineOf(p.second);
            stored.areaList.append(r);
        }
    } else {
        for (const QPolygonF &polygon : drawn.areas) {
            // r still holds the points of the template or of the polygon before; without the
            // clear, each area would also contain the earlier corners.
            r.points.clear();
            for (const QPointF &p : polygon)
                r.points.append(AreaPoint{float(p.x()), float(p.y())});
            stored.areaList.append(r);
        }
    }
    return nullptr;
}

} // namespace

DrawType drawKindOf(int type)
{
    switch (type) {
    case AnalysisIntrusion:
    case AnalysisWandering:
    case AnalysisLingering:
    case AnalysisLeftObject:
    case AnalysisRemovedObject: return DrawType_Polygon;
    case AnalysisCordon: return DrawType_TripWire;
    case AnalysisDualCordon: return DrawType_DoubleWire;
    case AnalysisSignalAbnormal: return DrawType_None;
    // People counting ends up here, and so does a type not listed above.
    default: return DrawType_CountLine;
    }
}

Shapes shapesOf(int type, const IntelligentAnalysisParam &rule)
{
    Shapes shapes;
    shapes.kind = drawKindOf(type);
    switch (shapes.kind) {
    case DrawType_Polygon:
        for (const IntelligentAnalysisArea &area : rule.areaList) {
            // An area without corners, such as the one mergeAreas leaves when nothing was drawn,
            // gives no polygon.
            if (area.points.isEmpty())
                continue;
            QPolygonF polygon;
            for (const AreaPoint &p : area.points)
                polygon << QPointF(double(p.x), double(p.y));
            shapes.areas.push_back(polygon);
        }
        break;
    case DrawType_TripWire:
        for (const IntelligentAnalysisArea &area : rule.areaList)
            shapes.lines.push_back(lineOf(area.line, area.direction, area.lineFlag));
        break;
    case DrawType_DoubleWire:
        for (const IntelligentAnalysisArea &area : rule.areaList)
            shapes.pairs.push_back({lineOf(area.line, area.direction, false), lineOf(area.line2, area.direction2, false)});
        break;
    case DrawType_CountLine:
        for (const HumanCountRule &r : rule.humanCountList) {
            // Exact comparison with four zeros, the mark mergeCounting writes for a rule without a
            // line.
            if (r.line == std::array<float, 4>{})
                continue;
            TripWireRegion l;
            l.start = QPointF(double(r.line[0]), double(r.line[1]));
            l.end = QPointF(double(r.line[2]), double(r.line[3]));
            l.direct = analysisrecords::drawingDirection(r.direction);
            l.flag = r.lineFlag;
            shapes.lines.push_back(l);
        }
        break;
    default: break;
    }
    return shapes;
}

const char *mergeFirstRule(int type, IntelligentAnalysisParamSet &set, const IntelligentAnalysisParam &form,
                           const Shapes &drawn)
{
    // Merged on a copy: a refused merge leaves the rules as read.
    IntelligentAnalysisParamSet merged = set;
    // With nothing read, the form's rule serves as the stored one too, so the helpers find a
    // template in it.
    if (merged.params.isEmpty())
        merged.params.append(form);
    IntelligentAnalysisParam &stored = merged.params.first();
    stored.alarm.scheduleList = form.alarm.scheduleList;
    const char *refused = nullptr;
    // Signal abnormality has no shapes and takes over just the alarm switch and the schedule; it
    // cannot be refused.
    if (type == AnalysisPeopleCounting)
        refused = mergeCounting(stored, form, drawn.lines);
    else if (type == AnalysisSignalAbnormal)
        stored.alarm.enable = form.alarm.enable;
    else
        refused = mergeAreas(type, stored, form, drawn);
    if (!refused)
        set = std::move(merged);
    return refused;
}

ScheduleTimeParam scheduleOf(const IntelligentAnalysisParam &rule)
{
    QVector<ScheduleTime> list;
    // The conversion result is raised to at least 0 before the cast, because a negative int such
    // as -1 would become 4294967295 as quint32.
    for (const ScheduleSegmentText &s : rule.alarm.scheduleList)
        list.append(ScheduleTime(s.weekDay, quint32(qMax(0, ScheduleTime::timeFormatConvert(QString::fromStdString(s.startTime)))),
                                 quint32(qMax(0, ScheduleTime::timeFormatConvert(QString::fromStdString(s.endTime))))));
    ScheduleTimeParam param;
    param.setScheduleTimeList(list);
    return param;
}

bool appendSchedule(const ScheduleTimeParam &schedule, IntelligentAnalysisParam &rule)
{
    QHash<int, int> perDay;
    for (const ScheduleTime &t : schedule.getScheduleTimeList()) {
        // Counted in a pass of its own, so that a ninth range on one day returns before rule has
        // been touched.
        if (++perDay[t.getWeekDay()] > kMaxRangesADay)
            return false;
    }
    for (const ScheduleTime &t : schedule.getScheduleTimeList()) {
        ScheduleSegmentText s;
        s.weekDay = t.getWeekDay();
        s.startTime = ScheduleTime::timeFormatConvert(int(t.getStartTime())).toStdString();
        s.endTime = ScheduleTime::timeFormatConvert(int(t.getEndTime())).toStdString();
        // Adds behind the segments rule already has; the list is not cleared here.
        rule.alarm.scheduleList.append(s);
    }
    return true;
}

} // namespace analysisdrawing
