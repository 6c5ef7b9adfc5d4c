/*
 * Shows a camera's temperature measurement areas as an editable table and joins them with the
 * shapes drawn on the video. setAreaInfo takes the device's answer into m_areas and the table;
 * getAreaInfo goes the other way, checking the rows and filling the set to be written. The table
 * has no column for points, so m_areas keeps them, and row i of the table must stay area i of
 * m_areas. The video window shows and collects only the shape of the current row, and the row and
 * shape slots clear it and set its draw type.
 */
#include "thermal/configtab/thermalareaconfigurewiget.h"

#include "thermal/configtab/thermalvideowin.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "message/thermalmessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

ThermalVideoWin::ThermalVideoWin(QWidget *parent) : ConfigVideoWin(parent)
{
    setObjectName(QStringLiteral("ThermalVideoWin"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
}

ThermalVideoWin::~ThermalVideoWin() = default;

namespace {

// Gives null for an unknown mode, and showModeName then leaves the label's text as it was.
const char *modeKey(int mode)
{
    switch (mode) {
    case 0:
        return "TK_General";
    case 1:
        return "TK_Preset";
    case 2:
        return "TK_FaceTemp";
    default:
        return nullptr;
    }
}

ZNTableThrmalData textCell(const QString &text, bool editable)
{
    ZNTableThrmalData cell;
    cell.kind = ZNTableThrmalData::Text;
    cell.text = text;
    cell.editable = editable;
    return cell;
}

// The cell text is also what getAreaInfo reads back, so a value is written with the precision
// shown: 0.956 comes back as 0.96. QString::number always uses a decimal point, which toFloat in
// numberOf expects whatever the system's locale.
QString twoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

// A number typed in a cell; false for anything else (an empty cell too).
bool numberOf(const ZNTableThrmalData &cell, float &out)
{
    bool ok = false;
    out = cell.text.trimmed().toFloat(&ok);
    // toFloat also accepts texts such as inf and nan, so the finite test is needed to keep them
    // out of the comparisons in getAreaInfo, where nan would pass each limit.
    return ok && std::isfinite(out);
}

} // namespace

ThermalAreaConfigureWiget::ThermalAreaConfigureWiget(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ThermalAreaConfigureWiget"));
    resize(354, 362);
    auto *outer = new QVBoxLayout(this);
    auto *upper = new QVBoxLayout;
    auto *modeRow = new QHBoxLayout;
    m_measureText = new QLabel(this);
    m_measureText->setObjectName(QStringLiteral("MeasureText"));
    m_modeText = new QLabel(this);
    m_modeText->setObjectName(QStringLiteral("MeasureModeText"));
    modeRow->addWidget(m_measureText);
    modeRow->addWidget(m_modeText);
    modeRow->addStretch();
    upper->addLayout(modeRow, 1);
    m_table = new ZNThermalTableView(this);
    m_table->setObjectName(QStringLiteral("widget"));
    upper->addWidget(m_table, 10);
    outer->addLayout(upper, 20);
    m_explainText = new QLabel(this);
    m_explainText->setObjectName(QStringLiteral("ExplainText"));
    m_explainText->setMinimumSize(80, 28);
    m_explainText->setWordWrap(true);
    outer->addWidget(m_explainText, 1);
    initForm();
}

ThermalAreaConfigureWiget::~ThermalAreaConfigureWiget() = default;

// The connections are unique, so running this again does not double them. The last one closes a
// loop: a changed alarm type comes from the table to slot_SelectShapeIndex, whose signal goes back
// to the table to lock or open cells.
void ThermalAreaConfigureWiget::initForm()
{
    retranslateUi();
    connect(m_table, &ZNThermalTableView::sendSelectionChanged, this, &ThermalAreaConfigureWiget::slot_SelectRowIndex,
            Qt::UniqueConnection);
    connect(m_table, &ZNThermalTableView::sendSelectShapeIndex, this,
            &ThermalAreaConfigureWiget::slot_SelectShapeIndex, Qt::UniqueConnection);
    connect(this, &ThermalAreaConfigureWiget::sendItemEnableStatus, m_table,
            &ZNThermalTableView::slot_changeItemEnableStatus, Qt::UniqueConnection);
}

// May be given null: the table still works, but nothing is drawn, and getAreaInfo then finds no
// drawing for an enabled current row.
void ThermalAreaConfigureWiget::setVideoWin(ThermalVideoWin *video)
{
    m_video = video;
}

// The keys are the shape numbers as text, the same form rowsOf puts into a cell and getAreaInfo
// turns back into a number. They do not depend on the language.
QMap<QString, QString> ThermalAreaConfigureWiget::shapeItems(bool first)
{
    // The first area is the whole picture.
    if (first)
        return {{QStringLiteral("3"), AppLanguageTr::translate("TK_Rectangle")}};
    return {{QStringLiteral("1"), AppLanguageTr::translate("TK_Point")},
            {QStringLiteral("2"), AppLanguageTr::translate("TK_Line")},
            {QStringLiteral("4"), AppLanguageTr::translate("TK_Polygon")}};
}

QMap<QString, QString> ThermalAreaConfigureWiget::alarmTypeItems()
{
    return {{QStringLiteral("0"), AppLanguageTr::translate("TK_TempDiffAlarm")},
            {QStringLiteral("1"), AppLanguageTr::translate("TK_ThresholeAlarm")},
            {QStringLiteral("2"), AppLanguageTr::translate("TK_SectionAlarm")}};
}

// Makes one row for each area. The cells must be added in the order of the Col constants, since
// the slots and getAreaInfo address them by column.
QList<ZNThermalRow> ThermalAreaConfigureWiget::rowsOf(const std::vector<TelvarThermalArea> &areas) const
{
    QList<ZNThermalRow> rows;
    for (size_t i = 0; i < areas.size(); ++i) {
        const TelvarThermalArea &a = areas[i];
        ZNThermalRow row;
        ZNTableThrmalData use;
        use.kind = ZNTableThrmalData::CheckBox;
        // The area's id travels in the text of the check box cell; getAreaInfo takes it back from
        // there.
        use.text = QString::number(a.get_id());
        use.checked = a.get_enable() != 0;
        row << use;
        // Names from the device are plain text in their cell.
        row << textCell(QString::fromStdString(a.get_name()), true);
        ZNTableThrmalData shape;
        shape.kind = ZNTableThrmalData::ComboBox;
        shape.text = QString::number(a.get_shape());
        shape.items = shapeItems(i == 0);
        row << shape;
        ZNTableThrmalData type;
        type.kind = ZNTableThrmalData::ComboBox;
        type.text = QString::number(a.get_alarm_type());
        type.items = alarmTypeItems();
        row << type;
        // Alarm type 2 uses the maximum and not the warning value, so one of the two cells is open
        // and the other locked. slot_SelectShapeIndex applies the same rule when the user changes
        // the type.
        const bool section = a.get_alarm_type() == 2;
        row << textCell(twoDecimals(a.get_warning_temperature()), !section);
        row << textCell(twoDecimals(a.get_alarm_temperature()), true);
        row << textCell(twoDecimals(a.get_max_alarm_temperature()), section);
        row << textCell(twoDecimals(a.get_emissivity()), true);
        row << textCell(twoDecimals(a.get_distance()), true);
        ZNTableThrmalData alarm;
        alarm.kind = ZNTableThrmalData::CheckBox;
        alarm.checked = a.get_alarm_switch() != 0;
        row << alarm;
        rows << row;
    }
    return rows;
}

void ThermalAreaConfigureWiget::showModeName()
{
    if (const char *key = modeKey(m_mode))
        m_modeText->setText(AppLanguageTr::translate(key));
}

// Takes the first set of the answer only. An answer without sets changes nothing, so the former
// rows stay. The drawing is cleared because it belonged to a row of the old areas.
void ThermalAreaConfigureWiget::setAreaInfo(const TelvarGetThermalAreaInfoResponseMessage &answer)
{
    const auto &sets = answer.get_thermal_temperature_params();
    if (sets.empty())
        return;
    const TelvarThermalTemperatureParam &set = sets.front();
    m_mode = set.get_mode();
    m_preset = set.get_preset();
    m_areas = set.get_areas();
    showModeName();
    if (m_video)
        m_video->clearDraw(true);
    m_table->setTableData(rowsOf(m_areas));
}

// Prepares the video for the chosen row and shows the outline kept for it. The test on r also
// covers -1, when no row is current.
void ThermalAreaConfigureWiget::slot_SelectRowIndex()
{
    const int r = m_table->currentRow();
    // Row 0 is the whole picture: nothing to draw.
    if (r <= 0 || r >= int(m_areas.size()) || !m_video)
        return;
    ZNTableThrmalData cell;
    // The shape comes from the cell and not from m_areas, because the user may have changed it
    // since the areas were read.
    m_table->getCellData(r, ColShape, cell);
    const int shape = cell.text.toInt();
    m_video->clearDraw(true);
    // The draw types follow the shape numbers with an offset of 100, so a polygon, shape 4, gives
    // 104. Other numbers leave the draw type unchanged.
    if (shape == 1 || shape == 2 || shape == 4)
        m_video->setDrawType(DrawType(100 + shape));
    const TelvarThermalArea &area = m_areas[size_t(r)];
    // Goes by the state held in m_areas, not by the check box. An area held as disabled shows no
    // outline, but the draw type is already set, so one can be drawn for it.
    if (area.get_enable() == 0)
        return;
    QPolygonF outline;
    for (const TelvarThermalPoint &p : area.get_points())
        outline << QPointF(p.get_x(), p.get_y());
    std::vector<QPolygonF> shapes{outline};
    m_video->setTargetArea(shapes);
}

// Only two columns matter here. A new shape drops the drawing, as an outline made for a line does
// not fit a polygon; row 0 is skipped because its shape is fixed.
void ThermalAreaConfigureWiget::slot_SelectShapeIndex(int row, int column, int value)
{
    if (column == ColShape) {
        if (row == 0 || row >= int(m_areas.size()) || !m_video)
            return;
        m_video->clearDraw(true);
        if (value == 1 || value == 2 || value == 4)
            m_video->setDrawType(DrawType(100 + value));
    } else if (column == ColAlarmType) {
        Q_EMIT sendItemEnableStatus(row, ColMaximum, value == 2);
        Q_EMIT sendItemEnableStatus(row, ColWarning, value != 2);
    }
}

// Gives a translation key, or an empty text for AreaOk and unknown results.
const char *ThermalAreaConfigureWiget::resultKey(int result)
{
    switch (result) {
    case AreaNothingDrawn:
        return "TK_NoteDrawTempArea";
    case AreaWarningNotBelow:
        return "TK_InvalidInfoTip";
    case AreaEmissivity:
        return "TK_InvalidEmissionRate";
    case AreaPointCount:
        return "TK_AreaTypeErrorTips";
    case AreaPresetMissing:
        return "TK_SetPresetErrorTips";
    case AreaNotNumber:
        return "TK_ThermalAreaNotNumber";
    default:
        return "";
    }
}

// Works in two passes: the first turns all rows into areas and refuses texts that are not numbers,
// the second adds the points and checks the values. It stops at the first fault, with the row in
// m_failedRow. out is written only when everything passed, so the caller can rely on it only after
// AreaOk.
int ThermalAreaConfigureWiget::getAreaInfo(TelvarThermalTemperatureParam &out)
{
    m_failedRow = -1;
    const int current = m_table->currentRow();
    std::vector<QPolygonF> drawn;
    if (m_video)
        m_video->getTargetArea(drawn);
    std::vector<TelvarThermalArea> areas;
    for (const ZNThermalRow &row : m_table->getTableData()) {
        if (row.size() < ColumnCount)
            break;
        TelvarThermalArea a;
        a.id = row.at(ColUse).text.toInt();
        a.enable = row.at(ColUse).checked ? 1 : 0;
        a.name = row.at(ColName).text.toStdString();
        a.shape = row.at(ColShape).text.toInt();
        a.alarm_type = row.at(ColAlarmType).text.toInt();
        // A text that is no number is refused, never sent as 0.
        float *numbers[] = {&a.warning_temperature, &a.alarm_temperature, &a.max_alarm_temperature, &a.emissivity,
                            &a.distance};
        // Relies on the five number columns lying side by side in the order of the array:
        // ColWarning fills numbers[0] and ColDistance numbers[4].
        for (int c = ColWarning; c <= ColDistance; ++c) {
            if (!numberOf(row.at(c), *numbers[c - ColWarning])) {
                // The row is not yet in areas, so the size is its index: when the third row is
                // bad, two are stored and the result is 2.
                m_failedRow = int(areas.size());
                return AreaNotNumber;
            }
        }
        a.alarm_switch = row.at(ColAlarmSwitch).checked ? 1 : 0;
        areas.push_back(a);
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        TelvarThermalArea &a = areas[i];
        // A lambda, so that each check can simply return its result and m_failedRow is set in one
        // place below.
        const int result = [&]() -> int {
            // Only the current row can have a fresh drawing. Row 0 is never drawn, and a disabled
            // row needs no drawing; both take their points from m_areas, like the rows that are
            // not current.
            if (current != 0 && int(i) == current && a.get_enable() != 0) {
                if (drawn.empty())
                    return AreaNothingDrawn;
                std::vector<TelvarThermalPoint> points;
                for (const QPointF &v : drawn.front()) {
                    TelvarThermalPoint p;
                    p.x = int(v.x()); // toward zero
                    p.y = int(v.y());
                    points.push_back(p);
                }
                // Stored in m_areas as well, so the drawing is still sent by a later call when
                // another row is current.
                a.points = points;
                if (i < m_areas.size())
                    m_areas[i].points = points;
            } else if (i < m_areas.size()) {
                a.points = m_areas[i].get_points();
            }
            // A shape changed on a disabled row is not kept.
            if (a.get_enable() == 0 && i < m_areas.size())
                a.shape = m_areas[i].get_shape();
            // Equal values are refused too: 60.00 against 60.00 fails, 59.99 against 60.00 passes.
            // Type 2 is left out because its warning cell is locked.
            if (a.get_alarm_type() != 2 && a.get_warning_temperature() * 100.0f >= a.get_alarm_temperature() * 100.0f)
                return AreaWarningNotBelow;
            const float emissivity = a.get_emissivity() * 100.0f;
            // Accepts 0.10 to 0.99: 0.95 becomes 95 and passes, 1.00 becomes 100 and is refused.
            // Disabled rows are checked as well.
            if (emissivity < 10.0f || emissivity > 99.0f)
                return AreaEmissivity;
            const size_t n = a.get_points().size();
            // For enabled areas only: a point may not have more than one point, a line needs
            // exactly two and a polygon at least three. The rectangle of the first row has no such
            // limit.
            if (a.get_enable() != 0
                && ((a.get_shape() == 1 && n > 1) || (a.get_shape() == 2 && n != 2) || (a.get_shape() == 4 && n < 3)))
                return AreaPointCount;
            return AreaOk;
        }();
        if (result != AreaOk) {
            m_failedRow = int(i);
            return result;
        }
    }
    // In preset mode the areas belong to a preset, and -1 means there is none. No single row is at
    // fault, so m_failedRow stays -1.
    if (m_mode == 1 && m_preset == -1)
        return AreaPresetMissing;
    out.mode = m_mode;
    out.preset = m_preset;
    out.areas = areas;
    return AreaOk;
}

void ThermalAreaConfigureWiget::retranslateUi()
{
    m_explainText->setText(AppLanguageTr::translate("TK_Explain"));
    m_measureText->setText(AppLanguageTr::translate("TK_CurrentMeasureMode") + QLatin1Char(':'));
    showModeName();
    // Listed in the order of the Col constants, which rowsOf follows too. The shares add up to
    // 1.00, so widening one column means narrowing another.
    static const struct { const char *key; double share; } kColumns[ColumnCount] = {
            {"TK_Use", 0.10},         {"TK_OrgaName", 0.10},      {"TK_Type", 0.10},
            {"TK_AlarmType", 0.15},   {"TK_WarningValue", 0.07},  {"TK_AlarmValue", 0.07},
            {"TK_AlarmValueMax", 0.10}, {"TK_TargetEmissivity", 0.10}, {"TK_Distance", 0.13},
            {"TK_Alarm", 0.08},
    };
    QVector<ZNTableColumn> columns;
    for (const auto &c : kColumns) {
        ZNTableColumn column;
        column.title = AppLanguageTr::translate(c.key);
        column.widthShare = c.share;
        columns << column;
    }
    // Edits of the rows survive: read back, relabelled, given back.
    QList<ZNThermalRow> rows = m_table->getTableData();
    m_table->setColumns(columns, false);
    for (int r = 0; r < rows.size(); ++r) {
        // Skips rows too short to hold both combo boxes, which would otherwise be indexed past
        // their end.
        if (rows[r].size() <= ColAlarmType)
            continue;
        // Only the labels are replaced. The choice itself is the number in the cell's text, so it
        // survives the change of language.
        rows[r][ColShape].items = shapeItems(r == 0);
        rows[r][ColAlarmType].items = alarmTypeItems();
    }
    ZNLoaddingWidget loading(this, false);
    loading.start(0);
    m_table->setTableData(rows);
    loading.stop();
}
