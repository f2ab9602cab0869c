/*
 * Declares the three CANopen rule-table editors (SDO server, SDO client, PDO): their windows,
 * their two lists and each list's columns with width, tint, texts, attribute name and value range.
 * It also checks their rows. Each definition is built once on first use and kept in a
 * function-local static; the checks read their row prefix text from it. The checks address columns
 * by numbers counted from 1 in the order the columns are built here, so reordering columns means
 * renumbering the checks. Each check walks both lists, first list first, with a RuleChecker that
 * appends to one shared Faults. Address checks take their low bound from the declared column range
 * and their high bound from the area size passed in.
 */
#include "core/canopen/canopen_rules.h"

#include "core/text/text_table.h"

#include <span>

namespace swz {

namespace {

constexpr auto kText = RuleColumn::Kind::Text;
constexpr auto kBox = RuleColumn::Kind::CheckBox;

// Check box and mnemonic columns pass no range and keep the default ValueRange. Every column
// starts non-hexadecimal until hexColumn marks it.
RuleColumn column(RuleColumn::Kind kind, int width, quint32 tint, TextId header, TextId hint,
                  const QString &attribute, ValueRange range = {})
{
    // Files of these editors always carry every attribute; a missing one loads empty so that
    // the check at OK reports it.
    return {kind, width, tint, header, hint, attribute, QString(), range};
}

// The values of the columns. SDO server objects sit in the manufacturer-specific area; anything
// outside would collide with the communication and PDO objects. The addresses point into the
// data array areas.
constexpr ValueRange kServerIndexRange{0x2000, 0x5FFF};
// The client index spans 0x1000 to 0xFFFF, a wider range than the server's manufacturer-specific
// one.
constexpr ValueRange kClientIndexRange{0x1000, 0xFFFF};
constexpr ValueRange kSubIndexRange{0, 255};
// The range admits 3, so NByte checks go through isSdoSize rather than this range alone.
constexpr ValueRange kSdoSizeRange{1, 4}; // of which 1, 2 and 4 (isSdoSize)
constexpr ValueRange kDeviceIdRange{1, 127};
constexpr ValueRange kReadPollTimeRange{1, 100000000};
// A write poll time may be 0, while a read poll time starts at 1.
constexpr ValueRange kWritePollTimeRange{0, 100000000};
// With kCanopenArrayBytes at 1500 this is 0 to 1499; the checks narrow the upper bound further to
// the list's own area size minus one.
constexpr ValueRange kAddressRange{0, kCanopenArrayBytes - 1};
constexpr ValueRange kCobIdRange{0, 0x7FF};
// The eight address columns of a PDO list match this upper bound, and checkPdo uses it to cap how
// many address columns it checks.
constexpr ValueRange kDimensionRange{1, 8};
constexpr ValueRange kTimeOutRange{0, 65535};
constexpr ValueRange kSendTimeRange{0, 100000000};

// A column whose range the windows give in hexadecimal: indexes, sub-indexes, COB-IDs.
RuleColumn hexColumn(RuleColumn column)
{
    // Only the display flag changes; the range stays as given.
    column.hexadecimal = true;
    return column;
}

using namespace canopen_names;

QString address(int byte)
{
    return addressAttribute(byte);
}

// The texts of a window's frame: caption, description, the six buttons and their hints.
struct FrameTexts
{
    TextId caption;
    TextId description;
    std::array<TextId, 6> buttons;
    std::array<TextId, 6> buttonHints;
};

// Fills only the window-level fields and turns off new rows. Each list's page and columns are set
// afterwards by the callers.
RuleTableDefinition frame(const char *window, const char *pageControl, int width,
                          const FrameTexts &texts, const char *root, int rowCount)
{
    RuleTableDefinition d;
    d.windowName = QString::fromLatin1(window);
    d.pageControlName = QString::fromLatin1(pageControl);
    d.clientWidth = width;
    d.captionText = texts.caption;
    d.descriptionText = texts.description;
    d.buttonTexts = texts.buttons;
    d.buttonHintTexts = texts.buttonHints;
    d.rootElement = QString::fromLatin1(root);
    d.rowCount = rowCount;
    d.newRowsEnabled = false;
    return d;
}

void page(RuleListDefinition &list, const char *grid, const char *pageName, TextId tabText,
          TextId rowNumberHeader, const QString &element)
{
    list.gridName = QString::fromLatin1(grid);
    list.pageName = QString::fromLatin1(pageName);
    list.tabText = tabText;
    list.rowNumberHeaderText = rowNumberHeader;
    list.element = element;
    // Every list uses its first column as keyColumn.
    list.keyColumn = 1;
}

// The texts of one list's columns, in the order of its columns.
struct SdoServerColumnTexts
{
    TextId indexHeader, subIndexHeader, nByteHeader;
    std::array<TextId, 4> addressHeaders;
    TextId mnemonicHeader;
    TextId indexHint, subIndexHint, nByteHint;
    std::array<TextId, 4> addressHints;
    TextId mnemonicHint;
};

// Both SDO server lists share one layout that differs only in texts: index, sub-index, NByte, four
// addresses and mnemonic. checkSdoServer therefore finds NByte in column 3 and the addresses from
// column 4.
RuleTableDefinition makeSdoServer()
{
    using namespace text;
    RuleTableDefinition d = frame("TFSet_SDO_Server_Access", "PageControl1", 749,
                                  {kSdoServerCaption, kSdoServerDescription, kSdoServerButtons,
                                   kSdoServerButtonHints},
                                  "SDO_Server_CANopen", 501);
    d.deleteQuestionText = kSdoServerDeleteRowQuestion;
    d.rowPrefixText = kSdoServerErrorRow;
    page(d.lists[0], "sga", "TS_SDO_Read", kSdoServerReadTab, kSdoServerReadNumberHeader, kSdoRead);
    page(d.lists[1], "sgb", "TS_SDO_Write", kSdoServerWriteTab, kSdoServerWriteNumberHeader,
         kSdoWrite);
    // Entry 0 holds the read texts for d.lists[0], entry 1 the write texts for d.lists[1].
    const SdoServerColumnTexts texts[2] = {
        {kSdoServerReadIndexHeader, kSdoServerReadSubIndexHeader, kSdoServerReadNByteHeader,
         kSdoServerReadAddressHeaders, kSdoServerReadMnemonicHeader, kSdoServerReadIndexHint,
         kSdoServerReadSubIndexHint, kSdoServerReadNByteHint, kSdoServerReadAddressHints,
         kSdoServerReadMnemonicHint},
        {kSdoServerWriteIndexHeader, kSdoServerWriteSubIndexHeader, kSdoServerWriteNByteHeader,
         kSdoServerWriteAddressHeaders, kSdoServerWriteMnemonicHeader, kSdoServerWriteIndexHint,
         kSdoServerWriteSubIndexHint, kSdoServerWriteNByteHint, kSdoServerWriteAddressHints,
         kSdoServerWriteMnemonicHint},
    };
    for (int i = 0; i < 2; ++i) {
        const SdoServerColumnTexts &t = texts[i];
        QList<RuleColumn> &columns = d.lists[std::size_t(i)].columns;
        columns = {
            hexColumn(column(kText, 65, tint::kIdentity, t.indexHeader, t.indexHint, kIndex,
                             kServerIndexRange)),
            hexColumn(column(kText, 61, tint::kIdentity, t.subIndexHeader, t.subIndexHint,
                             kSubIndex, kSubIndexRange)),
            column(kText, 55, tint::kIdentity, t.nByteHeader, t.nByteHint, kNByte, kSdoSizeRange),
        };
        // address(byte) names the columns Address_B1 to Address_B4, each limited to kAddressRange.
        for (int byte = 1; byte <= 4; ++byte)
            columns.append(column(kText, 80, tint::kAddress, t.addressHeaders[byte - 1],
                                  t.addressHints[byte - 1], address(byte), kAddressRange));
        columns.append(column(kText, 170, tint::kWhite, t.mnemonicHeader, t.mnemonicHint,
                              kMnemonic));
    }
    return d;
}

RuleTableDefinition makeSdoClient()
{
    using namespace text;
    RuleTableDefinition d = frame("TFSet_SDO_Client_Access", "PageControl1", 798,
                                  {kSdoClientCaption, kSdoClientDescription, kSdoClientButtons,
                                   kSdoClientButtonHints},
                                  "SDO_Client_CANopen", 257);
    d.deleteQuestionText = kSdoClientDeleteRowQuestion;
    d.rowPrefixText = kSdoClientErrorRow;
    page(d.lists[0], "sga", "TS_SDO_Read", kSdoClientReadTab, kSdoClientReadNumberHeader, kSdoRead);
    page(d.lists[1], "sgb", "TS_SDO_Write", kSdoClientWriteTab, kSdoClientWriteNumberHeader,
         kSdoWrite);

    // Read layout: device ID, index, sub-index, NByte, poll time, then four addresses from column
    // 6, then mnemonic.
    QList<RuleColumn> &read = d.lists[0].columns;
    read = {
        column(kText, 60, tint::kIdentity, kSdoClientReadDeviceIdHeader, kSdoClientReadDeviceIdHint,
               kDeviceId, kDeviceIdRange),
        hexColumn(column(kText, 55, tint::kIdentity, kSdoClientReadIndexHeader,
                         kSdoClientReadIndexHint, kIndex, kClientIndexRange)),
        hexColumn(column(kText, 60, tint::kIdentity, kSdoClientReadSubIndexHeader,
                         kSdoClientReadSubIndexHint, kSubIndex, kSubIndexRange)),
        column(kText, 45, tint::kIdentity, kSdoClientReadNByteHeader, kSdoClientReadNByteHint,
               kNByte, kSdoSizeRange),
        column(kText, 60, tint::kTrigger, kSdoClientReadPollTimeHeader, kSdoClientReadPollTimeHint,
               kPollTime, kReadPollTimeRange),
    };
    for (int byte = 1; byte <= 4; ++byte)
        read.append(column(kText, 70, tint::kAddress, kSdoClientReadAddressHeaders[byte - 1],
                           kSdoClientReadAddressHints[byte - 1], address(byte), kAddressRange));
    read.append(column(kText, 163, tint::kWhite, kSdoClientReadMnemonicHeader,
                       kSdoClientReadMnemonicHint, kMnemonic));

    // The write layout adds the On_Change check box after the poll time, which moves the addresses
    // to column 7. Its poll time range also admits 0.
    QList<RuleColumn> &write = d.lists[1].columns;
    write = {
        column(kText, 60, tint::kIdentity, kSdoClientWriteDeviceIdHeader,
               kSdoClientWriteDeviceIdHint, kDeviceId, kDeviceIdRange),
        hexColumn(column(kText, 55, tint::kIdentity, kSdoClientWriteIndexHeader,
                         kSdoClientWriteIndexHint, kIndex, kClientIndexRange)),
        hexColumn(column(kText, 60, tint::kIdentity, kSdoClientWriteSubIndexHeader,
                         kSdoClientWriteSubIndexHint, kSubIndex, kSubIndexRange)),
        column(kText, 45, tint::kIdentity, kSdoClientWriteNByteHeader, kSdoClientWriteNByteHint,
               kNByte, kSdoSizeRange),
        column(kText, 60, tint::kTrigger, kSdoClientWritePollTimeHeader,
               kSdoClientWritePollTimeHint, kPollTime, kWritePollTimeRange),
        column(kBox, 68, tint::kTrigger, kSdoClientWriteOnChangeHeader,
               kSdoClientWriteOnChangeHint, kOnChange),
    };
    for (int byte = 1; byte <= 4; ++byte)
        write.append(column(kText, 70, tint::kAddress, kSdoClientWriteAddressHeaders[byte - 1],
                            kSdoClientWriteAddressHints[byte - 1], address(byte), kAddressRange));
    write.append(column(kText, 95, tint::kWhite, kSdoClientWriteMnemonicHeader,
                        kSdoClientWriteMnemonicHint, kMnemonic));
    return d;
}

RuleTableDefinition makePdo()
{
    using namespace text;
    RuleTableDefinition d = frame("TFSet_PDO_Access", "PageControl1", 798,
                                  {kPdoCaption, kPdoDescription, kPdoButtons, kPdoButtonHints},
                                  "PDO_CANopen", 31);
    d.deleteQuestionText = kPdoDeleteRowQuestion;
    d.rowPrefixText = kPdoErrorRow;
    page(d.lists[0], "sga", "TS_Receive_PDO", kPdoReceiveTab, kPdoReceiveNumberHeader,
         kReceivePdo);
    page(d.lists[1], "sgb", "TS_Transmit_PDO", kPdoTransmitTab, kPdoTransmitNumberHeader,
         kTransmitPdo);

    // Receive layout: COB-ID, Dimension, eight addresses in columns 3 to 10, TimeOut in column 11,
    // then mnemonic.
    QList<RuleColumn> &receive = d.lists[0].columns;
    receive = {
        hexColumn(column(kText, 65, tint::kIdentity, kPdoReceiveCobIdHeader,
                         kPdoReceiveCobIdHint, kCobId, kCobIdRange)),
        column(kText, 65, tint::kIdentity, kPdoReceiveDimensionHeader, kPdoReceiveDimensionHint,
               kDimension, kDimensionRange),
    };
    for (int byte = 1; byte <= 8; ++byte)
        receive.append(column(kText, 45, tint::kAddress, kPdoReceiveAddressHeaders[byte - 1],
                              kPdoReceiveAddressHints[byte - 1], address(byte), kAddressRange));
    receive.append(column(kText, 65, tint::kTrigger, kPdoReceiveTimeOutHeader,
                          kPdoReceiveTimeOutHint, kTimeOut, kTimeOutRange));
    receive.append(column(kText, 173, tint::kWhite, kPdoReceiveMnemonicHeader,
                          kPdoReceiveMnemonicHint, kMnemonic));

    QList<RuleColumn> &transmit = d.lists[1].columns;
    // Transmit shares the first ten columns and puts Send Time in column 11 before On_Change and
    // mnemonic, so checkPdo checks column 11 for both lists.
    transmit = {
        hexColumn(column(kText, 65, tint::kIdentity, kPdoTransmitCobIdHeader,
                         kPdoTransmitCobIdHint, kCobId, kCobIdRange)),
        column(kText, 65, tint::kIdentity, kPdoTransmitDimensionHeader, kPdoTransmitDimensionHint,
               kDimension, kDimensionRange),
    };
    for (int byte = 1; byte <= 8; ++byte)
        transmit.append(column(kText, 45, tint::kAddress, kPdoTransmitAddressHeaders[byte - 1],
                               kPdoTransmitAddressHints[byte - 1], address(byte),
                               kAddressRange));
    transmit.append(column(kText, 65, tint::kTrigger, kPdoTransmitSendTimeHeader,
                           kPdoTransmitSendTimeHint, kSendTime, kSendTimeRange));
    transmit.append(column(kBox, 68, tint::kTrigger, kPdoTransmitOnChangeHeader,
                           kPdoTransmitOnChangeHint, kOnChange));
    transmit.append(column(kText, 105, tint::kWhite, kPdoTransmitMnemonicHeader,
                           kPdoTransmitMnemonicHint, kMnemonic));
    return d;
}

} // namespace

QString canopen_names::addressAttribute(int byte)
{
    // For example, byte 3 gives "Address_B3"; byte is not range-checked.
    return QStringLiteral("Address_B%1").arg(byte);
}

bool isSdoSize(qint64 nByte)
{
    // True only for 1, 2 and 4; 0, 3 and 5 give false.
    return kSdoSizeRange.contains(nByte) && nByte != 3;
}

const RuleTableDefinition &sdoServerDefinition()
{
    // Built on the first call only; the returned reference stays valid for the rest of the
    // program.
    static const RuleTableDefinition definition = makeSdoServer();
    return definition;
}

const RuleTableDefinition &sdoClientDefinition()
{
    static const RuleTableDefinition definition = makeSdoClient();
    return definition;
}

const RuleTableDefinition &pdoDefinition()
{
    static const RuleTableDefinition definition = makePdo();
    return definition;
}

namespace {

// Bytes 1 to 4 of an SDO object: byte 1 always, byte 2 for 2 or 4 bytes, bytes 3 and 4 for
// 4 bytes.
int sdoBytesUsed(qint32 nByte)
{
    // Any other value, including an invalid NByte such as 3 or 0, counts as 1, so the first
    // address is still checked.
    return nByte == 4 ? 4 : nByte == 2 ? 2 : 1;
}

// The addresses take the values their columns declare, up to the last address of the list's
// area.
void checkAddresses(RuleChecker &checker, int row, int firstColumn, int bytes,
                    std::span<const TextId> errors, qint32 lastAddress)
{
    // The bound is appended to each error text. With an area of 100 bytes, lastAddress is 99 and
    // the message ends in "99".
    const QString bound = QString::number(lastAddress);
    for (int byte = 1; byte <= bytes; ++byte) {
        const int column = firstColumn + byte - 1;
        // The low bound comes from the declared column range (0 for addresses), but the high bound
        // is the list's last address rather than the declared 1499. errors must hold at least
        // `bytes` entries.
        checker.range(row, column, checker.declaredRange(column).low, lastAddress,
                      uiText(errors[std::size_t(byte - 1)]) + bound);
    }
}

// The check errors of one list, in the order of its columns.
struct SdoServerErrors
{
    TextId index, subIndex, nByte;
    std::array<TextId, 4> addresses;
};

struct SdoClientErrors
{
    TextId deviceId, index, subIndex, nByte, pollTime;
    std::array<TextId, 4> addresses;
};

struct PdoErrors
{
    TextId cobId, dimension;
    std::array<TextId, 8> addresses;
    TextId timing; // TimeOut of a received PDO, Send Time of a transmitted one
};

} // namespace

Faults checkSdoServer(const RuleTable &table, qint32 nByteIn, qint32 nByteOut)
{
    using namespace text;
    static constexpr SdoServerErrors kErrors[2] = {
        {kSdoServerErrorReadIndex, kSdoServerErrorReadSubIndex, kSdoServerErrorReadNByte,
         kSdoServerErrorReadAddresses},
        {kSdoServerErrorWriteIndex, kSdoServerErrorWriteSubIndex, kSdoServerErrorWriteNByte,
         kSdoServerErrorWriteAddresses},
    };
    Faults faults;
    const QString prefix = uiText(sdoServerDefinition().rowPrefixText);
    for (int i = 0; i < 2; ++i) {
        const SdoServerErrors &errors = kErrors[i];
        // The first list is checked against the input area, the second against the output one. An
        // area of 64 bytes gives a last address of 63.
        const qint32 lastAddress = (i == 0 ? nByteIn : nByteOut) - 1;
        RuleChecker checker(table.list(i), prefix, faults);
        checker.forEachRule([&](int row) {
            checker.range(row, 1, uiText(errors.index));
            checker.range(row, 2, uiText(errors.subIndex));
            // NByte is read even when it fails the check, because sdoBytesUsed still needs it to
            // choose the address columns.
            const qint32 nByte = checker.value(row, 3);
            if (!isSdoSize(nByte))
                checker.fail(row, 3, uiText(errors.nByte));
            // With NByte 2, the address columns 4 and 5 are checked and 6 and 7 are left alone.
            checkAddresses(checker, row, 4, sdoBytesUsed(nByte), errors.addresses, lastAddress);
        });
    }
    return faults;
}

Faults checkSdoClient(const RuleTable &table, qint32 nByteIn, qint32 nByteOut)
{
    using namespace text;
    static constexpr SdoClientErrors kErrors[2] = {
        {kSdoClientErrorReadDeviceId, kSdoClientErrorReadIndex, kSdoClientErrorReadSubIndex,
         kSdoClientErrorReadNByte, kSdoClientErrorReadPollTime, kSdoClientErrorReadAddresses},
        {kSdoClientErrorWriteDeviceId, kSdoClientErrorWriteIndex, kSdoClientErrorWriteSubIndex,
         kSdoClientErrorWriteNByte, kSdoClientErrorWritePollTime, kSdoClientErrorWriteAddresses},
    };
    Faults faults;
    const QString prefix = uiText(sdoClientDefinition().rowPrefixText);
    for (int i = 0; i < 2; ++i) {
        const bool write = i == 1;
        const SdoClientErrors &errors = kErrors[i];
        const qint32 lastAddress = (write ? nByteOut : nByteIn) - 1;
        RuleChecker checker(table.list(i), prefix, faults);
        checker.forEachRule([&](int row) {
            checker.range(row, 1, uiText(errors.deviceId));
            checker.range(row, 2, uiText(errors.index));
            checker.range(row, 3, uiText(errors.subIndex));
            const qint32 nByte = checker.value(row, 4);
            if (!isSdoSize(nByte))
                checker.fail(row, 4, uiText(errors.nByte));
            checker.range(row, 5, uiText(errors.pollTime));
            // Write rows have On_Change before their addresses, hence column 7 instead of 6.
            checkAddresses(checker, row, write ? 7 : 6, sdoBytesUsed(nByte), errors.addresses,
                           lastAddress);
        });
    }
    return faults;
}

Faults checkPdo(const RuleTable &table, qint32 nByteIn, qint32 nByteOut)
{
    using namespace text;
    static constexpr PdoErrors kErrors[2] = {
        {kPdoErrorReceiveCobId, kPdoErrorReceiveDimension, kPdoErrorReceiveAddresses,
         kPdoErrorReceiveTimeOut},
        {kPdoErrorTransmitCobId, kPdoErrorTransmitDimension, kPdoErrorTransmitAddresses,
         kPdoErrorTransmitSendTime},
    };
    Faults faults;
    const QString prefix = uiText(pdoDefinition().rowPrefixText);
    for (int i = 0; i < 2; ++i) {
        const bool transmit = i == 1;
        const PdoErrors &errors = kErrors[i];
        const qint32 lastAddress = (transmit ? nByteOut : nByteIn) - 1;
        RuleChecker checker(table.list(i), prefix, faults);
        checker.forEachRule([&](int row) {
            checker.range(row, 1, uiText(errors.cobId));
            checker.range(row, 2, uiText(errors.dimension));
            // Bytes 1 to Dimension; a frame never has more than its largest dimension.
            const int largest = int(checker.declaredRange(2).high);
            // Dimension is clamped so an out-of-range value, already reported above, never reaches
            // past the eight address columns and errors. Dimension 12 checks 8 addresses; -1
            // checks none.
            checkAddresses(checker, row, 3, qBound(0, checker.value(row, 2), largest),
                           errors.addresses, lastAddress);
            // Column 11 is TimeOut in the receive list and Send Time in the transmit list;
            // errors.timing holds the matching text.
            checker.range(row, 11, uiText(errors.timing));
        });
    }
    return faults;
}

} // namespace swz
