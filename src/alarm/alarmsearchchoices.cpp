/*
 * Builds the entries of the alarm search's drop-downs as plain nodes, afresh on each call, from
 * the session's menu rights, alarm types and process states. The codes put into the nodes are the
 * ones the search form switches on and sends in its conditions, so a changed code has to change
 * there too. Texts are translated while the nodes are built, so a language change needs a new
 * call.
 */
#include "alarm/alarmsearchchoices.h"

#include "clientlib/alarm/alarmstates.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "dm/alarmrecords.h"

#include <map>
#include <vector>

namespace alarmsearchchoices {

NODE choice(const QString &text, int code)
{
    NODE node;
    node.id = code;
    node.name = text;
    return node;
}

// A string literal picks this overload and is translated; a QString goes to the one above and is
// shown as it is.
NODE choice(const char *key, int code)
{
    return choice(AppLanguageTr::translate(key), code);
}

QVector<NODE> alarmClasses()
{
    CuDAXClientUserManager *users = CuDAXClientUserManager::instance();
    const bool faceLibs = users->isHaveMenuPrivilege(FunctionFaceLibManage);
    const bool recognition = users->isHaveMenuPrivilege(FunctionFaceRecognition);
    // With FunctionFaceRecognition alone, the result is 2, 3, 1, 5, 4, 7; with
    // FunctionTempScreening alone, it is 2, 3, 1, 5.
    QVector<NODE> classes{choice("TK_DeviceAlarm", 2), choice("TK_ChannelAlarm", 3), choice("TK_ServerAlarm", 1)};
    if (recognition || users->isHaveMenuPrivilege(FunctionTempScreening))
        classes << choice("TK_OverTemperatureAlarm", 5);
    if (faceLibs || recognition || users->isHaveMenuPrivilege(FunctionFaceStrategy))
        classes << choice("TK_ComparisonAlarm", 4) << choice("TK_MaskAlarm", 7);
    if (users->isHaveMenuPrivilege(FunctionPlateLibManage) || users->isHaveMenuPrivilege(FunctionPlateStrategy))
        classes << choice("TK_LicensePlateAlarm", 6);
    return classes;
}

QMap<int, QVector<NODE>> subTypesByClass()
{
    // The session reads the alarm types at sign-in and keeps them.
    std::map<int, std::vector<TelvarAlarmType>> byClass;
    for (const auto &[code, type] : AlarmTypes::alarmTypesByCode()) {
        // Types with a flag outside 1 to 7 are dropped.
        if (type.get_type_flag() >= 1 && type.get_type_flag() <= 7)
            byClass[type.get_type_flag()].push_back(type);
    }
    QMap<int, QVector<NODE>> nodes;
    for (int alarmClass = 1; alarmClass <= 7; ++alarmClass) {
        // The index operator creates the entry, so each class from 1 to 7 has a key even when it
        // has no types.
        QVector<NODE> &types = nodes[alarmClass];
        for (const TelvarAlarmType &type : byClass[alarmClass])
            types << choice(AppTranslationHelper::getStringAfterTranslation(type.get_alarm_type_name()),
                            type.get_alarm_type_code());
    }
    return nodes;
}

QVector<NODE> personTypes()
{
    // These codes are the personType values of OverTempAlarmSearchCondition.
    QVector<NODE> types{choice("TK_ALL", 2)};
    if (CuDAXClientUserManager::instance()->isHaveMenuPrivilege(FunctionFaceLibManage))
        types << choice("TK_PersonInGroup", 1);
    return types << choice("TK_Stranger", 0);
}

QVector<NODE> processStates(int alarmClass)
{
    QVector<NODE> shown;
    if (alarmClass < 1 || alarmClass > 7)
        return shown;
    QVector<NODE> states;
    alarmstates::getAlarmStateNodeList(states);
    // Classes 1 to 3 get no such entry here. For class 5, states 0, 1 and 2 would become All, 0,
    // 2.
    if (alarmClass >= 4)
        shown << choice("TK_ALL", -99999);
    for (const NODE &state : states) {
        if (state.id != 1)
            shown << state;
    }
    return shown;
}

} // namespace alarmsearchchoices
