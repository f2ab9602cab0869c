// The compile as a whole (reset, load, place into the banks) and the bank files. The blocks are
// filled in general_block.cpp, lorawan_block.cpp and canopen_tables.cpp.
#include "core/image/device_image.h"
#include "core/project/model_profile.h"

#include "core/files/file_io.h"
#include "core/project/project_model.h"

#include <QDir>

namespace swz::image {

DeviceImageCompiler::DeviceImageCompiler()
    : m_general(ImageBlock::General, 1)
    , m_loRaWan(ImageBlock::LoRaWanHeader, 1)
    , m_uplink(ImageBlock::LoRaWanRuleItem, placementOf(UplinkList).records)
    , m_downlink(ImageBlock::LoRaWanRuleItem, placementOf(DownlinkList).records)
{
    for (int p = SdoServerRead; p <= TransmitPdo; ++p) {
        const BlockPlacement &placement = placementOf(Placement(p));
        m_canopen.emplace_back(placement.block, placement.records);
    }
}

RecordArray &DeviceImageCompiler::tableOf(Placement placement)
{
    return m_canopen[std::size_t(placement - SdoServerRead)];
}

Result<void> DeviceImageCompiler::compileDeviceImage(const ProjectFiles &files)
{
    return compileDeviceImage(ProjectModel(files));
}

Result<void> DeviceImageCompiler::compileDeviceImage(const ProjectModel &project)
{
    resetGeneralBlock();
    resetLoRaWanBlock();
    resetCanopenTables();
    m_warnings.clear();

    if (Result<void> general = loadGeneralBlockValues(project); !general)
        return general;

    for (int p = SdoServerRead; p <= TransmitPdo; ++p) {
        const BlockPlacement &table = placementOf(Placement(p));
        m_general.set(0, general::AddressSdoServerRead + (p - SdoServerRead), table.deviceAddress);
    }
    m_general.set(0, general::AddressLoRaWanBlock, placementOf(LoRaWanBlock).deviceAddress);

    if (Result<void> canopen = loadCanopenRules(project); !canopen)
        return canopen;
    if (Result<void> loRaWan = loadLoRaWanRules(
            project, quint32(m_general.get(0, general::AddressLoRaWanBlock)));
        !loRaWan)
        return loRaWan;

    m_bank1.length = 0;
    m_bank2.length = 0;
    m_bank1.length = putGeneralBlock(0, m_bank1);
    m_bank2.length = putCanopenTables(0, m_bank2);
    m_bank2.length = putLoRaWanBlock(m_bank2.length, m_bank2);
    return {};
}

Result<void> DeviceImageCompiler::saveDeviceImage(const QString &binFolder) const
{
    const QString bank1Path = binFolder + QDir::separator() + profile::bank1FileName;
    const QString bank2Path = binFolder + QDir::separator() + profile::bank2FileName;

    // Both banks are complete on disk before either replaces its earlier file, so a failure
    // never leaves a new bank 1 beside an older bank 2.
    return saveFilesAtomically({{bank1Path, m_bank1.used()}, {bank2Path, m_bank2.used()}});
}

} // namespace swz::image
