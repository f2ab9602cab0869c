/*
 * Holds the single X-macro list of UI texts and everything derived from it at compile time. Each X
 * entry is expanded by a macro the including code supplies, so a new text means editing only the
 * list while the constants, the named-id table and the built-in English stay in step. isNamedText
 * searches the named-id table linearly. textSeries uses it to refuse, during compilation, any run
 * of consecutive indexes that reaches an index the list leaves out, such as those between 26 and
 * 30 among the main window's texts. The constexpr arrays at the end are such runs, letting code
 * choose a text by position, such as a byte or a button number.
 */
#pragma once

#include <array>

// The names of the texts of the UI text table. A window, a message or a command reads a text by
// its name here, never by a number: uiText(text::kMainBegin).

namespace swz {

// The index of a text in the UI text table (STR<index> in a language file). Only the names
// below make one; a bare number does not convert to it.
enum class TextId : int {};

namespace text {

// Every text of the table, once: X(name, index, English text), grouped by window. The list makes
// the constants below, kAllIds, which the tests walk, and the built-in English table
// (builtin_english.cpp). A new text gets one line here, at an index not in use yet, near its
// window's texts; its translations go into the language files.
// Every index has one name; a text that several windows show (the file messages, the row
// commands of the rule tables) is one name that they all use.
#define SWZ_TEXT_IDS(X) \
    /* Main window */ \
    X(kMainBegin, 0, u"Begin") \
    X(kMainStep1Caption, 1, u"Step 1") \
    X(kMainStep2Caption, 2, u"Step 2") \
    X(kMainStep3Caption, 3, u"Step 3") \
    X(kMainStep4Caption, 4, u"Step 4") \
    X(kMainStep5Caption, 5, u"Step 5") \
    X(kMainStep6Caption, 6, u"Step 6") \
    X(kMainStep7Caption, 7, u"Step 7") \
    X(kMainStep8Caption, 8, u"Step 8") \
    X(kMainNoConfigurationOpened, 9, u"None Configuration Opened ") \
    X(kMainNoConfigurationHint, 10, u"Use Step1 to open or create new configuration") \
    X(kMainOpenedConfiguration, 11, u"Opened Configuration of the Converter : ") \
    X(kMainInformation, 12, u"Information") \
    X(kMainOptions, 13, u"Options") \
    X(kMainCloseConfigurator, 14, u"Close Configurator") \
    X(kMainNewConfiguration, 15, u"New Configuration") \
    X(kMainOpenConfiguration, 16, u"Open Configuration") \
    X(kMainUpdateDevice, 17, u"Update Device UDP") \
    X(kMainProjectNotValid, 18, u"Error! Project not Valid") \
    X(kMainNewVersionAvailable, 19, u"New Version Available. Click Here for more Details") \
    X(kMainSetCommunication, 20, u"Set Communication") \
    X(kMainSetLoRaWanAccess, 21, u"Set LoRaWAN Access") \
    X(kMainNewConfigurationHint, 22, u"Create a new configuration for the device") \
    X(kMainOpenConfigurationHint, 23, u"Open an exists configuration") \
    X(kMainSetCommunicationHint, 24, u"Set the main parameters of Protocols") \
    X(kMainSetLoRaWanAccessHint, 25, u"Set the Rules in Uplink and Downlink for LoRaWAN") \
    X(kMainUpdateDeviceHint, 26, u"Update the actual Firmware and/or Configuration in the device") \
    X(kMainPayloadTooLarge, 30, u"Error in configuration, Num. Byte not conformed with Max Payload Size") \
    X(kMainSetSdoServer, 46, u"Set SDO Server") \
    X(kMainSetSdoServerHint, 47, u"Set the CANopen SDO Server Rules") \
    X(kMainSetSdoClient, 48, u"Set SDO Client") \
    X(kMainSetSdoClientHint, 49, u"Set the CANopen SDO Client Rules") \
    X(kMainSetPdoAccess, 50, u"Set PDO Access") \
    X(kMainSetPdoAccessHint, 51, u"Set the CANopen PDO Access Rules") \
    X(kMainEdsFile, 52, u"EDS File") \
    X(kMainEdsFileHint, 53, u"Create the CANopen EDS for Actual Configuration") \
    X(kCannotWriteFile, 90, u"Error! Cannot write the file ") \
    X(kCannotReadFile, 91, u"Error! Cannot read the file ") \
    X(kCompileNotANumber, 96, u"Error! The value is not a number: file %1, list %2, row %3, attribute %4") \
    X(kCompileMissingValue, 97, u"Error! The value is missing: file %1, list %2, row %3, attribute %4") \
    X(kCompileRowsLeftOut, 98, u"Warning! Only the first %1 rows of the list %2 in the file %3 are compiled, %4 more are left out") \
    \
    /* New configuration window */ \
    X(kNewProjectCaption, 100, u"Create New Configuration") \
    X(kNewProjectDescription, 101, u"Create New Configuration") \
    X(kNewProjectNameLabel, 102, u"Name of the new Configuration") \
    X(kNewProjectOk, 103, u"OK") \
    X(kNewProjectCancel, 104, u"Cancel") \
    X(kNewProjectNameNotValid, 105, u"Error! Name project is not valid") \
    X(kNewProjectNameExists, 106, u"Error! Name project is not valid because directory already exists") \
    X(kNewProjectNameEmpty, 107, u"Error! Name Project is not valid") \
    X(kNewProjectNameHint, 108, u"Insert here the name of new configuration") \
    X(kNewProjectOkHint, 109, u"Confirm the Name of new Configuration") \
    X(kNewProjectCancelHint, 110, u"Cancel the New Configuration") \
    X(kNewProjectNameForbiddenCharacter, 111, u"The name may not contain any of these characters: < > : \" / \\ | ? *") \
    X(kNewProjectNameControlCharacter, 112, u"The name may not contain control characters, such as a tab or a line break") \
    X(kNewProjectNameTrailingBlankOrDot, 113, u"The name may not end with a blank or a dot") \
    X(kNewProjectNameDotName, 114, u"The name may not be \".\" or \"..\"") \
    X(kNewProjectNameDeviceName, 115, u"The name is reserved for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9)") \
    X(kNewProjectFolderNotCreated, 116, u"The folder cannot be created: the name may be too long, or the PROJECTS folder may not be writable") \
    X(kNewProjectPathTooLong, 117, u"The paths of the project's files would be too long: here a name can have at most %1 characters; a shorter name, or the configurator in a folder with a shorter path, makes room") \
    \
    /* Open configuration window */ \
    X(kOpenConfigurationCaption, 200, u"Open Configuration") \
    X(kOpenConfigurationDescription, 201, u"Open an Existing Configuration") \
    X(kOpenConfigurationListLabel, 202, u"List of Avaliable Configurations") \
    X(kOpenConfigurationOk, 203, u"OK") \
    X(kOpenConfigurationCancel, 204, u"Cancel") \
    X(kOpenConfigurationListHint, 205, u"Select from this list the configuration to open") \
    X(kOpenConfigurationOkHint, 206, u"Open the Selected Configuration") \
    X(kOpenConfigurationCancelHint, 207, u"Cancel open of Configuration") \
    X(kOpenConfigurationPathTooLong, 208, u"Error! The paths of this project's files are too long (%1 characters, at most %2 are allowed): rename its folder, or move the configurator to a folder with a shorter path") \
    \
    /* Software options window */ \
    X(kOptionsCaption, 300, u"Software Options") \
    X(kOptionsDescription, 301, u"Software Options") \
    X(kOptionsLanguagePage, 302, u"Language") \
    X(kOptionsConnectionPage, 303, u"Connection Options") \
    X(kOptionsSelectedLanguage, 304, u"Selected Language : ") \
    X(kOptionsPage, 305, u"Page ") \
    X(kOptionsPageOf, 306, u" / ") \
    X(kOptionsPrevious, 307, u"Previous") \
    X(kOptionsNext, 308, u"Next") \
    X(kOptionsEnableInternet, 309, u"Enable Internet Connection") \
    X(kOptionsCheckUpdateAtStart, 310, u"Check Software Update at Start of Program") \
    X(kOptionsCheckUpdate, 311, u"Check Available Update") \
    X(kOptionsOk, 312, u"OK") \
    X(kOptionsCancel, 313, u"Cancel") \
    X(kOptionsNewVersionAvailable, 314, u"New Version Available. Click Here for more Details") \
    X(kOptionsNoUpdateAvailable, 315, u"No Update Available") \
    X(kOptionsChangeLanguageFrom, 316, u"Do you want to change the Language from ") \
    X(kOptionsChangeLanguageTo, 317, u" to ") \
    X(kOptionsChangeLanguageEnd, 318, u"?") \
    X(kOptionsSettingsPage, 319, u"Software Settings") \
    X(kOptionsEnterJumpsToNextField, 320, u"Jump into next field in the tables by pressing the Enter Key") \
    X(kOptionsAutoSizeColumns, 321, u"Enable Auto Size of Table Columns by Double Click") \
    \
    /* Communication parameters window */ \
    X(kParamsCaption, 400, u"Set Communication") \
    X(kParamsDescription, 401, u"Set Communication Setting") \
    X(kParamsOk, 402, u"OK") \
    X(kParamsCancel, 403, u"Cancel") \
    X(kParamsOkHint, 404, u"Confirm and Save the current configuration") \
    X(kParamsCancelHint, 405, u"Exit and Discard the current configuration") \
    X(kParamsLoRaWanPanel, 406, u"LoRaWAN") \
    X(kParamsRfBand, 407, u"RF Band") \
    X(kParamsRfBandHint, 408, u"Select the RF Band of LoRaWAN") \
    X(kParamsNetworkType, 409, u"Network Type") \
    X(kParamsNetworkTypeHint, 410, u"Select the Network Type of LoRaWAN") \
    X(kParamsActivationMethod, 411, u"Activation Method") \
    X(kParamsActivationMethodHint, 412, u"Select the Activation Method of LoRaWAN") \
    X(kParamsDeviceAddress, 413, u"Device Address") \
    X(kParamsDeviceAddressHint, 414, u"Insert the Device Address of LoRaWAN (4 Byte in Hexadecimal) [DevAddr]") \
    X(kParamsJoinEui, 415, u"JoinEUI") \
    X(kParamsJoinEuiHint, 416, u"Insert the JoinEUI (8 Byte in Hexadecimal) ex Application Identifier [AppEUI]") \
    X(kParamsNetworkSessionKey, 417, u"Network Session Key") \
    X(kParamsNetworkSessionKeyHint, 418, u"Insert the Network Session Key of LoRaWAN (16 Byte in Hexadecimal) [NwkSKey]") \
    X(kParamsApplicationSessionKey, 419, u"Application Session Key") \
    X(kParamsApplicationSessionKeyHint, 420, u"Insert the Application Session Key of LoRaWAN (16 Byte in Hexadecimal) [AppSKey]") \
    X(kParamsApplicationKey, 421, u"Application Key") \
    X(kParamsApplicationKeyHint, 422, u"Insert the Application Key of LoRaWAN (16 Byte in Hexadecimal). Insert the same AppKEY of LoRaWAN Gateway [AppKey]") \
    X(kParamsEthernetPanel, 436, u"Ethernet") \
    X(kParamsIpAddress, 437, u"IP Address") \
    X(kParamsIpAddressByte1Hint, 438, u"Insert First byte of IP Address") \
    X(kParamsIpAddressByte2Hint, 439, u"Insert Second byte of IP Address") \
    X(kParamsIpAddressByte3Hint, 440, u"Insert Third byte of IP Address") \
    X(kParamsIpAddressByte4Hint, 441, u"Insert Fourth byte of IP Address") \
    X(kParamsSubnetMask, 442, u"SubNet Mask") \
    X(kParamsSubnetMaskByte1Hint, 443, u"Insert First byte of SubNet Mask") \
    X(kParamsSubnetMaskByte2Hint, 444, u"Insert Second byte of SubNet Mask") \
    X(kParamsSubnetMaskByte3Hint, 445, u"Insert Third byte of SubNet Mask") \
    X(kParamsSubnetMaskByte4Hint, 446, u"Insert Fourth byte of SubNet Mask") \
    X(kParamsGateway, 447, u"Gateway") \
    X(kParamsGatewayHint, 448, u"Enable/disable the Default Gateway") \
    X(kParamsGatewayByte1Hint, 449, u"Insert First byte of Default Gateway") \
    X(kParamsGatewayByte2Hint, 450, u"Insert Second byte of Default Gateway") \
    X(kParamsGatewayByte3Hint, 451, u"Insert Third byte of Default Gateway") \
    X(kParamsGatewayByte4Hint, 452, u"Insert Fourth byte of Default Gateway") \
    X(kParamsErrorIpAddressByte1, 465, u"Error Ethernet!! IP Address 1 must be between 0 and 255") \
    X(kParamsErrorIpAddressByte2, 466, u"Error Ethernet!! IP Address 2 must be between 0 and 255") \
    X(kParamsErrorIpAddressByte3, 467, u"Error Ethernet!! IP Address 3 must be between 0 and 255") \
    X(kParamsErrorIpAddressByte4, 468, u"Error Ethernet!! IP Address 4 must be between 0 and 255") \
    X(kParamsErrorSubnetMaskByte1, 469, u"Error Ethernet!! SubNet Mask 1 must be between 0 and 255") \
    X(kParamsErrorSubnetMaskByte2, 470, u"Error Ethernet!! SubNet Mask 2 must be between 0 and 255") \
    X(kParamsErrorSubnetMaskByte3, 471, u"Error Ethernet!! SubNet Mask 3 must be between 0 and 255") \
    X(kParamsErrorSubnetMaskByte4, 472, u"Error Ethernet!! SubNet Mask 4 must be between 0 and 255") \
    X(kParamsErrorGatewayByte1, 473, u"Error Ethernet!! GATEWAY IP 1 must be between 0 and 255") \
    X(kParamsErrorGatewayByte2, 474, u"Error Ethernet!! GATEWAY IP 2 must be between 0 and 255") \
    X(kParamsErrorGatewayByte3, 475, u"Error Ethernet!! GATEWAY IP 3 must be between 0 and 255") \
    X(kParamsErrorGatewayByte4, 476, u"Error Ethernet!! GATEWAY IP 4 must be between 0 and 255") \
    X(kParamsAdaptiveDataRate, 483, u"Adaptive DataRate") \
    X(kParamsAdaptiveDataRateHint, 484, u"Enable/Disable the Adaptive Datarate") \
    X(kParamsDataRate, 485, u"DataRate") \
    X(kParamsDataRateHint, 486, u"Select the DataRate") \
    X(kParamsTransmissionType, 487, u"Transmission Type") \
    X(kParamsTransmissionTypeHint, 488, u"Select the Transmission Type, Confirmed or Unconfirmed") \
    X(kParamsMaxPayloadSize, 489, u"Max Payload Size") \
    X(kParamsMaxPayloadSizeHint, 490, u"Dimension of Payload Size") \
    X(kParamsFPort, 491, u"Port Field") \
    X(kParamsFPortHint, 492, u"FPort") \
    X(kParamsErrorRfBand, 493, u"Error LoRa!! RF Band cannot be empty") \
    X(kParamsErrorNetworkType, 494, u"Error LoRa!! Network Type cannot be empty") \
    X(kParamsErrorDataRate, 495, u"Error LoRa!! DataRate cannot be empty") \
    X(kParamsErrorTransmissionType, 496, u"Error LoRa!! Transmission Type cannot be empty") \
    X(kParamsErrorPayloadSize, 497, u"Error LoRa!! Payload Size must be between 1 and %d") \
    X(kParamsErrorActivationMethod, 499, u"Error LoRa!! Activation Method cannot be empty") \
    X(kParamsCanOpenPanel, 754, u"CANopen") \
    X(kParamsNodeId, 755, u"ID Device") \
    X(kParamsNodeIdHint, 756, u"Insert the ID Device of CANopen, between 1 and 127") \
    X(kParamsBitRate, 757, u"Baudrate") \
    X(kParamsBitRateHint, 758, u"Select Baudrate to use in CANopen Port") \
    X(kParamsOperationalAtStart, 759, u"Set Operational State at Start-Up") \
    X(kParamsOperationalAtStartHint, 760, u"Enable/disable the possibility to set Operational State on Startup") \
    X(kParamsNetworkStart, 761, u"Network Start at Start-up. Delay (seconds)") \
    X(kParamsNetworkStartHint, 762, u"Enable/disable the Possibility to Send the Broadcast Start Remote Node Command") \
    X(kParamsNetworkStartDelayHint, 763, u"Insert the Time from Start of Device Before to send the Broadcast Start Remote Node Command, Expressed in Seconds") \
    X(kParamsSdoClientTimeout, 764, u"SDO Client TimeOut (1/10 millisecons)") \
    X(kParamsSdoClientTimeoutHint, 765, u"Insert the TimeOut for the Client SDO Requests") \
    X(kParamsErrorNodeId, 766, u"Error CANopen!! ID Device must be between 1 and 127") \
    X(kParamsErrorNetworkStartDelay, 767, u"Error CANopen!! Delay must be between 0 and 255") \
    X(kParamsErrorSdoClientTimeout, 768, u"Error CANopen!! SDO Client TimeOut must be between 0 and 100000") \
    \
    /* Device update window */ \
    X(kUpdateCaption, 1002, u"Update Device by Ethernet (UDP)") \
    X(kUpdateDescription, 1003, u"Update Device Using the Ethernet Port") \
    X(kUpdateAddressLabel, 1006, u"Insert the IP Address of Device") \
    X(kUpdateOperationLabel, 1014, u"Select Update Options") \
    X(kUpdateFirmwareAndConfiguration, 1015, u"Firmware + Configuration") \
    X(kUpdateFirmware, 1016, u"Firmware") \
    X(kUpdateConfiguration, 1017, u"Configuration") \
    X(kUpdateReadBack, 1018, u"Read Back") \
    X(kUpdateCancel, 1019, u"Cancel") \
    X(kUpdateStart, 1020, u"Execute Update Firmware") \
    X(kUpdateAddressByte1Hint, 1021, u"Insert first byte of IP Address") \
    X(kUpdateAddressByte2Hint, 1022, u"Insert second byte of IP Address") \
    X(kUpdateAddressByte3Hint, 1023, u"Insert third byte of IP Address") \
    X(kUpdateAddressByte4Hint, 1024, u"Insert fourth byte of IP Address") \
    X(kUpdateOperationHint, 1032, u"Select the operation to do in update") \
    X(kUpdateReadBackHint, 1033, u"Enable or disable the possibility to read back the Firmware/Configuration") \
    X(kUpdateCancelHint, 1034, u"Exit without to do the Update") \
    X(kUpdateStartHint, 1035, u"Start the update of Device") \
    X(kUpdateDeviceNotFound, 1036, u"Device Not Found!") \
    X(kUpdateCheckAddress, 1037, u"Error!!! Check the Ip Address") \
    X(kUpdateCannotStartProgram, 1090, u"Error! Cannot start the program ") \
    X(kUpdateCheckCannotRun, 1091, u"Error! The device check cannot run: ") \
    X(kUpdateCheckingDevice, 1092, u"Checking that the device answers\u2026 %1 s") \
    X(kUpdateWaitingForUpdater, 1093, u"Waiting for the updater\u2026 %1 s") \
    X(kUpdateJobCannotNameFolder, 1094, u"Error! The job file of the updater cannot name the folder ") \
    \
    /* Row commands shared by the rule tables */ \
    X(kRowOverwrite, 1100, u"Row Already used. Do you want to overwrite the values?") \
    X(kRowPasteWrongSize, 1101, u"Error in the Copy values!!! Copy a valid row before Paste it") \
    X(kRowPasteNotCopied, 1102, u"Error!!! Copy a valid row before Paste it") \
    \
    /* LoRaWAN access rules window */ \
    X(kLoRaCaption, 1200, u"Set LoRaWAN Access") \
    X(kLoRaDescription, 1201, u"Set LoRaWAN Access") \
    X(kLoRaOk, 1202, u"OK") \
    X(kLoRaCancel, 1203, u"Cancel") \
    X(kLoRaDeleteRow, 1204, u"Delete Row") \
    X(kLoRaInsertRow, 1205, u"Insert Row") \
    X(kLoRaCopyRow, 1206, u"Copy Row") \
    X(kLoRaPasteRow, 1207, u"Paste Row") \
    X(kLoRaOkHint, 1208, u"Confirm and save the LoRaWAN Access List") \
    X(kLoRaCancelHint, 1209, u"Exit without save the LoRaWAN Access List") \
    X(kLoRaDeleteRowHint, 1210, u"Delete the selected row") \
    X(kLoRaInsertRowHint, 1211, u"Insert an empty row above the selected row") \
    X(kLoRaCopyRowHint, 1212, u"Copy the selected row") \
    X(kLoRaPasteRowHint, 1213, u"Paste the copied row over the selected row") \
    X(kLoRaUplinkTab, 1214, u"LoRaWAN Uplink") \
    X(kLoRaDownlinkTab, 1215, u"LoRaWAN Downlink") \
    X(kLoRaUplinkNumberHeader, 1216, u"N") \
    X(kLoRaUplinkEnableHeader, 1217, u"Enable") \
    X(kLoRaUplinkStartByteHeader, 1218, u"Start Byte") \
    X(kLoRaUplinkNumByteHeader, 1219, u"Num. Byte") \
    X(kLoRaUplinkOnChangeHeader, 1220, u"On Change") \
    X(kLoRaUplinkOnCommandHeader, 1221, u"On CMD") \
    X(kLoRaUplinkOnTimerHeader, 1222, u"On Timer") \
    X(kLoRaUplinkTimeHeader, 1223, u"Time (s)") \
    X(kLoRaUplinkMnemonicHeader, 1224, u"Mnemonic") \
    X(kLoRaUplinkEnableHint, 1225, u"Enable/Disable the LoRaWAN Uplink Rule") \
    X(kLoRaUplinkStartByteHint, 1226, u"Insert the Start Byte of LoRaWAN Uplink Rule") \
    X(kLoRaUplinkNumByteHint, 1227, u"Insert the Number of Byte of LoRaWAN Uplink Rule") \
    X(kLoRaUplinkOnChangeHint, 1228, u"Enable/Disable the Possibility to Send the LoRaWAN Uplink when Data Change") \
    X(kLoRaUplinkOnCommandHint, 1229, u"Enable/Disable the Possibility to Send the LoRaWAN Uplink when Arrive a Commnad") \
    X(kLoRaUplinkOnTimerHint, 1230, u"Enable/Disable the Possibility to Send the LoRaWAN Uplink on timer") \
    X(kLoRaUplinkTimeHint, 1231, u"Insert the Time in seconds between the sending of LoRaWAN Uplink, the time Must between 30 and 86400 seconds") \
    X(kLoRaUplinkMnemonicHint, 1232, u"Insert a description of the LoRaWAN Uplink Rule") \
    X(kLoRaDownlinkNumberHeader, 1233, u"N") \
    X(kLoRaDownlinkEnableHeader, 1234, u"Enable") \
    X(kLoRaDownlinkStartByteHeader, 1235, u"Start Byte") \
    X(kLoRaDownlinkNumByteHeader, 1236, u"Num. Byte") \
    X(kLoRaDownlinkMnemonicHeader, 1237, u"Mnemonic") \
    X(kLoRaDownlinkEnableHint, 1238, u"Enable/Disable the LoRaWAN Downlink Rule") \
    X(kLoRaDownlinkStartByteHint, 1239, u"Insert the Start Byte of LoRaWAN Downlink Rule") \
    X(kLoRaDownlinkNumByteHint, 1240, u"Insert the Number of Byte of LoRaWAN Downlink Rule") \
    X(kLoRaDownlinkMnemonicHint, 1241, u"Insert a description of the LoRaWAN Downlink Rule") \
    X(kLoRaPayloadSizeNotSet, 1242, u"Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section") \
    X(kLoRaErrorRow, 1243, u"Error row ") \
    X(kLoRaErrorUplinkStartByte, 1244, u"!! [LoraWAN Uplink] Start Byte must be between 0 and 1536") \
    X(kLoRaErrorUplinkNumByte, 1245, u"!! [LoraWAN Uplink] Number Byte must be between 0 and ") \
    X(kLoRaErrorUplinkTime, 1246, u"!! [LoraWAN Uplink] Time (s) must be between 30 and 86400") \
    X(kLoRaErrorDownlinkStartByte, 1247, u"!! [LoraWAN Downlink] Start Byte must be between 0 and 1536") \
    X(kLoRaErrorDownlinkNumByte, 1248, u"!! [LoraWAN Downlink] Number Byte must be between 0 and ") \
    X(kLoRaDeleteRowQuestion, 1249, u"Are you sure to delete the Row number ") \
    X(kLoRaUplinkFPortHeader, 1250, u"FPort") \
    X(kLoRaUplinkFPortHint, 1251, u"Port Field (1-223)") \
    X(kLoRaDownlinkFPortHeader, 1252, u"FPort") \
    X(kLoRaDownlinkFPortHint, 1253, u"Port Field (1-223)") \
    X(kLoRaErrorUplinkFPort, 1254, u"!! [LoraWAN Uplink] FPort must be between 1 and 223") \
    X(kLoRaErrorDownlinkFPort, 1255, u"!! [LoraWAN Downlink] FPort must be between 1 and 223") \
    \
    /* Communication parameters window, Ethernet connection and further texts */ \
    X(kParamsSubBand, 2904, u"Frequency Sub-Band") \
    X(kParamsSubBandHint, 2905, u"Select the Sub-Band Frequency") \
    X(kParamsEthernetConnectionPanel, 2906, u"Ethernet Connection") \
    X(kParamsHostname, 2907, u"Device Name (Hostname)") \
    X(kParamsHostnameHint, 2908, u"Insert the Device Name (hostname)") \
    X(kParamsDhcpCable, 2909, u"Obtain an IP Address Automatically (DHCP for Cable Connection)") \
    X(kParamsDhcpCableHint, 2910, u"Obtain an IP Address Automatically from server DHCP for the connection via Cable") \
    X(kParamsDhcpWiFi, 2911, u"Obtain an IP Address Automatically (DHCP for Wi-Fi Connection)") \
    X(kParamsDhcpWiFiHint, 2912, u"Obtain an IP Address Automatically from server DHCP for the connection via Wi-Fi") \
    X(kParamsEnableDns, 2913, u"Enable DNS") \
    X(kParamsEnableDnsHint, 2914, u"Enable/Disable the DNS") \
    X(kParamsPrimaryDns, 2915, u"Primary DNS") \
    X(kParamsPrimaryDnsByte1Hint, 2916, u"Insert First byte of Primary DNS") \
    X(kParamsPrimaryDnsByte2Hint, 2917, u"Insert Second byte of Primary DNS") \
    X(kParamsPrimaryDnsByte3Hint, 2918, u"Insert Third byte of Primary DNS") \
    X(kParamsPrimaryDnsByte4Hint, 2919, u"Insert Fourth byte of Primary DNS") \
    X(kParamsSecondaryDns, 2920, u"Secondary DNS") \
    X(kParamsSecondaryDnsByte1Hint, 2921, u"Insert First byte of Secondary DNS") \
    X(kParamsSecondaryDnsByte2Hint, 2922, u"Insert Second byte of Secondary DNS") \
    X(kParamsSecondaryDnsByte3Hint, 2923, u"Insert Third byte of Secondary DNS") \
    X(kParamsSecondaryDnsByte4Hint, 2924, u"Insert Fourth byte of Secondary DNS") \
    X(kParamsErrorPrimaryDnsByte1, 2925, u"Error Primary DNS!! DNS 1 must be between 0 and 255") \
    X(kParamsErrorPrimaryDnsByte2, 2926, u"Error Primary DNS!! DNS 2 must be between 0 and 255") \
    X(kParamsErrorPrimaryDnsByte3, 2927, u"Error Primary DNS!! DNS 3 must be between 0 and 255") \
    X(kParamsErrorPrimaryDnsByte4, 2928, u"Error Primary DNS!! DNS 4 must be between 0 and 255") \
    X(kParamsErrorSecondaryDnsByte1, 2929, u"Error Secondary DNS!! DNS 1 must be between 0 and 255") \
    X(kParamsErrorSecondaryDnsByte2, 2930, u"Error Secondary DNS!! DNS 2 must be between 0 and 255") \
    X(kParamsErrorSecondaryDnsByte3, 2931, u"Error Secondary DNS!! DNS 3 must be between 0 and 255") \
    X(kParamsErrorSecondaryDnsByte4, 2932, u"Error Secondary DNS!! DNS 4 must be between 0 and 255") \
    \
    /* EDS file: the strict form of the save dialog of step 7 */ \
    X(kEdsStrictForm, 2940, u"Strict CiA 306 form") \
    X(kEdsStrictFormHint, 2941, u"Write the EDS for master tools that check it strictly: ProductNumber as a number, an object with a rule on sub-index 0 only as a plain variable") \
    X(kEdsWarningWideSubIndex0, 2942, u"Warning! Object 0x%1: sub-index 0 holds a %2-bit value beside other sub-indexes, not the 8-bit number of entries; written as it is") \
    X(kEdsWarningSubIndex255, 2943, u"Warning! Object 0x%1: sub-index 255 is reserved in CiA 301; written as it is") \
    X(kEdsWarningReservedReceiveCobId, 2944, u"Warning! Receive PDO %1: the COB-ID 0x%2 is reserved in CiA 301; written as it is") \
    X(kEdsWarningReservedTransmitCobId, 2945, u"Warning! Transmit PDO %1: the COB-ID 0x%2 is reserved in CiA 301; written as it is") \
    X(kEdsWarningsMore, 2946, u"and %1 more, all named in the [Comments] section of the file") \
    X(kEdsRowFault, 2947, u"row %1 of %2, attribute %3: %4") \
    X(kEdsFaultMissing, 2948, u"missing") \
    X(kEdsFaultNotInteger, 2949, u"\"%1\" is not an integer") \
    X(kEdsFaultNotBetween, 2950, u"\"%1\" is not between %2") \
    X(kEdsRangeIndex, 2951, u"0x2000 and 0x5FFF") \
    X(kEdsRangeSubIndex, 2952, u"0x00 and 0xFF") \
    X(kEdsRangeDimension, 2953, u"1 and 8") \
    X(kEdsControlCharacterInName, 2954, u"The file name holds a line break or another control character, which the EDS file cannot carry") \
    \
    /* PDO rules window */ \
    X(kPdoCaption, 3500, u"Set PDO Access") \
    X(kPdoDescription, 3501, u"Set PDO Access") \
    X(kPdoOk, 3502, u"OK") \
    X(kPdoCancel, 3503, u"Cancel") \
    X(kPdoDeleteRow, 3504, u"Delete Row") \
    X(kPdoInsertRow, 3505, u"Insert Row") \
    X(kPdoCopyRow, 3506, u"Copy Row") \
    X(kPdoPasteRow, 3507, u"Paste Row") \
    X(kPdoOkHint, 3508, u"Confirm and save the CANopen PDOs List") \
    X(kPdoCancelHint, 3509, u"Exit without save the CANopen PDOs List") \
    X(kPdoDeleteRowHint, 3510, u"Delete the selected row") \
    X(kPdoInsertRowHint, 3511, u"Insert an empty row above the selected row") \
    X(kPdoCopyRowHint, 3512, u"Copy the selected row") \
    X(kPdoPasteRowHint, 3513, u"Paste the copied row over the selected row") \
    X(kPdoReceiveTab, 3514, u"Receive PDO") \
    X(kPdoTransmitTab, 3515, u"Transmit PDO") \
    X(kPdoReceiveNumberHeader, 3516, u"N") \
    X(kPdoReceiveCobIdHeader, 3517, u"COB-ID") \
    X(kPdoReceiveDimensionHeader, 3518, u"Dimension") \
    X(kPdoReceiveAddress1Header, 3519, u"Add B1") \
    X(kPdoReceiveAddress2Header, 3520, u"Add B2") \
    X(kPdoReceiveAddress3Header, 3521, u"Add B3") \
    X(kPdoReceiveAddress4Header, 3522, u"Add B4") \
    X(kPdoReceiveAddress5Header, 3523, u"Add B5") \
    X(kPdoReceiveAddress6Header, 3524, u"Add B6") \
    X(kPdoReceiveAddress7Header, 3525, u"Add B7") \
    X(kPdoReceiveAddress8Header, 3526, u"Add B8") \
    X(kPdoReceiveTimeOutHeader, 3527, u"TimeOut") \
    X(kPdoReceiveMnemonicHeader, 3528, u"Mnemonic") \
    X(kPdoTransmitNumberHeader, 3529, u"N") \
    X(kPdoTransmitCobIdHeader, 3530, u"COB-ID") \
    X(kPdoTransmitDimensionHeader, 3531, u"Dimension") \
    X(kPdoTransmitAddress1Header, 3532, u"Add B1") \
    X(kPdoTransmitAddress2Header, 3533, u"Add B2") \
    X(kPdoTransmitAddress3Header, 3534, u"Add B3") \
    X(kPdoTransmitAddress4Header, 3535, u"Add B4") \
    X(kPdoTransmitAddress5Header, 3536, u"Add B5") \
    X(kPdoTransmitAddress6Header, 3537, u"Add B6") \
    X(kPdoTransmitAddress7Header, 3538, u"Add B7") \
    X(kPdoTransmitAddress8Header, 3539, u"Add B8") \
    X(kPdoTransmitSendTimeHeader, 3540, u"Send Time") \
    X(kPdoTransmitOnChangeHeader, 3541, u"On Change") \
    X(kPdoTransmitMnemonicHeader, 3542, u"Mnemonic") \
    X(kPdoReceiveCobIdHint, 3543, u"Insert the CobID of the CANopen PDO in Receive") \
    X(kPdoReceiveDimensionHint, 3544, u"Insert the Dimension in Byte of CANopen PDO Frame (from 1 to 8)") \
    X(kPdoReceiveAddress1Hint, 3545, u"Insert the position of array where put the byte 1 of CANopen PDO frame") \
    X(kPdoReceiveAddress2Hint, 3546, u"Insert the position of array where put the byte 2 of CANopen PDO frame") \
    X(kPdoReceiveAddress3Hint, 3547, u"Insert the position of array where put the byte 3 of CANopen PDO frame") \
    X(kPdoReceiveAddress4Hint, 3548, u"Insert the position of array where put the byte 4 of CANopen PDO frame") \
    X(kPdoReceiveAddress5Hint, 3549, u"Insert the position of array where put the byte 5 of CANopen PDO frame") \
    X(kPdoReceiveAddress6Hint, 3550, u"Insert the position of array where put the byte 6 of CANopen PDO frame") \
    X(kPdoReceiveAddress7Hint, 3551, u"Insert the position of array where put the byte 7 of CANopen PDO frame") \
    X(kPdoReceiveAddress8Hint, 3552, u"Insert the position of array where put the byte 8 of CANopen PDO frame") \
    X(kPdoReceiveTimeOutHint, 3553, u"Insert the TimeOut in milliseconds of data for each CANopen PDO frames, insert 0 do disable the function") \
    X(kPdoReceiveMnemonicHint, 3554, u"Insert a description of the CANopen PDO Frame") \
    X(kPdoTransmitCobIdHint, 3555, u"Insert the CobID of the CANopen PDO in Transmit") \
    X(kPdoTransmitDimensionHint, 3556, u"Insert the Dimension in Byte of CANopen PDO Frame (from 1 to 8)") \
    X(kPdoTransmitAddress1Hint, 3557, u"Insert the position of array where place in byte 1 of CANopen PDO frame") \
    X(kPdoTransmitAddress2Hint, 3558, u"Insert the position of array where place in byte 2 of CANopen PDO frame") \
    X(kPdoTransmitAddress3Hint, 3559, u"Insert the position of array where place in byte 3 of CANopen PDO frame") \
    X(kPdoTransmitAddress4Hint, 3560, u"Insert the position of array where place in byte 4 of CANopen PDO frame") \
    X(kPdoTransmitAddress5Hint, 3561, u"Insert the position of array where place in byte 5 of CANopen PDO frame") \
    X(kPdoTransmitAddress6Hint, 3562, u"Insert the position of array where place in byte 6 of CANopen PDO frame") \
    X(kPdoTransmitAddress7Hint, 3563, u"Insert the position of array where place in byte 7 of CANopen PDO frame") \
    X(kPdoTransmitAddress8Hint, 3564, u"Insert the position of array where place in byte 8 of CANopen PDO frame") \
    X(kPdoTransmitSendTimeHint, 3565, u"Insert the Time in milliseconds between the sending of CANopen PDO frames") \
    X(kPdoTransmitOnChangeHint, 3566, u"Enable or Disable the possibility to send the CANopen PDO Frame if a Data Byte changes") \
    X(kPdoTransmitMnemonicHint, 3567, u"Insert a description of the CANopen PDO Frame") \
    X(kPdoErrorRow, 3568, u"Error row ") \
    X(kPdoErrorReceiveCobId, 3569, u"!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF") \
    X(kPdoErrorReceiveDimension, 3570, u"!! [Receive PDO] Dimension must be between 1 and 8") \
    X(kPdoErrorReceiveAddress1, 3571, u"!! [Receive PDO] Address Byte1 must be between 0 and ") \
    X(kPdoErrorReceiveAddress2, 3572, u"!! [Receive PDO] Address Byte2 must be between 0 and ") \
    X(kPdoErrorReceiveAddress3, 3573, u"!! [Receive PDO] Address Byte3 must be between 0 and ") \
    X(kPdoErrorReceiveAddress4, 3574, u"!! [Receive PDO] Address Byte4 must be between 0 and ") \
    X(kPdoErrorReceiveAddress5, 3575, u"!! [Receive PDO] Address Byte5 must be between 0 and ") \
    X(kPdoErrorReceiveAddress6, 3576, u"!! [Receive PDO] Address Byte6 must be between 0 and ") \
    X(kPdoErrorReceiveAddress7, 3577, u"!! [Receive PDO] Address Byte7 must be between 0 and ") \
    X(kPdoErrorReceiveAddress8, 3578, u"!! [Receive PDO] Address Byte8 must be between 0 and ") \
    X(kPdoErrorReceiveTimeOut, 3579, u"!! [Receive PDO] TimeOut must be between 0 and 65535") \
    X(kPdoErrorTransmitCobId, 3580, u"!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF") \
    X(kPdoErrorTransmitDimension, 3581, u"!! [Transmit PDO] Dimension must be between 1 and 8") \
    X(kPdoErrorTransmitAddress1, 3582, u"!! [Transmit PDO] Address Byte1 must be between 0 and ") \
    X(kPdoErrorTransmitAddress2, 3583, u"!! [Transmit PDO] Address Byte2 must be between 0 and ") \
    X(kPdoErrorTransmitAddress3, 3584, u"!! [Transmit PDO] Address Byte3 must be between 0 and ") \
    X(kPdoErrorTransmitAddress4, 3585, u"!! [Transmit PDO] Address Byte4 must be between 0 and ") \
    X(kPdoErrorTransmitAddress5, 3586, u"!! [Transmit PDO] Address Byte5 must be between 0 and ") \
    X(kPdoErrorTransmitAddress6, 3587, u"!! [Transmit PDO] Address Byte6 must be between 0 and ") \
    X(kPdoErrorTransmitAddress7, 3588, u"!! [Transmit PDO] Address Byte7 must be between 0 and ") \
    X(kPdoErrorTransmitAddress8, 3589, u"!! [Transmit PDO] Address Byte8 must be between 0 and ") \
    X(kPdoErrorTransmitSendTime, 3590, u"!! [Transmit PDO] Send Time must be between 0 and 100000000") \
    X(kPdoDeleteRowQuestion, 3591, u"Are you sure to delete the Row number ") \
    \
    /* SDO client rules window */ \
    X(kSdoClientCaption, 3600, u"Set SDO Client Access") \
    X(kSdoClientDescription, 3601, u"Set SDO Client Access") \
    X(kSdoClientOk, 3602, u"OK") \
    X(kSdoClientCancel, 3603, u"Cancel") \
    X(kSdoClientDeleteRow, 3604, u"Delete Row") \
    X(kSdoClientInsertRow, 3605, u"Insert Row") \
    X(kSdoClientCopyRow, 3606, u"Copy Row") \
    X(kSdoClientPasteRow, 3607, u"Paste Row") \
    X(kSdoClientOkHint, 3608, u"Confirm and save the CANopen SDOs Client List") \
    X(kSdoClientCancelHint, 3609, u"Exit without save the CANopen SDOs Client List") \
    X(kSdoClientDeleteRowHint, 3610, u"Delete the selected row") \
    X(kSdoClientInsertRowHint, 3611, u"Insert an empty row above the selected row") \
    X(kSdoClientCopyRowHint, 3612, u"Copy the selected row") \
    X(kSdoClientPasteRowHint, 3613, u"Paste the copied row over the selected row") \
    X(kSdoClientReadTab, 3614, u"SDO Read") \
    X(kSdoClientWriteTab, 3615, u"SDO Write") \
    X(kSdoClientReadNumberHeader, 3616, u"N") \
    X(kSdoClientReadDeviceIdHeader, 3617, u"ID Device") \
    X(kSdoClientReadIndexHeader, 3618, u"Index") \
    X(kSdoClientReadSubIndexHeader, 3619, u"SubIndex") \
    X(kSdoClientReadNByteHeader, 3620, u"N Byte") \
    X(kSdoClientReadPollTimeHeader, 3621, u"Poll Time") \
    X(kSdoClientReadAddress1Header, 3622, u"Add Byte1") \
    X(kSdoClientReadAddress2Header, 3623, u"Add Byte2") \
    X(kSdoClientReadAddress3Header, 3624, u"Add Byte3") \
    X(kSdoClientReadAddress4Header, 3625, u"Add Byte4") \
    X(kSdoClientReadMnemonicHeader, 3626, u"Mnemonic") \
    X(kSdoClientWriteNumberHeader, 3627, u"N") \
    X(kSdoClientWriteDeviceIdHeader, 3628, u"ID Device") \
    X(kSdoClientWriteIndexHeader, 3629, u"Index") \
    X(kSdoClientWriteSubIndexHeader, 3630, u"SubIndex") \
    X(kSdoClientWriteNByteHeader, 3631, u"N Byte") \
    X(kSdoClientWritePollTimeHeader, 3632, u"Poll Time") \
    X(kSdoClientWriteOnChangeHeader, 3633, u"On Change") \
    X(kSdoClientWriteAddress1Header, 3634, u"Add Byte1") \
    X(kSdoClientWriteAddress2Header, 3635, u"Add Byte2") \
    X(kSdoClientWriteAddress3Header, 3636, u"Add Byte3") \
    X(kSdoClientWriteAddress4Header, 3637, u"Add Byte4") \
    X(kSdoClientWriteMnemonicHeader, 3638, u"Mnemonic") \
    X(kSdoClientReadDeviceIdHint, 3639, u"Insert the ID Device of CANopen Device of SDO Request") \
    X(kSdoClientReadIndexHint, 3640, u"Insert the Index of SDO Request") \
    X(kSdoClientReadSubIndexHint, 3641, u"Insert the SubIndex of SDO Request") \
    X(kSdoClientReadNByteHint, 3642, u"Insert the Number of Bytes of SDO Request, 1 or 2 or 4 bytes") \
    X(kSdoClientReadPollTimeHint, 3643, u"Insert the Time in milliseconds between the sending of CANopen SDO Request") \
    X(kSdoClientReadAddress1Hint, 3644, u"Insert the position of array where place in byte 1 of CANopen SDO Request") \
    X(kSdoClientReadAddress2Hint, 3645, u"Insert the position of array where place in byte 2 of CANopen SDO Request") \
    X(kSdoClientReadAddress3Hint, 3646, u"Insert the position of array where place in byte 3 of CANopen SDO Request") \
    X(kSdoClientReadAddress4Hint, 3647, u"Insert the position of array where place in byte 4 of CANopen SDO Request") \
    X(kSdoClientReadMnemonicHint, 3648, u"Insert a description of the CANopen SDO Request") \
    X(kSdoClientWriteDeviceIdHint, 3649, u"Insert the ID Device of CANopen Device of SDO Request") \
    X(kSdoClientWriteIndexHint, 3650, u"Insert the Index of SDO Request") \
    X(kSdoClientWriteSubIndexHint, 3651, u"Insert the SubIndex of SDO Request") \
    X(kSdoClientWriteNByteHint, 3652, u"Insert the Number of Bytes of SDO Request, 1 or 2 or 4 bytes") \
    X(kSdoClientWritePollTimeHint, 3653, u"Insert the Time in milliseconds between the sending of CANopen SDO Request") \
    X(kSdoClientWriteOnChangeHint, 3654, u"Enable or Disable the possibility to send the CANopen SDO Request if a Data Byte changes") \
    X(kSdoClientWriteAddress1Hint, 3655, u"Insert the position of array where put the byte 1 of CANopen SDO Request") \
    X(kSdoClientWriteAddress2Hint, 3656, u"Insert the position of array where put the byte 2 of CANopen SDO Request") \
    X(kSdoClientWriteAddress3Hint, 3657, u"Insert the position of array where put the byte 3 of CANopen SDO Request") \
    X(kSdoClientWriteAddress4Hint, 3658, u"Insert the position of array where put the byte 4 of CANopen SDO Request") \
    X(kSdoClientWriteMnemonicHint, 3659, u"Insert a description of the CANopen SDO Request") \
    X(kSdoClientErrorRow, 3660, u"Error row ") \
    X(kSdoClientErrorReadDeviceId, 3661, u"!! [SDO Read] Device ID must be between 1 and 127") \
    X(kSdoClientErrorReadIndex, 3662, u"!! [SDO Read] Index must be between 0x1000 and 0xFFFF") \
    X(kSdoClientErrorReadSubIndex, 3663, u"!! [SDO Read] SubIndex must be between 0x00 and 0xFF") \
    X(kSdoClientErrorReadNByte, 3664, u"!! [SDO Read] N Byte must be 1 or 2 or 4") \
    X(kSdoClientErrorReadPollTime, 3665, u"!! [SDO Read] Poll Time must be between 1 and 100000000") \
    X(kSdoClientErrorReadAddress1, 3666, u"!! [SDO Read] Address Byte1 must be between 0 and ") \
    X(kSdoClientErrorReadAddress2, 3667, u"!! [SDO Read] Address Byte2 must be between 0 and ") \
    X(kSdoClientErrorReadAddress3, 3668, u"!! [SDO Read] Address Byte3 must be between 0 and ") \
    X(kSdoClientErrorReadAddress4, 3669, u"!! [SDO Read] Address Byte4 must be between 0 and ") \
    X(kSdoClientErrorWriteDeviceId, 3670, u"!! [SDO Write] Device ID must be between 1 and 127") \
    X(kSdoClientErrorWriteIndex, 3671, u"!! [SDO Write] Index must be between 0x1000 and 0xFFFF") \
    X(kSdoClientErrorWriteSubIndex, 3672, u"!! [SDO Write] SubIndex must be between 0x00 and 0xFF") \
    X(kSdoClientErrorWriteNByte, 3673, u"!! [SDO Write] N Byte must be 1 or 2 or 4") \
    X(kSdoClientErrorWritePollTime, 3674, u"!! [SDO Write] Poll Time must be between 0 and 100000000") \
    X(kSdoClientErrorWriteAddress1, 3675, u"!! [SDO Write] Address Byte1 must be between 0 and ") \
    X(kSdoClientErrorWriteAddress2, 3676, u"!! [SDO Write] Address Byte2 must be between 0 and ") \
    X(kSdoClientErrorWriteAddress3, 3677, u"!! [SDO Write] Address Byte3 must be between 0 and ") \
    X(kSdoClientErrorWriteAddress4, 3678, u"!! [SDO Write] Address Byte4 must be between 0 and ") \
    X(kSdoClientDeleteRowQuestion, 3679, u"Are you sure to delete the Row number ") \
    \
    /* SDO server rules window */ \
    X(kSdoServerCaption, 3700, u"Set SDO Server Access") \
    X(kSdoServerDescription, 3701, u"Set SDO Server Access") \
    X(kSdoServerOk, 3702, u"OK") \
    X(kSdoServerCancel, 3703, u"Cancel") \
    X(kSdoServerDeleteRow, 3704, u"Delete Row") \
    X(kSdoServerInsertRow, 3705, u"Insert Row") \
    X(kSdoServerCopyRow, 3706, u"Copy Row") \
    X(kSdoServerPasteRow, 3707, u"Paste Row") \
    X(kSdoServerOkHint, 3708, u"Confirm and save the CANopen SDOs Server List") \
    X(kSdoServerCancelHint, 3709, u"Exit without save the CANopen SDOs Server List") \
    X(kSdoServerDeleteRowHint, 3710, u"Delete the selected row") \
    X(kSdoServerInsertRowHint, 3711, u"Insert an empty row above the selected row") \
    X(kSdoServerCopyRowHint, 3712, u"Copy the selected row") \
    X(kSdoServerPasteRowHint, 3713, u"Paste the copied row over the selected row") \
    X(kSdoServerReadTab, 3714, u"SDO in Read") \
    X(kSdoServerWriteTab, 3715, u"SDO in Write") \
    X(kSdoServerReadNumberHeader, 3716, u"N") \
    X(kSdoServerReadIndexHeader, 3717, u"Index") \
    X(kSdoServerReadSubIndexHeader, 3718, u"SubIndex") \
    X(kSdoServerReadNByteHeader, 3719, u"N Byte") \
    X(kSdoServerReadAddress1Header, 3720, u"Add Byte1") \
    X(kSdoServerReadAddress2Header, 3721, u"Add Byte2") \
    X(kSdoServerReadAddress3Header, 3722, u"Add Byte3") \
    X(kSdoServerReadAddress4Header, 3723, u"Add Byte4") \
    X(kSdoServerReadMnemonicHeader, 3724, u"Mnemonic") \
    X(kSdoServerWriteNumberHeader, 3725, u"N") \
    X(kSdoServerWriteIndexHeader, 3726, u"Index") \
    X(kSdoServerWriteSubIndexHeader, 3727, u"SubIndex") \
    X(kSdoServerWriteNByteHeader, 3728, u"N Byte") \
    X(kSdoServerWriteAddress1Header, 3729, u"Add Byte1") \
    X(kSdoServerWriteAddress2Header, 3730, u"Add Byte2") \
    X(kSdoServerWriteAddress3Header, 3731, u"Add Byte3") \
    X(kSdoServerWriteAddress4Header, 3732, u"Add Byte4") \
    X(kSdoServerWriteMnemonicHeader, 3733, u"Mnemonic") \
    X(kSdoServerReadIndexHint, 3734, u"Insert the Index of SDO") \
    X(kSdoServerReadSubIndexHint, 3735, u"Insert the SubIndex of SDO") \
    X(kSdoServerReadNByteHint, 3736, u"Insert the Number of Bytes of SDO, 1 or 2 or 4 bytes") \
    X(kSdoServerReadAddress1Hint, 3737, u"Insert the position of array where read the byte 1 of CANopen SDO Request") \
    X(kSdoServerReadAddress2Hint, 3738, u"Insert the position of array where read the byte 2 of CANopen SDO Request") \
    X(kSdoServerReadAddress3Hint, 3739, u"Insert the position of array where read the byte 3 of CANopen SDO Request") \
    X(kSdoServerReadAddress4Hint, 3740, u"Insert the position of array where read the byte 4 of CANopen SDO Request") \
    X(kSdoServerReadMnemonicHint, 3741, u"Insert a description of the CANopen SDO Request") \
    X(kSdoServerWriteIndexHint, 3742, u"Insert the Index of SDO") \
    X(kSdoServerWriteSubIndexHint, 3743, u"Insert the SubIndex of SDO") \
    X(kSdoServerWriteNByteHint, 3744, u"Insert the Number of Bytes of SDO, 1 or 2 or 4 bytes") \
    X(kSdoServerWriteAddress1Hint, 3745, u"Insert the position of array where write the byte 1 of CANopen SDO Request") \
    X(kSdoServerWriteAddress2Hint, 3746, u"Insert the position of array where write the byte 2 of CANopen SDO Request") \
    X(kSdoServerWriteAddress3Hint, 3747, u"Insert the position of array where write the byte 3 of CANopen SDO Request") \
    X(kSdoServerWriteAddress4Hint, 3748, u"Insert the position of array where write the byte 4 of CANopen SDO Request") \
    X(kSdoServerWriteMnemonicHint, 3749, u"Insert a description of the CANopen SDO Request") \
    X(kSdoServerErrorRow, 3750, u"Error row ") \
    X(kSdoServerErrorReadIndex, 3751, u"!! [SDO in Read] Index must be between 0x2000 and 0x5FFF") \
    X(kSdoServerErrorReadSubIndex, 3752, u"!! [SDO in Read] SubIndex must be between 0x00 and 0xFF") \
    X(kSdoServerErrorReadNByte, 3753, u"!! [SDO in Read] N Byte must be 1 or 2 or 4") \
    X(kSdoServerErrorReadAddress1, 3754, u"!! [SDO in Read] Address Byte1 must be between 0 and ") \
    X(kSdoServerErrorReadAddress2, 3755, u"!! [SDO in Read] Address Byte2 must be between 0 and ") \
    X(kSdoServerErrorReadAddress3, 3756, u"!! [SDO in Read] Address Byte3 must be between 0 and ") \
    X(kSdoServerErrorReadAddress4, 3757, u"!! [SDO in Read] Address Byte4 must be between 0 and ") \
    X(kSdoServerErrorWriteIndex, 3758, u"!! [SDO in Write] Index must be between 0x2000 and 0x5FFF") \
    X(kSdoServerErrorWriteSubIndex, 3759, u"!! [SDO in Write] SubIndex must be between 0x00 and 0xFF") \
    X(kSdoServerErrorWriteNByte, 3760, u"!! [SDO in Write] N Byte must be 1 or 2 or 4") \
    X(kSdoServerErrorWriteAddress1, 3761, u"!! [SDO in Write] Address Byte1 must be between 0 and ") \
    X(kSdoServerErrorWriteAddress2, 3762, u"!! [SDO in Write] Address Byte2 must be between 0 and ") \
    X(kSdoServerErrorWriteAddress3, 3763, u"!! [SDO in Write] Address Byte3 must be between 0 and ") \
    X(kSdoServerErrorWriteAddress4, 3764, u"!! [SDO in Write] Address Byte4 must be between 0 and ") \
    X(kSdoServerDeleteRowQuestion, 3765, u"Are you sure to delete the Row number ") \
    \
    /* Rule grids: clipboard, undo, CSV files */ \
    X(kGridCopy, 5100, u"Copy") \
    X(kGridPaste, 5101, u"Paste") \
    X(kGridUndo, 5102, u"Undo") \
    X(kGridRedo, 5103, u"Redo") \
    X(kGridImportCsv, 5104, u"Import CSV\u2026") \
    X(kGridExportCsv, 5105, u"Export CSV\u2026") \
    X(kGridPasteTooManyRows, 5106, u"Error! %1 of the pasted rows do not fit: the list ends at row %2. Nothing was pasted.") \
    X(kGridPasteTooManyCells, 5107, u"Error! Pasted row %1 has %2 cells, but from this column on the list has %3. Nothing was pasted.") \
    X(kGridReplaceRules, 5108, u"Replace the rules of this list with the rules of the file?") \
    X(kGridCsvNotCsv, 5109, u"Error! The file is not a CSV file: ") \
    X(kGridCsvUnknownColumn, 5110, u"Error! The file has the column %1, which this list does not have. Nothing was imported.") \
    X(kGridCsvMissingColumn, 5111, u"Error! The file has no column %1. Nothing was imported.") \
    X(kGridCsvTooManyRules, 5112, u"Error! The file has %1 rules, but this list holds at most %2. Nothing was imported.") \
    X(kGridCsvDuplicateColumn, 5113, u"Error! The file has the column %1 twice. Nothing was imported.") \
    X(kGridCsvOpenQuote, 5114, u"line %1: a quoted cell does not end") \
    X(kGridCsvStrayQuote, 5115, u"line %1: a quote inside a cell that is not quoted, or after the end of a quoted cell") \
    X(kGridCsvNotUtf8, 5116, u"the text is not UTF-8") \
    X(kGridCsvCellCount, 5117, u"line %1 has %2 cells, the header %3") \
    X(kGridCsvEmpty, 5118, u"the file is empty") \
    X(kGridCsvNoSeparator, 5119, u"the header has neither commas nor semicolons between the column names") \
    X(kGridCsvFilter, 5120, u"CSV files (*.csv)") \
    X(kGridImportCsvTitle, 5121, u"Import CSV") \
    X(kGridExportCsvTitle, 5122, u"Export CSV") \
    X(kGridCsvAcceptedColumns, 5450, u"The columns of this list, by their caption or by the name in brackets: %1") \
    \
    /* Data array map */ \
    X(kMapCaption, 5200, u"Data Array Map") \
    X(kMapButtonHint, 5201, u"Show how the rules use the data array of the gateway and where they conflict") \
    X(kMapDescription, 5202, u"Data Array Map") \
    X(kMapSaveImage, 5203, u"Save Image\u2026") \
    X(kMapSaveImageHint, 5204, u"Save the map as a PNG or SVG picture") \
    X(kMapClose, 5205, u"Close") \
    X(kMapCloseHint, 5206, u"Close the map") \
    X(kMapDataArray, 5207, u"Data array") \
    X(kMapFindings, 5208, u"Findings") \
    X(kMapRulesOnByte, 5209, u"Rules on byte %1") \
    X(kMapCategoryNotUsed, 5210, u"Not used") \
    X(kMapCategoryWrittenNeverRead, 5211, u"Written, never read") \
    X(kMapCategoryWrittenAndRead, 5212, u"Written and read") \
    X(kMapCategoryReadNeverWritten, 5213, u"Read, never written") \
    X(kMapCategoryWrittenTwice, 5214, u"Written by more than one rule") \
    X(kMapHighlighted, 5215, u"Bytes of the chosen finding") \
    X(kMapFindingWrittenTwice, 5216, u"Written by more than one rule: %1") \
    X(kMapFindingSdoObjectTwice, 5217, u"Object %1 sub-index %2 more than once in one SDO server list") \
    X(kMapFindingCobIdTwice, 5218, u"COB-ID %1 on more than one PDO") \
    X(kMapFindingReadNeverWritten, 5219, u"Read, but no rule writes them: %1") \
    X(kMapFindingWrittenNeverRead, 5220, u"Written, but no rule reads them: %1") \
    X(kMapOneByte, 5221, u"byte %1") \
    X(kMapByteRange, 5222, u"bytes %1 to %2") \
    X(kMapUse, 5223, u"%1, %2, row %3, byte %4: %5") \
    X(kMapWrittenBy, 5224, u"Written by:") \
    X(kMapReadBy, 5225, u"Read by:") \
    X(kMapByte, 5226, u"Byte %1") \
    X(kMapSummary, 5227, u"Array of %1 bytes, %2 rules placed on it. Rules not placed because of faulty cells (the windows' checks name them): %3") \
    X(kMapPngFilter, 5228, u"PNG image (*.png)") \
    X(kMapSvgFilter, 5229, u"SVG image (*.svg)") \
    X(kMapSourceLoRaWan, 5230, u"LoRaWAN") \
    X(kMapSourceSdoServer, 5231, u"SDO Server") \
    X(kMapSourceSdoClient, 5232, u"SDO Client") \
    X(kMapSourcePdo, 5233, u"PDO") \
    X(kMapSaveImageTitle, 5234, u"Save Image") \
    X(kMapRule, 5235, u"%1, %2, row %3") \
    X(kMapNoFindings, 5236, u"No findings") \
    X(kMapDataArrayHint, 5237, u"One cell per byte of the data array, 32 to a line; the arrow keys move from byte to byte") \
    X(kMapWrites, 5238, u"%1 (writes)") \
    X(kMapReads, 5239, u"%1 (reads)") \
    X(kMapPictureTitle, 5240, u"Data array map of %1") \
    X(kMapMore, 5241, u"and %1 more") \
    X(kMapNoRules, 5242, u"No rule uses this byte") \
    X(kMapFindingsHint, 5243, u"Choose a finding to see its bytes; Return or a double-click on a rule opens its window") \
    X(kMapRulesOnByteHint, 5244, u"Return or a double-click on a rule opens its window") \
    \
    /* Field checks: keys and EUIs, payload detail, the project check before a compile, the
       files of an update job */ \
    X(kKeyTooShort, 5401, u"%1 has %2 of %3 digits: it will be sent as %4") \
    X(kKeyOddDigits, 5402, u"%1 has %2 of %3 digits, an odd number: it will be sent as %4") \
    X(kKeyTooLong, 5404, u"%1 has %2 digits, more than %3: it will be sent as %4") \
    X(kPayloadFaultDetail, 5405, u"%1, row %2: Num. Byte %3, but it must be between 0 and %4 with the Max Payload Size of %5 bytes (%6, data rate %7).") \
    X(kPayloadFaultsMore, 5406, u"%1 more enabled rules do not fit either.") \
    X(kPayloadShrunkWarning, 5407, u"Saved. The Max Payload Size is now %1 bytes, so a rule moves at most %2 bytes; these enabled rules move more and stop the device update until they are changed:") \
    X(kPayloadShrunkRule, 5408, u"%1, row %2: Num. Byte %3") \
    X(kOpenWindowAtFault, 5409, u"Open \"%1\" at this place?") \
    X(kFirmwareMissingAsk, 5410, u"The firmware file %1 does not exist, so the firmware cannot be updated. Update the configuration only?") \
    X(kFirmwareMissing, 5411, u"Error! The firmware file %1 does not exist, so the firmware cannot be updated") \
    X(kBankFileMissing, 5412, u"Error! The configuration file %1 does not exist") \
    \
    /* A project from the device images (import, New-project window) */ \
    X(kImportWrongSize, 5300, u"Error! The file %1 has %2 bytes; a %3 file has %4 bytes") \
    X(kImportWrongOrder, 5301, u"Error! The files are in the wrong order: %1 is a bank 2 image and %2 a bank 1 image; give bank1.bin first, then bank2.bin") \
    X(kImportChecksum, 5302, u"Error! The checksum of %1 does not match its contents: stored %2, sum of the bytes %3") \
    X(kImportNoConfiguration, 5303, u"Error! The file %1 holds no configuration: every byte is %2") \
    X(kImportTooManyEntries, 5304, u"Error! The file %1 holds no configuration: %2 claims %3 entries at offset %4, the image has room for %5") \
    X(kImportValueRefused, 5305, u"Error! File %1, offset %2 (%3): the value %4 is not one the configurator can set") \
    X(kImportRuleRefused, 5306, u"Error! File %1, offset %2 (%3, entry %4): %5") \
    X(kImportParameterRefused, 5307, u"Error! File %1, offset %2 (%3): %4") \
    X(kImportNotFromProject, 5308, u"Error! File %1, offset %2 (%3): the byte is %4, a project gives %5 there") \
    X(kImportFolderNotEmpty, 5309, u"Error! The folder %1 is not empty; a project is only made in a new or empty folder") \
    X(kImportFilledIn, 5310, u"Not in the device images, filled in as a new project has them:") \
    X(kImportNothingFilledIn, 5311, u"Everything came from the device images.") \
    X(kNewProjectFromImages, 5312, u"From device images…") \
    X(kNewProjectFromImagesHint, 5313, u"Make the project from a device's bank1.bin and bank2.bin") \
    X(kNewProjectChooseImages, 5314, u"Choose bank1.bin and bank2.bin") \
    X(kNewProjectImagesNeeded, 5315, u"Error! Choose both files, bank1.bin and bank2.bin") \
    X(kNewProjectImported, 5316, u"The project %1 was made from the device images.") \
    \
    /* LoRaWAN address, EUI and keys as people copy them: the fault of a character that is no
       hexadecimal digit, and the question about values the device gets other than typed, after
       OK in the parameter window and before step 8 compiles */ \
    X(kKeyNotHexFault, 5500, u"%1: the character \"%2\" at place %3 is no hexadecimal digit. Write only 0 to 9 and A to F; blanks, hyphens and colons between them and a leading 0x are left out.") \
    X(kKeyWarningsHeading, 5501, u"The device will get these LoRaWAN values other than they were typed:") \
    X(kKeyWarningsCorrect, 5502, u"Correct") \
    X(kKeyWarningsKeep, 5503, u"Keep the values") \
    X(kKeyWarningsUpdateHeading, 5504, u"The device update would send these LoRaWAN values other than they were typed:") \
    X(kKeyWarningsCompile, 5505, u"Compile") \
    X(kKeyWarningsKeepQuestion, 5506, u"Correct them now, or keep the values as they are?") \
    X(kKeyWarningsCompileQuestion, 5507, u"Correct them first, or compile them as they are?") \
    \
    /* Hexadecimal rule columns and CSV headers in any language */ \
    X(kHexReadAsDecimal, 5600, u"(%1 was read as the decimal number %2; write 0x%1 or %1h)") \
    X(kHexNotRead, 5601, u"(%1 was not read as a number; write hexadecimal as 0x%2 or %2h)") \
    X(kHexSuffixInFile, 5602, u"(%1 in the file was not read as a number: the file must hold 0x%2; typed, pasted or imported, %1 is saved as 0x%2)") \
    X(kHexColumnHint, 5603, u"(hexadecimal as 0x%1 or %1h; digits alone are decimal)") \
    X(kGridCsvUnknownColumns, 5604, u"Error! The file has the columns %1, which this list does not have. Nothing was imported.") \
    \
    /* Editing windows: Cancel, Escape or the close box with changes not saved */ \
    X(kDiscardChangesQuestion, 5700, u"The changes made in this window have not been saved. Discard them?") \
    X(kDiscardChangesButton, 5701, u"Discard") \
    X(kBackToWindowButton, 5702, u"Back to the window") \
    \
    /* The EDS file written; the About window's labels */ \
    X(kEdsFileWritten, 5800, u"The EDS file %1 was written.") \
    X(kAboutSoftware, 5801, u"Software Corvane ") \
    X(kAboutSoftwareCode, 5802, u"Software Code : ") \
    X(kAboutVersion, 5803, u"Version :") \
    X(kAboutDocumentCode, 5804, u"Document Code :") \
    \
    /* Fleet roll-out window */ \
    X(kFleetCaption, 5900, u"Fleet…") \
    X(kFleetButtonHint, 5901, u"Makes one project for each gateway of a devices file, from the open project") \
    X(kFleetTitle, 5902, u"Fleet roll-out") \
    X(kFleetDescription, 5903, u"Many gateways from the open project and a devices file") \
    X(kFleetTemplate, 5904, u"Template: project %1") \
    X(kFleetDevicesFile, 5905, u"Devices file (CSV):") \
    X(kFleetOutputFolder, 5906, u"Output folder (new or empty):") \
    X(kFleetChooseFile, 5907, u"Choose file…") \
    X(kFleetChooseFolder, 5908, u"Choose folder…") \
    X(kFleetGenerateKeys, 5909, u"Generate missing keys") \
    X(kFleetStart, 5910, u"Roll out") \
    X(kFleetProgress, 5911, u"Progress") \
    X(kFleetResult, 5912, u"Result:") \
    X(kFleetWritten, 5913, u"%1 gateways written to %2") \
    X(kFleetFaults, 5914, u"Nothing was written. Faults in the devices file: %1") \
    X(kFleetCancelled, 5915, u"Cancelled: nothing was written.") \
    X(kFleetWarning, 5916, u"Warning: %1") \
    X(kFleetNeedFiles, 5917, u"Choose a devices file and an output folder first.") \
    X(kFleetDevicesFilter, 5918, u"Devices files (*.csv *.txt)") \
    X(kFleetCancel, 5919, u"Cancel") \
    X(kFleetFailed, 5920, u"Nothing was written: %1") \
    \
    /* The fleet roll-out: the devices file and its rows */ \
    X(kFleetUnknownColumns, 5950, u"Unknown columns: %1. The columns taken are: %2.") \
    X(kFleetNameColumnMissing, 5951, u"The column name is missing: it gives each gateway its project folder.") \
    X(kFleetColumnTwice, 5952, u"The column %1 is given twice.") \
    X(kFleetNoDevices, 5953, u"The file holds no gateway: only a header row.") \
    X(kFleetNameMissing, 5954, u"A name is needed for the project folder.") \
    X(kFleetSameAsLine, 5955, u"The same value as on line %1.") \
    X(kFleetSameAsLineWarning, 5956, u"The same value as on line %1: check that this is meant.") \
    X(kFleetDottedAddress, 5957, u"Four numbers separated by dots are needed, such as 192.168.0.10.") \
    X(kFleetBitRateChoice, 5958, u"One of these bit rates is needed: %1.") \
    X(kFleetDevEuiDigits, 5959, u"A DevEUI of 16 hexadecimal digits is needed.") \
    X(kFleetIdTooShort, 5960, u"The network server needs a device ID of at least 3 letters or digits; this name gives \"%1\".") \
    X(kFleetIdClash, 5961, u"The network server's device ID %1 is also made from the name on line %2.") \
    X(kFleetNoDevEui, 5962, u"No DevEUI: this gateway is left out of network-server.csv.") \
    \
    /* The commissioning report: the main window's button, the save dialog's check box, the report's own headings */ \
    X(kReportCaption, 6000, u"Report…") \
    X(kReportButtonHint, 6001, u"Saves a printable record of the open project as a PDF file") \
    X(kReportTitle, 6002, u"Commissioning report") \
    X(kReportProject, 6003, u"Project") \
    X(kReportDate, 6004, u"Date") \
    X(kReportVersion, 6005, u"Configurator version") \
    X(kReportFaults, 6006, u"FAULTS: the project does not pass the check") \
    X(kReportParameters, 6007, u"Communication parameters") \
    X(kReportRulesEnabled, 6008, u"Enabled rules: %1") \
    X(kReportRulesDisabled, 6009, u"Disabled rules: %1") \
    X(kReportMap, 6010, u"Data array map") \
    X(kReportNoFindings, 6011, u"No findings") \
    X(kReportImages, 6012, u"Device images") \
    X(kReportImageMissing, 6013, u"%1: missing") \
    X(kReportImagesMatch, 6014, u"The images are what the project compiles to now.") \
    X(kReportImagesDiffer, 6015, u"The images are NOT what the project compiles to now.") \
    X(kReportImagesNotCompiled, 6016, u"The project does not compile: the images cannot be compared.") \
    X(kReportImagesIncomplete, 6017, u"An image file is missing: compile the project (step 8) first.") \
    X(kReportSignOff, 6018, u"Sign-off") \
    X(kReportTechnician, 6019, u"Technician") \
    X(kReportSignature, 6020, u"Signature") \
    X(kReportPage, 6021, u"Page %1 of %2") \
    X(kReportYes, 6022, u"Yes") \
    X(kReportNo, 6023, u"No") \
    X(kReportShowKeys, 6024, u"Print the keys in full") \
    X(kReportShowKeysHint, 6025, u"Off: each key shows only its last 4 digits") \
    X(kReportFileFilter, 6026, u"PDF (*.pdf)") \
    X(kReportSaveTitle, 6027, u"Save the report") \
    X(kReportWritten, 6028, u"The report was written to %1.") \
    X(kReportKeysMasked, 6029, u"Keys show only their last 4 digits.") \
    \
    /* Open window: the projects folder shown in the system's file manager */ \
    X(kOpenConfigurationShowInExplorer, 6100, u"Show in Explorer") \
    X(kOpenConfigurationShowInFileManager, 6101, u"Show in file manager") \
    X(kOpenConfigurationShowFolderHint, 6102, u"Open the folder that holds the projects (%1)") \
    /* File dialogs: titles and file types */ \
    X(kEdsSaveTitle, 6200, u"Save EDS File") \
    X(kEdsFileFilter, 6201, u"Electronic Data Sheet (*.eds)") \
    X(kNewProjectImagesFilter, 6202, u"Device images %1 (*.bin)") \
    X(kAllFilesFilter, 6203, u"All files (*)") \
    \
    /* File dialogs: replacing a file that exists */ \
    X(kFileReplaceQuestion, 6250, u"The file %1 exists already. Replace it?") \
    X(kFileReplaceButton, 6251, u"Replace") \
    X(kFileChooseOtherButton, 6252, u"Choose another name") \


#define SWZ_TEXT_ID_CONSTANT(name, index, english) inline constexpr TextId name{index};
SWZ_TEXT_IDS(SWZ_TEXT_ID_CONSTANT)
#undef SWZ_TEXT_ID_CONSTANT

// Every name with its spelling, in the order of the list.
struct NamedTextId
{
    // The index of the text. isNamedText compares it with ==, which on this enum class compares
    // the underlying ints.
    TextId id;
    // The constant's identifier as written in the list, made by the stringizing # of the entry
    // macro, for example "kMainBegin". It is a string literal with static storage, so the pointer
    // stays valid for the whole program.
    const char *name;
};

// Each X(name, index, english) becomes a NamedTextId holding the constant and its spelled name.
// The index and the English text are dropped, since the constant already carries the index. The
// trailing comma is allowed at the end of an array initialiser, so the last entry needs no special
// case.
#define SWZ_TEXT_ID_ENTRY(name, index, english) NamedTextId{name, #name},
// inline constexpr gives one array shared by every file that includes the header, usable in
// constant expressions. It has one element per list entry, in the list's order, which is grouped
// by window and not sorted by index: 5450 comes after 5122, and 5300 after 5412.
inline constexpr NamedTextId kAllIds[] = {SWZ_TEXT_IDS(SWZ_TEXT_ID_ENTRY)};
#undef SWZ_TEXT_ID_ENTRY

// Texts that form a series read by position: consecutive indexes from the first one, each of
// them a named text (checked when compiled).

constexpr bool isNamedText(TextId id)
{
    // A linear pass over every entry. textSeries calls this once per element, so a series of 8
    // makes 8 passes during compilation.
    for (const NamedTextId &named : kAllIds) {
        // Two TextId values compare with the built-in == of the enum class; no conversion to int
        // is needed here.
        if (named.id == id)
            return true;
    }
    // An index in a gap of the list, such as 27, reaches this point and yields false, as does any
    // index above the last one listed.
    return false;
}

// count is the length of the series and is fixed at compile time; the series covers first to first
// + count - 1.
template <std::size_t count>
constexpr std::array<TextId, count> textSeries(TextId first)
{
    // Value-initialised, so every element holds index 0 before the loop fills it.
    std::array<TextId, count> series{};
    for (std::size_t i = 0; i < count; ++i) {
        // Converts to int and back because TextId has no arithmetic of its own. For example,
        // textSeries<8>(kMainStep1Caption) yields the indexes 1 to 8.
        series[i] = TextId{int(first) + int(i)};
        // When evaluated for a constexpr variable, reaching the throw makes the constant
        // expression fail, so the build stops instead of the program failing later.
        // textSeries<5>(kUpdateAddressByte1Hint) would reach 1025, which has no name. The check
        // accepts any named index, so it does not tell whether a run stays within one group: six
        // errors from kParamsErrorIpAddressByte1 would pass and take in 469 and 470 of the subnet
        // mask.
        if (!isNamedText(series[i]))
            throw "a series runs into an index without a name";
    }
    // Returned by value; each inline constexpr series below is computed once by the compiler and
    // costs nothing at run time.
    return series;
}

// The captions of steps 1 to 8 of the main window.
inline constexpr auto kMainStepCaptions = textSeries<8>(kMainStep1Caption);

// The check errors of the four bytes of an address in the communication parameters window,
// byte 1 first.
inline constexpr auto kParamsErrorIpAddressBytes = textSeries<4>(kParamsErrorIpAddressByte1);
// Indexes 469 to 472, directly after the IP address series (465 to 468). A caller picks a byte's
// text with its position minus one, so byte 3 is element 2.
inline constexpr auto kParamsErrorSubnetMaskBytes = textSeries<4>(kParamsErrorSubnetMaskByte1);
// Indexes 473 to 476, directly after the subnet mask errors; every element is a named text, as
// textSeries demands.
inline constexpr auto kParamsErrorGatewayBytes = textSeries<4>(kParamsErrorGatewayByte1);
// Indexes 2925 to 2928, far from the other address errors. They still form a series because their
// texts are numbered in a row of their own.
inline constexpr auto kParamsErrorPrimaryDnsBytes = textSeries<4>(kParamsErrorPrimaryDnsByte1);
// Indexes 2929 to 2932, directly after the primary DNS errors; byte 1 is element 0, as in every
// address series.
inline constexpr auto kParamsErrorSecondaryDnsBytes = textSeries<4>(kParamsErrorSecondaryDnsByte1);

// The hints of the four address inputs of the device update window, byte 1 first.
inline constexpr auto kUpdateAddressByteHints = textSeries<4>(kUpdateAddressByte1Hint);

// The six buttons of each rule-table window and their hints, in the order of
// RuleTableDefinition::buttonTexts: OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row.
inline constexpr auto kLoRaButtons = textSeries<6>(kLoRaOk);
// Hints 1208 to 1213, in the same order as the buttons 1202 to 1207, so element i of each array
// belongs to the same button. Each rule window numbers these texts from its own base (1200, 3500,
// 3600, 3700): the buttons at base + 2 to base + 7, the hints at base + 8 to base + 13.
inline constexpr auto kLoRaButtonHints = textSeries<6>(kLoRaOkHint);
// Indexes 3502 to 3507 from the PDO window's base 3500, in the OK, Cancel, Delete, Insert, Copy,
// Paste order.
inline constexpr auto kPdoButtons = textSeries<6>(kPdoOk);
// Indexes 3508 to 3513, element for element beside kPdoButtons.
inline constexpr auto kPdoButtonHints = textSeries<6>(kPdoOkHint);
// Indexes 3602 to 3607 from the SDO client window's base 3600.
inline constexpr auto kSdoClientButtons = textSeries<6>(kSdoClientOk);
// Indexes 3608 to 3613, element for element beside kSdoClientButtons.
inline constexpr auto kSdoClientButtonHints = textSeries<6>(kSdoClientOkHint);
// Indexes 3702 to 3707 from the SDO server window's base 3700.
inline constexpr auto kSdoServerButtons = textSeries<6>(kSdoServerOk);
// Indexes 3708 to 3713, element for element beside kSdoServerButtons.
inline constexpr auto kSdoServerButtonHints = textSeries<6>(kSdoServerOkHint);

// The array address columns of the CANopen rule windows (header, hint, check error), byte 1
// first.
inline constexpr auto kPdoReceiveAddressHeaders = textSeries<8>(kPdoReceiveAddress1Header);
// Indexes 3545 to 3552. Element i describes the same address column as element i of the headers
// above and the errors below, so one column index picks all three texts.
inline constexpr auto kPdoReceiveAddressHints = textSeries<8>(kPdoReceiveAddress1Hint);
// Indexes 3571 to 3578. Each English text ends in "between 0 and " with a trailing blank, so the
// caller appends the upper bound after it.
inline constexpr auto kPdoErrorReceiveAddresses = textSeries<8>(kPdoErrorReceiveAddress1);
// Indexes 3532 to 3539; the transmit list has its own copy of each header, so a translation can
// word the two tabs differently.
inline constexpr auto kPdoTransmitAddressHeaders = textSeries<8>(kPdoTransmitAddress1Header);
// Indexes 3557 to 3564, with eight elements like the receive series, one per byte of a PDO frame.
inline constexpr auto kPdoTransmitAddressHints = textSeries<8>(kPdoTransmitAddress1Hint);
// Indexes 3582 to 3589; like the receive errors, each text ends open for the upper bound that the
// caller appends.
inline constexpr auto kPdoErrorTransmitAddresses = textSeries<8>(kPdoErrorTransmitAddress1);
// Indexes 3622 to 3625; the SDO series have four elements where the PDO series have eight.
inline constexpr auto kSdoClientReadAddressHeaders = textSeries<4>(kSdoClientReadAddress1Header);
// Indexes 3644 to 3647, element for element beside the read headers.
inline constexpr auto kSdoClientReadAddressHints = textSeries<4>(kSdoClientReadAddress1Hint);
// Indexes 3666 to 3669, each ending open for the appended upper bound.
inline constexpr auto kSdoClientErrorReadAddresses = textSeries<4>(kSdoClientErrorReadAddress1);
// Indexes 3634 to 3637. In the write list, the address headers follow the On Change header (3633),
// so they start one index later than in the read list.
inline constexpr auto kSdoClientWriteAddressHeaders = textSeries<4>(kSdoClientWriteAddress1Header);
// Indexes 3655 to 3658. The write hints run from the ID Device hint at 3649, so the address hints
// begin after the On Change hint at 3654.
inline constexpr auto kSdoClientWriteAddressHints = textSeries<4>(kSdoClientWriteAddress1Hint);
// Indexes 3675 to 3678, directly after the write poll time error at 3674.
inline constexpr auto kSdoClientErrorWriteAddresses = textSeries<4>(kSdoClientErrorWriteAddress1);
// Indexes 3720 to 3723; the server's read list has no device or poll columns, so its address
// headers come right after N Byte at 3719.
inline constexpr auto kSdoServerReadAddressHeaders = textSeries<4>(kSdoServerReadAddress1Header);
// Indexes 3737 to 3740, element for element beside the server read headers.
inline constexpr auto kSdoServerReadAddressHints = textSeries<4>(kSdoServerReadAddress1Hint);
// Indexes 3754 to 3757, each ending open for the appended upper bound.
inline constexpr auto kSdoServerErrorReadAddresses = textSeries<4>(kSdoServerErrorReadAddress1);
// Indexes 3729 to 3732, right after the server's write N Byte header at 3728.
inline constexpr auto kSdoServerWriteAddressHeaders = textSeries<4>(kSdoServerWriteAddress1Header);
// Indexes 3745 to 3748, element for element beside the server write headers.
inline constexpr auto kSdoServerWriteAddressHints = textSeries<4>(kSdoServerWriteAddress1Hint);
// Indexes 3761 to 3764, directly after the server's write N Byte error at 3760.
inline constexpr auto kSdoServerErrorWriteAddresses = textSeries<4>(kSdoServerErrorWriteAddress1);

// The legend of the data array map, one per ByteCategory in its order.
inline constexpr auto kMapByteCategories = textSeries<5>(kMapCategoryNotUsed);
// The findings of the data array map, one per FindingKind in its order.
inline constexpr auto kMapFindingKinds = textSeries<5>(kMapFindingWrittenTwice);

} // namespace text

} // namespace swz
