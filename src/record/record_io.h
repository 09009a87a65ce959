#pragma once
// Raw reading and writing of records: the stored form and nothing else (no
// upgrades or repairs; those are the load-time steps, RunLoadSteps).
#include <cstdint>
#include <span>
#include <vector>

#include "record/byte_reader.h"
#include "record/byte_writer.h"
#include "record/load_result.h"
#include "record/record.h"

namespace vex {

// Records nested deeper than this make a file Corrupt (no stack exhaustion).
inline constexpr int kMaxRecordDepth = 32;

// One record's stored form at ctx.version. False when the bytes are short or
// inconsistent; the reader then holds the offset and reason. The record may be
// half-read on failure: read into a blank one.
bool ReadRecord(cByteReader& reader, cDataRecord& record, const cReadContext& ctx);
// One record's stored form at `version`.
void WriteRecord(cByteWriter& writer, const cDataRecord& record, int version = DATA_VERSION);

// A whole file: the int32 version header, then one record. Reads into `record`
// as it is (pass a blank one); TooNew before any payload is read.
cLoadResult ReadRecordFile(std::span<const std::uint8_t> bytes, cDataRecord& record, bool stripCR);
// The same from a reader at the file's start (one that streams, say).
cLoadResult ReadRecordFile(cByteReader& reader, cDataRecord& record, bool stripCR);
std::vector<std::uint8_t> WriteRecordFile(const cDataRecord& record, int version = DATA_VERSION);

// The load-time steps of `record` and every record nested in it, inner first.
void RunLoadSteps(cDataRecord& record, const cReadContext& ctx);

}  // namespace vex
