#include "clientlib/i18n/daxerrorcodetranslator.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/telvarerrorcode.h"

QString DAXErrorCodeTranslator::errorKey(int code)
{
    switch (code) {
    case TelvarError::Success: return QStringLiteral("TK_Success");
    case TelvarError::InvalidHandle: return QStringLiteral("TK_NotConnected");
    case TelvarError::Timeout: return QStringLiteral("TK_SDKTimeout");
    case TelvarError::ConnectFailed: return QStringLiteral("TK_ConnectServerFailed");
    case TelvarError::ConnectionLost: return QStringLiteral("TK_ConnectionLost");
    case TelvarError::Busy: return QStringLiteral("TK_ServerBusy");
    case TelvarError::Protocol: return QStringLiteral("TK_ProtocolError");
    case TelvarError::InvalidParam: return QStringLiteral("TK_InvalidParam");
    case TelvarError::UnknownRequest: return QStringLiteral("TK_UnknownRequest");
    case TelvarError::NotLoggedIn: return QStringLiteral("TK_NotLoggedIn");
    case TelvarError::NoRight: return QStringLiteral("TK_NoRight");
    case TelvarError::Unsupported: return QStringLiteral("TK_NotSupport");
    case TelvarError::NotFound: return QStringLiteral("TK_NotFound");
    case TelvarError::AlreadyExists: return QStringLiteral("TK_AlreadyExists");
    case TelvarError::WrongUserOrPassword: return QStringLiteral("TK_UserOrPasswordError");
    case TelvarError::UserDisabled: return QStringLiteral("TK_UserDisabled");
    case TelvarError::TooManyLoginFailures: return QStringLiteral("TK_TooManyLoginFailures");
    case TelvarError::AccountRefused: return QStringLiteral("TK_AccountOrPasswordRefused");
    case TelvarError::FileMissingOnServer: return QStringLiteral("TK_FileNotExistOnServer");
    case TelvarError::OverTempReasonInUse: return QStringLiteral("TK_OverReasonTypeUsing");
    case TelvarError::SearchConnectFailed: return QStringLiteral("TK_ConnectionFailed");
    case TelvarError::SearchUserNameError: return QStringLiteral("TK_UserNameError");
    case TelvarError::SearchWrongPassword: return QStringLiteral("TK_WrongPwd");
    case TelvarError::SearchAlreadyAdded: return QStringLiteral("TK_HaveBeenAdded");
    case TelvarError::DeviceUnreachable: return QStringLiteral("TK_DeviceConnectFailed");
    case TelvarError::DeviceTypeDiffers: return QStringLiteral("TK_DeviceTypeDiffers");
    case TelvarError::UpgradePackageMissing: return QStringLiteral("TK_UpgradePackageNotExist");
    case TelvarError::DeviceNotUpgradable: return QStringLiteral("TK_CmuCapabilityInsufficient");
    case TelvarError::UpgradeNotStoppable: return QStringLiteral("TK_UpgradeCancellationFailed");
    case TelvarError::UpgradeSuffixWrong: return QStringLiteral("TK_UpgradeFileSuffixFormatErrorrror");
    case TelvarError::ServerIsLoginServer: return QStringLiteral("TK_CurCmuCanNotDelete");
    case TelvarError::ServerOnline: return QStringLiteral("TK_OnlineServCanNotDelete");
    case TelvarError::ServerInUse: return QStringLiteral("TK_ServerInUseCanNotDelete");
    case TelvarError::BackupInvalid: return QStringLiteral("TK_BackupFileInvalid");
    case TelvarError::NoRecordFound: return QStringLiteral("TK_NoRecord");
    case TelvarError::TalkInUse: return QStringLiteral("TK_TalkInUse");
    case TelvarError::NoAudio: return QStringLiteral("TK_TalkNoAudio");
    case TelvarError::NoRecordSelected: return QStringLiteral("TK_NoRecordSelected");
    case TelvarError::RecordTooShort: return QStringLiteral("TK_RecordTooShort");
    case TelvarError::LibraryNotEmpty: return QStringLiteral("TK_PersonBusy");
    case TelvarError::LibraryInUse: return QStringLiteral("TK_GroupBusy");
    case TelvarError::StrategyLimit: return QStringLiteral("TK_StrategyLimitReached");
    case TelvarError::VoiceStrategyLimit: return QStringLiteral("TK_VoiceStrategyLimitReached");
    case TelvarError::LibraryInTwoStrategies: return QStringLiteral("TK_LibraryInOtherStrategy");
    case TelvarError::LibraryIsTop: return QStringLiteral("TK_DeleteRootFail");
    case TelvarError::NoFaceInPicture: return QStringLiteral("TK_NoFaceInPicture");
    case TelvarError::NvrSearchPending: return QStringLiteral("TK_DataError");
    case TelvarError::ThermalNoArea: return QStringLiteral("TK_NoThermalArea");
    case TelvarError::ThermalSearchExpired: return QStringLiteral("TK_SearchExpired");
    case TelvarError::RegionLimit: return QStringLiteral("TK_RegionLimitReached");
    case TelvarError::RegionMinimum: return QStringLiteral("TK_RegionMinimumReached");
    case TelvarError::RegionNameTaken: return QStringLiteral("TK_RegionNameTaken");
    case TelvarError::FacePanelInOtherRegion: return QStringLiteral("TK_FacePanelInOtherRegion");
    case TelvarError::MailStrategyInUse: return QStringLiteral("TK_NoDeleteMail");
    case TelvarError::MailNameTaken: return QStringLiteral("TK_MailNameTaken");
    case TelvarError::MailLoginRefused: return QStringLiteral("TK_InitMailError");
    case TelvarError::MailHostUnreachable: return QStringLiteral("TK_LoginMailError");
    default: return QStringLiteral("TK_OperationFailed");
    }
}

QString DAXErrorCodeTranslator::translate(int code)
{
    const QString key = errorKey(code);
    QString text = AppLanguageTr::translate(key);
    if (key == QLatin1String("TK_OperationFailed"))
        text += QStringLiteral(" (%1)").arg(code);
    return text;
}
