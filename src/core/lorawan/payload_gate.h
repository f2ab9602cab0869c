#pragma once

#include "core/project/project.h"
#include "core/project/project_model.h"
#include "core/files/failure.h"
#include "core/files/faults.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace swz {

// Outcome of the check that every enabled LoRaWAN uplink rule fits the maximum payload.
struct PayloadGateResult
{
    bool passed = false;
    // Set when a section file is present but cannot be read as XML (the file and the reader's
    // reason); the update must stop with it.
    std::optional<Failure> readFailure;
    // Every enabled uplink rule that does not fit, in file order (list LoRaWAN_Uplink, row =
    // position in the list from 1). Step 8 stops at the first; the headless check lists all.
    Faults faults;
    // The Num. Byte text of each fault, as stored, and what the limit was taken from: the
    // payload size stored in ParGen.xml, with the band and data rate stored beside it.
    QStringList numBytes;
    qint64 maxPayload = 0;
    QString band;
    QString dataRate;

    bool readFailed() const { return readFailure.has_value(); }
};

// The place and the figures of the gate's first fault, and how many more there are: the
// informative text under step 8's message.
QString payloadFaultDetail(const PayloadGateResult &gate);

// An enabled uplink or downlink rule that moves more bytes than a payload size leaves for data.
struct PayloadOverrun
{
    int list = 0; // lora::kUplink or lora::kDownlink
    int row = 0;  // position in the list, from 1, as the window's messages count
    qint64 numByte = 0;
};

// Every enabled rule of LoRaWAN_SetAccess.xml, both lists, whose Num. Byte is a number above
// what payloadSize allows; empty when the file is missing or cannot be read.
QList<PayloadOverrun> findPayloadOverruns(const ProjectModel &project, qint64 payloadSize);

// The warning after a payload size was saved that some enabled rules no longer fit; empty when
// all fit.
QString payloadOverrunWarning(const QList<PayloadOverrun> &overruns, qint64 payloadSize);

// Every enabled uplink rule must have 0 <= NumByte <= LoRa_Payload_Size - 2, with the payload
// size as stored in ParGen.xml (0 when it cannot be found).
PayloadGateResult checkPayloadSizes(const ProjectModel &project);
PayloadGateResult checkPayloadSizes(const ProjectFiles &files);

} // namespace swz
