#pragma once

// Thermal snapshots.

#include "dm/telvardata.h"

// One snapshot of a thermal channel as the retrieval answers it: the
// picture pair in the server's file store (visible light first, then the
// thermal picture, whose name carries the measurement area "Area<n>" and
// the snapshot's index in its burst as its last "-" parts) and the measured
// temperature.
class ST_MSGThermalSnapInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGThermalSnapInfo, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    // Local "yyyy-MM-dd HH:mm:ss".
    TELVAR_FIELD(std::string, snap_time)
    TELVAR_FIELD(std::string, visible_picture)
    TELVAR_FIELD(std::string, thermal_picture)
    // Degrees Celsius, the hottest point of the picture.
    TELVAR_FIELD(double, max_temperature, 0.0)
    TELVAR_FIELD(int, over_temperature, 0)
    // The face's mask: 0 not detected, 1 worn, 2 not covering.
    TELVAR_FIELD(int, mask, 0)
};

// The name the alarm views and the simulator know the record by.
using TelvarThermalSnap = ST_MSGThermalSnapInfo;

// ---- thermal camera configuration ----
// Temperatures travel in the unit the record names (0 Celsius, 1
// Fahrenheit); a float left at -99999.0, an int at -99999 or a colour
// component at -99999 is unset: a write keeps the device's value for it.

inline constexpr float kThermalUnsetFloat = -99999.0f;

// A colour as three components 0 to 255.
class TelvarThermalColor : public TelvarData
{
    TELVAR_RECORD(TelvarThermalColor, TelvarData)
    TELVAR_FIELD(int, red, telvar::kUnsetInt)
    TELVAR_FIELD(int, green, telvar::kUnsetInt)
    TELVAR_FIELD(int, blue, telvar::kUnsetInt)
};

// The base parameters of a thermal channel ("get_thermal_base_param",
// "set_thermal_base_param"). The configuration form shows every field but
// the five marked "not shown", which a write leaves unset.
class TelvarThermalBaseParam : public TelvarData
{
    TELVAR_RECORD(TelvarThermalBaseParam, TelvarData)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(bool, display_alarm, false)
    // 0 general, 1 preset.
    TELVAR_FIELD(int, measure_mode, telvar::kUnsetInt)
    // Not shown: the alarm output the channel switches.
    TELVAR_FIELD(int, alarm_output, telvar::kUnsetInt)
    // Values shown on the video: 0 highest; 2 highest and lowest; 5 highest,
    // lowest and average.
    TELVAR_FIELD(int, temperature_measure, telvar::kUnsetInt)
    TELVAR_FIELD(float, correction_factor, kThermalUnsetFloat)
    TELVAR_FIELD(float, ambient_temperature, kThermalUnsetFloat)
    // Measured by the camera; shown, never typed.
    TELVAR_FIELD(float, internal_temperature, kThermalUnsetFloat)
    // 0 area and temperature hidden, 1 lower left, 2 lower right, 3 upper
    // right, 4 area only.
    TELVAR_FIELD(int, display_mode, telvar::kUnsetInt)
    // 0 Celsius, 1 Fahrenheit.
    TELVAR_FIELD(int, temperature_unit, telvar::kUnsetInt)
    // Not shown: the whole picture's emissivity and target distance (metres).
    TELVAR_FIELD(float, emissivity, kThermalUnsetFloat)
    TELVAR_FIELD(float, distance, kThermalUnsetFloat)
    // Seconds, a whole number 1 to 1800.
    TELVAR_FIELD(float, region_alarm_interval, kThermalUnsetFloat)
    // The key of one measuring range of the ability.
    TELVAR_FIELD(int, temperature_range, telvar::kUnsetInt)
    TELVAR_FIELD(bool, font_border, false)
    TELVAR_FIELD(bool, custom_color, false)
    TELVAR_FIELD(TelvarThermalColor, font_color)
    // 0 close, 1 auto, 2 manual (the range below).
    TELVAR_FIELD(int, dimming_mode, telvar::kUnsetInt)
    // Not shown: the automatic dimming's sensitivity.
    TELVAR_FIELD(int, dimming_sensitivity, telvar::kUnsetInt)
    TELVAR_FIELD(float, manual_range_min, kThermalUnsetFloat)
    TELVAR_FIELD(float, manual_range_max, kThermalUnsetFloat)
    // Not shown: whether the isotherm palette is on.
    TELVAR_FIELD(bool, isotherm, false)
    TELVAR_FIELD(bool, greater_highlight, false)
    TELVAR_FIELD(float, greater_value, kThermalUnsetFloat)
    TELVAR_FIELD(TelvarThermalColor, greater_color)
    TELVAR_FIELD(bool, section_highlight, false)
    TELVAR_FIELD(float, section_min, kThermalUnsetFloat)
    TELVAR_FIELD(float, section_max, kThermalUnsetFloat)
    TELVAR_FIELD(TelvarThermalColor, section_color)
    TELVAR_FIELD(bool, less_highlight, false)
    TELVAR_FIELD(float, less_value, kThermalUnsetFloat)
    TELVAR_FIELD(TelvarThermalColor, less_color)
    // 0 close, 1 to 3 mode 1 to 3.
    TELVAR_FIELD(int, mix_stream_mode, telvar::kUnsetInt)
    // Seconds.
    TELVAR_FIELD(int, raw_data_upload_interval, telvar::kUnsetInt)
};

// One measuring range of a thermal camera, in the unit of its base parameters.
class TelvarThermalMeasureRange : public TelvarData
{
    TELVAR_RECORD(TelvarThermalMeasureRange, TelvarData)
    TELVAR_FIELD(int, key, telvar::kUnsetInt)
    TELVAR_FIELD(float, min, kThermalUnsetFloat)
    TELVAR_FIELD(float, max, kThermalUnsetFloat)
};

// What a thermal channel offers ("get_thermal_ability").
class TelvarThermalAbility : public TelvarData
{
    TELVAR_RECORD(TelvarThermalAbility, TelvarData)
    TELVAR_FIELD(int, max_area_count, telvar::kUnsetInt)
    TELVAR_FIELD(int, max_point_count, telvar::kUnsetInt)
    TELVAR_FIELD(int, max_line_count, telvar::kUnsetInt)
    TELVAR_FIELD(int, face_temperature, telvar::kUnsetInt)
    TELVAR_FIELD(int, preset_measure, telvar::kUnsetInt)
    TELVAR_FIELD(int, raw_data_upload, telvar::kUnsetInt)
    TELVAR_FIELD(int, mix_stream, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarThermalMeasureRange>, measure_ranges)
    TELVAR_FIELD(std::vector<int>, dimming_modes)
    // The area shapes offered (1 point, 2 line, 3 rectangle, 4 polygon).
    TELVAR_FIELD(std::vector<int>, area_shapes)
    TELVAR_FIELD(std::vector<int>, raw_data_upload_intervals)
    TELVAR_FIELD(std::vector<int>, mix_stream_modes)
};

// A vertex of an area's outline, in the drawing space of the configuration
// video (1920 x 1080 over the whole picture).
class TelvarThermalPoint : public TelvarData
{
    TELVAR_RECORD(TelvarThermalPoint, TelvarData)
    TELVAR_FIELD(int, x, 0)
    TELVAR_FIELD(int, y, 0)
};

// One temperature measurement area.
class TelvarThermalArea : public TelvarData
{
    TELVAR_RECORD(TelvarThermalArea, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    // 0 off, 1 on.
    TELVAR_FIELD(int, alarm_switch, telvar::kUnsetInt)
    // 0 temperature difference, 1 threshold, 2 section.
    TELVAR_FIELD(int, alarm_type, telvar::kUnsetInt)
    TELVAR_FIELD(float, warning_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, alarm_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, max_alarm_temperature, kThermalUnsetFloat)
    // 0.10 to 0.99.
    TELVAR_FIELD(float, emissivity, kThermalUnsetFloat)
    // Metres.
    TELVAR_FIELD(float, distance, kThermalUnsetFloat)
    // 0 off, 1 on.
    TELVAR_FIELD(int, enable, telvar::kUnsetInt)
    // 1 point, 2 line, 3 rectangle (the whole picture), 4 polygon.
    TELVAR_FIELD(int, shape, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarThermalPoint>, points)
};

// The areas of one measure mode (and preset).
class TelvarThermalTemperatureParam : public TelvarData
{
    TELVAR_RECORD(TelvarThermalTemperatureParam, TelvarData)
    // 0 general, 1 preset, 2 face temperature.
    TELVAR_FIELD(int, mode, telvar::kUnsetInt)
    // The preset the areas belong to; -1 none.
    TELVAR_FIELD(int, preset, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarThermalArea>, areas)
};

// ---- health archives ----
// Heights in centimetres, weights in kilograms, temperatures in degrees
// Celsius; times "yyyy-MM-dd hh:mm:ss".

// A new body-examination entry of a person, as the client writes it.
class TelvarHealthArchive : public TelvarData
{
    TELVAR_RECORD(TelvarHealthArchive, TelvarData)
    TELVAR_FIELD(int, obj_id, telvar::kUnsetInt)
    TELVAR_FIELD(float, height, 0.0f)
    TELVAR_FIELD(float, weight, 0.0f)
    TELVAR_FIELD(float, left_eyesight, 0.0f)
    TELVAR_FIELD(float, right_eyesight, 0.0f)
    TELVAR_FIELD(std::string, past_medical)
    TELVAR_FIELD(std::string, family_medical)
};

// One dated body-examination entry of an archive.
class HealthArchiveEntry : public TelvarData
{
    TELVAR_RECORD(HealthArchiveEntry, TelvarData)
    // The entry's id and its person's.
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, obj_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, update_time)
    TELVAR_FIELD(float, height, 0.0f)
    TELVAR_FIELD(float, weight, 0.0f)
    TELVAR_FIELD(float, left_eyesight, 0.0f)
    TELVAR_FIELD(float, right_eyesight, 0.0f)
    TELVAR_FIELD(std::string, past_medical)
    TELVAR_FIELD(std::string, family_medical)
};

// One person with their archive: the entries newest first (the first is the
// current one) and the latest temperature (0: none).
class PersonHealthArchive : public TelvarData
{
    TELVAR_RECORD(PersonHealthArchive, TelvarData)
    TELVAR_FIELD(int, obj_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // 1 male, 2 female, other: not given.
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, birthday)
    TELVAR_FIELD(std::string, certificate_no)
    TELVAR_FIELD(std::string, create_time)
    // 0 normal, 1 over, 2 low (AppStyleHelper::getTemperatureStrColor).
    TELVAR_FIELD(int, temperature_state, 0)
    TELVAR_FIELD(float, temperature, 0.0f)
    TELVAR_FIELD(std::string, temperature_time)
    TELVAR_FIELD(std::vector<std::string>, face_urls)
    TELVAR_FIELD(std::vector<HealthArchiveEntry>, archives)
};

// An over-temperature measurement of a person and its handling: the
// snapshot on the analysis server that took it.
class OvertempDiagnosisInfo : public TelvarData
{
    TELVAR_RECORD(OvertempDiagnosisInfo, TelvarData)
    TELVAR_FIELD(std::string, iau_uid)
    TELVAR_FIELD(std::string, snap_url)
    // The channel that measured.
    TELVAR_FIELD(std::string, channel_uid)
    // The operator who handled the alarm (the session is authenticated: the
    // name travels as it is).
    TELVAR_FIELD(std::string, handler)
    TELVAR_FIELD(int, reason_type, telvar::kUnsetInt)
    TELVAR_FIELD(double, temperature, 0.0)
    TELVAR_FIELD(std::string, time)
};

// One temperature reading of a person.
class PersonTempRecord : public TelvarData
{
    TELVAR_RECORD(PersonTempRecord, TelvarData)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(double, temperature, 0.0)
};
