#pragma once

#include <array>

// The names of the texts of the UI text table. A window, a message or a command reads a text by
// its name here, never by a number: uiText(text::kMainBegin).

namespace swz {

// The index of a text in the UI text table (STR<index> in a language file). Only the names
// below make one; a bare number does not convert to it.
enum class TextId : int {};

namespace text {

// Every text of the table: X(name, index), grouped by window in the order of
// builtin_english.cpp, where each name is paired with its English text. The list makes the
// constants below and kAllIds, which the tests walk. A new text gets a line here (an index
// not in use yet, near its window's texts) and a line in builtin_english.cpp.
// Every index has one name; a text that several windows show (the file messages, the row
// commands of the rule tables) is one name that they all use.
#define SWZ_TEXT_IDS(X) \
    /* Main window */ \
    X(kMainBegin, 0) \
    X(kMainStep1Caption, 1) \
    X(kMainStep2Caption, 2) \
    X(kMainStep3Caption, 3) \
    X(kMainStep4Caption, 4) \
    X(kMainStep5Caption, 5) \
    X(kMainStep6Caption, 6) \
    X(kMainStep7Caption, 7) \
    X(kMainStep8Caption, 8) \
    X(kMainNoConfigurationOpened, 9) \
    X(kMainNoConfigurationHint, 10) \
    X(kMainOpenedConfiguration, 11) \
    X(kMainInformation, 12) \
    X(kMainOptions, 13) \
    X(kMainCloseConfigurator, 14) \
    X(kMainNewConfiguration, 15) \
    X(kMainOpenConfiguration, 16) \
    X(kMainUpdateDevice, 17) \
    X(kMainProjectNotValid, 18) \
    X(kMainNewVersionAvailable, 19) \
    X(kMainSetCommunication, 20) \
    X(kMainSetLoRaWanAccess, 21) \
    X(kMainNewConfigurationHint, 22) \
    X(kMainOpenConfigurationHint, 23) \
    X(kMainSetCommunicationHint, 24) \
    X(kMainSetLoRaWanAccessHint, 25) \
    X(kMainUpdateDeviceHint, 26) \
    X(kMainPayloadTooLarge, 30) \
    X(kMainSetSdoServer, 46) \
    X(kMainSetSdoServerHint, 47) \
    X(kMainSetSdoClient, 48) \
    X(kMainSetSdoClientHint, 49) \
    X(kMainSetPdoAccess, 50) \
    X(kMainSetPdoAccessHint, 51) \
    X(kMainEdsFile, 52) \
    X(kMainEdsFileHint, 53) \
    X(kCannotWriteFile, 90) \
    X(kCannotReadFile, 91) \
    X(kCompileNotANumber, 96) \
    X(kCompileMissingValue, 97) \
    X(kCompileRowsLeftOut, 98) \
    \
    /* New configuration window */ \
    X(kNewProjectCaption, 100) \
    X(kNewProjectDescription, 101) \
    X(kNewProjectNameLabel, 102) \
    X(kNewProjectOk, 103) \
    X(kNewProjectCancel, 104) \
    X(kNewProjectNameNotValid, 105) \
    X(kNewProjectNameExists, 106) \
    X(kNewProjectNameEmpty, 107) \
    X(kNewProjectNameHint, 108) \
    X(kNewProjectOkHint, 109) \
    X(kNewProjectCancelHint, 110) \
    X(kNewProjectNameForbiddenCharacter, 111) \
    X(kNewProjectNameControlCharacter, 112) \
    X(kNewProjectNameTrailingBlankOrDot, 113) \
    X(kNewProjectNameDotName, 114) \
    X(kNewProjectNameDeviceName, 115) \
    X(kNewProjectFolderNotCreated, 116) \
    X(kNewProjectPathTooLong, 117) \
    \
    /* Open configuration window */ \
    X(kOpenConfigurationCaption, 200) \
    X(kOpenConfigurationDescription, 201) \
    X(kOpenConfigurationListLabel, 202) \
    X(kOpenConfigurationOk, 203) \
    X(kOpenConfigurationCancel, 204) \
    X(kOpenConfigurationListHint, 205) \
    X(kOpenConfigurationOkHint, 206) \
    X(kOpenConfigurationCancelHint, 207) \
    X(kOpenConfigurationPathTooLong, 208) \
    \
    /* Software options window */ \
    X(kOptionsCaption, 300) \
    X(kOptionsDescription, 301) \
    X(kOptionsLanguagePage, 302) \
    X(kOptionsConnectionPage, 303) \
    X(kOptionsSelectedLanguage, 304) \
    X(kOptionsPage, 305) \
    X(kOptionsPageOf, 306) \
    X(kOptionsPrevious, 307) \
    X(kOptionsNext, 308) \
    X(kOptionsEnableInternet, 309) \
    X(kOptionsCheckUpdateAtStart, 310) \
    X(kOptionsCheckUpdate, 311) \
    X(kOptionsOk, 312) \
    X(kOptionsCancel, 313) \
    X(kOptionsNewVersionAvailable, 314) \
    X(kOptionsNoUpdateAvailable, 315) \
    X(kOptionsChangeLanguageFrom, 316) \
    X(kOptionsChangeLanguageTo, 317) \
    X(kOptionsChangeLanguageEnd, 318) \
    X(kOptionsSettingsPage, 319) \
    X(kOptionsEnterJumpsToNextField, 320) \
    X(kOptionsAutoSizeColumns, 321) \
    \
    /* Communication parameters window */ \
    X(kParamsCaption, 400) \
    X(kParamsDescription, 401) \
    X(kParamsOk, 402) \
    X(kParamsCancel, 403) \
    X(kParamsOkHint, 404) \
    X(kParamsCancelHint, 405) \
    X(kParamsLoRaWanPanel, 406) \
    X(kParamsRfBand, 407) \
    X(kParamsRfBandHint, 408) \
    X(kParamsNetworkType, 409) \
    X(kParamsNetworkTypeHint, 410) \
    X(kParamsActivationMethod, 411) \
    X(kParamsActivationMethodHint, 412) \
    X(kParamsDeviceAddress, 413) \
    X(kParamsDeviceAddressHint, 414) \
    X(kParamsJoinEui, 415) \
    X(kParamsJoinEuiHint, 416) \
    X(kParamsNetworkSessionKey, 417) \
    X(kParamsNetworkSessionKeyHint, 418) \
    X(kParamsApplicationSessionKey, 419) \
    X(kParamsApplicationSessionKeyHint, 420) \
    X(kParamsApplicationKey, 421) \
    X(kParamsApplicationKeyHint, 422) \
    X(kParamsEthernetPanel, 436) \
    X(kParamsIpAddress, 437) \
    X(kParamsIpAddressByte1Hint, 438) \
    X(kParamsIpAddressByte2Hint, 439) \
    X(kParamsIpAddressByte3Hint, 440) \
    X(kParamsIpAddressByte4Hint, 441) \
    X(kParamsSubnetMask, 442) \
    X(kParamsSubnetMaskByte1Hint, 443) \
    X(kParamsSubnetMaskByte2Hint, 444) \
    X(kParamsSubnetMaskByte3Hint, 445) \
    X(kParamsSubnetMaskByte4Hint, 446) \
    X(kParamsGateway, 447) \
    X(kParamsGatewayHint, 448) \
    X(kParamsGatewayByte1Hint, 449) \
    X(kParamsGatewayByte2Hint, 450) \
    X(kParamsGatewayByte3Hint, 451) \
    X(kParamsGatewayByte4Hint, 452) \
    X(kParamsErrorIpAddressByte1, 465) \
    X(kParamsErrorIpAddressByte2, 466) \
    X(kParamsErrorIpAddressByte3, 467) \
    X(kParamsErrorIpAddressByte4, 468) \
    X(kParamsErrorSubnetMaskByte1, 469) \
    X(kParamsErrorSubnetMaskByte2, 470) \
    X(kParamsErrorSubnetMaskByte3, 471) \
    X(kParamsErrorSubnetMaskByte4, 472) \
    X(kParamsErrorGatewayByte1, 473) \
    X(kParamsErrorGatewayByte2, 474) \
    X(kParamsErrorGatewayByte3, 475) \
    X(kParamsErrorGatewayByte4, 476) \
    X(kParamsAdaptiveDataRate, 483) \
    X(kParamsAdaptiveDataRateHint, 484) \
    X(kParamsDataRate, 485) \
    X(kParamsDataRateHint, 486) \
    X(kParamsTransmissionType, 487) \
    X(kParamsTransmissionTypeHint, 488) \
    X(kParamsMaxPayloadSize, 489) \
    X(kParamsMaxPayloadSizeHint, 490) \
    X(kParamsFPort, 491) \
    X(kParamsFPortHint, 492) \
    X(kParamsErrorRfBand, 493) \
    X(kParamsErrorNetworkType, 494) \
    X(kParamsErrorDataRate, 495) \
    X(kParamsErrorTransmissionType, 496) \
    X(kParamsErrorPayloadSize, 497) \
    X(kParamsErrorActivationMethod, 499) \
    X(kParamsCanOpenPanel, 754) \
    X(kParamsNodeId, 755) \
    X(kParamsNodeIdHint, 756) \
    X(kParamsBaudrate, 757) \
    X(kParamsBaudrateHint, 758) \
    X(kParamsOperationalAtStart, 759) \
    X(kParamsOperationalAtStartHint, 760) \
    X(kParamsNetworkStart, 761) \
    X(kParamsNetworkStartHint, 762) \
    X(kParamsNetworkStartDelayHint, 763) \
    X(kParamsSdoClientTimeout, 764) \
    X(kParamsSdoClientTimeoutHint, 765) \
    X(kParamsErrorNodeId, 766) \
    X(kParamsErrorNetworkStartDelay, 767) \
    X(kParamsErrorSdoClientTimeout, 768) \
    \
    /* Device update window */ \
    X(kUpdateCaption, 1002) \
    X(kUpdateDescription, 1003) \
    X(kUpdateAddressLabel, 1006) \
    X(kUpdateOperationLabel, 1014) \
    X(kUpdateFirmwareAndConfiguration, 1015) \
    X(kUpdateFirmware, 1016) \
    X(kUpdateConfiguration, 1017) \
    X(kUpdateReadBack, 1018) \
    X(kUpdateCancel, 1019) \
    X(kUpdateStart, 1020) \
    X(kUpdateAddressByte1Hint, 1021) \
    X(kUpdateAddressByte2Hint, 1022) \
    X(kUpdateAddressByte3Hint, 1023) \
    X(kUpdateAddressByte4Hint, 1024) \
    X(kUpdateOperationHint, 1032) \
    X(kUpdateReadBackHint, 1033) \
    X(kUpdateCancelHint, 1034) \
    X(kUpdateStartHint, 1035) \
    X(kUpdateDeviceNotFound, 1036) \
    X(kUpdateCheckAddress, 1037) \
    X(kUpdateCannotStartProgram, 1090) \
    X(kUpdateCheckCannotRun, 1091) \
    X(kUpdateCheckingDevice, 1092) \
    X(kUpdateWaitingForUpdater, 1093) \
    X(kUpdateJobCannotNameFolder, 1094) \
    \
    /* Row commands shared by the rule tables */ \
    X(kRowOverwrite, 1100) \
    X(kRowPasteWrongSize, 1101) \
    X(kRowPasteNotCopied, 1102) \
    \
    /* LoRaWAN access rules window */ \
    X(kLoRaCaption, 1200) \
    X(kLoRaDescription, 1201) \
    X(kLoRaOk, 1202) \
    X(kLoRaCancel, 1203) \
    X(kLoRaDeleteRow, 1204) \
    X(kLoRaInsertRow, 1205) \
    X(kLoRaCopyRow, 1206) \
    X(kLoRaPasteRow, 1207) \
    X(kLoRaOkHint, 1208) \
    X(kLoRaCancelHint, 1209) \
    X(kLoRaDeleteRowHint, 1210) \
    X(kLoRaInsertRowHint, 1211) \
    X(kLoRaCopyRowHint, 1212) \
    X(kLoRaPasteRowHint, 1213) \
    X(kLoRaUplinkTab, 1214) \
    X(kLoRaDownlinkTab, 1215) \
    X(kLoRaUplinkNumberHeader, 1216) \
    X(kLoRaUplinkEnableHeader, 1217) \
    X(kLoRaUplinkStartByteHeader, 1218) \
    X(kLoRaUplinkNumByteHeader, 1219) \
    X(kLoRaUplinkOnChangeHeader, 1220) \
    X(kLoRaUplinkOnCommandHeader, 1221) \
    X(kLoRaUplinkOnTimerHeader, 1222) \
    X(kLoRaUplinkTimeHeader, 1223) \
    X(kLoRaUplinkMnemonicHeader, 1224) \
    X(kLoRaUplinkEnableHint, 1225) \
    X(kLoRaUplinkStartByteHint, 1226) \
    X(kLoRaUplinkNumByteHint, 1227) \
    X(kLoRaUplinkOnChangeHint, 1228) \
    X(kLoRaUplinkOnCommandHint, 1229) \
    X(kLoRaUplinkOnTimerHint, 1230) \
    X(kLoRaUplinkTimeHint, 1231) \
    X(kLoRaUplinkMnemonicHint, 1232) \
    X(kLoRaDownlinkNumberHeader, 1233) \
    X(kLoRaDownlinkEnableHeader, 1234) \
    X(kLoRaDownlinkStartByteHeader, 1235) \
    X(kLoRaDownlinkNumByteHeader, 1236) \
    X(kLoRaDownlinkMnemonicHeader, 1237) \
    X(kLoRaDownlinkEnableHint, 1238) \
    X(kLoRaDownlinkStartByteHint, 1239) \
    X(kLoRaDownlinkNumByteHint, 1240) \
    X(kLoRaDownlinkMnemonicHint, 1241) \
    X(kLoRaPayloadSizeNotSet, 1242) \
    X(kLoRaErrorRow, 1243) \
    X(kLoRaErrorUplinkStartByte, 1244) \
    X(kLoRaErrorUplinkNumByte, 1245) \
    X(kLoRaErrorUplinkTime, 1246) \
    X(kLoRaErrorDownlinkStartByte, 1247) \
    X(kLoRaErrorDownlinkNumByte, 1248) \
    X(kLoRaDeleteRowQuestion, 1249) \
    X(kLoRaUplinkFPortHeader, 1250) \
    X(kLoRaUplinkFPortHint, 1251) \
    X(kLoRaDownlinkFPortHeader, 1252) \
    X(kLoRaDownlinkFPortHint, 1253) \
    X(kLoRaErrorUplinkFPort, 1254) \
    X(kLoRaErrorDownlinkFPort, 1255) \
    \
    /* Communication parameters window, Ethernet connection and further texts */ \
    X(kParamsSubBand, 2904) \
    X(kParamsSubBandHint, 2905) \
    X(kParamsEthernetConnectionPanel, 2906) \
    X(kParamsHostname, 2907) \
    X(kParamsHostnameHint, 2908) \
    X(kParamsDhcpCable, 2909) \
    X(kParamsDhcpCableHint, 2910) \
    X(kParamsDhcpWiFi, 2911) \
    X(kParamsDhcpWiFiHint, 2912) \
    X(kParamsEnableDns, 2913) \
    X(kParamsEnableDnsHint, 2914) \
    X(kParamsPrimaryDns, 2915) \
    X(kParamsPrimaryDnsByte1Hint, 2916) \
    X(kParamsPrimaryDnsByte2Hint, 2917) \
    X(kParamsPrimaryDnsByte3Hint, 2918) \
    X(kParamsPrimaryDnsByte4Hint, 2919) \
    X(kParamsSecondaryDns, 2920) \
    X(kParamsSecondaryDnsByte1Hint, 2921) \
    X(kParamsSecondaryDnsByte2Hint, 2922) \
    X(kParamsSecondaryDnsByte3Hint, 2923) \
    X(kParamsSecondaryDnsByte4Hint, 2924) \
    X(kParamsErrorPrimaryDnsByte1, 2925) \
    X(kParamsErrorPrimaryDnsByte2, 2926) \
    X(kParamsErrorPrimaryDnsByte3, 2927) \
    X(kParamsErrorPrimaryDnsByte4, 2928) \
    X(kParamsErrorSecondaryDnsByte1, 2929) \
    X(kParamsErrorSecondaryDnsByte2, 2930) \
    X(kParamsErrorSecondaryDnsByte3, 2931) \
    X(kParamsErrorSecondaryDnsByte4, 2932) \
    \
    /* EDS file: the strict form of the save dialog of step 7 */ \
    X(kEdsStrictForm, 2940) \
    X(kEdsStrictFormHint, 2941) \
    X(kEdsWarningWideSubIndex0, 2942) \
    X(kEdsWarningSubIndex255, 2943) \
    X(kEdsWarningReservedReceiveCobId, 2944) \
    X(kEdsWarningReservedTransmitCobId, 2945) \
    X(kEdsWarningsMore, 2946) \
    X(kEdsRowFault, 2947) \
    X(kEdsFaultMissing, 2948) \
    X(kEdsFaultNotInteger, 2949) \
    X(kEdsFaultNotBetween, 2950) \
    X(kEdsRangeIndex, 2951) \
    X(kEdsRangeSubIndex, 2952) \
    X(kEdsRangeDimension, 2953) \
    X(kEdsControlCharacterInName, 2954) \
    \
    /* PDO rules window */ \
    X(kPdoCaption, 3500) \
    X(kPdoDescription, 3501) \
    X(kPdoOk, 3502) \
    X(kPdoCancel, 3503) \
    X(kPdoDeleteRow, 3504) \
    X(kPdoInsertRow, 3505) \
    X(kPdoCopyRow, 3506) \
    X(kPdoPasteRow, 3507) \
    X(kPdoOkHint, 3508) \
    X(kPdoCancelHint, 3509) \
    X(kPdoDeleteRowHint, 3510) \
    X(kPdoInsertRowHint, 3511) \
    X(kPdoCopyRowHint, 3512) \
    X(kPdoPasteRowHint, 3513) \
    X(kPdoReceiveTab, 3514) \
    X(kPdoTransmitTab, 3515) \
    X(kPdoReceiveNumberHeader, 3516) \
    X(kPdoReceiveCobIdHeader, 3517) \
    X(kPdoReceiveDimensionHeader, 3518) \
    X(kPdoReceiveAddress1Header, 3519) \
    X(kPdoReceiveAddress2Header, 3520) \
    X(kPdoReceiveAddress3Header, 3521) \
    X(kPdoReceiveAddress4Header, 3522) \
    X(kPdoReceiveAddress5Header, 3523) \
    X(kPdoReceiveAddress6Header, 3524) \
    X(kPdoReceiveAddress7Header, 3525) \
    X(kPdoReceiveAddress8Header, 3526) \
    X(kPdoReceiveTimeOutHeader, 3527) \
    X(kPdoReceiveMnemonicHeader, 3528) \
    X(kPdoTransmitNumberHeader, 3529) \
    X(kPdoTransmitCobIdHeader, 3530) \
    X(kPdoTransmitDimensionHeader, 3531) \
    X(kPdoTransmitAddress1Header, 3532) \
    X(kPdoTransmitAddress2Header, 3533) \
    X(kPdoTransmitAddress3Header, 3534) \
    X(kPdoTransmitAddress4Header, 3535) \
    X(kPdoTransmitAddress5Header, 3536) \
    X(kPdoTransmitAddress6Header, 3537) \
    X(kPdoTransmitAddress7Header, 3538) \
    X(kPdoTransmitAddress8Header, 3539) \
    X(kPdoTransmitSendTimeHeader, 3540) \
    X(kPdoTransmitOnChangeHeader, 3541) \
    X(kPdoTransmitMnemonicHeader, 3542) \
    X(kPdoReceiveCobIdHint, 3543) \
    X(kPdoReceiveDimensionHint, 3544) \
    X(kPdoReceiveAddress1Hint, 3545) \
    X(kPdoReceiveAddress2Hint, 3546) \
    X(kPdoReceiveAddress3Hint, 3547) \
    X(kPdoReceiveAddress4Hint, 3548) \
    X(kPdoReceiveAddress5Hint, 3549) \
    X(kPdoReceiveAddress6Hint, 3550) \
    X(kPdoReceiveAddress7Hint, 3551) \
    X(kPdoReceiveAddress8Hint, 3552) \
    X(kPdoReceiveTimeOutHint, 3553) \
    X(kPdoReceiveMnemonicHint, 3554) \
    X(kPdoTransmitCobIdHint, 3555) \
    X(kPdoTransmitDimensionHint, 3556) \
    X(kPdoTransmitAddress1Hint, 3557) \
    X(kPdoTransmitAddress2Hint, 3558) \
    X(kPdoTransmitAddress3Hint, 3559) \
    X(kPdoTransmitAddress4Hint, 3560) \
    X(kPdoTransmitAddress5Hint, 3561) \
    X(kPdoTransmitAddress6Hint, 3562) \
    X(kPdoTransmitAddress7Hint, 3563) \
    X(kPdoTransmitAddress8Hint, 3564) \
    X(kPdoTransmitSendTimeHint, 3565) \
    X(kPdoTransmitOnChangeHint, 3566) \
    X(kPdoTransmitMnemonicHint, 3567) \
    X(kPdoErrorRow, 3568) \
    X(kPdoErrorReceiveCobId, 3569) \
    X(kPdoErrorReceiveDimension, 3570) \
    X(kPdoErrorReceiveAddress1, 3571) \
    X(kPdoErrorReceiveAddress2, 3572) \
    X(kPdoErrorReceiveAddress3, 3573) \
    X(kPdoErrorReceiveAddress4, 3574) \
    X(kPdoErrorReceiveAddress5, 3575) \
    X(kPdoErrorReceiveAddress6, 3576) \
    X(kPdoErrorReceiveAddress7, 3577) \
    X(kPdoErrorReceiveAddress8, 3578) \
    X(kPdoErrorReceiveTimeOut, 3579) \
    X(kPdoErrorTransmitCobId, 3580) \
    X(kPdoErrorTransmitDimension, 3581) \
    X(kPdoErrorTransmitAddress1, 3582) \
    X(kPdoErrorTransmitAddress2, 3583) \
    X(kPdoErrorTransmitAddress3, 3584) \
    X(kPdoErrorTransmitAddress4, 3585) \
    X(kPdoErrorTransmitAddress5, 3586) \
    X(kPdoErrorTransmitAddress6, 3587) \
    X(kPdoErrorTransmitAddress7, 3588) \
    X(kPdoErrorTransmitAddress8, 3589) \
    X(kPdoErrorTransmitSendTime, 3590) \
    X(kPdoDeleteRowQuestion, 3591) \
    \
    /* SDO client rules window */ \
    X(kSdoClientCaption, 3600) \
    X(kSdoClientDescription, 3601) \
    X(kSdoClientOk, 3602) \
    X(kSdoClientCancel, 3603) \
    X(kSdoClientDeleteRow, 3604) \
    X(kSdoClientInsertRow, 3605) \
    X(kSdoClientCopyRow, 3606) \
    X(kSdoClientPasteRow, 3607) \
    X(kSdoClientOkHint, 3608) \
    X(kSdoClientCancelHint, 3609) \
    X(kSdoClientDeleteRowHint, 3610) \
    X(kSdoClientInsertRowHint, 3611) \
    X(kSdoClientCopyRowHint, 3612) \
    X(kSdoClientPasteRowHint, 3613) \
    X(kSdoClientReadTab, 3614) \
    X(kSdoClientWriteTab, 3615) \
    X(kSdoClientReadNumberHeader, 3616) \
    X(kSdoClientReadDeviceIdHeader, 3617) \
    X(kSdoClientReadIndexHeader, 3618) \
    X(kSdoClientReadSubIndexHeader, 3619) \
    X(kSdoClientReadNByteHeader, 3620) \
    X(kSdoClientReadPollTimeHeader, 3621) \
    X(kSdoClientReadAddress1Header, 3622) \
    X(kSdoClientReadAddress2Header, 3623) \
    X(kSdoClientReadAddress3Header, 3624) \
    X(kSdoClientReadAddress4Header, 3625) \
    X(kSdoClientReadMnemonicHeader, 3626) \
    X(kSdoClientWriteNumberHeader, 3627) \
    X(kSdoClientWriteDeviceIdHeader, 3628) \
    X(kSdoClientWriteIndexHeader, 3629) \
    X(kSdoClientWriteSubIndexHeader, 3630) \
    X(kSdoClientWriteNByteHeader, 3631) \
    X(kSdoClientWritePollTimeHeader, 3632) \
    X(kSdoClientWriteOnChangeHeader, 3633) \
    X(kSdoClientWriteAddress1Header, 3634) \
    X(kSdoClientWriteAddress2Header, 3635) \
    X(kSdoClientWriteAddress3Header, 3636) \
    X(kSdoClientWriteAddress4Header, 3637) \
    X(kSdoClientWriteMnemonicHeader, 3638) \
    X(kSdoClientReadDeviceIdHint, 3639) \
    X(kSdoClientReadIndexHint, 3640) \
    X(kSdoClientReadSubIndexHint, 3641) \
    X(kSdoClientReadNByteHint, 3642) \
    X(kSdoClientReadPollTimeHint, 3643) \
    X(kSdoClientReadAddress1Hint, 3644) \
    X(kSdoClientReadAddress2Hint, 3645) \
    X(kSdoClientReadAddress3Hint, 3646) \
    X(kSdoClientReadAddress4Hint, 3647) \
    X(kSdoClientReadMnemonicHint, 3648) \
    X(kSdoClientWriteDeviceIdHint, 3649) \
    X(kSdoClientWriteIndexHint, 3650) \
    X(kSdoClientWriteSubIndexHint, 3651) \
    X(kSdoClientWriteNByteHint, 3652) \
    X(kSdoClientWritePollTimeHint, 3653) \
    X(kSdoClientWriteOnChangeHint, 3654) \
    X(kSdoClientWriteAddress1Hint, 3655) \
    X(kSdoClientWriteAddress2Hint, 3656) \
    X(kSdoClientWriteAddress3Hint, 3657) \
    X(kSdoClientWriteAddress4Hint, 3658) \
    X(kSdoClientWriteMnemonicHint, 3659) \
    X(kSdoClientErrorRow, 3660) \
    X(kSdoClientErrorReadDeviceId, 3661) \
    X(kSdoClientErrorReadIndex, 3662) \
    X(kSdoClientErrorReadSubIndex, 3663) \
    X(kSdoClientErrorReadNByte, 3664) \
    X(kSdoClientErrorReadPollTime, 3665) \
    X(kSdoClientErrorReadAddress1, 3666) \
    X(kSdoClientErrorReadAddress2, 3667) \
    X(kSdoClientErrorReadAddress3, 3668) \
    X(kSdoClientErrorReadAddress4, 3669) \
    X(kSdoClientErrorWriteDeviceId, 3670) \
    X(kSdoClientErrorWriteIndex, 3671) \
    X(kSdoClientErrorWriteSubIndex, 3672) \
    X(kSdoClientErrorWriteNByte, 3673) \
    X(kSdoClientErrorWritePollTime, 3674) \
    X(kSdoClientErrorWriteAddress1, 3675) \
    X(kSdoClientErrorWriteAddress2, 3676) \
    X(kSdoClientErrorWriteAddress3, 3677) \
    X(kSdoClientErrorWriteAddress4, 3678) \
    X(kSdoClientDeleteRowQuestion, 3679) \
    \
    /* SDO server rules window */ \
    X(kSdoServerCaption, 3700) \
    X(kSdoServerDescription, 3701) \
    X(kSdoServerOk, 3702) \
    X(kSdoServerCancel, 3703) \
    X(kSdoServerDeleteRow, 3704) \
    X(kSdoServerInsertRow, 3705) \
    X(kSdoServerCopyRow, 3706) \
    X(kSdoServerPasteRow, 3707) \
    X(kSdoServerOkHint, 3708) \
    X(kSdoServerCancelHint, 3709) \
    X(kSdoServerDeleteRowHint, 3710) \
    X(kSdoServerInsertRowHint, 3711) \
    X(kSdoServerCopyRowHint, 3712) \
    X(kSdoServerPasteRowHint, 3713) \
    X(kSdoServerReadTab, 3714) \
    X(kSdoServerWriteTab, 3715) \
    X(kSdoServerReadNumberHeader, 3716) \
    X(kSdoServerReadIndexHeader, 3717) \
    X(kSdoServerReadSubIndexHeader, 3718) \
    X(kSdoServerReadNByteHeader, 3719) \
    X(kSdoServerReadAddress1Header, 3720) \
    X(kSdoServerReadAddress2Header, 3721) \
    X(kSdoServerReadAddress3Header, 3722) \
    X(kSdoServerReadAddress4Header, 3723) \
    X(kSdoServerReadMnemonicHeader, 3724) \
    X(kSdoServerWriteNumberHeader, 3725) \
    X(kSdoServerWriteIndexHeader, 3726) \
    X(kSdoServerWriteSubIndexHeader, 3727) \
    X(kSdoServerWriteNByteHeader, 3728) \
    X(kSdoServerWriteAddress1Header, 3729) \
    X(kSdoServerWriteAddress2Header, 3730) \
    X(kSdoServerWriteAddress3Header, 3731) \
    X(kSdoServerWriteAddress4Header, 3732) \
    X(kSdoServerWriteMnemonicHeader, 3733) \
    X(kSdoServerReadIndexHint, 3734) \
    X(kSdoServerReadSubIndexHint, 3735) \
    X(kSdoServerReadNByteHint, 3736) \
    X(kSdoServerReadAddress1Hint, 3737) \
    X(kSdoServerReadAddress2Hint, 3738) \
    X(kSdoServerReadAddress3Hint, 3739) \
    X(kSdoServerReadAddress4Hint, 3740) \
    X(kSdoServerReadMnemonicHint, 3741) \
    X(kSdoServerWriteIndexHint, 3742) \
    X(kSdoServerWriteSubIndexHint, 3743) \
    X(kSdoServerWriteNByteHint, 3744) \
    X(kSdoServerWriteAddress1Hint, 3745) \
    X(kSdoServerWriteAddress2Hint, 3746) \
    X(kSdoServerWriteAddress3Hint, 3747) \
    X(kSdoServerWriteAddress4Hint, 3748) \
    X(kSdoServerWriteMnemonicHint, 3749) \
    X(kSdoServerErrorRow, 3750) \
    X(kSdoServerErrorReadIndex, 3751) \
    X(kSdoServerErrorReadSubIndex, 3752) \
    X(kSdoServerErrorReadNByte, 3753) \
    X(kSdoServerErrorReadAddress1, 3754) \
    X(kSdoServerErrorReadAddress2, 3755) \
    X(kSdoServerErrorReadAddress3, 3756) \
    X(kSdoServerErrorReadAddress4, 3757) \
    X(kSdoServerErrorWriteIndex, 3758) \
    X(kSdoServerErrorWriteSubIndex, 3759) \
    X(kSdoServerErrorWriteNByte, 3760) \
    X(kSdoServerErrorWriteAddress1, 3761) \
    X(kSdoServerErrorWriteAddress2, 3762) \
    X(kSdoServerErrorWriteAddress3, 3763) \
    X(kSdoServerErrorWriteAddress4, 3764) \
    X(kSdoServerDeleteRowQuestion, 3765) \
    \
    /* Rule grids: clipboard, undo, CSV files */ \
    X(kGridCopy, 5100) \
    X(kGridPaste, 5101) \
    X(kGridUndo, 5102) \
    X(kGridRedo, 5103) \
    X(kGridImportCsv, 5104) \
    X(kGridExportCsv, 5105) \
    X(kGridPasteTooManyRows, 5106) \
    X(kGridPasteTooManyCells, 5107) \
    X(kGridReplaceRules, 5108) \
    X(kGridCsvNotCsv, 5109) \
    X(kGridCsvUnknownColumn, 5110) \
    X(kGridCsvMissingColumn, 5111) \
    X(kGridCsvTooManyRules, 5112) \
    X(kGridCsvDuplicateColumn, 5113) \
    X(kGridCsvOpenQuote, 5114) \
    X(kGridCsvStrayQuote, 5115) \
    X(kGridCsvNotUtf8, 5116) \
    X(kGridCsvCellCount, 5117) \
    X(kGridCsvEmpty, 5118) \
    X(kGridCsvNoSeparator, 5119) \
    X(kGridCsvFilter, 5120) \
    X(kGridImportCsvTitle, 5121) \
    X(kGridExportCsvTitle, 5122) \
    X(kGridCsvAcceptedColumns, 5450) \
    \
    /* Data array map */ \
    X(kMapCaption, 5200) \
    X(kMapButtonHint, 5201) \
    X(kMapDescription, 5202) \
    X(kMapSaveImage, 5203) \
    X(kMapSaveImageHint, 5204) \
    X(kMapClose, 5205) \
    X(kMapCloseHint, 5206) \
    X(kMapDataArray, 5207) \
    X(kMapFindings, 5208) \
    X(kMapRulesOnByte, 5209) \
    X(kMapCategoryNotUsed, 5210) \
    X(kMapCategoryWrittenNeverRead, 5211) \
    X(kMapCategoryWrittenAndRead, 5212) \
    X(kMapCategoryReadNeverWritten, 5213) \
    X(kMapCategoryWrittenTwice, 5214) \
    X(kMapHighlighted, 5215) \
    X(kMapFindingWrittenTwice, 5216) \
    X(kMapFindingSdoObjectTwice, 5217) \
    X(kMapFindingCobIdTwice, 5218) \
    X(kMapFindingReadNeverWritten, 5219) \
    X(kMapFindingWrittenNeverRead, 5220) \
    X(kMapOneByte, 5221) \
    X(kMapByteRange, 5222) \
    X(kMapUse, 5223) \
    X(kMapWrittenBy, 5224) \
    X(kMapReadBy, 5225) \
    X(kMapByte, 5226) \
    X(kMapSummary, 5227) \
    X(kMapPngFilter, 5228) \
    X(kMapSvgFilter, 5229) \
    X(kMapSourceLoRaWan, 5230) \
    X(kMapSourceSdoServer, 5231) \
    X(kMapSourceSdoClient, 5232) \
    X(kMapSourcePdo, 5233) \
    X(kMapSaveImageTitle, 5234) \
    X(kMapRule, 5235) \
    X(kMapNoFindings, 5236) \
    X(kMapDataArrayHint, 5237) \
    X(kMapWrites, 5238) \
    X(kMapReads, 5239) \
    X(kMapPictureTitle, 5240) \
    X(kMapMore, 5241) \
    X(kMapNoRules, 5242) \
    X(kMapFindingsHint, 5243) \
    X(kMapRulesOnByteHint, 5244) \
    \
    /* Field checks: keys and EUIs, payload detail, the project check before a compile, the
       files of an update job */ \
    X(kKeyTooShort, 5401) \
    X(kKeyOddDigits, 5402) \
    X(kKeyTooLong, 5404) \
    X(kPayloadFaultDetail, 5405) \
    X(kPayloadFaultsMore, 5406) \
    X(kPayloadShrunkWarning, 5407) \
    X(kPayloadShrunkRule, 5408) \
    X(kOpenWindowAtFault, 5409) \
    X(kFirmwareMissingAsk, 5410) \
    X(kFirmwareMissing, 5411) \
    X(kBankFileMissing, 5412) \
    \
    /* A project from the device images (import, New-project window) */ \
    X(kImportWrongSize, 5300) \
    X(kImportWrongOrder, 5301) \
    X(kImportChecksum, 5302) \
    X(kImportNoConfiguration, 5303) \
    X(kImportTooManyEntries, 5304) \
    X(kImportValueRefused, 5305) \
    X(kImportRuleRefused, 5306) \
    X(kImportParameterRefused, 5307) \
    X(kImportNotFromProject, 5308) \
    X(kImportFolderNotEmpty, 5309) \
    X(kImportFilledIn, 5310) \
    X(kImportNothingFilledIn, 5311) \
    X(kNewProjectFromImages, 5312) \
    X(kNewProjectFromImagesHint, 5313) \
    X(kNewProjectChooseImages, 5314) \
    X(kNewProjectImagesNeeded, 5315) \
    X(kNewProjectImported, 5316) \
    \
    /* LoRaWAN address, EUI and keys as people copy them: the fault of a character that is no
       hexadecimal digit, and the question about values the device gets other than typed, after
       OK in the parameter window and before step 8 compiles */ \
    X(kKeyNotHexFault, 5500) \
    X(kKeyWarningsHeading, 5501) \
    X(kKeyWarningsCorrect, 5502) \
    X(kKeyWarningsKeep, 5503) \
    X(kKeyWarningsUpdateHeading, 5504) \
    X(kKeyWarningsCompile, 5505) \
    X(kKeyWarningsKeepQuestion, 5506) \
    X(kKeyWarningsCompileQuestion, 5507) \
    \
    /* Hexadecimal rule columns and CSV headers in any language */ \
    X(kHexReadAsDecimal, 5600) \
    X(kHexNotRead, 5601) \
    X(kHexSuffixInFile, 5602) \
    X(kHexColumnHint, 5603) \
    X(kGridCsvUnknownColumns, 5604) \
    \
    /* Editing windows: Cancel, Escape or the close box with changes not saved */ \
    X(kDiscardChangesQuestion, 5700) \
    X(kDiscardChangesButton, 5701) \
    X(kBackToWindowButton, 5702) \
    \
    /* The EDS file written; the About window's labels */ \
    X(kEdsFileWritten, 5800) \
    X(kAboutSoftware, 5801) \
    X(kAboutSoftwareCode, 5802) \
    X(kAboutVersion, 5803) \
    X(kAboutDocumentCode, 5804) \
    \
    /* Fleet roll-out window */ \
    X(kFleetCaption, 5900) \
    X(kFleetButtonHint, 5901) \
    X(kFleetTitle, 5902) \
    X(kFleetDescription, 5903) \
    X(kFleetTemplate, 5904) \
    X(kFleetDevicesFile, 5905) \
    X(kFleetOutputFolder, 5906) \
    X(kFleetChooseFile, 5907) \
    X(kFleetChooseFolder, 5908) \
    X(kFleetGenerateKeys, 5909) \
    X(kFleetStart, 5910) \
    X(kFleetProgress, 5911) \
    X(kFleetResult, 5912) \
    X(kFleetWritten, 5913) \
    X(kFleetFaults, 5914) \
    X(kFleetCancelled, 5915) \
    X(kFleetWarning, 5916) \
    X(kFleetNeedFiles, 5917) \
    X(kFleetDevicesFilter, 5918) \
    X(kFleetCancel, 5919) \
    X(kFleetFailed, 5920) \
    \
    /* The fleet roll-out: the devices file and its rows */ \
    X(kFleetUnknownColumns, 5950) \
    X(kFleetNameColumnMissing, 5951) \
    X(kFleetColumnTwice, 5952) \
    X(kFleetNoDevices, 5953) \
    X(kFleetNameMissing, 5954) \
    X(kFleetSameAsLine, 5955) \
    X(kFleetSameAsLineWarning, 5956) \
    X(kFleetDottedAddress, 5957) \
    X(kFleetBaudRateChoice, 5958) \
    X(kFleetDevEuiDigits, 5959) \
    X(kFleetIdTooShort, 5960) \
    X(kFleetIdClash, 5961) \
    X(kFleetNoDevEui, 5962)

#define SWZ_TEXT_ID_CONSTANT(name, index) inline constexpr TextId name{index};
SWZ_TEXT_IDS(SWZ_TEXT_ID_CONSTANT)
#undef SWZ_TEXT_ID_CONSTANT

// Every name with its spelling, in the order of the list.
struct NamedTextId
{
    TextId id;
    const char *name;
};

#define SWZ_TEXT_ID_ENTRY(name, index) NamedTextId{name, #name},
inline constexpr NamedTextId kAllIds[] = {SWZ_TEXT_IDS(SWZ_TEXT_ID_ENTRY)};
#undef SWZ_TEXT_ID_ENTRY

// Texts that form a series read by position.

// The captions of steps 1 to 8 of the main window.
inline constexpr std::array kMainStepCaptions{
    kMainStep1Caption, kMainStep2Caption, kMainStep3Caption, kMainStep4Caption, kMainStep5Caption,
    kMainStep6Caption, kMainStep7Caption, kMainStep8Caption};

// The check errors of the four bytes of an address in the communication parameters window,
// byte 1 first.
inline constexpr std::array kParamsErrorIpAddressBytes{
    kParamsErrorIpAddressByte1, kParamsErrorIpAddressByte2, kParamsErrorIpAddressByte3,
    kParamsErrorIpAddressByte4};
inline constexpr std::array kParamsErrorSubnetMaskBytes{
    kParamsErrorSubnetMaskByte1, kParamsErrorSubnetMaskByte2, kParamsErrorSubnetMaskByte3,
    kParamsErrorSubnetMaskByte4};
inline constexpr std::array kParamsErrorGatewayBytes{
    kParamsErrorGatewayByte1, kParamsErrorGatewayByte2, kParamsErrorGatewayByte3,
    kParamsErrorGatewayByte4};
inline constexpr std::array kParamsErrorPrimaryDnsBytes{
    kParamsErrorPrimaryDnsByte1, kParamsErrorPrimaryDnsByte2, kParamsErrorPrimaryDnsByte3,
    kParamsErrorPrimaryDnsByte4};
inline constexpr std::array kParamsErrorSecondaryDnsBytes{
    kParamsErrorSecondaryDnsByte1, kParamsErrorSecondaryDnsByte2, kParamsErrorSecondaryDnsByte3,
    kParamsErrorSecondaryDnsByte4};

// The hints of the four address inputs of the device update window, byte 1 first.
inline constexpr std::array kUpdateAddressByteHints{
    kUpdateAddressByte1Hint, kUpdateAddressByte2Hint, kUpdateAddressByte3Hint,
    kUpdateAddressByte4Hint};

// The six buttons of each rule-table window and their hints, in the order of
// RuleTableDefinition::buttonTexts: OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row.
inline constexpr std::array kLoRaButtons{
    kLoRaOk, kLoRaCancel, kLoRaDeleteRow, kLoRaInsertRow, kLoRaCopyRow, kLoRaPasteRow};
inline constexpr std::array kLoRaButtonHints{
    kLoRaOkHint, kLoRaCancelHint, kLoRaDeleteRowHint, kLoRaInsertRowHint, kLoRaCopyRowHint,
    kLoRaPasteRowHint};
inline constexpr std::array kPdoButtons{
    kPdoOk, kPdoCancel, kPdoDeleteRow, kPdoInsertRow, kPdoCopyRow, kPdoPasteRow};
inline constexpr std::array kPdoButtonHints{
    kPdoOkHint, kPdoCancelHint, kPdoDeleteRowHint, kPdoInsertRowHint, kPdoCopyRowHint,
    kPdoPasteRowHint};
inline constexpr std::array kSdoClientButtons{
    kSdoClientOk, kSdoClientCancel, kSdoClientDeleteRow, kSdoClientInsertRow, kSdoClientCopyRow,
    kSdoClientPasteRow};
inline constexpr std::array kSdoClientButtonHints{
    kSdoClientOkHint, kSdoClientCancelHint, kSdoClientDeleteRowHint, kSdoClientInsertRowHint,
    kSdoClientCopyRowHint, kSdoClientPasteRowHint};
inline constexpr std::array kSdoServerButtons{
    kSdoServerOk, kSdoServerCancel, kSdoServerDeleteRow, kSdoServerInsertRow, kSdoServerCopyRow,
    kSdoServerPasteRow};
inline constexpr std::array kSdoServerButtonHints{
    kSdoServerOkHint, kSdoServerCancelHint, kSdoServerDeleteRowHint, kSdoServerInsertRowHint,
    kSdoServerCopyRowHint, kSdoServerPasteRowHint};

// The array address columns of the CANopen rule windows (header, hint, check error), byte 1
// first.
inline constexpr std::array kPdoReceiveAddressHeaders{
    kPdoReceiveAddress1Header, kPdoReceiveAddress2Header, kPdoReceiveAddress3Header,
    kPdoReceiveAddress4Header, kPdoReceiveAddress5Header, kPdoReceiveAddress6Header,
    kPdoReceiveAddress7Header, kPdoReceiveAddress8Header};
inline constexpr std::array kPdoReceiveAddressHints{
    kPdoReceiveAddress1Hint, kPdoReceiveAddress2Hint, kPdoReceiveAddress3Hint,
    kPdoReceiveAddress4Hint, kPdoReceiveAddress5Hint, kPdoReceiveAddress6Hint,
    kPdoReceiveAddress7Hint, kPdoReceiveAddress8Hint};
inline constexpr std::array kPdoErrorReceiveAddresses{
    kPdoErrorReceiveAddress1, kPdoErrorReceiveAddress2, kPdoErrorReceiveAddress3,
    kPdoErrorReceiveAddress4, kPdoErrorReceiveAddress5, kPdoErrorReceiveAddress6,
    kPdoErrorReceiveAddress7, kPdoErrorReceiveAddress8};
inline constexpr std::array kPdoTransmitAddressHeaders{
    kPdoTransmitAddress1Header, kPdoTransmitAddress2Header, kPdoTransmitAddress3Header,
    kPdoTransmitAddress4Header, kPdoTransmitAddress5Header, kPdoTransmitAddress6Header,
    kPdoTransmitAddress7Header, kPdoTransmitAddress8Header};
inline constexpr std::array kPdoTransmitAddressHints{
    kPdoTransmitAddress1Hint, kPdoTransmitAddress2Hint, kPdoTransmitAddress3Hint,
    kPdoTransmitAddress4Hint, kPdoTransmitAddress5Hint, kPdoTransmitAddress6Hint,
    kPdoTransmitAddress7Hint, kPdoTransmitAddress8Hint};
inline constexpr std::array kPdoErrorTransmitAddresses{
    kPdoErrorTransmitAddress1, kPdoErrorTransmitAddress2, kPdoErrorTransmitAddress3,
    kPdoErrorTransmitAddress4, kPdoErrorTransmitAddress5, kPdoErrorTransmitAddress6,
    kPdoErrorTransmitAddress7, kPdoErrorTransmitAddress8};
inline constexpr std::array kSdoClientReadAddressHeaders{
    kSdoClientReadAddress1Header, kSdoClientReadAddress2Header, kSdoClientReadAddress3Header,
    kSdoClientReadAddress4Header};
inline constexpr std::array kSdoClientReadAddressHints{
    kSdoClientReadAddress1Hint, kSdoClientReadAddress2Hint, kSdoClientReadAddress3Hint,
    kSdoClientReadAddress4Hint};
inline constexpr std::array kSdoClientErrorReadAddresses{
    kSdoClientErrorReadAddress1, kSdoClientErrorReadAddress2, kSdoClientErrorReadAddress3,
    kSdoClientErrorReadAddress4};
inline constexpr std::array kSdoClientWriteAddressHeaders{
    kSdoClientWriteAddress1Header, kSdoClientWriteAddress2Header, kSdoClientWriteAddress3Header,
    kSdoClientWriteAddress4Header};
inline constexpr std::array kSdoClientWriteAddressHints{
    kSdoClientWriteAddress1Hint, kSdoClientWriteAddress2Hint, kSdoClientWriteAddress3Hint,
    kSdoClientWriteAddress4Hint};
inline constexpr std::array kSdoClientErrorWriteAddresses{
    kSdoClientErrorWriteAddress1, kSdoClientErrorWriteAddress2, kSdoClientErrorWriteAddress3,
    kSdoClientErrorWriteAddress4};
inline constexpr std::array kSdoServerReadAddressHeaders{
    kSdoServerReadAddress1Header, kSdoServerReadAddress2Header, kSdoServerReadAddress3Header,
    kSdoServerReadAddress4Header};
inline constexpr std::array kSdoServerReadAddressHints{
    kSdoServerReadAddress1Hint, kSdoServerReadAddress2Hint, kSdoServerReadAddress3Hint,
    kSdoServerReadAddress4Hint};
inline constexpr std::array kSdoServerErrorReadAddresses{
    kSdoServerErrorReadAddress1, kSdoServerErrorReadAddress2, kSdoServerErrorReadAddress3,
    kSdoServerErrorReadAddress4};
inline constexpr std::array kSdoServerWriteAddressHeaders{
    kSdoServerWriteAddress1Header, kSdoServerWriteAddress2Header, kSdoServerWriteAddress3Header,
    kSdoServerWriteAddress4Header};
inline constexpr std::array kSdoServerWriteAddressHints{
    kSdoServerWriteAddress1Hint, kSdoServerWriteAddress2Hint, kSdoServerWriteAddress3Hint,
    kSdoServerWriteAddress4Hint};
inline constexpr std::array kSdoServerErrorWriteAddresses{
    kSdoServerErrorWriteAddress1, kSdoServerErrorWriteAddress2, kSdoServerErrorWriteAddress3,
    kSdoServerErrorWriteAddress4};

// The legend of the data array map, one per ByteCategory in its order.
inline constexpr std::array kMapByteCategories{
    kMapCategoryNotUsed, kMapCategoryWrittenNeverRead, kMapCategoryWrittenAndRead,
    kMapCategoryReadNeverWritten, kMapCategoryWrittenTwice};
// The findings of the data array map, one per FindingKind in its order.
inline constexpr std::array kMapFindingKinds{
    kMapFindingWrittenTwice, kMapFindingSdoObjectTwice, kMapFindingCobIdTwice,
    kMapFindingReadNeverWritten, kMapFindingWrittenNeverRead};

} // namespace text

} // namespace swz
