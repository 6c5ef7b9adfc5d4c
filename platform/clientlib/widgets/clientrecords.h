#pragma once

// Plain records of the client library that pages, trees and the page
// factory pass around.

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

// A page id (0 to 56): what a home card, a menu entry or a page asks to open.
// The shell's page-id table says what each one names;
// 13, 15, 20, 21 and 22 are further names of the home page.
enum FunctionWidget : int {
    FunctionHomePage = 0,
    FunctionLiveView = 1,
    FunctionPlayback = 2,
    FunctionDeviceManage = 3,
    FunctionLayoutManage = 4,
    FunctionServerManage = 5,
    FunctionLog = 6,
    FunctionElectronicMap = 7,
    FunctionRealtimeAlarm = 8,
    FunctionOrganization = 9,
    FunctionUserManage = 10,
    FunctionAlarmSearch = 11,
    FunctionDataStatistics = 12,
    FunctionHomePage13 = 13,
    FunctionFaceRecognition = 14,
    FunctionHomePage15 = 15,
    FunctionDeviceConfig = 16,
    FunctionServerManage17 = 17,
    FunctionOverTemperatureAlarm = 18,
    FunctionCompareSearch = 19,
    FunctionHomePage20 = 20,
    FunctionHomePage21 = 21,
    FunctionHomePage22 = 22,
    FunctionAIRecognition = 23,
    FunctionHealthArchive = 24,
    FunctionPlateRecognition = 25,
    FunctionWitnessEntranceGuard = 26,
    FunctionFaceSearch = 27,
    FunctionPlateSearch = 28,
    FunctionPersonCarSearch = 29,
    FunctionFaceLibManage = 30,
    FunctionPlateLibManage = 31,
    FunctionFaceStrategy = 32,
    FunctionPlateStrategy = 33,
    FunctionFacePlateStatistics = 34,
    FunctionOverTemperatureStatistics = 35,
    FunctionThermalSnapPolicy = 36,
    FunctionThermalSnapSearch = 37,
    FunctionThermalHistory = 38,
    FunctionAttendancePreview = 39,
    FunctionAttendanceStatistics = 40,
    FunctionAttendanceConfig = 41,
    FunctionTemperatureStrategy = 42,
    FunctionAlarmMail = 43,
    FunctionPersonFielded = 44,
    FunctionIntegratedMonitoring = 45,
    FunctionTempScreening = 46,
    FunctionAlarmLinkage = 47,
    FunctionVideoWall = 48,
    FunctionAreaPeopleStatistics = 49,
    FunctionAreaPeopleConfig = 50,
    FunctionAreaPeoplePreview = 51,
    FunctionAccessControlLive = 52,
    FunctionAccessControlSearch = 53,
    FunctionAccessControlConfig = 54,
    FunctionThermalPreview = 55,
    FunctionThermalPatrol = 56,
    // Not a page: the card that opens the card management on the home page.
    FunctionCardManagement = 999,
};

// Text keys to text values that travel with a request to open a page.
using ParamMap = QMap<QString, QString>;

// A preview layout carried with a page request and kept in the saved layout.
struct PREVIEWCONFIGPARAM
{
    QString uuid;       // an instance number, or a negative entry kind, as text
    QString layoutId;   // the selected saved layout
    QString layoutMode; // the split mode
    QVector<QPair<int, int>> layoutInfo; // channel id, video window index
    int functionId = 0;                  // page id
    int picInPicModel = 0;
    QVector<QString> picInPicPos; // X, Y, Width, Height of the picture-in-picture window
    int openMode = 0;             // 1: a layout pushed by an operator's notice
    int openArg = 0;
    bool openNewPage = true;
};
using PreviewConfigParam = PREVIEWCONFIGPARAM;

// What a tree node stands for.
enum NodeType : int {
    NodeTypeUnknown = 0,
    NodeTypeOrganisation = 1,
    NodeTypeDevice = 2,
    NodeTypeChannel = 3,
    NodeTypePersonGroup = 4,
    NodeTypePerson = 5,
    NodeTypeLibrary = 6,
    NodeTypeRecorder = 7, // a device with several channels below it
    NodeTypeCamera = 8,   // a device with one channel, which the node stands for too
};

// One node of a device, organisation, person or library tree. The uid places
// it: a code of three characters per level ("001002"), "code#id" for a
// second level, "code#id#n" for a third.
struct NODE
{
    int id = -99999;          // -99999: the node stands for no object
    QString icon;
    QString uid;
    QString name;
    QString toolTip;
    NodeType type = NodeTypeUnknown;
    bool topLevel = false;
    bool checked = false;
    bool enabled = true;
    int channelCount = 1;
    // The record the node stands for (a TelvarChannel, TelvarDevice, ...),
    // owned by the cache that built the node.
    void *object = nullptr;
};
using Node = NODE;

Q_DECLARE_METATYPE(NODE)
Q_DECLARE_METATYPE(PREVIEWCONFIGPARAM)
Q_DECLARE_METATYPE(FunctionWidget)
