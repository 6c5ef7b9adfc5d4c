#pragma once

// The face-recognition live view: one matched archive of a comparison, the
// snapshot target of a comparison notice, and the voice-broadcast and
// display strategies of a live-view window.

#include "dm/airecords.h"
#include "dm/alarmrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// An archive a snapshot was matched against. Inside the live view's record
// the archive picture URL becomes the local path of its download.
class TelvarArchiveCompareInfo : public TelvarData
{
    TELVAR_RECORD(TelvarArchiveCompareInfo, TelvarData)
    // Unset: the face matched no archive (a stranger).
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, archive_image_url)
    TELVAR_FIELD(std::string, extra_text)
    TELVAR_FIELD(TelvarArchive, archive)
    TELVAR_FIELD(std::string, extra_text2)
    TELVAR_FIELD(std::string, extra_text3)
    // 0..1; 0 when not registered.
    TELVAR_FIELD(float, score, 0.0f)
    TELVAR_FIELD(int, attr1, 0)
    TELVAR_FIELD(int, attr2, 1)
};
Q_DECLARE_METATYPE(TelvarArchiveCompareInfo)

// The snapshot of a comparison notice: leading values of the server's
// snapshot index, then the target source every view reads.
class TelvarSnapTargetInfo : public TelvarData
{
    TELVAR_RECORD(TelvarSnapTargetInfo, TelvarData)
    // The snapshot's id on the server.
    TELVAR_FIELD(qint64, snap_id, 0)
    TELVAR_FIELD(int, index1, telvar::kUnsetInt)
    TELVAR_FIELD(int, index1_extra, 0)
    TELVAR_FIELD(int, index2, telvar::kUnsetInt)
    TELVAR_FIELD(int, index2_extra, 0)
    TELVAR_FIELD(int, index3, telvar::kUnsetInt)
    TELVAR_FIELD(int, index3_extra, 0)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr2, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr3, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr4, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr5, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, extra_text)
    TELVAR_FIELD(std::vector<int>, extra_ints)
    TELVAR_FIELD(TelvarSnapTargetSource, source)
};

// One period of a voice strategy: week day 0 Sunday to 6 Saturday, start and
// end as "HH-mm" ("00-00" the start of the day, "24-00" its end).
class StrategyTimeSegment : public TelvarData
{
    TELVAR_RECORD(StrategyTimeSegment, TelvarData)
    TELVAR_FIELD(int, week_day, 0)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
};

// A thermometry result paired with what a terminal shows for it: the
// temperature state (0 normal, 1 over, 3 abnormal), the line printed below
// the temperature and the text printed after it.
class StrategyResultText : public TelvarData
{
    TELVAR_RECORD(StrategyResultText, TelvarData)
    TELVAR_FIELD(int, result_code, 0)
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(std::string, status)
};

// What a live-view window shows and says for a recognised face. Switches
// are 2 on, 1 off.
class TelvarAiCompareVoiceBroadcastStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarAiCompareVoiceBroadcastStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The owner; the server takes it from the session.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, window_id, 1)
    // 1 registered persons of the strategy's groups, 2 strangers.
    TELVAR_FIELD(int, recognition_type, 1)
    // 1 big, 2 middle, 3 small.
    TELVAR_FIELD(int, card_size, 2)
    // 1 full screen with cards, 2 full screen with the card list.
    TELVAR_FIELD(int, display_mode, 1)
    TELVAR_FIELD(int, show_stranger, 2)
    // 1 default, 2 face private mode, 3 with video, 4 temperature private mode.
    TELVAR_FIELD(int, thermometry_mode, 1)
    TELVAR_FIELD(int, show_name, 1)
    TELVAR_FIELD(int, show_time, 1)
    TELVAR_FIELD(int, show_content, 1)
    TELVAR_FIELD(std::string, speech_content)
    TELVAR_FIELD(int, show_temperature, 1)
    // 1 every temperature, 2 over temperature, 3 abnormal.
    TELVAR_FIELD(int, temperature_type, 2)
    TELVAR_FIELD(int, show_mask, 1)
    // 2: "no mask" is spoken for a face without one.
    TELVAR_FIELD(int, mask_type, 2)
    TELVAR_FIELD(std::string, mask_content)
    // The temperature screening's part of the strategy (the live view leaves
    // it as constructed). 2: a stranger is announced with its text.
    TELVAR_FIELD(int, report_stranger, 1)
    TELVAR_FIELD(std::string, report_stranger_content)
    // 2: the report text of the snapshot's temperature state is announced.
    TELVAR_FIELD(int, temparature_report_enable, 1)
    TELVAR_FIELD(std::string, report_normal_temperature)
    TELVAR_FIELD(std::string, report_over_temperature)
    TELVAR_FIELD(std::string, report_abnormal_temperature)
    // What the whole window shows, the same in every strategy of the window
    // (readers take the first): 1 the default mode, 2 the private mode.
    TELVAR_FIELD(int, image_display_mode, 1)
    // In private mode: 1 a placeholder picture, 2 a mosaic, 3 the picture.
    TELVAR_FIELD(int, snap_image_handle, 1)
    // In private mode: 1 the custom content in place of the video, 2 the video.
    TELVAR_FIELD(int, screen_content_mode, 2)
    // 1 the temperature, 2 nothing, 3 the judgement only.
    TELVAR_FIELD(int, thermometry_result, 1)
    TELVAR_FIELD(std::string, stranger_show_name)
    // A known person's name line: 1 the name, 2 nothing, 3 archive_show_name.
    TELVAR_FIELD(int, show_archive, 1)
    TELVAR_FIELD(std::string, archive_show_name)
    TELVAR_FIELD(int, show_custom_picture, 1)
    // The custom screen picture on the server ("cmu_pic/voice/<name>"); empty: none.
    TELVAR_FIELD(std::string, screen_image_url)
    TELVAR_FIELD(int, auto_full_screen, 1)
    // Seconds after which cards of that kind are cleared; -1 not set.
    TELVAR_FIELD(int, over_temperature_clear_time, -1)
    TELVAR_FIELD(int, normal_temperature_clear_time, -1)
    // 1 every temperature is kept, 2 only over temperatures.
    TELVAR_FIELD(int, temperature_record_mode, 1)
    // 2: the statistics show the faces without a mask.
    TELVAR_FIELD(int, show_total_no_mask, 1)
};

class ST_MSGVoiceBroadcastStrategy : public TelvarAiCompareVoiceBroadcastStrategy
{
    TELVAR_RECORD(ST_MSGVoiceBroadcastStrategy, TelvarAiCompareVoiceBroadcastStrategy)
    TELVAR_FIELD(std::vector<StrategyTimeSegment>, timeSegments)
    TELVAR_FIELD(std::vector<int>, personGroupIds)
    TELVAR_FIELD(std::vector<StrategyResultText>, resultTexts)
};
