#pragma once
// The file laid out record by record, in the file's order, so that a caller
// that holds the arrangement in objects of its own writes it without first
// making a DataFile of it: one record at a time, each laid out as it comes.
#include "store/ByteStream.h"
#include "store/DataFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo::store {

class DataFileWriter {
public:
    // `ungrouped` launcher records follow the menu's; then each group's
    // record, followed by its own launchers'. `launchers` counts them all.
    DataFileWriter(const Flags& flags, const MenuRecord& menu, std::size_t ungrouped,
                   std::size_t groups, std::size_t launchers);

    void launcher(const LauncherRecord& launcher);
    // The group's own fields; its `launchers` are not read, and the next
    // `launchers` calls of launcher() are its own.
    void group(const GroupRecord& group, std::size_t launchers);

    // The whole file: the blind's record, then the block when a record held
    // a full text a reader would take or a setting is set. Empty when the
    // records given were not the ones the counts promised, which would make
    // a file no reader reads as written.
    std::vector<std::uint8_t> finish(const BlindRecord& blind, const BlockSettings& settings);

private:
    ByteWriter out_;
    ByteWriter entries_;
    std::size_t ungroupedLeft_;
    std::size_t groupsLeft_;
    std::size_t groupLaunchersLeft_ = 0;
    std::uint32_t launcherPlace_ = 0;
    std::uint32_t groupPlace_ = 0;
    bool counted_ = true;  // no record came that the counts did not promise
};

}  // namespace kelo::store
